/*
 * Lists plant-protection observations under their bookings. One query finds every booking of the
 * fields in the scope, and then a second query per booking reads the chosen observation columns
 * within the time range. The field cells are written only when the field changes, and the booking
 * cells only on a booking's first observation, so the rows read as a grouped table. Progress goes
 * through the optional beginn and schritt callbacks.
 */
#include "reports/beobachtungsliste.h"

#include "core/routinen.h"
#include "platform/katalog.h"
#include "reports/spaltenwahlliste.h"

QStringList beobachtungsspalten() { return tabellenspaltenohneid(QStringLiteral("PfSchutz_Beobachtungen")); }

std::optional<Berichtsliste> beobachtungsliste(const Datenbank& db, const QStringList& spalten,
                                               const Sqlbedingung& umfang, const Zeitauswahl& zeit,
                                               const std::function<void(int)>& beginn,
                                               const std::function<void()>& schritt) {
    // every booking of the fields, whatever its date: the range bounds the observations
    Datensatzgruppe buchungen = db.abfrage(
        QStringLiteral("select Schlag, Parzelle, Schlagfläche_ha, Pflanzenschutz.Datum, Pflanzenschutz.Fläche_ha, "
                       "Pflanzenschutz.ID as PfID from Schläge, Pflanzenschutz") +
            umfang.text +
            QStringLiteral(" and Pflanzenschutz.Kennung = Schläge.ID order by Schlag, Parzelle, "
                           "Pflanzenschutz.Datum"),
        umfang.werte);
    // No bookings gives no value at all, which differs from an empty list, and beginn is not
    // called.
    if (buchungen.eof()) return std::nullopt;
    if (beginn) beginn(buchungen.anzahl());

    Berichtsliste l;
    l.spalte(QStringLiteral("Schlag"));
    l.spalte(QStringLiteral("Parzelle"));
    l.zahlspalte(QStringLiteral("Schlagfläche_ha"));
    l.spalte(QStringLiteral("PfSchutzMaßnahme"));
    l.zahlspalte(QStringLiteral("Fläche_ha"));
    const QStringList angeboten = beobachtungsspalten();
    QStringList auswahl;
    // Names that are not offered are dropped, so only offered column names reach the select below.
    for (const QString& s : spalten)
        if (angeboten.contains(s)) {
            auswahl << QStringLiteral("PfSchutz_Beobachtungen.") + s;
            l.spalte(s);
        }
    // With no chosen column the list keeps its five headings and no rows, and schritt never runs.
    if (auswahl.isEmpty()) return l;
    const Sqlbedingung zeitb = zeitbedingung(zeit, QString(), QStringLiteral("PfSchutz_Beobachtungen.Datum"));

    QString letzterschlag;
    for (buchungen.ersterDatensatz(); !buchungen.eof(); buchungen.naechsterDatensatz()) {
        // The booking ID fills Kennung = ?, followed by the time condition's values in their
        // order.
        Werte werte{buchungen.feld(5)};
        werte += zeitb.werte;
        Datensatzgruppe r = db.abfrage(QStringLiteral("select ") + auswahl.join(QStringLiteral(", ")) +
                                           QStringLiteral(" from PfSchutz_Beobachtungen where Kennung = ?") +
                                           zeitb.text + QStringLiteral(" order by PfSchutz_Beobachtungen.Datum"),
                                       werte);
        if (!r.eof()) {
            // The field key joins Schlag and Parzelle with a tab; the bookings come sorted by
            // field, so equal keys come in a run.
            const QString schlag = feldtextsql(buchungen.feld(0)) + QLatin1Char('\t') + feldtextsql(buchungen.feld(1));
            QStringList kopf;
            // Same field as the last booking that had observations: the three field cells stay
            // blank.
            if (schlag == letzterschlag)
                kopf = {QString(), QString(), QString()};
            else
                kopf = {feldtextsql(buchungen.feld(0)), feldtextsql(buchungen.feld(1)),
                        zellezahl(buchungen.feld(2), 4)};
            kopf << feldtextsql(buchungen.feld(3)) << zellezahl(buchungen.feld(4), 4);
            letzterschlag = schlag;
            for (r.ersterDatensatz(); !r.eof(); r.naechsterDatensatz()) {
                QStringList z = kopf;
                for (int i = 0; i < auswahl.size(); ++i) z << feldtextsql(r.feld(i));
                l.zeilemittab(z);
                // After the first observation, all five booking cells are blank.
                kopf = {QString(), QString(), QString(), QString(), QString()};
            }
        }
        // Runs for every booking, with or without observations, so the steps match the count given
        // to beginn.
        if (schritt) schritt();
    }
    return l;
}

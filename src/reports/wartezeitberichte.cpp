/*
 * Both reports read joined rows of Schläge and Pflanzenschutz straight into a Berichtsliste, one
 * row per record, with the area written through zelleflaeche. The first filters by one crop year
 * and a date bound. The second also joins Ernte, takes the scope and both time ranges as
 * Sqlbedingung, and adds a computed hint cell.
 */
#include "reports/wartezeitberichte.h"

#include "core/globale.h"

Berichtsliste schlaegeinwartezeit(const Datenbank& db, const QString& jahr, const QString& heute) {
    Berichtsliste l;
    l.spalte(QStringLiteral("Schlag"));
    l.spalte(QStringLiteral("Parzelle"));
    l.zahlspalte(QStringLiteral("Fläche_ha"), QStringLiteral("Fläche"));
    l.spalte(QStringLiteral("PfSchutz"));
    l.spalte(QStringLiteral("Wartezeit"));
    // jahr goes in as a number, so a text that is not a number becomes 0.
    Datensatzgruppe r =
        db.abfrage(QStringLiteral("select Schlag, Parzelle, Schlagfläche_ha, Pflanzenschutz.Datum as PfSchutz, "
                                  "Pflanzenschutz.Wartezeit_bis as Wartezeit from Schläge, Pflanzenschutz "
                                  "where Schläge.ID = Pflanzenschutz.Kennung and Schläge.Jahr = ? "
                                  "and Pflanzenschutz.Wartezeit_bis >= ? order by Schlag, Parzelle"),
                   {Wert(jahr.toInt()), Wert::datum(heute)});
    // A field with several bookings still in their waiting period appears once per booking.
    for (r.ersterDatensatz(); !r.eof(); r.naechsterDatensatz())
        l.zeile({zelletext(r.feld(0)), zelletext(r.feld(1)), zelleflaeche(r.feld(2)), zelletext(r.feld(3)),
                 zelletext(r.feld(4))});
    return l;
}

Berichtsliste wartezeitenernte(const Datenbank& db, const Sqlbedingung& umfang, const Zeitauswahl& zeit,
                               bool nurueberschritten) {
    Berichtsliste l;
    l.spalte(QStringLiteral("Schlag"));
    l.spalte(QStringLiteral("Parzelle"));
    l.zahlspalte(QStringLiteral("Fläche_ha"), QStringLiteral("Fläche"));
    l.spalte(QStringLiteral("Erntegut_Art"));
    l.spalte(QStringLiteral("Erntegut_Sorte"), QStringLiteral("Erntegit_Sorte"));
    l.zahlspalte(QStringLiteral("Erntemenge"));
    l.spalte(QStringLiteral("Erntedatum"));
    l.spalte(QStringLiteral("PfSchutz"));
    l.spalte(QStringLiteral("Wartezeit"));
    l.spalte(QStringLiteral("Hinweis"));

    Sqlbedingung b = umfang;
    // Ernte and Pflanzenschutz both join on the field, so every harvest meets every booking: 2
    // harvests and 3 bookings with a waiting period give 6 rows.
    b.text += QStringLiteral(
        " and Schläge.ID = Ernte.Kennung and Schläge.ID = Pflanzenschutz.Kennung"
        " and Pflanzenschutz.Wartezeit_bis IS NOT NULL");
    b.anhaengen(zeitbedingung(zeit, QStringLiteral("Ernte.Jahr"), QStringLiteral("Ernte.Datum")));
    // Each table gets its own time condition on its own Jahr and Datum columns.
    b.anhaengen(zeitbedingung(zeit, QStringLiteral("Pflanzenschutz.Jahr"), QStringLiteral("Pflanzenschutz.Datum")));
    // The SQL filter and the hint below use the same test, so with this option every row that has
    // both dates carries the hint.
    if (nurueberschritten) b.text += QStringLiteral(" and Pflanzenschutz.Wartezeit_bis >= Ernte.Datum");
    Datensatzgruppe r =
        db.abfrage(QStringLiteral("select Schlag, Parzelle, Schlagfläche_ha, Erntegut_Art, Erntegut_Sorte, Erntemenge, "
                                  "Ernte.Datum as Erntedatum, Pflanzenschutz.Datum as PfSchutz, "
                                  "Pflanzenschutz.Wartezeit_bis as Wartezeit from Schläge, Ernte, Pflanzenschutz") +
                       b.text + QStringLiteral(" order by Ernte.Datum DESC"),
                   b.werte);
    for (r.ersterDatensatz(); !r.eof(); r.naechsterDatensatz()) {
        QStringList z = {zelletext(r.feld(0)), zelletext(r.feld(1)), zelleflaeche(r.feld(2)),
                         zelletext(r.feld(3)), zelletext(r.feld(4)), zellezahl(r.feld(5), 2),
                         zelletext(r.feld(6)), zelletext(r.feld(7)), zelletext(r.feld(8))};
        const QDate ernte = r.feld(6).datum();
        const QDate wartezeit = r.feld(8).datum();
        // The same day counts: a waiting period ending on the harvest day gives Überschritten.
        // Without the hint the row ends after nine cells.
        if (ernte.isValid() && wartezeit.isValid() && wartezeit >= ernte) z << QStringLiteral("Überschritten");
        l.zeile(z);
    }
    return l;
}

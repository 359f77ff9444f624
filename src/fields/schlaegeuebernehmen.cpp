#include "fields/schlaegeuebernehmen.h"

#include "core/globale.h"
#include "core/letztemassnahmen.h"
#include "core/routinen.h"

namespace {

// Adds a copy of the current row of `quelle` to `ziel` with every column by name (a counter
// is drawn anew by the table) and the crop year set to `jahr`.
void injahrkopieren(const Datensatzgruppe& quelle, Datensatzgruppe& ziel, qint64 jahr) {
    QList<QPair<QString, Wert>> werte;
    for (int i = 0; i < quelle.spaltenanzahl(); ++i) werte.append({quelle.spaltenname(i), quelle.feld(i)});
    ziel.neu();
    for (const auto& [name, wert] : werte) ziel.setze(name, wert);
    ziel.setze(QStringLiteral("Jahr"), Wert(jahr));
    ziel.speichern();
}

// A name condition that also finds a field whose Parzelle (or Schlag) was stored as Null.
const QString namensbedingung =
    QStringLiteral("(Schlag = ? or (Schlag is null and ? = '')) and (Parzelle = ? or (Parzelle is null and ? = ''))");

Werte namenswerte(const Schlageintrag& s) {
    return {Wert(s.schlag), Wert(s.schlag), Wert(s.parzelle), Wert(s.parzelle)};
}

}  // namespace

QList<qint64> schlagjahre() {
    QList<qint64> jahre;
    Datensatzgruppe r = datenbank.abfrage(QStringLiteral("select distinct Jahr from Schläge order by Jahr"));
    for (; !r.eof(); r.naechsterDatensatz())
        if (!r.feld(0).istNull()) jahre << r.feld(0).ganzzahl();
    return jahre;
}

QList<Schlageintrag> schlaegedesjahres(qint64 jahr) {
    QList<Schlageintrag> schlaege;
    Datensatzgruppe r = datenbank.abfrage(
        QStringLiteral("select Schlag, Parzelle, Schlagfläche_ha, ID from Schläge where Jahr = ?"), {Wert(jahr)});
    for (; !r.eof(); r.naechsterDatensatz()) {
        Schlageintrag s;
        s.schlag = feldtext(r.feld(0));
        s.parzelle = feldtext(r.feld(1));
        QString flaeche = feldtext(r.feld(2));
        s.flaeche = zahlausstring(flaeche);
        s.id = r.feld(3).ganzzahl();
        schlaege << s;
    }
    return schlaege;
}

QString schlaglistenzeile(const Schlageintrag& s) {
    return textlinksbuendig(s.schlag, 31) + textlinksbuendig(s.parzelle, 31) + flaechenspalte(8, s.flaeche) +
           QStringLiteral("  ") + QString::number(s.id);
}

QString schlaglistenkopf() {
    return QStringLiteral("Schlag").leftJustified(31) + QStringLiteral("Parzelle").leftJustified(33) +
           QStringLiteral("Fläche  ID");
}

bool jahrlesen(const QString& text, qint64& jahr) {
    bool ok = false;
    const int j = text.trimmed().toInt(&ok);
    if (!ok || j < 1900 || j > 2099) return false;
    jahr = j;
    return true;
}

Uebernahmeergebnis schlaegeuebernehmen(const QList<Schlageintrag>& schlaege, qint64 von, qint64 nach) {
    Uebernahmeergebnis ergebnis;
    Transaktion transaktion(datenbank);
    Datensatzgruppe neueschlaege = datenbank.abfrage(QStringLiteral("select * from Schläge where 1 = 0"));
    Datensatzgruppe neueflurnummern = datenbank.abfrage(QStringLiteral("select * from Flurnummern where 1 = 0"));
    for (const Schlageintrag& s : schlaege) {
        // A field whose name or ID the target year already has stays out.
        bool vorhanden = datenbank
                             .wert(QStringLiteral("select count(*) from Schläge where ") + namensbedingung +
                                       QStringLiteral(" and Jahr = ?"),
                                   namenswerte(s) << Wert(nach))
                             .ganzzahl() > 0;
        if (!vorhanden)
            vorhanden = datenbank
                            .wert(QStringLiteral("select count(*) from Schläge where ID = ? and Jahr = ?"),
                                  {Wert(s.id), Wert(nach)})
                            .ganzzahl() > 0;
        if (vorhanden) {
            ++ergebnis.uebersprungen;
            continue;
        }
        ++ergebnis.uebernommen;
        Datensatzgruppe quelle = datenbank.abfrage(QStringLiteral("select * from Schläge where ") + namensbedingung +
                                                       QStringLiteral(" and Jahr = ? and ID = ?"),
                                                   namenswerte(s) << Wert(von) << Wert(s.id));
        if (!quelle.eof()) injahrkopieren(quelle, neueschlaege, nach);

        Datensatzgruppe flur = datenbank.abfrage(
            QStringLiteral("select * from Flurnummern where Jahr = ? and Kennung = ?"), {Wert(von), Wert(s.id)});
        for (; !flur.eof(); flur.naechsterDatensatz()) injahrkopieren(flur, neueflurnummern, nach);
    }

    // Every field of the target year, taken over or not, gets its derived columns anew.
    Datensatzgruppe ziel =
        datenbank.abfrage(QStringLiteral("select ID, Jahr from Schläge where Jahr = ?"), {Wert(nach)});
    for (; !ziel.eof(); ziel.naechsterDatensatz()) {
        const QString id = QString::number(ziel.feld(0).ganzzahl());
        for (int art = 0; art < 4; ++art) letztemassnahmen(art, QStringLiteral("Ja"), id);
        fruchtfolgeaktualisieren(id, ziel.feld(1).ganzzahl());
    }
    transaktion.bestaetigen();
    return ergebnis;
}

QString uebernahmemeldung(const Uebernahmeergebnis& e, qint64 von, qint64 nach) {
    QString text = QStringLiteral("Es wurden %1 Schläge vom Jahr %2 in das Jahr %3 übernommen.")
                       .arg(e.uebernommen)
                       .arg(von)
                       .arg(nach);
    if (e.uebersprungen != 0)
        text += zeilenumbruch + zeilenumbruch + QString::number(e.uebersprungen) +
                QStringLiteral(
                    " Schläge konnten nicht übernommen werden, weil der Schlagname (Schlag+Parzelle) oder "
                    "die Schlag-ID bereits existiert hatte.");
    return text;
}

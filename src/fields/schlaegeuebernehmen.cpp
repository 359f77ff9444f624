#include "fields/schlaegeuebernehmen.h"

#include <QSet>
#include <unordered_set>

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

// Schlag and Parzelle as the name check compares them: case-blind in German order, Null as "".
std::u32string namensschluessel(const QString& schlag, const QString& parzelle) {
    return deutschsortschluessel(schlag) + U'\x1f' + deutschsortschluessel(parzelle);
}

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
    // The names and IDs of the target year, read once; each copied field joins them, so a later
    // field of the same name or ID stays out as well.
    std::unordered_set<std::u32string> namen;
    QSet<qint64> ids;
    Datensatzgruppe vorhandene =
        datenbank.abfrage(QStringLiteral("select Schlag, Parzelle, ID from Schläge where Jahr = ?"), {Wert(nach)});
    for (; !vorhandene.eof(); vorhandene.naechsterDatensatz()) {
        namen.insert(namensschluessel(vorhandene.feld(0).text(), vorhandene.feld(1).text()));
        if (!vorhandene.feld(2).istNull()) ids.insert(vorhandene.feld(2).ganzzahl());
    }
    for (const Schlageintrag& s : schlaege) {
        const std::u32string name = namensschluessel(s.schlag, s.parzelle);
        if (namen.count(name) > 0 || ids.contains(s.id)) {
            ++ergebnis.uebersprungen;
            continue;
        }
        ++ergebnis.uebernommen;
        Datensatzgruppe quelle = datenbank.abfrage(QStringLiteral("select * from Schläge where ") + namensbedingung +
                                                       QStringLiteral(" and Jahr = ? and ID = ?"),
                                                   namenswerte(s) << Wert(von) << Wert(s.id));
        if (!quelle.eof()) {
            injahrkopieren(quelle, neueschlaege, nach);
            namen.insert(name);
            ids.insert(s.id);
        }

        // The field's parcels by its own index ("+Jahr" keeps SQLite off the index of the year,
        // which would read every parcel of the year for each field).
        Datensatzgruppe flur = datenbank.abfrage(
            QStringLiteral("select * from Flurnummern where Kennung = ? and +Jahr = ?"), {Wert(s.id), Wert(von)});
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

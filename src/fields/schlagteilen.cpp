#include "fields/schlagteilen.h"

#include <QStringList>

#include "core/globale.h"
#include "core/routinen.h"
#include "fields/schlagid.h"

namespace {

// Two single-precision sums count as equal when they read alike with seven significant
// digits, so 3,3333 + 6,6667 makes 10,0000.
bool gleicheflaeche(float a, float b) { return Wert(a).text() == Wert(b).text(); }

// The values of the current row, read before a new row is opened on another set.
using Zeile = QList<QPair<QString, Wert>>;

Zeile zeilelesen(const Datensatzgruppe& r) {
    Zeile z;
    for (int i = 0; i < r.spaltenanzahl(); ++i) z.append({r.spaltenname(i), r.feld(i)});
    return z;
}

// A set to add rows to; it reads no row.
Datensatzgruppe leeremenge(const QString& tabelle) {
    return datenbank.abfrage(QStringLiteral("select * from %1 where 1 = 0").arg(tabelle));
}

// Adds a copy of the row under the new owner: every column by name, the counter drawn anew,
// the scaled columns multiplied by the share. Returns the copy's ID.
qint64 kopieren(Datensatzgruppe& ziel, const Zeile& zeile, qint64 kennung, const QStringList& skaliert = {},
                float anteil = 1) {
    ziel.neu();
    for (const auto& [name, wert] : zeile) {
        if (name.compare(QStringLiteral("ID"), Qt::CaseInsensitive) == 0) continue;
        ziel.setze(name, wert);
    }
    ziel.setze(QStringLiteral("Kennung"), Wert(kennung));
    for (const QString& spalte : skaliert) {
        Wert alt;
        for (const auto& [name, wert] : zeile)
            if (name.compare(spalte, Qt::CaseInsensitive) == 0) alt = wert;
        // Through its text, so Null and an empty value count as 0.
        QString text = feldtextsql(alt);
        const float neu = zahlausstring(text) * anteil;
        ziel.setze(spalte, Wert(neu));
    }
    ziel.speichern();
    return ziel.letzteid();
}

const QStringList& einsatzblock() {
    static const QStringList s = {
        QStringLiteral("Kfz_1_Kosten"),    QStringLiteral("Kfz_2_Kosten"),    QStringLiteral("KfzKosten_G"),
        QStringLiteral("Masch_1_Kosten"),  QStringLiteral("Masch_2_Kosten"),  QStringLiteral("MaschKosten_G"),
        QStringLiteral("Arbeitszeit"),     QStringLiteral("Arbeitskosten_1"), QStringLiteral("Arbeitskosten_2"),
        QStringLiteral("Arbeitskosten_G"), QStringLiteral("Gesamtkosten")};
    return s;
}

QStringList mengenundkosten() {
    QStringList s;
    for (int i = 1; i <= 5; ++i) s << QStringLiteral("Menge_%1").arg(i);
    for (int i = 1; i <= 5; ++i) s << QStringLiteral("Kosten_%1").arg(i);
    return s;
}

struct Buchungstabelle {
    QString tabelle;
    QStringList skaliert;
};

// The booking tables in the order they are split and deleted, each with the totals that follow
// the area; rates per hectare, hour and unit stay as they are.
const std::vector<Buchungstabelle>& buchungstabellen() {
    static const std::vector<Buchungstabelle> t = {
        {QStringLiteral("Saat"),
         QStringList{QStringLiteral("Fläche_ha"), QStringLiteral("Saatmenge"), QStringLiteral("Saatgutkosten")} +
             einsatzblock()},
        {QStringLiteral("Ernte"),
         QStringList{QStringLiteral("Fläche_ha"), QStringLiteral("Erntemenge"), QStringLiteral("Erntegutkosten")} +
             einsatzblock() + QStringList{QStringLiteral("Geldabweichung_G")}},
        {QStringLiteral("Pacht"),
         {QStringLiteral("Fläche_ha"), QStringLiteral("Pachteinnahmen"), QStringLiteral("Pachtausgaben"),
          QStringLiteral("Kosten_G")}},
        // The area and the compensation payment of a field cost are kept whole.
        {QStringLiteral("Schlagkosten"),
         {QStringLiteral("Versicherung"), QStringLiteral("Trocknung"), QStringLiteral("Zinsen"),
          QStringLiteral("Sonstige_Ausgaben"), QStringLiteral("Sonstige_Einnahmen"), QStringLiteral("Kosten_G")}},
        {QStringLiteral("Bodenbearbeitung"), QStringList{QStringLiteral("Fläche_ha"), QStringLiteral("Ausgaben"),
                                                         QStringLiteral("Einnahmen"), QStringLiteral("Kosten_G")} +
                                                 einsatzblock()},
        {QStringLiteral("Düngung"), QStringList{QStringLiteral("Fläche_ha")} + mengenundkosten() +
                                        QStringList{QStringLiteral("Düngekosten_G")} + einsatzblock()},
        {QStringLiteral("Pflanzenschutz"), QStringList{QStringLiteral("Fläche_ha")} + mengenundkosten() +
                                               QStringList{QStringLiteral("PfSchutzKosten_G")} + einsatzblock()},
    };
    return t;
}

}  // namespace

QString schlagteilungpruefen(const Teilschlag& eins, const Teilschlag& zwei, float altflaeche, float altflaechebew) {
    QString grund;
    auto zeile = [&](const char* text) { grund += QString::fromUtf8(text) + zeilenumbruch; };
    if (eins.schlag.trimmed().isEmpty() || eins.parzelle.trimmed().isEmpty() || zwei.schlag.trimmed().isEmpty() ||
        zwei.parzelle.trimmed().isEmpty())
        zeile("...die Schläge und Parzellen 1 und 2 eingegeben werden müssen.");
    if (!gleicheflaeche(eins.flaeche + zwei.flaeche, altflaeche))
        zeile("...die Fläche der beiden neuen Schläge genau der Fläche des vorherigen Schlags entsprechen müssen.");
    if (!(eins.flaeche > 0) || !(zwei.flaeche > 0)) zeile("...die neuen Flächen größer als 0 sein müssen.");
    if (!(eins.flaechebew > 0) || !(zwei.flaechebew > 0))
        zeile("...die neuen bewirtschafteten Flächen größer als 0 sein müssen.");
    if (!gleicheflaeche(eins.flaechebew + zwei.flaechebew, altflaechebew))
        zeile(
            "...die bewirtschafteten Flächen der beiden neuen Schläge genau der bewirtschafteten Fläche des "
            "vorherigen Schlags entsprechen müssen.");
    if (eins.flaeche < eins.flaechebew || zwei.flaeche < zwei.flaechebew)
        zeile("...die bewirtschafteten Flächen nicht größer sein dürfen als die tatsächlichen Flächen.");
    return grund;
}

QString schlagteilungsablehnung(const QString& gruende) {
    return QStringLiteral("Die Aktion kann nicht ausgeführt werden, weil...") + zeilenumbruch + zeilenumbruch + gruende;
}

Teilungsergebnis schlagteilen(qint64 altid, const Teilschlag& eins, const Teilschlag& zwei, float altflaechebew,
                              qint64 jahr, const Teilungsschritt& nachschritt) {
    if (!(altflaechebew > 0))
        throw DatenbankFehler(QStringLiteral("Ein Schlag ohne bewirtschaftete Fläche kann nicht geteilt werden."));
    const float anteil1 = eins.flaechebew / altflaechebew;
    const float anteil2 = zwei.flaechebew / altflaechebew;

    Transaktion transaktion(datenbank);
    Datensatzgruppe alt =
        datenbank.abfrage(QStringLiteral("select * from Schläge where Jahr = ? and ID = ?"), {Wert(jahr), Wert(altid)});
    if (alt.eof())
        throw DatenbankFehler(QStringLiteral("Der Schlag ist im Wirtschaftsjahr %1 nicht mehr vorhanden.").arg(jahr));
    const Zeile altzeile = zeilelesen(alt);

    Teilungsergebnis ergebnis;
    Datensatzgruppe neue = leeremenge(QStringLiteral("Schläge"));
    // Field 1 is stored before field 2's ID is drawn, so the two IDs follow each other.
    for (const Teilschlag* t : {&eins, &zwei}) {
        neue.neu();
        for (const auto& [name, wert] : altzeile) neue.setze(name, wert);
        neue.setze(QStringLiteral("Schlag"), Wert(feldtextsql(Wert(t->schlag))));
        neue.setze(QStringLiteral("Parzelle"), Wert(feldtextsql(Wert(t->parzelle))));
        neue.setze(QStringLiteral("Schlagfläche_ha"), Wert(t->flaeche));
        neue.setze(QStringLiteral("Fläche_Bew"), Wert(t->flaechebew));
        neue.setze(QStringLiteral("DB_Faktor"), Wert(t->dbfaktor));
        const qint64 id = neueschlagid();
        neue.setze(QStringLiteral("ID"), Wert(id));
        neue.speichern();
        (t == &eins ? ergebnis.id1 : ergebnis.id2) = id;
    }

    schlagzeilenteilen(altid, ergebnis.id1, ergebnis.id2, anteil1, anteil2, jahr, nachschritt);
    transaktion.bestaetigen();
    return ergebnis;
}

void schlagzeilenteilen(qint64 altid, qint64 id1, qint64 id2, float anteil1, float anteil2, qint64 jahr,
                        const Teilungsschritt& nachschritt) {
    auto schritt = [&](int n) {
        if (nachschritt) nachschritt(n);
    };
    // Step 1: this crop year's parcels go to new field 1 alone; the old field keeps none of
    // them, so no parcel is counted twice.
    datenbank.ausfuehren(QStringLiteral("update Flurnummern set Kennung = ? where Kennung = ? and Jahr = ?"),
                         {Wert(id1), Wert(altid), Wert(jahr)});
    int n = 0;
    schritt(++n);
    // Steps 2 to 5: the year-free rows, unscaled.
    struct Ohnebuchung {
        QString tabelle;
        bool beide;  // copied to both new fields, a pass for each
    };
    const Ohnebuchung ohne[] = {
        {QStringLiteral("Schlagnotizen"), false},
        {QStringLiteral("Nemathoden"), false},
        {QStringLiteral("Anbauplanung"), true},
        {QStringLiteral("Nährstoffmessung"), true},
    };
    for (const auto& t : ohne) {
        Datensatzgruppe alte =
            datenbank.abfrage(QStringLiteral("select * from %1 where Kennung = ?").arg(t.tabelle), {Wert(altid)});
        std::vector<Zeile> zeilen;
        for (; !alte.eof(); alte.naechsterDatensatz()) zeilen.push_back(zeilelesen(alte));
        Datensatzgruppe ziel = leeremenge(t.tabelle);
        for (const Zeile& z : zeilen) kopieren(ziel, z, id1);
        if (t.beide)
            for (const Zeile& z : zeilen) kopieren(ziel, z, id2);
        schritt(++n);
    }

    // Steps 6 to 12: every booking of every crop year, once for each new field, scaled.
    Datensatzgruppe beobachtungsziel = leeremenge(QStringLiteral("PfSchutz_Beobachtungen"));
    for (const auto& b : buchungstabellen()) {
        const bool pflanzenschutz = b.tabelle == QLatin1String("Pflanzenschutz");
        Datensatzgruppe alte =
            datenbank.abfrage(QStringLiteral("select * from %1 where Kennung = ?").arg(b.tabelle), {Wert(altid)});
        std::vector<Zeile> zeilen;
        for (; !alte.eof(); alte.naechsterDatensatz()) zeilen.push_back(zeilelesen(alte));
        Datensatzgruppe ziel = leeremenge(b.tabelle);
        for (const Zeile& z : zeilen) {
            std::vector<Zeile> beobachtungen;
            if (pflanzenschutz) {
                qint64 buchungsid = 0;
                for (const auto& [name, wert] : z)
                    if (name == QLatin1String("ID")) buchungsid = wert.ganzzahl();
                Datensatzgruppe bo = datenbank.abfrage(
                    QStringLiteral("select * from PfSchutz_Beobachtungen where Kennung = ?"), {Wert(buchungsid)});
                for (; !bo.eof(); bo.naechsterDatensatz()) beobachtungen.push_back(zeilelesen(bo));
            }
            for (auto [kennung, anteil] : {std::pair{id1, anteil1}, std::pair{id2, anteil2}}) {
                const qint64 kopie = kopieren(ziel, z, kennung, b.skaliert, anteil);
                for (const Zeile& bz : beobachtungen) kopieren(beobachtungsziel, bz, kopie);
            }
        }
        schritt(++n);
    }

    // Step 13: the old field leaves the crop year with its bookings of that year.
    datenbank.ausfuehren(QStringLiteral("delete from PfSchutz_Beobachtungen where Kennung in "
                                        "(select ID from Pflanzenschutz where Kennung = ? and Jahr = ?)"),
                         {Wert(altid), Wert(jahr)});
    for (const auto& b : buchungstabellen())
        datenbank.ausfuehren(QStringLiteral("delete from %1 where Kennung = ? and Jahr = ?").arg(b.tabelle),
                             {Wert(altid), Wert(jahr)});
    datenbank.ausfuehren(QStringLiteral("delete from Schläge where Jahr = ? and ID = ?"), {Wert(jahr), Wert(altid)});
    schritt(13);
}

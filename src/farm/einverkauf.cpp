/*
 * Copies purchase and sale rows, or rows of any catalogued table, to a new date, and builds the
 * detail and grouped report lists. The copy reads the source row, keeps every column except ID,
 * opens an empty result on the same table, and writes the values there as a new row with Datum
 * replaced. Both lists turn a report period into a condition plus bound values, then hand a filled
 * selection to detailliste or gruppenliste.
 */
#include "farm/einverkauf.h"

bool einverkaufkopieren(const Datenbank& db, qint64 id, const QString& datum) {
    return satzkopieren(db, QStringLiteral("Ein_Verkauf"), id, datum);
}

bool satzkopieren(const Datenbank& db, const QString& tabelle, qint64 id, const QString& datum) {
    // A table unknown to the catalog gives false. The query then uses the catalog's quoted name,
    // not the caller's text.
    const Tabelle* t = Katalog::tabelle(tabelle);
    if (!t) return false;
    Datensatzgruppe quelle = db.abfrage(QStringLiteral("select * from \"%1\" where ID = ?").arg(t->name), {Wert(id)});
    if (quelle.eof()) return false;
    QList<QPair<QString, Wert>> werte;
    for (int i = 0; i < quelle.spaltenanzahl(); ++i)
        if (quelle.spaltenname(i).compare(QStringLiteral("ID"), Qt::CaseInsensitive) != 0)
            werte.append({quelle.spaltenname(i), quelle.feld(i)});
    // The never-true condition gives an empty result that still has the table's columns, ready for
    // neu.
    Datensatzgruppe ziel = db.abfrage(QStringLiteral("select * from \"%1\" where 1 = 0").arg(t->name));
    ziel.neu();
    for (const auto& [name, wert] : werte) ziel.setze(name, wert);
    // Datum is set after all copied columns, so it overrides the source date.
    ziel.setze(QStringLiteral("Datum"), datum);
    ziel.speichern();
    return true;
}

Listeninhalt einverkaufliste(const Datenbank& db, const Einverkaufauswahl& auswahl, QString& fehler) {
    Detailauswahl d;
    d.tabelle = QStringLiteral("Ein_Verkauf");
    d.spalten = auswahl.spalten;
    d.bedingung = zeitraumbedingung(auswahl.zeitraum, QStringLiteral("Datum"), d.werte, fehler);
    // An empty condition means the period could not be used; fehler then holds the reason and the
    // list stays empty.
    if (d.bedingung.isEmpty()) return {};
    d.filter = {{QStringLiteral("Produkt"), auswahl.produkt}, {QStringLiteral("Kunde"), auswahl.kunde}};
    d.sortierung = auswahl.sortierung;
    d.absteigend = auswahl.absteigend;
    d.summenspalten = {QStringLiteral("Einnahmen"), QStringLiteral("Ausgaben")};
    d.summenformat = Zellformat::Geld;
    return detailliste(db, d);
}

Listeninhalt einverkaufgruppiert(const Datenbank& db, int nach, const Berichtszeitraum& zeitraum, QString& fehler) {
    Gruppenauswahl g;
    g.tabelle = QStringLiteral("Ein_Verkauf");
    // Every value of nach other than 0 groups by Kunde.
    g.gruppe = nach == 0 ? QStringLiteral("Produkt") : QStringLiteral("Kunde");
    g.ein = QStringLiteral("Einnahmen");
    g.aus = QStringLiteral("Ausgaben");
    g.eintitel = g.ein;
    g.austitel = g.aus;
    // Quantity is summed only when grouping by product.
    if (nach == 0) g.menge = QStringLiteral("Menge");
    g.bedingung = zeitraumbedingung(zeitraum, QStringLiteral("Datum"), g.werte, fehler);
    if (g.bedingung.isEmpty()) return {};
    g.format = Zellformat::Geld;
    return gruppenliste(db, g);
}

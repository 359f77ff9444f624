/*
 * Handles the stock tables outside any window: deleting a movement together with its level
 * correction, taking master fertilisers and agents over as articles, the duplicate and rename
 * helpers, and the three stock lists. The changing functions open a Transaktion first and confirm
 * it only after their last statement. The lists fill a Detailauswahl or Gruppenauswahl and leave
 * the query, sums and formatting to detailliste and gruppenliste.
 */
#include "farm/lager.h"

#include "bookings/lagerbestand.h"
#include "core/routinen.h"

void lagerbuchungloeschen(const Datenbank& db, qint64 id) {
    Transaktion tr(db);
    Datensatzgruppe rs = db.abfrage(QStringLiteral("select * from Lagerbuchungen where ID = ?"), {Wert(id)});
    // A missing movement returns before bestaetigen, so nothing is confirmed.
    if (rs.eof()) return;
    const QString gruppe = feldtext(rs.feld(QStringLiteral("Warengruppe")));
    const QString artikel = feldtext(rs.feld(QStringLiteral("Artikel")));
    QString ein = feldtext(rs.feld(QStringLiteral("Wareneingang")));
    QString aus = feldtext(rs.feld(QStringLiteral("Warenausgang")));
    // The level is corrected only when both group and article are present. Example: in 10 and out
    // 3 gives 3 − 10 = −7, undoing the movement's net +7.
    if (!gruppe.isEmpty() && !artikel.isEmpty())
        lagerbestandaendern(db, gruppe, artikel, zahlausstring(aus) - zahlausstring(ein));
    // The delete follows the correction inside the same transaction.
    db.ausfuehren(QStringLiteral("delete from Lagerbuchungen where ID = ?"), {Wert(id)});
    tr.bestaetigen();
}

int lagerartikeluebernehmen(const Datenbank& db) {
    Transaktion tr(db);
    int neu = 0;
    const QList<QPair<QString, QString>> quellen = {
        {QStringLiteral("select distinct Mittel from StammDüngemittel"), QStringLiteral("Düngemittel")},
        {QStringLiteral("select distinct Mittel from StammPfSchutz"), QStringLiteral("Pflanzenschutzmittel")}};
    for (const auto& [sql, gruppe] : quellen)
        for (Datensatzgruppe rs = db.abfrage(sql); !rs.eof(); rs.naechsterDatensatz())
            if (lagerartikelanlegen(db, gruppe, feldtextsql(rs.feld(0)))) ++neu;
    tr.bestaetigen();
    return neu;
}

bool lagerartikelvorhanden(const Datenbank& db, const QString& warengruppe, const QString& artikel, qint64 ausserid) {
    // IDs are never 0, so ausserid 0 checks every article.
    return !db.abfrage(QStringLiteral("select ID from Lagerartikel where Warengruppe = ? and Artikel = ? and ID <> ?"),
                       {warengruppe, artikel, Wert(ausserid)})
                .eof();
}

void lagerbuchungenumbenennen(const Datenbank& db, const QString& altgruppe, const QString& altartikel,
                              const QString& neugruppe, const QString& neuartikel) {
    Transaktion tr(db);
    // Every movement with the old pair is changed, whatever its date.
    db.ausfuehren(QStringLiteral("update Lagerbuchungen set Warengruppe = ?, Artikel = ? where Warengruppe = ? and "
                                 "Artikel = ?"),
                  {neugruppe, neuartikel, altgruppe, altartikel});
    tr.bestaetigen();
}

Listeninhalt lagerbuchungsliste(const Datenbank& db, const Lagerbuchungsauswahl& a, QString& fehler) {
    Detailauswahl d;
    d.tabelle = QStringLiteral("Lagerbuchungen");
    d.spalten = a.spalten;
    d.bedingung = zeitraumbedingung({false, a.von, a.bis}, QStringLiteral("Datum"), d.werte, fehler);
    if (d.bedingung.isEmpty()) return {};
    d.filter = {{QStringLiteral("Warengruppe"), a.warengruppe}, {QStringLiteral("Artikel"), a.artikel}};
    // At most one sort column; an empty one means no sorting is given.
    if (!a.sortierung.isEmpty()) d.sortierung = QStringList{a.sortierung};
    d.absteigend = a.absteigend;
    d.summenspalten = {QStringLiteral("Wareneingang"), QStringLiteral("Warenausgang")};
    // Quantities use Zellformat::Zwei, whereas purchases and sales use money format.
    d.summenformat = Zellformat::Zwei;
    return detailliste(db, d);
}

Listeninhalt lagergruppiert(const Datenbank& db, int nach, const QString& von, const QString& bis, QString& fehler) {
    Gruppenauswahl g;
    g.tabelle = QStringLiteral("Lagerbuchungen");
    g.gruppe = nach == 0 ? QStringLiteral("Warengruppe") : QStringLiteral("Artikel");
    g.ein = QStringLiteral("Wareneingang");
    g.aus = QStringLiteral("Warenausgang");
    g.eintitel = g.ein;
    g.austitel = g.aus;
    g.bedingung = zeitraumbedingung({false, von, bis}, QStringLiteral("Datum"), g.werte, fehler);
    if (g.bedingung.isEmpty()) return {};
    g.format = Zellformat::Zwei;
    return gruppenliste(db, g);
}

Listeninhalt lagerbestandsliste(const Datenbank& db, bool unterschritten) {
    Detailauswahl d;
    d.tabelle = QStringLiteral("Lagerartikel");
    d.spalten = QStringList{QStringLiteral("Warengruppe"),    QStringLiteral("Artikel"),   QStringLiteral("Bestand"),
                            QStringLiteral("Mindestbestand"), QStringLiteral("Lieferant"), QStringLiteral("ID")};
    // An article with a minimum of 0 never appears in the shortfall list.
    if (unterschritten) d.bedingung = QStringLiteral("Mindestbestand > 0 and Bestand < Mindestbestand");
    // Sorted by goods group, then by article within it.
    d.sortierung = QStringList{QStringLiteral("Warengruppe"), QStringLiteral("Artikel")};
    return detailliste(db, d);
}

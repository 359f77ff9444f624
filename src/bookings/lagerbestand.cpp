/*
 * Reads and changes the stock level of an article found by the pair Warengruppe and Artikel. Each
 * public routine runs the same lookup through artikelsatz and acts only on its first row, whose
 * Bestand and Mindestbestand texts stand turns into numbers; lagerbestandaendern writes the
 * clamped level back, and lagerartikelanlegen adds a row only when the lookup is empty.
 */
#include "bookings/lagerbestand.h"

#include "core/routinen.h"

namespace {

Datensatzgruppe artikelsatz(const Datenbank& db, const QString& warengruppe, const QString& artikel) {
    // Ordering by ID makes the article with the lowest ID the one used when several share the
    // pair.
    return db.abfrage(QStringLiteral("select * from Lagerartikel where Warengruppe = ? and Artikel = ? order by ID"),
                      {warengruppe, artikel});
}

Lagerstand stand(const Datensatzgruppe& rs) {
    QString bestand = feldtext(rs.feld(QStringLiteral("Bestand")));
    QString minimum = feldtext(rs.feld(QStringLiteral("Mindestbestand")));
    // gefunden is true here because stand is only called after a non-empty lookup.
    return {true, zahlausstring(bestand), zahlausstring(minimum)};
}

}  // namespace

Lagerstand lagerstand(const Datenbank& db, const QString& warengruppe, const QString& artikel) {
    Datensatzgruppe rs = artikelsatz(db, warengruppe, artikel);
    return rs.eof() ? Lagerstand{} : stand(rs);
}

Lagerstand lagerbestandaendern(const Datenbank& db, const QString& warengruppe, const QString& artikel, float menge) {
    Datensatzgruppe rs = artikelsatz(db, warengruppe, artikel);
    if (rs.eof()) return {};
    Lagerstand s = stand(rs);
    s.bestand += menge;
    // Example: level 5 and menge -8 give -3, so 0 is stored and returned; the minimum stays as
    // read.
    if (s.bestand < 0) s.bestand = 0;
    rs.bearbeiten();
    rs.setze(QStringLiteral("Bestand"), Wert(s.bestand));
    rs.speichern();
    return s;
}

bool lagerartikelanlegen(const Datenbank& db, const QString& warengruppe, const QString& artikel) {
    Datensatzgruppe rs = artikelsatz(db, warengruppe, artikel);
    if (!rs.eof()) return false;
    rs.neu();
    rs.setze(QStringLiteral("Warengruppe"), warengruppe);
    rs.setze(QStringLiteral("Artikel"), artikel);
    rs.setze(QStringLiteral("Bestand"), Wert(0.0f));
    rs.setze(QStringLiteral("Mindestbestand"), Wert(0.0f));
    rs.setze(QStringLiteral("Lieferant"), QString());
    rs.speichern();
    return true;
}

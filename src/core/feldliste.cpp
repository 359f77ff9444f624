/*
 * Builds the list helpers from the virtual cell and mark accessors alone, so every list
 * implementation gets them; IDs come from the column named "ID".
 */
#include "core/feldliste.h"

qint64 Feldliste::aktuelleid() const {
    const int z = aktuellezeile();
    return z > 0 ? zelle(QStringLiteral("ID"), z).toLongLong() : 0;
}

QList<qint64> Feldliste::markierteids() const {
    QList<qint64> ids;
    for (int i = 0; i < markiertanzahl(); ++i) ids << zelle(QStringLiteral("ID"), markiertezeile(i)).toLongLong();
    return ids;
}

int Feldliste::erstezeile(const std::function<bool(int)>& bedingung, int ab) const {
    // Starting values below 1 are raised to 1, since row 0 means no row.
    for (int z = std::max(ab, 1); z <= zeilenanzahl(); ++z)
        if (bedingung(z)) return z;
    return 0;
}

int Feldliste::erstezeile(const QString& spalte, const QString& wert, int ab) const {
    return erstezeile([&](int z) { return zelle(spalte, z) == wert; }, ab);
}

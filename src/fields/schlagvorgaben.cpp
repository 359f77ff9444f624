/*
 * Reads and writes the new-field defaults as a text file with one value per line. Reading maps
 * each line to a field and leaves the field empty when its line is missing or is not a number.
 * Writing puts every field back in the same order, with empty text or 0 for an empty field.
 */
#include "fields/schlagvorgaben.h"

#include <QFileInfo>
#include <QStringList>

#include "core/globale.h"
#include "core/routinen.h"
#include "platform/textdatei.h"

QString schlagvorgabendatei() { return programmpfad + QStringLiteral("S_Schlageingabe.TV7"); }

bool schlagvorgabenlesen(const QString& pfad, Schlagvorgaben& v) {
    QStringList z;
    if (!QFileInfo::exists(pfad) || !textdateilesen(pfad, z)) return false;
    // Both helpers take 1-based line numbers, and a line past the end gives an empty value. A
    // 20-line file, for example, leaves zahlen[10] to zahlen[12] and all four lagen empty.
    auto text = [&](int zeile) { return zeile <= z.size() ? std::optional<QString>(z[zeile - 1]) : std::nullopt; };
    auto zahl = [&](int zeile) -> std::optional<int> {
        if (zeile > z.size()) return std::nullopt;
        bool ok = false;
        // Spaces are stripped first, so " 3 " reads as 3; text that toInt cannot parse leaves the
        // field empty instead of 0.
        const int n = QString(z[zeile - 1]).remove(QLatin1Char(' ')).toInt(&ok);
        return ok ? std::optional<int>(n) : std::nullopt;
    };
    v.gemarkung = text(1);
    v.gemarkungsnr = text(2);
    v.eigentum = zahl(3);
    v.bodenart = zahl(4);
    for (int i = 0; i < 6; ++i) v.combos[i] = text(5 + i);
    for (int i = 0; i < 13; ++i) v.zahlen[i] = text(11 + i);
    for (int i = 0; i < 4; ++i) v.lagen[i] = zahl(24 + i);
    return true;
}

bool schlagvorgabenschreiben(const QString& pfad, const Schlagvorgaben& v) {
    QStringList z;
    z << v.gemarkung.value_or(QString()) << v.gemarkungsnr.value_or(QString()) << ganzzahlzeile(v.eigentum.value_or(0))
      << ganzzahlzeile(v.bodenart.value_or(0));
    for (const auto& t : v.combos) z << t.value_or(QString());
    // An empty number box stands for zero.
    for (const auto& t : v.zahlen) z << (t.value_or(QString()).isEmpty() ? QStringLiteral("0,00") : *t);
    for (const auto& l : v.lagen) z << ganzzahlzeile(l.value_or(0));
    return textdateischreiben(pfad, z);
}

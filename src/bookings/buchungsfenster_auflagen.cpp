// The booking window's legal checks: products not allowed in a field's protection area, the
// yearly maximum of a product, and a check per receiving field (the waiting time), each asked as
// a question. Called by the plant-protection and fertilising windows' checks (pruefen).
#include <cmath>

#include "bookings/buchungsfenster.h"
#include "bookings/pfschutzpruefungen.h"
#include "core/globale.h"
#include "core/routinen.h"

namespace {

std::array<QString, 5> produkttexte(const Buchungsfenster& w, const std::vector<int>& produkte) {
    std::array<QString, 5> m;
    for (size_t n = 0; n < produkte.size() && n < m.size(); ++n) m[n] = w.kom(produkte[n]);
    return m;
}

}  // namespace

bool Buchungsfenster::schutzgebietefragen() {
    const auto m = produkttexte(*this, b_.produkte);
    for (const char* gebiet : {"Wasserschutz", "Naturschutz"}) {
        const QString name = QString::fromUtf8(gebiet) + QStringLiteral("gebiet");
        const QString nichterlaubt = QStringLiteral("Folgende ") + b_.produktname +
                                     QStringLiteral(" sind lt. den Stammdaten im ") + name +
                                     QStringLiteral(" nicht erlaubt:");
        const bool weiter = jeschlagfragen(
            [&](const Zielfeld& z) {
                if (z.zelle(name) != QStringLiteral("J")) return Feldbefund{};
                return Feldbefund{
                    QStringLiteral("Beim aktuellen Schlag handelt es sich um ein Schlag im ") + name +
                        QStringLiteral(". ") + nichterlaubt,
                    schutzgebietliste(db_, b_.stammtabelle, m, QString::fromUtf8(gebiet) + QStringLiteral("_erlaubt"))};
            },
            QStringLiteral("Folgende Schläge liegen im ") + name + QStringLiteral(". ") + nichterlaubt);
        if (!weiter) return false;
    }
    return true;
}

bool Buchungsfenster::jahresmaxfragen(const QString& einheit) {
    if (!neumodus()) return true;
    QString jahrtext = t(b_.jahrfeld);
    const qint64 jahr = std::llround(zahlausstring(jahrtext));
    if (jahr <= 1901 || jahr >= 2099) return true;
    const auto m = produkttexte(*this, b_.produkte);
    std::array<float, 5> mengeha{};
    for (size_t n = 0; n < b_.preise.size() && n < mengeha.size(); ++n) mengeha[n] = tzzahl(b_.preise[n][1]);
    return jeschlagfragen([&](const Zielfeld& z) {
        return Feldbefund{QStringLiteral("Bei folgenden ") + b_.produktname +
                              QStringLiteral(" wurde die max. zulässige Ausbringmenge für das Jahr ") + t(b_.jahrfeld) +
                              QStringLiteral(" überschritten:"),
                          jahresmaxliste(db_, b_.stammtabelle, b_.tabelle, einheit, m, mengeha, jahr, z.id)};
    });
}

bool Buchungsfenster::jeschlagfragen(const std::function<Feldbefund(const Zielfeld&)>& pruefung,
                                     const QString& sammelkopf) {
    QString kopf, liste;
    {
        // The fields are read in one read transaction: the engine locks and checks the file once
        // instead of once per statement. Nothing is written here; the question comes after.
        Transaktion lesen(db_);
        for (const Zielfeld& z : ziele_) {
            const Feldbefund b = pruefung(z);
            if (b.liste.isEmpty()) continue;
            if (ziele_.size() == 1) {
                kopf = b.kopf;
                liste = b.liste;
                break;
            }
            if (kopf.isEmpty()) kopf = sammelkopf.isEmpty() ? b.kopf : sammelkopf;
            liste += (b.gruppe.isEmpty() ? QStringLiteral("Schlag %1 / %2:").arg(z.schlag, z.parzelle) : b.gruppe) +
                     zeilenumbruch + b.liste;
        }
        lesen.bestaetigen();
    }
    return liste.isEmpty() || listenfrage(kopf, liste);
}

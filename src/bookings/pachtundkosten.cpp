/*
 * Computes the cost-panel rows of the lease and field-cost windows and reads or adds the master
 * rows these bookings need; the lookups bind every value and return defaults when nothing is
 * found.
 */
#include "bookings/pachtundkosten.h"

#include "core/routinen.h"
#include "platform/datenbank.h"

std::array<Kostenzeile, 3> pachtkosten(float ausgabenha, float ausgaben, float einnahmenha, float einnahmen) {
    std::array<Kostenzeile, 3> z{};
    z[0] = {ausgabenha, ausgaben};
    z[1] = {0.0f - einnahmenha, 0.0f - einnahmen};  // 0 - x: no "-0,00" for an empty receipt
    // Sums the rounded values, not the rounded sum: expenses 120.004 and receipts 50 give 120.00 -
    // 50.00 = 70.00.
    z[2] = {angezeigt(z[0].jeha) + angezeigt(z[1].jeha), angezeigt(z[0].gesamt) + angezeigt(z[1].gesamt)};
    return z;
}

Kostenzeile schlagkosten(const std::array<float, 12>& b) {
    // Even indexes are per-ha amounts and odd ones totals; the last two pairs, indexes 8 to 11,
    // are subtracted.
    return {b[0] + b[2] + b[4] + b[6] - b[8] - b[10], b[1] + b[3] + b[5] + b[7] - b[9] - b[11]};
}

bool paechtervorhanden(const Datenbank& db, const QString& name) {
    return !db.abfrage(QStringLiteral("select ID from Pächter where Pächter = ?"), {Wert(name)}).eof();
}

void paechteranlegen(const Datenbank& db, const Paechterstamm& p) {
    // The condition matches no row; the empty set only supplies the columns for neu.
    Datensatzgruppe rs = db.abfrage(QStringLiteral("select * from Pächter where 1 = 0"));
    rs.neu();
    rs.setze(QStringLiteral("Pächter"), Wert(p.name));
    // Bank details and address are left as empty texts.
    for (const char* s : {"Bank", "BLZ", "Konto", "Anschrift"}) rs.setze(QString::fromUtf8(s), Wert(QString()));
    rs.setze(QStringLiteral("Bemerkung"), Wert(p.bemerkung));
    rs.setze(QStringLiteral("Pachtdauer_von"), Wert::datum(gueltigesdatum(p.von)));
    rs.setze(QStringLiteral("Pachtdauer_bis"), Wert::datum(gueltigesdatum(p.bis)));
    rs.setze(QStringLiteral("Einnahmen_ha"), Wert(p.einnahmenha));
    rs.setze(QStringLiteral("Ausgaben_ha"), Wert(p.ausgabenha));
    rs.speichern();
}

Ausgleichszahlung ausgleichszahlungsuchen(const Datenbank& db, qint64 feld, qint64 jahr) {
    Ausgleichszahlung a;
    Datensatzgruppe plan = db.abfrage(
        QStringLiteral("select Fruchtart, Fruchtsorte from Anbauplanung where Jahr_von <= ? and Jahr_bis >= ? and "
                       "Hauptfrucht = 'J' and Kennung = ?"),
        {Wert(jahr), Wert(jahr), Wert(feld)});
    // No main-crop plan for the year leaves plangefunden false and jeha 0.
    if (plan.eof()) return a;
    a.plangefunden = true;
    a.fruchtart = feldtextsql(plan.feld(0));
    a.fruchtsorte = feldtextsql(plan.feld(1));
    // Without both crop and variety the master data is not asked, and jeha stays 0.
    if (a.fruchtart.isEmpty() || a.fruchtsorte.isEmpty()) return a;
    Datensatzgruppe frucht =
        db.abfrage(QStringLiteral("select Zuschuss_ha from Stammfrüchte where Art = ? and Sorte = ?"),
                   {Wert(a.fruchtart), Wert(a.fruchtsorte)});
    if (!frucht.eof()) a.jeha = zahlausstring(feldtext(frucht.feld(0)));
    return a;
}

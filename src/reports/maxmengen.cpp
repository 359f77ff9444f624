/*
 * Compares, field by field, the amount per ha of one agent or fertiliser booked in a crop year
 * with a given yearly maximum. The master-data helpers supply the choice list and the maximum.
 * maxmengenliste then reads the fields of the scope and runs one sum statement per field over the
 * five agent slots of the booking table, writing at most one row per field.
 */
#include "reports/maxmengen.h"

#include "core/routinen.h"

namespace {
// art 0 selects plant protection; every other value selects fertiliser, in both helpers.
QString stamm(int art) { return art == 0 ? QStringLiteral("StammPfSchutz") : QStringLiteral("StammDüngemittel"); }
QString buchungen(int art) { return art == 0 ? QStringLiteral("Pflanzenschutz") : QStringLiteral("Düngung"); }
// Reads a value through its text and zahlausstring, not as a stored number.
float zahl(const Wert& w) {
    QString t = feldtext(w);
    return zahlausstring(t);
}
}  // namespace

QStringList maxmittelliste(const Datenbank& db, int art) {
    QStringList l;
    Datensatzgruppe r = db.abfrage(QStringLiteral("select Mittel from %1 order by Mittel").arg(stamm(art)));
    for (r.ersterDatensatz(); !r.eof(); r.naechsterDatensatz()) l << feldtext(r.feld(0));
    return l;
}

float jahresmaximum(const Datenbank& db, int art, const QString& mittel) {
    Datensatzgruppe r =
        db.abfrage(QStringLiteral("select Jahresmaxmenge from %1 where Mittel = ?").arg(stamm(art)), {Wert(mittel)});
    // Only the first matching row is read; an agent missing from the master data gives 0.
    return r.eof() ? 0.0f : zahl(r.feld(0));
}

std::optional<Berichtsliste> maxmengenliste(const Datenbank& db, int art, const QString& mittel, float maximum,
                                            const Sqlbedingung& umfang, int jahr, bool nurueber,
                                            const std::function<void(int)>& beginn,
                                            const std::function<void()>& schritt) {
    Datensatzgruppe schlaege =
        db.abfrage(QStringLiteral("select Schlag, Parzelle, Schlagfläche_ha, Fläche_Bew, ID from Schläge") +
                       umfang.text + QStringLiteral(" order by Schlag, Parzelle"),
                   umfang.werte);
    // No value tells the caller the scope is empty, as opposed to a list left empty by nurueber.
    if (schlaege.eof()) return std::nullopt;
    if (beginn) beginn(schlaege.anzahl());
    Berichtsliste l;
    l.spalte(QStringLiteral("Schlag"), QStringLiteral("schlag"));
    l.spalte(QStringLiteral("Parzelle"), QStringLiteral("parzelle"));
    l.zahlspalte(QStringLiteral("Fläche"), QStringLiteral("flaeche"));
    l.zahlspalte(QStringLiteral("Fläche_Bew"), QStringLiteral("flaeche1"));
    l.zahlspalte(QStringLiteral("Max.Menge/ha"), QStringLiteral("x1"));
    l.zahlspalte(QStringLiteral("Ausgebr.Menge/ha"), QStringLiteral("x2"));
    l.zahlspalte(QStringLiteral("Restl.Menge/ha"), QStringLiteral("x3"));
    l.spalte(QStringLiteral("Überschritten"), QStringLiteral("x4"));
    // the five slots' sums of one field in one statement, added in slot order
    QStringList summen;
    // Each slot's sum only takes rows whose Mittel_n equals the agent, so the agent's name is
    // bound once per slot.
    for (int n = 1; n <= 5; ++n) summen << QStringLiteral("sum(case when Mittel_%1 = ? then Menge_%1_ha end)").arg(n);
    const QString sql = QStringLiteral("select ") + summen.join(QStringLiteral(", ")) + QStringLiteral(" from ") +
                        buchungen(art) + QStringLiteral(" where Jahr = ? and Kennung = ?");
    for (schlaege.ersterDatensatz(); !schlaege.eof(); schlaege.naechsterDatensatz()) {
        Werte w;
        for (int n = 0; n < 5; ++n) w << Wert(mittel);
        // Placeholders follow statement order: five times the agent, then the crop year, then the
        // field's ID.
        w << Wert(jahr) << schlaege.feld(4);
        Datensatzgruppe r = db.abfrage(sql, w);
        Einzelsumme summe;
        for (int n = 0; n < 5; ++n) summe.add(zahl(r.feld(n)));
        // Example: with a maximum of 3.0 and 1.2 booked in slot 1 plus 2.5 in slot 3, the sum is
        // 3.7 and the rest is -0.7. The row is written even with nurueber, and its last column
        // reads Ja.
        const float rest = maximum - summe.wert;
        if (!nurueber || rest < 0.0f)
            l.zeilemittab({feldtextsql(schlaege.feld(0)), feldtextsql(schlaege.feld(1)), zellezahl(schlaege.feld(2), 4),
                           zellezahl(schlaege.feld(3), 4), zellezahl(static_cast<double>(maximum), 2),
                           zellezahl(static_cast<double>(summe.wert), 2), zellezahl(static_cast<double>(rest), 2),
                           summe.wert > maximum ? QStringLiteral("Ja") : QString()});
        // The step runs for every field, including those left out by nurueber, so it matches the
        // count given to beginn.
        if (schritt) schritt();
    }
    return l;
}

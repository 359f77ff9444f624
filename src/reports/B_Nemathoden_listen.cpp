/*
 * Sets up the nematode list as a Spaltenwahldialog over the table "Nemathoden", with six field
 * columns and two table columns. Rows are sorted by Schlag and Parzelle. The column choice is kept
 * under setting 3 and the sort under setting 25.
 */
#include "reports/B_Nemathoden_listen.h"

namespace {
Berichtsaufbau aufbau() {
    Berichtsaufbau a;
    a.name = QStringLiteral("B_Nemathoden_listen");
    a.titel = QStringLiteral("Nemathoden listen");
    a.zeit = Zeitrahmen::voll(Beschriftung::Daten);
    a.spaltenwahl = 3;
    a.sortierwahl = {25};
    return a;
}
Spaltenwahl wahl() {
    Spaltenwahl w;
    w.tabelle = QStringLiteral("Nemathoden");
    w.schlagspalten = {QStringLiteral("Schlag"),     QStringLiteral("Parzelle"),  QStringLiteral("Schlagfläche_ha"),
                       QStringLiteral("Fläche_Bew"), QStringLiteral("Gemarkung"), QStringLiteral("Gemarkungsnr")};
    // The table's own columns are named here rather than read from the table.
    w.tabellenspalten = {QStringLiteral("Datum"), QStringLiteral("Bemerkung")};
    w.ersteSortierung = {QStringLiteral("Schlag"), QStringLiteral("Parzelle")};
    return w;
}
}  // namespace

B_Nemathoden_listen::B_Nemathoden_listen(QWidget* eltern) : Spaltenwahldialog(aufbau(), wahl(), eltern) {}

/*
 * Builds the field list with columns from schlaglistenspalten and sort entries from
 * schlaglistensortierungen. The column choice and the sort are kept under their named settings.
 * listen checks the choices and collects the soil-class texts, then has schlagdatenliste build the
 * list. That call receives the ticked columns, the sort and its direction, the scope condition and
 * the progress callbacks, and the result goes to the list window.
 */
#include "reports/B_Schlaege_listen.h"

#include "core/einstellung.h"
#include "core/globale.h"
#include "reports/schlagberichte.h"

namespace {
Berichtsaufbau aufbau() {
    Berichtsaufbau a;
    a.name = QStringLiteral("B_Schläge_listen");
    a.titel = QStringLiteral("Schläge listen");
    a.spalten = schlaglistenspalten();
    a.spaltenwahl = einstellung::Schlaglistespalten;
    a.sortierungen = schlaglistensortierungen();
    a.sortierwahl = {einstellung::Schlaglistesortierung};
    // Enables the choice of a descending sort.
    a.absteigend = true;
    a.spaltenrahmenname = QStringLiteral("Frame1(0)");
    a.sortiertextname = QStringLiteral("bez(1)");
    a.alleknoepfe = {{QStringLiteral("Alle"), true, -1, -1}, {QStringLiteral("Keine"), false, -1, -1}};
    return a;
}
}  // namespace

B_Schlaege_listen::B_Schlaege_listen(QWidget* eltern) : Berichtsrahmen(aufbau(), eltern) {}

void B_Schlaege_listen::listen(int) {
    if (!laufpruefen()) return;
    QStringList bodenarten;
    // The soil-class texts are collected in the same way as in the grouped field list, from
    // Bodenklasse0 to Bodenklasse3 inclusive.
    for (int i = einstellung::Bodenklasse0; i <= einstellung::Bodenklasse3; ++i) bodenarten << einstelltexte[i];
    Berichtsliste l;
    if (!sicher([&] {
            l = schlagdatenliste(
                datenbankverbindung(), angekreuztespalten(), sortierung(), absteigend(),
                schlagbedingung(schlagumfang()), bodenarten, [this](int n) { fortschrittbeginnen(n); },
                [this] { fortschrittweiter(); });
        }))
        return;
    listeuebergeben(l, QStringLiteral("Es wurden lt. den aktuellen Einstellungen keine Schläge gefunden!"));
}

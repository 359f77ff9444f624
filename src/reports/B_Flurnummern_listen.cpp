/*
 * A dialog lists field numbers with chosen columns and a sort order, both kept in settings, for
 * the field scope. The layout sets no time frame, and the crop year passed to the query is the
 * globally chosen one. listen checks the run with laufpruefen, builds flurnummernliste under
 * sicher and hands the list over.
 */
#include "reports/B_Flurnummern_listen.h"

#include "core/einstellung.h"
#include "core/globale.h"
#include "reports/schlagberichte.h"

namespace {
Berichtsaufbau aufbau() {
    Berichtsaufbau a;
    a.name = QStringLiteral("B_Flurnummern_listen");
    a.titel = QStringLiteral("Flurnummern listen");
    a.spalten = flurnummernspalten();
    a.spaltenwahl = einstellung::Flurnummernspalten;
    a.sortierungen = flurnummernsortierungen();
    a.sortierwahl = {einstellung::Flurnummernsortierung};
    a.absteigend = true;
    // The column frame and the sort text get these object names in place of the base's own.
    a.spaltenrahmenname = QStringLiteral("Frame1(0)");
    a.sortiertextname = QStringLiteral("bez(1)");
    return a;
}
}  // namespace

B_Flurnummern_listen::B_Flurnummern_listen(QWidget* eltern) : Berichtsrahmen(aufbau(), eltern) {}

void B_Flurnummern_listen::listen(int) {
    if (!laufpruefen()) return;
    Berichtsliste l;
    if (!sicher([&] {
            // The list is built for the globally chosen crop year, read with toInt.
            l = flurnummernliste(
                datenbankverbindung(), angekreuztespalten(), sortierung(), absteigend(),
                schlagbedingung(schlagumfang()), gewaehlteswj.toInt(), [this](int n) { fortschrittbeginnen(n); },
                [this] { fortschrittweiter(); });
        }))
        return;
    listeuebergeben(l, QStringLiteral("Es wurden lt. den aktuellen Einstellungen keine Daten gefunden!"));
}

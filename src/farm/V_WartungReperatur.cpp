/*
 * Sets up the list window for the Reperaturkosten table. The base list window gets a grid ordered
 * by date, a pop-up menu with new, change, delete and copy, the entry window
 * V_WartungReperatur_Buchen and the report V_Wartung_Reperatur_Listen. kopieren supplies the copy
 * of a single row.
 */
#include "farm/V_WartungReperatur.h"

#include "farm/V_WartungReperatur_Buchen.h"
#include "farm/einverkauf.h"

V_WartungReperatur::V_WartungReperatur(QWidget* parent)
    : Betriebslistenfenster(
          {.name = QStringLiteral("V_WartungReperatur"),
           .titel = QStringLiteral("Wartung und Reparaturen"),
           .raster = {.name = QStringLiteral("li"),
                      .tabelle = QStringLiteral("Reperaturkosten"),
                      .sortierung = QStringLiteral("Datum"),
                      .abschnitt = QStringLiteral("reperaturkosten"),
                      .popupname = QStringLiteral("popupliste"),
                      .popuptitel = QStringLiteral("Liste"),
                      .popzeile = QStringLiteral("popzeile"),
                      .poptexte = {QStringLiteral("&Neu"), QStringLiteral("&Ändern"), QStringLiteral("-"),
                                   QStringLiteral("&Löschen"), QStringLiteral("-"), QStringLiteral("&Kopieren")}},
           .eingabe = eingabezeigen<V_WartungReperatur_Buchen>,
           .bericht = QStringLiteral("V_Wartung_Reperatur_Listen"),
           .kopieren = true},
          parent) {}

// The copy keeps the crop year of the copied row whatever the new date.
void V_WartungReperatur::kopieren() {
    // For each id and date handed over by aufdatumkopieren, satzkopieren duplicates that
    // Reperaturkosten row on this window's connection, and its result is returned.
    aufdatumkopieren([this](qint64 id, const QString& datum) {
        return satzkopieren(verbindung(), QStringLiteral("Reperaturkosten"), id, datum);
    });
}

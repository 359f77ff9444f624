/*
 * Sets up the list window for the Transportdokumentation table. The base list window is configured
 * with a grid ordered by date and then by action, a pop-up menu with new, change, delete and copy,
 * the entry window V_Transportdokumentation_Buchen for new and changed rows, and the report
 * V_Transportdokumentation_Listen. Copying is switched on, and kopieren supplies how a single row
 * is duplicated.
 */
#include "farm/V_Transportdokumentation.h"

#include "farm/V_Transportdokumentation_Buchen.h"
#include "farm/einverkauf.h"

V_Transportdokumentation::V_Transportdokumentation(QWidget* parent)
    : Betriebslistenfenster(
          {.name = QStringLiteral("V_Transportdokumentation"),
           .titel = QStringLiteral("Lager- und Transportdokumentation"),
           .raster = {.name = QStringLiteral("li"),
                      .tabelle = QStringLiteral("Transportdokumentation"),
                      .sortierung = QStringLiteral("Datum, Aktion"),
                      .abschnitt = QStringLiteral("transportdokumentation"),
                      .popupname = QStringLiteral("popupliste"),
                      .popuptitel = QStringLiteral("Liste"),
                      .popzeile = QStringLiteral("popzeile"),
                      .poptexte = {QStringLiteral("&Neu"), QStringLiteral("&Ändern"), QStringLiteral("-"),
                                   QStringLiteral("&Löschen"), QStringLiteral("-"), QStringLiteral("&Kopieren")}},
           .eingabe = eingabezeigen<V_Transportdokumentation_Buchen>,
           .bericht = QStringLiteral("V_Transportdokumentation_Listen"),
           .kopieren = true},
          parent) {}

// aufdatumkopieren hands over a row id and a target date. The lambda returns what satzkopieren
// gives back for that Transportdokumentation row, using this window's connection.
void V_Transportdokumentation::kopieren() {
    aufdatumkopieren([this](qint64 id, const QString& datum) {
        return satzkopieren(verbindung(), QStringLiteral("Transportdokumentation"), id, datum);
    });
}

/*
 * Sets up the list window of purchases and sales over Ein_Verkauf, sorted by date, income and
 * spending, with V_EinVerkauf_Buchen as the entry window. The pop-up adds a Kopieren line, and
 * kopieren gives the base class's copy-to-a-date step a callback that copies one row.
 */
#include "farm/V_EinVerkauf.h"

#include "core/globale.h"
#include "core/routinen.h"
#include "farm/V_EinVerkauf_Buchen.h"
#include "farm/einverkauf.h"
#include "platform/raster.h"

V_EinVerkauf::V_EinVerkauf(QWidget* parent)
    : Betriebslistenfenster(
          {.name = QStringLiteral("V_EinVerkauf"),
           .titel = QStringLiteral("Ein- und Verkäufe"),
           .raster = {.name = QStringLiteral("li"),
                      .tabelle = QStringLiteral("Ein_Verkauf"),
                      .sortierung = QStringLiteral("Datum, Einnahmen, Ausgaben"),
                      .abschnitt = QStringLiteral("einverkauf"),
                      .popupname = QStringLiteral("popupliste"),
                      .popuptitel = QStringLiteral("Liste"),
                      .popzeile = QStringLiteral("popzeile"),
                      .poptexte = {QStringLiteral("&Neu"), QStringLiteral("&Ändern"), QStringLiteral("-"),
                                   QStringLiteral("&Löschen"), QStringLiteral("-"), QStringLiteral("&Kopieren")}},
           .eingabe = eingabezeigen<V_EinVerkauf_Buchen>,
           .bericht = QStringLiteral("V_EinVerkauf_Listen"),
           .deckungsbeitrag = QStringLiteral("B_Deckungsbeitrag_EinVerkauf"),
           .kopieren = true},
          parent) {}

void V_EinVerkauf::kopieren() {
    // aufdatumkopieren supplies the row's id and the chosen date; einverkaufkopieren copies the
    // row on the window's connection and its result goes back to the base.
    aufdatumkopieren([this](qint64 id, const QString& datum) { return einverkaufkopieren(verbindung(), id, datum); });
}

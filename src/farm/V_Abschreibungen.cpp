/*
 * Sets up the list window of the depreciation objects by handing Betriebslistenfenster one
 * description: a grid named li over the Abschreibungen table, sorted by Objekt, with a pop-up of
 * the texts Neu, Ändern, "-" and Löschen. V_Abschreibungen_Buchen is the entry window, and the
 * description also names the report dialog and the contribution-margin window the list can open;
 * no copy entry is given, so the pop-up has no Kopieren line.
 */
#include "farm/V_Abschreibungen.h"

#include "farm/V_Abschreibungen_Buchen.h"

V_Abschreibungen::V_Abschreibungen(QWidget* parent)
    : Betriebslistenfenster({.name = QStringLiteral("V_Abschreibungen"),
                             .titel = QStringLiteral("Abschreibungs-Objekte"),
                             .raster = {.name = QStringLiteral("li"),
                                        .tabelle = QStringLiteral("Abschreibungen"),
                                        .sortierung = QStringLiteral("Objekt"),
                                        .abschnitt = QStringLiteral("abschreibungen"),
                                        .popupname = QStringLiteral("popupliste"),
                                        .popuptitel = QStringLiteral("Liste"),
                                        .popzeile = QStringLiteral("popzeile"),
                                        .poptexte = {QStringLiteral("&Neu"), QStringLiteral("&Ändern"),
                                                     QStringLiteral("-"), QStringLiteral("&Löschen")}},
                             .eingabe = eingabezeigen<V_Abschreibungen_Buchen>,
                             .bericht = QStringLiteral("V_Abschreibungen_Listen"),
                             .deckungsbeitrag = QStringLiteral("B_Deckungsbeitrag_Abschreibungen")},
                            parent) {}

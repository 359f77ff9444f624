/*
 * A list window over the Termine table, sorted by date and then by text. Its popup offers new,
 * change and delete, entry goes through V_Termine_Buchen, and its report is V_Termine_Listen. An
 * extra command removes the one-time appointments dated before the current date.
 */
#include "farm/V_Termine.h"

#include <QDate>

#include "core/globale.h"
#include "farm/V_Termine_Buchen.h"
#include "farm/termine.h"
#include "platform/dialoge.h"

V_Termine::V_Termine(QWidget* parent)
    : Betriebslistenfenster({.name = QStringLiteral("V_Termine"),
                             .titel = QStringLiteral("Termine"),
                             .raster = {.name = QStringLiteral("li"),
                                        .tabelle = QStringLiteral("Termine"),
                                        .sortierung = QStringLiteral("Datum, Termin"),
                                        .abschnitt = QStringLiteral("termine"),
                                        .popupname = QStringLiteral("popupliste"),
                                        .popuptitel = QStringLiteral("Liste"),
                                        .popzeile = QStringLiteral("popzeile"),
                                        .poptexte = {QStringLiteral("&Neu"), QStringLiteral("&Ändern"),
                                                     QStringLiteral("-"), QStringLiteral("&Löschen")}},
                             .eingabe = eingabezeigen<V_Termine_Buchen>,
                             .bericht = QStringLiteral("V_Termine_Listen"),
                             .zusatzname = QStringLiteral("löschen_alt"),
                             .zusatztext = QStringLiteral("&Einmalige alte Termine löschen")},
                            parent) {}

// Asks first, with Ja as the default. tagesdatum is read as dd.MM.yyyy. A database error is shown
// as a message, and the list is reread whether or not the deletion succeeded.
void V_Termine::zusatz() {
    if (frage(QStringLiteral("Sollen die alten (nur einmalige) Termine vor dem ") + tagesdatum +
                  QStringLiteral(" wirklich gelöscht werden?"),
              Knoepfe::JaNein, Antwort::Ja) != Antwort::Ja)
        return;
    try {
        altetermineloeschen(verbindung(), QDate::fromString(tagesdatum, QStringLiteral("dd.MM.yyyy")));
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
    }
    listeeinlesen();
}

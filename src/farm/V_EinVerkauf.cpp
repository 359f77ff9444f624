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
    const int r = li()->aktuellezeile();
    if (r == 0) {
        meldung(
            QStringLiteral("Bitte markieren Sie zuerst einen Datensatz, der kopiert und unter einem anderen "
                           "Datum wieder eingefügt werden soll!"));
        return;
    }
    const QString antwort = eingabefeld(
        QStringLiteral("Bitte geben Sie an, zu welchem neuen Datum der markierte Datensatz kopiert und eingetragen "
                       "werden soll! Wenn Sie nichts eintragen, wird der Datensatz nicht kopiert.") +
        zeilenumbruch + zeilenumbruch +
        QStringLiteral("Tipp: Das Datum kann in Kurzschreibweise (2, 4 oder 6-stellig) eingegeben werden."));
    if (antwort.isEmpty()) return;
    const QString datum = datumergaenzen(antwort);
    if (datum.isEmpty()) {
        meldung(QStringLiteral("Die markierte Buchung wurde nicht kopiert."));
        return;
    }
    try {
        // The row was deleted by another window since the list was read: nothing to copy.
        if (!einverkaufkopieren(verbindung(), li()->zelle(QStringLiteral("ID"), r).toLongLong(), datum)) {
            listeeinlesen();
            meldung(QStringLiteral("Die markierte Buchung wurde nicht kopiert."));
            return;
        }
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
        return;
    }
    quittungston();
    listeeinlesen();
    meldung(QStringLiteral("Die markierte Buchung wurde auf das Datum ") + datum + QStringLiteral(" kopiert."));
}

/*
 * Report dialog for stock with five OK buttons: the movement list, movements grouped by product
 * group or by article, and two stock lists of the articles, either all of them or those under
 * their minimum. listen picks by button index which lager function builds the list, and the frame
 * shows it.
 */
#include "farm/V_Lager_Listen.h"

#include "core/einstellung.h"
#include "core/globale.h"
#include "farm/lager.h"
#include "platform/dialoge.h"

namespace {
Berichtsaufbau aufbau() {
    // the caption line shows the first and the last date for every option
    Berichtsaufbau a = Betriebsberichtsrahmen::listenaufbau(
        QStringLiteral("V_Lager_Listen"), QStringLiteral("Lagerbuchungen  listen"), QStringLiteral("Lagerbuchungen"),
        Zeitrahmen::voll(Beschriftung::Daten), einstellung::Lagerspalten,
        {QStringLiteral("Sortierung:")});
    // a date picked in the calendar shows in the caption line once its box is left
    a.zeit.kalenderanzeigen = false;
    // The order of these texts and names fixes the knopf values listen tests: 0 is the detail
    // list, 1 and 2 are grouped, 3 and 4 are the stock lists.
    a.okknoepfe = {QStringLiteral("Buchungen &Listen"), QStringLiteral("Lagerbuchungen gruppiert nach Warengruppe"),
                   QStringLiteral("Lagerbuchungen gruppiert nach Artikel"),
                   QStringLiteral("Lagerartikel (Bestand) listen"),
                   QStringLiteral("Lagerartikel mit unterschr. Mindestbestand listen")};
    a.oknamen = {QStringLiteral("ok"), QStringLiteral("okgruppiert(0)"), QStringLiteral("okgruppiert(1)"),
                 QStringLiteral("lagerbestandlisten(0)"), QStringLiteral("lagerbestandlisten(1)")};
    a.okspalten = 3;
    return a;
}
}  // namespace

V_Lager_Listen::V_Lager_Listen(QWidget* eltern)
    : Betriebsberichtsrahmen(aufbau(), {einstellung::Lagersortierung}, eltern) {
    filterbauen(QStringLiteral("Nur Buchungen listen der..."), QStringLiteral("Lagerbuchungen"),
                {QStringLiteral("Warengruppe"), QStringLiteral("Artikel")});
}

void V_Lager_Listen::listen(int knopf) {
    Listeninhalt l;
    QString fehler;
    if (knopf == 0) {
        if (!laufpruefen()) return;
        spaltenwahlspeichern();
        Lagerbuchungsauswahl a;
        a.spalten = angekreuztespalten();
        // The range comes from the caption line's first and last date rather than from the option
        // boxes.
        a.von = beschriftung(0);
        a.bis = beschriftung(1);
        a.warengruppe = filterwert(0);
        a.artikel = filterwert(1);
        a.sortierung = sortierspalte(0);
        a.absteigend = absteigend();
        if (!sicher([&] { l = lagerbuchungsliste(datenbankverbindung(), a, fehler); })) return;
    } else if (knopf <= 2) {
        if (!zeitraumpruefen()) return;
        if (!sicher([&] {
                // knopf - 1 maps button 1 to grouping 0 (Warengruppe) and button 2 to 1 (Artikel).
                l = lagergruppiert(datenbankverbindung(), knopf - 1, beschriftung(0), beschriftung(1), fehler);
            }))
            return;
    } else {
        // the stock lists: no time range, no filters, no column choice, no sort
        if (!sicher([&] { l = lagerbestandsliste(datenbankverbindung(), knopf == 4); })) return;
    }
    if (!fehler.isEmpty()) {
        meldung(fehler);
        return;
    }
    uebergeben(l);
}

#include "app/ausgabeoeffner.h"

#include "core/A_Textausgabe.h"
#include "core/A_Zwischenliste.h"
#include "core/fensteroeffner.h"
#include "core/globale.h"
#include "core/hauptfenster.h"
#include "core/listenuebergabe.h"
#include "core/sanduhr.h"
#include "core/schlaginfos.h"
#include "platform/dialoge.h"
#include "platform/raster.h"
#include "reports/wartezeitberichte.h"

namespace {
// The field information goes into the main window's information box, after its message.
void informationsetzen(const Schlaginfo& info) {
    if (!info.meldung.isEmpty()) meldung(info.meldung);
    if (Hauptfenster* h = hauptfenster(); h && info.text) h->informationstextsetzen(*info.text);
}

// "Schläge in Wartezeit": the fields of the chosen crop year in a waiting period today, handed
// to the list window, or the message that there is none.
void schlaegeinwartezeitlisten(QWidget* oeffner) {
    sanduhrzeigen();
    Berichtsliste l;
    try {
        l = schlaegeinwartezeit(datenbank, gewaehlteswj, tagesdatum);
    } catch (const DatenbankFehler& f) {
        normalzeiger();
        meldung(f.text());
        return;
    }
    normalzeiger();
    if (l.leer()) {
        meldung(
            QStringLiteral("Es wurden keine Schläge gefunden, die aufgrund der Wartezeiten wegen "
                           "Pflanzenschutzmaßnahmen nicht abgeerntet werden dürfen."));
        return;
    }
    // the main window's own hidden report grid
    Raster gridli;
    rasterfuellen(gridli, l);
    listendruckeinstellen(gridli);
    listenuebergabe(gridli, oeffner);
}
}  // namespace

void ausgabeoeffnerregistrieren() {
    fensteroeffnerregistrieren(QStringLiteral("A_Textausgabe"), [](QWidget* o) { textausgabezeigen(o); });
    fensteroeffnerregistrieren(QStringLiteral("A_Zwischenliste"), [](QWidget* o) {
        // The opener has saved gridli.txt; the main window hands over its own grid directly.
        A_Zwischenliste f(o);
        f.laden();
        zeigemodal(&f, o);
    });
    fensteroeffnerregistrieren(QStringLiteral("schlaginfosanzeigen"),
                               [](QWidget*) { informationsetzen(schlaginfosanzeigen(datenbank, hauptfenster())); });
    fensteroeffnerregistrieren(QStringLiteral("schlaginfosdrucken"),
                               [](QWidget* o) { informationsetzen(schlaginfosdrucken(datenbank, hauptfenster(), o)); });
    fensteroeffnerregistrieren(QStringLiteral("b_schlaege_in_wartezeit"),
                               [](QWidget* o) { schlaegeinwartezeitlisten(o); });
}

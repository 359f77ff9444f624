/*
 * Fills the program's registry of openers. Each window class, dialog routine or export is
 * registered under the string key it is opened by, and each opener receives the widget that opens
 * it. Most windows go through fensterregistrieren<T>. The three master-record windows use the
 * local stammfensterregistrieren, and plain routines are wrapped in lambdas passed to
 * fensteroeffnerregistrieren. Before any key is registered, the fertiliser-need calculator is
 * handed to the nutrient display and the output openers of ausgabeoeffner are added. The keys
 * below exist in the registry only once fensteroeffnerallesregistrieren has run.
 */
#include "app/fensteroeffner_app.h"

#include "app/ausgabeoeffner.h"
#include "bookings/M_Aktualisierungen.h"
#include "bookings/M_Buchungen_aus_Vorjahr.h"
#include "bookings/M_Massnahmen.h"
#include "bookings/M_Massnahmen_N_Aktualisierung.h"
#include "bookings/M_Massnahmen_Bodenbearbeitung.h"
#include "bookings/M_Massnahmen_Duengung.h"
#include "bookings/M_Massnahmen_Ernte.h"
#include "bookings/M_Massnahmen_Pflanzenschutz.h"
#include "bookings/M_Massnahmen_Anbauplanung.h"
#include "bookings/M_Massnahmen_Pacht.h"
#include "bookings/M_Massnahmen_Schlagkosten.h"
#include "bookings/M_Massnahmen_Rueckgaengig.h"
#include "bookings/M_Massnahmen_Saat.h"
#include "bookings/M_Massnahmen_Schlagnotizen.h"
#include "bookings/M_Massnahmen_Suchen.h"
#include "fields/S_Schlaege_aus_anderem_WJ.h"
#include "fertiliser/D_Feldstallbilanz_DVO.h"
#include "fertiliser/D_Hoftorbilanz.h"
#include "fertiliser/D_Humusbilanz.h"
#include "fertiliser/D_Naehrstoffgaben.h"
#include "core/E_Einstellungen.h"
#include "core/S_Mandant.h"
#include "fields/S_Schlag_selektieren.h"
#include "fields/S_Schlag_zusammenfuegen.h"
#include "fields/S_Schlageingabe.h"
#include "fields/S_Schlaggrafik.h"
#include "fields/S_Schlag_teilen.h"
#include "core/mandanten.h"
#include "fertiliser/D_AutomatischeDuengeberechnung.h"
#include "fertiliser/D_Duengegehaltsklassen.h"
#include "fertiliser/D_Duengevorschlag.h"
#include "fertiliser/D_ManuelleDuengeberechnung.h"
#include "fertiliser/M_Massnahmen_Naehrstoffmessung.h"
#include "fertiliser/duengebedarf.h"
#include "core/naehrstoffanzeige.h"
#include "farm/V_Abschreibungen.h"
#include "farm/V_Abschreibungen_Listen.h"
#include "farm/V_EinVerkauf.h"
#include "farm/V_EinVerkauf_Listen.h"
#include "farm/V_Lager.h"
#include "farm/V_Lagerdokumentation_neu.h"
#include "farm/V_Lager_Listen.h"
#include "farm/V_Termine.h"
#include "farm/V_Termine_Listen.h"
#include "farm/V_Transportdokumentation.h"
#include "farm/V_Transportdokumentation_Listen.h"
#include "farm/V_WartungReperatur.h"
#include "farm/V_Wartung_Reperatur_Listen.h"
#include "masterdata/V_Stammdaten_Duengemittel.h"
#include "masterdata/V_Stammdaten_Fruechte.h"
#include "masterdata/V_Stammdaten_Import.h"
#include "masterdata/V_Stammdaten_PfSchutz.h"
#include "masterdata/E_Maschinenkosten.h"
#include "masterdata/V_Stammdaten.h"
#include "masterdata/V_Stichworte.h"
#include "reports/B_Anbauplanung.h"
#include "reports/B_Deckungsbeitrag_Abschreibungen.h"
#include "reports/B_Deckungsbeitrag_Arbeitsart.h"
#include "reports/B_Deckungsbeitrag_EinVerkauf.h"
#include "reports/B_Deckungsbeitrag_Frucht.h"
#include "reports/B_Deckungsbeitrag_Pacht.h"
#include "reports/B_Deckungsbeitrag_Schlag.h"
#include "reports/B_Flurnummern_listen.h"
#include "reports/B_Massnahmen.h"
#include "reports/B_Massnahmen_Ereignisbericht.h"
#include "reports/B_Massnahmen_Schlagbezogen.h"
#include "reports/B_Max_Du_PfMittel.h"
#include "reports/B_Naehrstoffmessung.h"
#include "reports/B_Nemathoden_listen.h"
#include "reports/B_Pacht.h"
#include "reports/B_Schlaege_gruppiert_listen.h"
#include "reports/B_Schlaege_listen.h"
#include "reports/B_PfSchutz_Beobachtungen.h"
#include "reports/B_Spritzfolge.h"
#include "reports/B_Statistik_Einsatzzeiten.h"
#include "reports/B_Statistik_Schlaege.h"
#include "reports/B_Statistik_Verbrauch.h"
#include "reports/B_Wartezeit_Ernte.h"
#include "reports/wartezeitberichte.h"
#include "exchange/S_Datensicherung.h"
#include "exchange/feldexporte.h"
#include "exchange/pocketaustausch.h"
#include "exchange/Z7_Update.h"
#include "exchange/Z_Update.h"

// A master-record window takes its row from the list of the open master-data window.
template <typename Fenster>
static void stammfensterregistrieren(const QString& name) {
    // The lambda captures nothing, because Fenster is fixed when the template is instantiated.
    // Each call below therefore registers its own opener for its own type, and the registry gets a
    // plain callable that takes the opening widget.
    fensteroeffnerregistrieren(name, [](QWidget* oeffner) {
        // The window is built with a null first argument and the opener second. It is a local
        // object, destroyed when the lambda returns.
        Fenster f(nullptr, oeffner);
        // laden runs before the window is shown, so the dialog opens already filled.
        f.laden();
        // Only the address of the local window is handed over, so the window is usable only until
        // zeigemodal returns.
        zeigemodal(&f, oeffner);
    });
}

// One line per window or routine; keep the lines sorted by folder to ease merges.
void fensteroeffnerallesregistrieren() {
    // the fertiliser need shown in the fertilising window
    naehrstoffanzeigerechnersetzen(duengebedarfanzeige);
    // core
    ausgabeoeffnerregistrieren();
    // The class is the template argument and the string is the key it is registered under. None of
    // these keys repeats one that the output openers registered just before.
    fensterregistrieren<E_Einstellungen>(QStringLiteral("E_Einstellungen"));
    fensterregistrieren<S_Mandant>(QStringLiteral("S_Mandant"));
    // Database compaction is a routine, not a window: the lambda ignores the opening widget and
    // only calls datenbankkomprimieren.
    fensteroeffnerregistrieren(QStringLiteral("datenbankkomprimieren"), [](QWidget*) { datenbankkomprimieren(); });
    // fields
    fensterregistrieren<S_Schlag_selektieren>(QStringLiteral("S_Schlag_selektieren"));
    // Keys keep the German letters ü, ä and ß, while the class names spell them out as ue, ae and
    // ss. A key therefore cannot be derived from its class name and must be copied exactly.
    fensterregistrieren<S_Schlag_zusammenfuegen>(QStringLiteral("S_Schlag_zusammenfügen"));
    fensterregistrieren<S_Schlageingabe>(QStringLiteral("S_Schlageingabe"));
    fensterregistrieren<S_Schlaggrafik>(QStringLiteral("S_Schlaggrafik"));
    fensterregistrieren<S_Schlag_teilen>(QStringLiteral("S_Schlag_teilen"));
    fensterregistrieren<S_Schlaege_aus_anderem_WJ>(QStringLiteral("S_Schläge_aus_anderem_WJ"));
    // masterdata: crops, fertilisers, agents, import
    stammfensterregistrieren<V_Stammdaten_Duengemittel>(QStringLiteral("V_Stammdaten_Düngemittel"));
    // Only the three master-record windows for crops, fertilisers and plant-protection agents go
    // through stammfensterregistrieren. They alone get the null-and-opener construction with laden
    // before showing.
    stammfensterregistrieren<V_Stammdaten_Fruechte>(QStringLiteral("V_Stammdaten_Früchte"));
    stammfensterregistrieren<V_Stammdaten_PfSchutz>(QStringLiteral("V_Stammdaten_PfSchutz"));
    // The import window sits with the master data but is registered the ordinary way.
    fensterregistrieren<V_Stammdaten_Import>(QStringLiteral("V_Stammdaten_Import"));
    // masterdata: master-data window, keyword lists, cost calculator
    fensterregistrieren<E_Maschinenkosten>(QStringLiteral("E_Maschinenkosten"));
    fensterregistrieren<V_Stammdaten>(QStringLiteral("V_Stammdaten"));
    fensterregistrieren<V_Stichworte>(QStringLiteral("V_Stichworte"));
    // bookings: booking list, undo, data update, search, N-min, bookings from another year, field notes
    fensterregistrieren<M_Aktualisierungen>(QStringLiteral("M_Aktualisierungen"));
    // This name has no umlaut, so its key and its class name read the same.
    fensterregistrieren<M_Buchungen_aus_Vorjahr>(QStringLiteral("M_Buchungen_aus_Vorjahr"));
    fensterregistrieren<M_Massnahmen>(QStringLiteral("M_Maßnahmen"));
    fensterregistrieren<M_Massnahmen_Rueckgaengig>(QStringLiteral("M_Maßnahmen_Rückgängig"));
    fensterregistrieren<M_Massnahmen_Schlagnotizen>(QStringLiteral("M_Maßnahmen_Schlagnotizen"));
    fensterregistrieren<M_Massnahmen_N_Aktualisierung>(QStringLiteral("M_Maßnahmen_N_Aktualisierung"));
    fensterregistrieren<M_Massnahmen_Suchen>(QStringLiteral("M_Maßnahmen_Suchen"));
    // bookings
    fensterregistrieren<M_Massnahmen_Duengung>(QStringLiteral("M_Maßnahmen_Düngung"));
    // Each kind of booking has its own window class, and every key in this group starts with
    // M_Maßnahmen_.
    fensterregistrieren<M_Massnahmen_Pflanzenschutz>(QStringLiteral("M_Maßnahmen_Pflanzenschutz"));
    fensterregistrieren<M_Massnahmen_Saat>(QStringLiteral("M_Maßnahmen_Saat"));
    fensterregistrieren<M_Massnahmen_Ernte>(QStringLiteral("M_Maßnahmen_Ernte"));
    fensterregistrieren<M_Massnahmen_Bodenbearbeitung>(QStringLiteral("M_Maßnahmen_Bodenbearbeitung"));
    fensterregistrieren<M_Massnahmen_Anbauplanung>(QStringLiteral("M_Maßnahmen_Anbauplanung"));
    fensterregistrieren<M_Massnahmen_Pacht>(QStringLiteral("M_Maßnahmen_Pacht"));
    fensterregistrieren<M_Massnahmen_Schlagkosten>(QStringLiteral("M_Maßnahmen_Schlagkosten"));
    // fertiliser
    fensterregistrieren<D_Duengegehaltsklassen>(QStringLiteral("D_Düngegehaltsklassen"));
    // The nutrient-measurement booking window comes from the fertiliser folder, so it is listed
    // here rather than with the other booking windows despite its M_ key.
    fensterregistrieren<M_Massnahmen_Naehrstoffmessung>(QStringLiteral("M_Maßnahmen_Nährstoffmessung"));
    fensterregistrieren<D_Duengevorschlag>(QStringLiteral("D_Düngevorschlag"));
    fensterregistrieren<D_ManuelleDuengeberechnung>(QStringLiteral("D_ManuelleDüngeberechnung"));
    fensterregistrieren<D_AutomatischeDuengeberechnung>(QStringLiteral("D_AutomatischeDüngeberechnung"));
    // fertiliser: balances
    fensterregistrieren<D_Feldstallbilanz_DVO>(QStringLiteral("D_Feldstallbilanz_DVO"));
    fensterregistrieren<D_Hoftorbilanz>(QStringLiteral("D_Hoftorbilanz"));
    fensterregistrieren<D_Humusbilanz>(QStringLiteral("D_Humusbilanz"));
    fensterregistrieren<D_Naehrstoffgaben>(QStringLiteral("D_Nährstoffgaben"));
    // reports
    fensterregistrieren<B_Anbauplanung>(QStringLiteral("B_Anbauplanung"));
    fensterregistrieren<B_Deckungsbeitrag_Abschreibungen>(QStringLiteral("B_Deckungsbeitrag_Abschreibungen"));
    fensterregistrieren<B_Deckungsbeitrag_Arbeitsart>(QStringLiteral("B_Deckungsbeitrag_Arbeitsart"));
    fensterregistrieren<B_Deckungsbeitrag_EinVerkauf>(QStringLiteral("B_Deckungsbeitrag_EinVerkauf"));
    fensterregistrieren<B_Deckungsbeitrag_Frucht>(QStringLiteral("B_Deckungsbeitrag_Frucht"));
    fensterregistrieren<B_Deckungsbeitrag_Pacht>(QStringLiteral("B_Deckungsbeitrag_Pacht"));
    fensterregistrieren<B_Deckungsbeitrag_Schlag>(QStringLiteral("B_Deckungsbeitrag_Schlag"));
    fensterregistrieren<B_Flurnummern_listen>(QStringLiteral("B_Flurnummern_listen"));
    fensterregistrieren<B_Massnahmen>(QStringLiteral("B_Maßnahmen"));
    fensterregistrieren<B_Massnahmen_Ereignisbericht>(QStringLiteral("B_Maßnahmen_Ereignisbericht"));
    fensterregistrieren<B_Massnahmen_Schlagbezogen>(QStringLiteral("B_Maßnahmen_Schlagbezogen"));
    fensterregistrieren<B_Max_Du_PfMittel>(QStringLiteral("B_Max_Du_PfMittel"));
    fensterregistrieren<B_Naehrstoffmessung>(QStringLiteral("B_Nährstoffmessung"));
    fensterregistrieren<B_Nemathoden_listen>(QStringLiteral("B_Nemathoden_listen"));
    fensterregistrieren<B_Pacht>(QStringLiteral("B_Pacht"));
    fensterregistrieren<B_Schlaege_gruppiert_listen>(QStringLiteral("B_Schläge_gruppiert_listen"));
    fensterregistrieren<B_Schlaege_listen>(QStringLiteral("B_Schläge_listen"));
    fensterregistrieren<B_PfSchutz_Beobachtungen>(QStringLiteral("B_PfSchutz_Beobachtungen"));
    fensterregistrieren<B_Spritzfolge>(QStringLiteral("B_Spritzfolge"));
    fensterregistrieren<B_Statistik_Einsatzzeiten>(QStringLiteral("B_Statistik_Einsatzzeiten"));
    fensterregistrieren<B_Statistik_Schlaege>(QStringLiteral("B_Statistik_Schläge"));
    fensterregistrieren<B_Statistik_Verbrauch>(QStringLiteral("B_Statistik_Verbrauch"));
    // B_Wartezeit_Ernte is a window class. The list of fields in a waiting period is a routine
    // that needs the database, the chosen crop year and today's date, so it is registered with the
    // output openers instead.
    fensterregistrieren<B_Wartezeit_Ernte>(QStringLiteral("B_Wartezeit_Ernte"));
    // "b_schlaege_in_wartezeit" comes with the output openers.
    // farm: purchases and sales, depreciation objects
    fensterregistrieren<V_Abschreibungen>(QStringLiteral("V_Abschreibungen"));
    // Each farm area here has an entry window and a separate _Listen report window under its own
    // key. The storage documentation is the one exception, with no list window.
    fensterregistrieren<V_EinVerkauf>(QStringLiteral("V_EinVerkauf"));
    // farm: the reports of purchases and sales, depreciation objects and stock
    fensterregistrieren<V_Abschreibungen_Listen>(QStringLiteral("V_Abschreibungen_Listen"));
    fensterregistrieren<V_EinVerkauf_Listen>(QStringLiteral("V_EinVerkauf_Listen"));
    fensterregistrieren<V_Lager_Listen>(QStringLiteral("V_Lager_Listen"));
    // farm: stock
    fensterregistrieren<V_Lager>(QStringLiteral("V_Lager"));
    // farm: appointments
    fensterregistrieren<V_Termine>(QStringLiteral("V_Termine"));
    fensterregistrieren<V_Termine_Listen>(QStringLiteral("V_Termine_Listen"));
    // farm: maintenance and repair
    fensterregistrieren<V_WartungReperatur>(QStringLiteral("V_WartungReperatur"));
    // The list key inserts an underscore that the entry window's key lacks, so the two keys cannot
    // be built from one prefix.
    fensterregistrieren<V_Wartung_Reperatur_Listen>(QStringLiteral("V_Wartung_Reperatur_Listen"));
    // farm: storage and transport records
    fensterregistrieren<V_Transportdokumentation>(QStringLiteral("V_Transportdokumentation"));
    fensterregistrieren<V_Transportdokumentation_Listen>(QStringLiteral("V_Transportdokumentation_Listen"));
    // farm: the EUREPGAP storage documentation
    fensterregistrieren<V_Lagerdokumentation_neu>(QStringLiteral("V_Lagerdokumentation_neu"));
    // exchange
    fensterregistrieren<S_Datensicherung>(QStringLiteral("S_Datensicherung"));
    // exchange: field documentation exports
    fensteroeffnerregistrieren(QStringLiteral("eurepgapschlagexcel"), [](QWidget* o) { eurepgapschlagexcel(o); });
    // The field exports are free functions; each lambda forwards the opening widget to its
    // routine.
    fensteroeffnerregistrieren(QStringLiteral("eurepgapschlagtext"), [](QWidget* o) { eurepgapschlagtext(o); });
    fensteroeffnerregistrieren(QStringLiteral("excelschlaguebersicht"), [](QWidget* o) { excelschlaguebersicht(o); });
    // The two update windows are ordinary window classes, registered after the export routines.
    fensterregistrieren<Z7_Update>(QStringLiteral("Z7_Update"));
    fensterregistrieren<Z_Update>(QStringLiteral("Z_Update"));
    // exchange: the handheld
    fensteroeffnerregistrieren(QStringLiteral("pocketexport"), [](QWidget* o) { pocketexport(o); });
    fensteroeffnerregistrieren(QStringLiteral("pocketimport"), [](QWidget* o) { pocketimport(o); });
}

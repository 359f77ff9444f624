// The main window's menus, tool bar and pop-up menu, and the rules that switch their commands on.
// A second unit of the class A_TEV: it and A_TEV.cpp call each other's members, as one class does.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>

#include "app/A_TEV.h"
#include "core/H_Hilfe.h"
#include "core/einstellung.h"
#include "core/einstellungen.h"
#include "core/fensteroeffner.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "core/sanduhr.h"
#include "platform/raster.h"

namespace {

// A small picture for a tool-bar key: a coloured tile with a short label.
QIcon werkzeugbild(const QString& kurz, const QColor& farbe) {
    // Draws the icon on a 32-pixel square with a transparent background, so only the rounded tile
    // shows. Labels longer than two characters, such as "Sel", get 10-pixel text to fit the tile;
    // shorter ones, such as "Sa" or "€", get 13 pixels. The size counts UTF-16 units, so "S✎"
    // counts as two.
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setBrush(farbe);
    m.setPen(farbe.darker(140));
    // The 1.5 offset and 29-pixel size keep the darker outline inside the 32-pixel square, so the
    // antialiased edge is not clipped.
    m.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 5, 5);
    QFont f = m.font();
    f.setBold(true);
    f.setPixelSize(kurz.size() > 2 ? 10 : 13);
    m.setFont(f);
    // The pen is switched to white only after the outline is drawn, so the tile keeps its darker
    // border and the label is white.
    m.setPen(Qt::white);
    m.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, kurz);
    return QIcon(p);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Menus, tool bar, pop-up menu

bool A_TEV::verfuegbar(const QString& ziel) const { return ziel.isEmpty() || fensteroeffnerda(ziel); }

// Shows either the hourglass or the normal pointer before the window opens. Callers that pass
// false, such as the entry for taking fields from another year, open without the hourglass.
void A_TEV::oeffne(const QString& fenster, bool mitsanduhr) {
    if (mitsanduhr)
        sanduhrzeigen();
    else
        normalzeiger();
    // When the opener reports failure, the pointer is reset here; otherwise the hourglass set
    // above would stay on screen with no window opened.
    if (!fensteroeffnen(fenster, this)) normalzeiger();
}

// Records each entry twice. It goes into befehle_ with its rule and target, which befehlefreigeben
// walks. It also goes into befehlaktion_ under its name, which the tool bar and the pop-up menu
// use to run the same command. A second entry with an existing name would replace the stored
// command, because QHash::insert overwrites.
QAction* A_TEV::eintrag(QMenu* menue, const QString& name, const QString& text, Regel regel, const QString& ziel,
                        std::function<void()> aktion) {
    QAction* a = menue->addAction(text);
    a->setObjectName(name);
    befehle_.append({a, regel, ziel});
    befehlaktion_.insert(name, aktion);
    // The lambda keeps its own copy of the command. Using this as the context ends the connection
    // when the main window is destroyed.
    connect(a, &QAction::triggered, this, [aktion] { aktion(); });
    return a;
}

// Runs `vorher` before opening, so globals such as tabellenart or uebergabetext hold their new
// values when the window starts. The window name is also the entry's target, so the entry is
// greyed out when no opener is registered under that name.
QAction* A_TEV::fenstereintrag(QMenu* menue, const QString& name, const QString& text, Regel regel,
                               const QString& fenster, std::function<void()> vorher) {
    return eintrag(menue, name, text, regel, fenster, [this, fenster, vorher] {
        if (vorher) vorher();
        oeffne(fenster);
    });
}

// Registers the submenu's own action with an empty target, so only the row rule decides whether it
// is enabled. When that action is disabled, the whole submenu is unreachable whatever its entries'
// rules say. Submenus never go into befehlaktion_, so the tool bar cannot name them.
QMenu* A_TEV::untermenue(QMenu* menue, const QString& name, const QString& text, Regel regel) {
    QMenu* m = menue->addMenu(text);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    befehle_.append({m->menuAction(), regel, QString()});
    return m;
}

// Must run before werkzeugleisteanlegen. That function copies each button's target out of befehle_
// by entry name, and werkzeugklick later runs commands from befehlaktion_; if both are still
// empty, every button gets an empty target and no command.
void A_TEV::menueanlegen() {
    // Each top-level menu is kept in hauptmenues_ so that bedienungfreigeben can switch all of
    // them off at once.
    auto hauptmenue = [this](const QString& name, const QString& text) {
        QMenu* m = menuBar()->addMenu(text);
        m->setObjectName(name);
        hauptmenues_.append(m);
        return m;
    };
    const Regel I = Regel::Immer, F = Regel::Schlag, Z = Regel::Zeilen;
    // Builds a `vorher` step that stores the table number in the global tabellenart before the
    // shared window opens. For example, tabelle(3) on "Pflanzenschutz" sets 3. The numbers 0–9
    // match popupklick, where pop-up index 8 gives 8 − 5 = 3.
    auto tabelle = [](int art) { return [art] { tabellenart = art; }; };

    // &Schläge
    QMenu* m = hauptmenue(QStringLiteral("schläge"), QStringLiteral("&Schläge"));
    // "Neuer Schlag" and the change entry below open the same input window. Only the mode written
    // beforehand tells it whether to create a field or edit one.
    fenstereintrag(m, QStringLiteral("S_Neuerschlag"), QStringLiteral("Neuer &Schlag"), I,
                   QStringLiteral("S_Schlageingabe"), [] { schlageingabemodus = QStringLiteral("Neu"); });
    // Rule F: editing needs a current row, unlike creating a new field above.
    fenstereintrag(m, QStringLiteral("S_aktschlagändern"), QStringLiteral("Aktuellen Schlag &ändern"), F,
                   QStringLiteral("S_Schlageingabe"), [] { schlageingabemodus = QStringLiteral("Ändern"); });
    // Has no target, so it is switched off only when there is no current row.
    eintrag(m, QStringLiteral("S_aktschlaglöschen"), QStringLiteral("Aktuellen Schlag &löschen"), F, QString(),
            [this] { schlagloeschen(); });
    // Stores the current row's "Grafikdatei" cell for the graphics window before it opens. Ctrl+G
    // only works while the entry is enabled, because a disabled QAction does not trigger.
    fenstereintrag(m, QStringLiteral("S_xSchlaggrafik"), QStringLiteral("Schlaggrafik anzeigen"), F,
                   QStringLiteral("S_Schlaggrafik"),
                   [this] { uebergabetext = zelle(QStringLiteral("Grafikdatei"), aktuellezeile()); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    m->addSeparator();
    eintrag(m, QStringLiteral("S_Markierteschlägeselekt"), QStringLiteral("Alle markierten Schläge selektieren"), I,
            QString(), [this] { markiertezuselektierten(); });
    eintrag(m, QStringLiteral("S_Selektschlägemarkieren"), QStringLiteral("Alle selektierten Schläge markieren"), I,
            QString(), [this] { selektiertezumarkierten(); });
    // Its availability follows the registered selection window, but the command runs
    // schlaegeselektieren rather than opening that window directly. Rule Z keeps it off for an
    // empty list.
    eintrag(m, QStringLiteral("S_schlägeselekt"), QStringLiteral("Schläge selek&tieren"), Z,
            QStringLiteral("S_Schlag_selektieren"), [this] { schlaegeselektieren(); });
    m->addSeparator();
    // Passes false, so this window opens with the normal pointer instead of the hourglass.
    eintrag(m, QStringLiteral("s_schlagübernahme1"), QStringLiteral("Schläge aus anderem Jahr übernehmen"), I,
            QStringLiteral("S_Schläge_aus_anderem_WJ"),
            [this] { oeffne(QStringLiteral("S_Schläge_aus_anderem_WJ"), false); });
    fenstereintrag(m, QStringLiteral("S_Schlaegeteilen1"), QStringLiteral("Aktuellen Schlag teilen"), F,
                   QStringLiteral("S_Schlag_teilen"));
    // Its availability follows the merge window, while the command runs schlaegezusammenfuegen.
    eintrag(m, QStringLiteral("S_Schlagzusammenfügen1"), QStringLiteral("Schläge zusammenfügen"), I,
            QStringLiteral("S_Schlag_zusammenfügen"), [this] { schlaegezusammenfuegen(); });
    m->addSeparator();
    fenstereintrag(m, QStringLiteral("s_mandantenverwaltung"), QStringLiteral("Mandantenverwaltung"), I,
                   QStringLiteral("S_Mandant"));
    m->addSeparator();
    fenstereintrag(m, QStringLiteral("S_xdatenaktualisierung"), QStringLiteral("Datenaktualisierung"), I,
                   QStringLiteral("M_Aktualisierungen"));
    // If saving the settings fails, the user only gets a warning; the backup window opens anyway.
    eintrag(m, QStringLiteral("S_xdatensicherung"), QStringLiteral("&Datensicherung"), I,
            QStringLiteral("S_Datensicherung"), [this] {
                // so the archive holds the current settings
                if (const QString fehler = einstellungenspeichern(); !fehler.isEmpty())
                    meldung(fehler, Symbol::Warnung);
                oeffne(QStringLiteral("S_Datensicherung"));
            });
    // Runs the exit steps before closing the window. QApplication::quit then ends the event loop
    // even if other top-level windows are still open.
    eintrag(m, QStringLiteral("S_TEVbeenden"), QStringLiteral("TEV beenden"), I, QString(), [this] {
        beenden();
        close();
        QApplication::quit();
    });

    // &Maßnahmen
    m = hauptmenue(QStringLiteral("M_masnahmen"), QStringLiteral("&Maßnahmen"));
    // All ten measure entries below open this one window. Only the tabellenart value set by
    // tabelle() tells it which table to show.
    const QString liste = QStringLiteral("M_Maßnahmen");
    fenstereintrag(m, QStringLiteral("M_saatarb"), QStringLiteral("Saa&t"), F, liste, tabelle(0));
    fenstereintrag(m, QStringLiteral("M_erntearb"), QStringLiteral("E&rnte"), F, liste, tabelle(1));
    fenstereintrag(m, QStringLiteral("M_düngearb"), QStringLiteral("&Düngung"), F, liste, tabelle(2));
    fenstereintrag(m, QStringLiteral("M_pflanzenscharb"), QStringLiteral("&Pflanzenschutz"), F, liste, tabelle(3));
    fenstereintrag(m, QStringLiteral("M_bodenarb"), QStringLiteral("B&odenbearbeitung / Sonstiges"), F, liste,
                   tabelle(4));
    fenstereintrag(m, QStringLiteral("M_Anbauplanung"), QStringLiteral("Anbau&planung"), F, liste, tabelle(5));
    fenstereintrag(m, QStringLiteral("M_naehrstoffmessung"), QStringLiteral("Nährstoff-&Messung"), F, liste,
                   tabelle(6));
    // Uses a window of its own and sets no table number.
    fenstereintrag(m, QStringLiteral("M_Nährstoffmessung_Naktualisierung"),
                   QStringLiteral("Nährstoff-Messung (nur N-Aktualisierung)"), F,
                   QStringLiteral("M_Maßnahmen_N_Aktualisierung"));
    fenstereintrag(m, QStringLiteral("M_pachtzahlungen"), QStringLiteral("Pachtzahlungen"), F, liste, tabelle(7));
    fenstereintrag(m, QStringLiteral("M_schlagkosten"), QStringLiteral("Schlagspezifische &Kosten"), F, liste,
                   tabelle(8));
    fenstereintrag(m, QStringLiteral("M_schlaginfo"), QStringLiteral("Schlag-&Notizen"), F, liste, tabelle(9));
    m->addSeparator();
    fenstereintrag(m, QStringLiteral("bmaßnahmensuchen"), QStringLiteral("Maßnahmen suchen"), I,
                   QStringLiteral("M_Maßnahmen_Suchen"));
    m->addSeparator();
    fenstereintrag(m, QStringLiteral("M_Buchungenausanderemwj"),
                   QStringLiteral("Buchungen aus einem anderen Wirtschaftsjahr übernehmen"), Z,
                   QStringLiteral("M_Buchungen_aus_Vorjahr"));
    eintrag(m, QStringLiteral("M_Anbauplanungverängern"),
            QStringLiteral("Anbauplanung für die selektierten Schläge verlängern"), I, QString(),
            [this] { anbauplanungverlaengern(); });
    m->addSeparator();
    fenstereintrag(m, QStringLiteral("M_Buchungenrückgängig"), QStringLiteral("Buchungen rückgängig machen"), I,
                   QStringLiteral("M_Maßnahmen_Rückgängig"));

    // &Berichte
    m = hauptmenue(QStringLiteral("berichte"), QStringLiteral("&Berichte"));
    // This submenu carries rule Z, so its entries can use I: they cannot be reached while the list
    // is empty anyway.
    QMenu* u = untermenue(m, QStringLiteral("B_Schlägeb"), QStringLiteral("&Schläge"), Z);
    fenstereintrag(u, QStringLiteral("B_bschlaegelisten"), QStringLiteral("Schlagdaten"), I,
                   QStringLiteral("B_Schläge_listen"));
    fenstereintrag(u, QStringLiteral("B_bschlaggruppiert"), QStringLiteral("Schlagdaten gruppiert"), I,
                   QStringLiteral("B_Schläge_gruppiert_listen"));
    fenstereintrag(u, QStringLiteral("B_bflurnummern"), QStringLiteral("Flurnummern"), I,
                   QStringLiteral("B_Flurnummern_listen"));
    fenstereintrag(u, QStringLiteral("B_bnemathoden"), QStringLiteral("Nemathoden"), I,
                   QStringLiteral("B_Nemathoden_listen"));
    u = untermenue(m, QStringLiteral("B_bbewegungsdaten"), QStringLiteral("&Maßnahmen"), Z);
    fenstereintrag(u, QStringLiteral("B_bmasnahmenschlag"), QStringLiteral("Maßnahmen je Schlag"), I,
                   QStringLiteral("B_Maßnahmen_Schlagbezogen"));
    fenstereintrag(u, QStringLiteral("B_bmasnahmenereignisbericht"), QStringLiteral("Maßnahmen als Ereignisbericht"), I,
                   QStringLiteral("B_Maßnahmen_Ereignisbericht"));
    u->addSeparator();
    fenstereintrag(u, QStringLiteral("B_bmaßnahmen"), QStringLiteral("Maßnahmenliste"), I,
                   QStringLiteral("B_Maßnahmen"));
    fenstereintrag(u, QStringLiteral("B_banbauplanung"), QStringLiteral("&Anbauplanung"), I,
                   QStringLiteral("B_Anbauplanung"));
    fenstereintrag(u, QStringLiteral("B_bnaehrstoffmessungen"), QStringLiteral("&Nährstoff-Messungen"), I,
                   QStringLiteral("B_Nährstoffmessung"));
    fenstereintrag(u, QStringLiteral("B_bpfschutzbeobacht"), QStringLiteral("Pflanzenschutz-Beobachtungen"), I,
                   QStringLiteral("B_PfSchutz_Beobachtungen"));
    u = untermenue(m, QStringLiteral("B_bdeckungsbeiträge"), QStringLiteral("&Deckungsbeiträge"), Z);
    const QString arbeitsart = QStringLiteral("B_Deckungsbeitrag_Arbeitsart");
    // Builds a `vorher` step that hands the cost type name to the shared
    // B_Deckungsbeitrag_Arbeitsart window through uebergabetext. For example, "Kfz-Kosten" is
    // stored before that window opens for the Kfz entry. The captured pointers refer to string
    // literals, which last for the whole program.
    auto art = [](const char* t) { return [t] { uebergabetext = QString::fromUtf8(t); }; };
    fenstereintrag(u, QStringLiteral("b_bdeckungsbeitragschlag"), QStringLiteral("Deckungsbeitrag nach Schlägen"), I,
                   QStringLiteral("B_Deckungsbeitrag_Schlag"));
    fenstereintrag(u, QStringLiteral("b_bdeckungsbeitragfrucht"), QStringLiteral("Deckungsbeitrag nach Früchten"), I,
                   QStringLiteral("B_Deckungsbeitrag_Frucht"));
    u->addSeparator();
    fenstereintrag(u, QStringLiteral("b_dbdüngemittel"), QStringLiteral("Düngemittelkosten"), I, arbeitsart,
                   art("Düngekosten"));
    fenstereintrag(u, QStringLiteral("b_dbpflanzenschutzmittel"), QStringLiteral("Pflanzenschutzmittelkosten"), I,
                   arbeitsart, art("Pflanzenschutzkosten"));
    fenstereintrag(u, QStringLiteral("b_dbkfz"), QStringLiteral("Kfz-Kosten"), I, arbeitsart, art("Kfz-Kosten"));
    fenstereintrag(u, QStringLiteral("b_dbmaschinen"), QStringLiteral("Maschinenkosten"), I, arbeitsart,
                   art("Maschinenkosten"));
    fenstereintrag(u, QStringLiteral("b_dbpersonal"), QStringLiteral("Personalkosten"), I, arbeitsart,
                   art("Personalkosten"));
    fenstereintrag(u, QStringLiteral("b_dbsaat"), QStringLiteral("Saatgutkosten"), I, arbeitsart, art("Saat-Kosten"));
    fenstereintrag(u, QStringLiteral("b_dbernte"), QStringLiteral("Ernteguteinnahmen"), I, arbeitsart,
                   art("Ernteeinnahmen"));
    fenstereintrag(u, QStringLiteral("b_dbpacht"), QStringLiteral("Pachtkosten/Pachteinnahmen"), I,
                   QStringLiteral("B_Deckungsbeitrag_Pacht"));
    fenstereintrag(u, QStringLiteral("b_dbarbeitsart"), QStringLiteral("Arbeitsartkosten"), I, arbeitsart,
                   art("Arbeiten"));
    fenstereintrag(u, QStringLiteral("b_dbeinverkauf"), QStringLiteral("Kosten Ein- und Verkäufe"), I,
                   QStringLiteral("B_Deckungsbeitrag_EinVerkauf"));
    fenstereintrag(u, QStringLiteral("b_dbabschreibungen"), QStringLiteral("Abschreibungen"), I,
                   QStringLiteral("B_Deckungsbeitrag_Abschreibungen"));
    u = untermenue(m, QStringLiteral("b_statistik"), QStringLiteral("&Statistik"), Z);
    fenstereintrag(u, QStringLiteral("B_bverbrauchstatistik"), QStringLiteral("&Verbrauchsstatistik"), I,
                   QStringLiteral("B_Statistik_Verbrauch"));
    fenstereintrag(u, QStringLiteral("B_beinsatzzeiten"), QStringLiteral("Einsatz&zeiten"), I,
                   QStringLiteral("B_Statistik_Einsatzzeiten"));
    fenstereintrag(u, QStringLiteral("B_schlagstatistik"), QStringLiteral("&Schlagstatistik"), I,
                   QStringLiteral("B_Statistik_Schläge"));
    // This submenu uses rule I, so its two schlagdokumentation entries carry rule Z themselves,
    // while the stock entries need no rows.
    u = untermenue(m, QStringLiteral("b_eurepgap"), QStringLiteral("EUREPGAP"), I);
    // Calls fensteroeffnen directly: no hourglass is shown and the pointer is not reset on
    // failure, unlike oeffne.
    eintrag(u, QStringLiteral("b_eurepgap_schlag_excel"), QStringLiteral("Schlagdokumentation Excel"), Z,
            QStringLiteral("eurepgapschlagexcel"),
            [this] { fensteroeffnen(QStringLiteral("eurepgapschlagexcel"), this); });
    eintrag(u, QStringLiteral("b_eurepgap_schlag_text"), QStringLiteral("Schlagdokumentation TEXT"), Z,
            QStringLiteral("eurepgapschlagtext"),
            [this] { fensteroeffnen(QStringLiteral("eurepgapschlagtext"), this); });
    fenstereintrag(u, QStringLiteral("b_eurepgap_lager_excel"), QStringLiteral("Lagerdokumentation"), I,
                   QStringLiteral("V_Lagerdokumentation_neu"));
    fenstereintrag(u, QStringLiteral("b_bericht_spritzfolge"), QStringLiteral("Sprizfolge"), I,
                   QStringLiteral("B_Spritzfolge"));
    m->addSeparator();
    u = untermenue(m, QStringLiteral("B_bsonstigeberichte"), QStringLiteral("S&onstige Berichte"), Z);
    fenstereintrag(u, QStringLiteral("B_bpachtpaechter"), QStringLiteral("&Pacht"), Z, QStringLiteral("B_Pacht"));
    fenstereintrag(u, QStringLiteral("b_bmaxpfschutzdumittel"), QStringLiteral("Max. &Pflanzenschutz/Düngemittel"), I,
                   QStringLiteral("B_Max_Du_PfMittel"));
    fenstereintrag(u, QStringLiteral("b_pruef_ernten"), QStringLiteral("Prüfbericht Wartezeit Ernten"), I,
                   QStringLiteral("B_Wartezeit_Ernte"));
    // The entry name and its target are the same string. It opens through oeffne, so the hourglass
    // is shown.
    eintrag(u, QStringLiteral("b_schlaege_in_wartezeit"), QStringLiteral("Schläge in Wartezeit"), I,
            QStringLiteral("b_schlaege_in_wartezeit"), [this] { oeffne(QStringLiteral("b_schlaege_in_wartezeit")); });
    m->addSeparator();
    eintrag(m, QStringLiteral("b_excelschlagübersicht"), QStringLiteral("Excel-Schlagübersicht"), Z,
            QStringLiteral("excelschlaguebersicht"),
            [this] { fensteroeffnen(QStringLiteral("excelschlaguebersicht"), this); });
    eintrag(m, QStringLiteral("B_schlaginfosdrucken"), QStringLiteral("Schlag-Infos drucken"), Z,
            QStringLiteral("schlaginfosdrucken"),
            [this] { fensteroeffnen(QStringLiteral("schlaginfosdrucken"), this); });

    // Dünge&planung
    m = hauptmenue(QStringLiteral("ddüngeplanung"), QStringLiteral("Dünge&planung"));
    fenstereintrag(m, QStringLiteral("bdüngeplanlisten"), QStringLiteral("Düngevorschläge &berechnen"), Z,
                   QStringLiteral("D_Düngevorschlag"));
    fenstereintrag(m, QStringLiteral("dnährstoffgabenlisten"), QStringLiteral("&Nährstoffgaben listen"), I,
                   QStringLiteral("D_Nährstoffgaben"));
    m->addSeparator();
    fenstereintrag(m, QStringLiteral("mdüngeplanhoftorbilanz"), QStringLiteral("Düngeverordnung &Hoftor-Bilanz"), I,
                   QStringLiteral("D_Hoftorbilanz"));
    fenstereintrag(m, QStringLiteral("bnährstoffbilanz"), QStringLiteral("Düngeverordnung Feld-Stall-&Bilanz"), Z,
                   QStringLiteral("D_Feldstallbilanz_DVO"));
    fenstereintrag(m, QStringLiteral("d_humusbilanzx"), QStringLiteral("Humus-Bilanz"), I,
                   QStringLiteral("D_Humusbilanz"));
    m->addSeparator();
    fenstereintrag(m, QStringLiteral("dmanuelleduberech"), QStringLiteral("&Manuelle Düngemittelberechnung"), I,
                   QStringLiteral("D_ManuelleDüngeberechnung"));
    fenstereintrag(m, QStringLiteral("dautoduberech"), QStringLiteral("&Automatische Düngemittelberechnung"), I,
                   QStringLiteral("D_AutomatischeDüngeberechnung"));
    m->addSeparator();
    fenstereintrag(m, QStringLiteral("edüngegehaltsklassen"), QStringLiteral("Düngegehalts&klassen"), I,
                   QStringLiteral("D_Düngegehaltsklassen"));
    // Stores the text file name in ausgabedatei before the text viewer opens; the viewer is opened
    // directly, without the hourglass.
    eintrag(m, QStringLiteral("dduhinweise"), QStringLiteral("Dünge&tabellen / Düngehinweise"), I,
            QStringLiteral("A_Textausgabe"), [this] {
                ausgabedatei = QStringLiteral("DUTABELL.TXT");
                fensteroeffnen(QStringLiteral("A_Textausgabe"), this);
            });

    // &Verwaltung
    m = hauptmenue(QStringLiteral("verwaltung"), QStringLiteral("&Verwaltung"));
    u = untermenue(m, QStringLiteral("stammdatenx"), QStringLiteral("Stamm&daten"), I);
    // The order of these labels sets the table numbers below: "Personal" is 0 and "Pächter" is 7.
    const QString stammtexte[8] = {QStringLiteral("Personal"),
                                   QStringLiteral("Fahrzeuge"),
                                   QStringLiteral("Maschinen"),
                                   QStringLiteral("Düngemittel"),
                                   QStringLiteral("Pflanzenschutzmittel"),
                                   QStringLiteral("Früchte"),
                                   QStringLiteral("Arbeitsarten"),
                                   QStringLiteral("Pächter")};
    // Creates entries named xstammdatenteil(0) to xstammdatenteil(7), each opening V_Stammdaten
    // with tabellenart = i. For example, "Früchte" is xstammdatenteil(5) and sets 5. The tool-bar
    // button "Stammdaten" refers to xstammdatenteil(0), so it opens the Personal table.
    for (int i = 0; i < 8; ++i)
        fenstereintrag(u, QStringLiteral("xstammdatenteil(%1)").arg(i), stammtexte[i], I,
                       QStringLiteral("V_Stammdaten"), tabelle(i));
    fenstereintrag(m, QStringLiteral("verwaltungstichwortex"), QStringLiteral("Stich&worte"), I,
                   QStringLiteral("V_Stichworte"));
    m->addSeparator();
    fenstereintrag(m, QStringLiteral("v_eurep_lagerdoku"), QStringLiteral("EUREPGAP Lagerdokumentation"), I,
                   QStringLiteral("V_Lagerdokumentation_neu"));
    fenstereintrag(m, QStringLiteral("m_lagertransportdokumentation"),
                   QStringLiteral("Lager- und Transportdokumentation (alt)"), I,
                   QStringLiteral("V_Transportdokumentation"));
    m->addSeparator();
    fenstereintrag(m, QStringLiteral("bwartungreperaturen"), QStringLiteral("Wartung und Reparaturen"), I,
                   QStringLiteral("V_WartungReperatur"));
    fenstereintrag(m, QStringLiteral("aeinundverkauf"), QStringLiteral("&Ein- und Verkäufe / Betriebskosten"), I,
                   QStringLiteral("V_EinVerkauf"));
    fenstereintrag(m, QStringLiteral("vlagerverwaltung"), QStringLiteral("Lagerverwaltung"), I,
                   QStringLiteral("V_Lager"));
    fenstereintrag(m, QStringLiteral("vabschreibung"), QStringLiteral("Abschreibungen"), I,
                   QStringLiteral("V_Abschreibungen"));
    m->addSeparator();
    fenstereintrag(m, QStringLiteral("vterminverwaltung"), QStringLiteral("Termine"), I, QStringLiteral("V_Termine"));

    // &Optionen
    m = hauptmenue(QStringLiteral("einstellungen"), QStringLiteral("&Optionen"));
    fenstereintrag(m, QStringLiteral("allgemeines"), QStringLiteral("&Globale Einstellungen"), I,
                   QStringLiteral("E_Einstellungen"));
    // Opens the compaction routine directly, without the hourglass.
    eintrag(m, QStringLiteral("xedatenbankkomprimieren"), QStringLiteral("Datenbank komprimieren"), I,
            QStringLiteral("datenbankkomprimieren"),
            [this] { fensteroeffnen(QStringLiteral("datenbankkomprimieren"), this); });
    fenstereintrag(m, QStringLiteral("exmaschinenkosten"), QStringLiteral("Maschinenkosten"), I,
                   QStringLiteral("E_Maschinenkosten"));
    m->addSeparator();
    eintrag(m, QStringLiteral("optiexportpocketpc"), QStringLiteral("Datenexport an PDA (Pocket-PC)"), I,
            QStringLiteral("pocketexport"), [this] { fensteroeffnen(QStringLiteral("pocketexport"), this); });
    eintrag(m, QStringLiteral("optiimportpocketpc"), QStringLiteral("Datenimport von PDA (Pocket-PC)"), I,
            QStringLiteral("pocketimport"), [this] { fensteroeffnen(QStringLiteral("pocketimport"), this); });
    fenstereintrag(m, QStringLiteral("optiexportvisa"), QStringLiteral("Datenexport an VISA-GIS-PROJECT"), I,
                   QStringLiteral("S_VISA_GIS"));
    m->addSeparator();
    fenstereintrag(m, QStringLiteral("edatenübernahmetev5"), QStringLiteral("Datenübernahme von TEV 5.0"), I,
                   QStringLiteral("Z_Update"));
    fenstereintrag(m, QStringLiteral("edatenübernahmetev6"), QStringLiteral("Datenübernahme von TEV 6.0"), I,
                   QStringLiteral("Z7_Update"));

    // &Hilfe
    m = hauptmenue(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"));
    auto hilfe = [this, m](const QString& name, const QString& text, const QString& thema) {
        eintrag(m, name, text, Regel::Immer, QString(), [this, thema] {
            sanduhrzeigen();
            hilfezeigen(thema, this);
        });
    };
    hilfe(QStringLiteral("hilfestartmenue"), QStringLiteral("Das Start&menue"), QStringLiteral("Hilfe_Startmenue"));
    m->addSeparator();
    hilfe(QStringLiteral("hilfewiesammelbuchungen"), QStringLiteral("Sammelbuchungen"),
          QStringLiteral("Hilfe_Sammelbuchungen"));
    hilfe(QStringLiteral("hilfewiemacheich"), QStringLiteral("Wie mache ich..."), QStringLiteral("Hilfe_Wiemacheich"));
    hilfe(QStringLiteral("hilfewieanfangen"), QStringLiteral("Wie &Fangen Sie an"),
          QStringLiteral("Hilfe_Wieanfangen"));
    m->addSeparator();
    hilfe(QStringLiteral("hilfeschläge"), QStringLiteral("Schläge"), QStringLiteral("Hilfe_Schläge"));
    hilfe(QStringLiteral("hilfebewegungsdaten"), QStringLiteral("Maßnahmen"), QStringLiteral("Hilfe_Maßnahmen"));
    hilfe(QStringLiteral("hilfeberichte"), QStringLiteral("Berichte"), QStringLiteral("Hilfe_Berichte"));
    hilfe(QStringLiteral("hilfedüngeplanung"), QStringLiteral("Düngeplanung"), QStringLiteral("Hilfe_Düngeplanung"));
    hilfe(QStringLiteral("hilfeverwaltung"), QStringLiteral("Verwaltung"), QStringLiteral("Hilfe_Verwaltung"));
    hilfe(QStringLiteral("hilfeoptionen"), QStringLiteral("Optionen"), QStringLiteral("Hilfe_Optionen"));
}

// The tool bar is fixed in place. Its 24-pixel icon size scales down the 32-pixel tiles drawn by
// werkzeugbild.
void A_TEV::werkzeugleisteanlegen() {
    mleiste_ = addToolBar(QStringLiteral("Symbolleiste"));
    mleiste_->setObjectName(QStringLiteral("mleiste"));
    mleiste_->setMovable(false);
    mleiste_->setIconSize(QSize(24, 24));
    // A row with a null key stands for a separator, and its other fields are ignored. `befehl`
    // must equal the object name of a menu entry built in menueanlegen.
    struct Knopf {
        const char* schluessel;
        const char* tipp;
        const char* befehl;  // the menu entry whose command runs; nullptr: separator
        Regel regel;
        const char* kurz;
        QColor farbe;
    };
    const QColor schlag(40, 90, 170), massnahme(40, 130, 60), bericht(200, 110, 20), bilanz(120, 60, 150),
        verwaltung(100, 100, 100), eurep(20, 130, 130);
    const Regel I = Regel::Immer, F = Regel::Schlag, Z = Regel::Zeilen;
    const Knopf knoepfe[] = {
        {"SchlagNeu", "Neuer Schlag", "S_Neuerschlag", I, "S+", schlag},
        {"ÄndernSchlag", "Schlag ändern", "S_aktschlagändern", F, "S✎", schlag},
        {"Schlagselektieren", "Schläge selektieren", "S_schlägeselekt", Z, "Sel", schlag},
        {nullptr, nullptr, nullptr, I, nullptr, {}},
        {"Maßnahme_Saat", "Maßnahme Saat", "M_saatarb", F, "Sa", massnahme},
        {"Maßnahme_Ernte", "Maßnahme Ernte", "M_erntearb", F, "Er", massnahme},
        {"Maßnahme_Düngung", "Maßnahme Düngung", "M_düngearb", F, "Dü", massnahme},
        {"Maßnahme_PfSchutz", "Maßnahme Pflanzenschutz", "M_pflanzenscharb", F, "PS", massnahme},
        {"Maßnahme_Bodenbearbeitung", "Maßnahme Bodenbearbeitung", "M_bodenarb", F, "Bo", massnahme},
        {"Maßnahme_Nährstoffmessung", "Nährstoffmessung", "M_naehrstoffmessung", F, "Nä", massnahme},
        {"Maßnahme_Anbauplanung", "Anbauplanung", "M_Anbauplanung", F, "An", massnahme},
        {"Maßnahme_Pacht", "Pachtzahlungen", "M_pachtzahlungen", F, "Pa", massnahme},
        {"Maßnahme_Kosten", "Schlagbezogene Kosten/Einnahmen", "M_schlagkosten", F, "€", massnahme},
        {"Maßnahme_Notizen", "Notizen", "M_schlaginfo", F, "No", massnahme},
        {nullptr, nullptr, nullptr, I, nullptr, {}},
        {"Bericht_Schläge", "Bericht Schläge", "B_bschlaegelisten", Z, "BS", bericht},
        {"Bericht_Deckungsbeiträge", "Bericht Deckungsbeiträge", "b_bdeckungsbeitragschlag", Z, "DB", bericht},
        {"Bericht_Anbauplanung", "Bericht Anbauplanung", "B_banbauplanung", Z, "BA", bericht},
        {"Bericht_Nährstoffmessung", "Bericht Nährstoffmessung", "B_bnaehrstoffmessungen", Z, "BN", bericht},
        {"Bericht_Pacht", "Bericht Pacht", "B_bpachtpaechter", Z, "BP", bericht},
        {"Bericht_Düngevorschlag", "Bericht Düngevorschlag", "bdüngeplanlisten", Z, "DV", bericht},
        {nullptr, nullptr, nullptr, I, nullptr, {}},
        {"Hoftorbilanz", "Dünge-VO Hoftorbilanz", "mdüngeplanhoftorbilanz", I, "HT", bilanz},
        {"FeldStallBilanz", "Dünge-VO Feld-Stall-Bilanz", "bnährstoffbilanz", I, "FS", bilanz},
        {nullptr, nullptr, nullptr, I, nullptr, {}},
        {"Stammdaten", "Stammdaten-Verwaltung", "xstammdatenteil(0)", I, "St", verwaltung},
        {"Transport", "Lager- und Transportdokumentation", "m_lagertransportdokumentation", I, "Tr", verwaltung},
        {"Reperatur", "Wartungs- und Reperaturkosten", "bwartungreperaturen", I, "Re", verwaltung},
        {"Lager", "Lagerverwaltung", "vlagerverwaltung", I, "La", verwaltung},
        {"Abschreibungen", "Abschreibungen", "vabschreibung", I, "Ab", verwaltung},
        {nullptr, nullptr, nullptr, I, nullptr, {}},
        {"Einstellungen", "Globale Einstellungen", "allgemeines", I, "⚙", verwaltung},
        {nullptr, nullptr, nullptr, I, nullptr, {}},
        {"Eurepexcel", "EUREPGAP-Excel-Schlagdokumentation", "b_eurepgap_schlag_excel", Z, "EX", eurep},
        {"Eureptext", "EUREPGAP-Text-Schlagdokumentation", "b_eurepgap_schlag_text", Z, "ET", eurep},
        {"Eureplager", "EUREPGAP-Lagerdokumentation", "v_eurep_lagerdoku", I, "EL", eurep},
    };
    // Goes through the table in order, so separators appear exactly where the null rows stand.
    for (const Knopf& k : knoepfe) {
        if (!k.schluessel) {
            mleiste_->addSeparator();
            continue;
        }
        const QString schluessel = QString::fromUtf8(k.schluessel);
        const QString befehl = QString::fromUtf8(k.befehl);
        QAction* a = mleiste_->addAction(werkzeugbild(QString::fromUtf8(k.kurz), k.farbe), QString::fromUtf8(k.tipp));
        a->setObjectName(schluessel);
        a->setToolTip(QString::fromUtf8(k.tipp));
        // The button takes its target from the menu entry it names. The whole list is scanned, so
        // the last entry with that name wins. If no entry matches, the target stays empty and
        // verfuegbar always reports true for it.
        QString ziel;
        for (const Befehl& b : befehle_)
            if (b.aktion->objectName() == befehl) ziel = b.ziel;
        // Stores the button's own rule together with the copied target, so befehlefreigeben can
        // judge buttons apart from menu entries.
        werkzeuge_.append({a, Befehl{a, k.regel, ziel}});
        // Maps the button key to the entry name; werkzeugklick resolves the command through this.
        werkzeugbefehl_.insert(schluessel, befehl);
        // Connects through werkzeugklick, not straight to the command, so the enabled check there
        // also applies when werkzeugklick is called with a key from elsewhere.
        connect(a, &QAction::triggered, this, [this, schluessel] { werkzeugklick(schluessel); });
    }
}

// The pop-up menu is created with this as its parent, so Qt deletes it along with the main window.
void A_TEV::popupanlegen() {
    popupliste_ = new QMenu(QStringLiteral("Liste"), this);
    popupliste_->setObjectName(QStringLiteral("popupliste"));
    const char* const texte[15] = {"&Neuer Schlag",
                                   "Schlag &ändern",
                                   "-",
                                   "Schlag &löschen",
                                   "-",
                                   "Saat",
                                   "Ernte",
                                   "Düngung",
                                   "Pflanzenschutz",
                                   "Bodenbearbeitung",
                                   "Anbauplanung",
                                   "Nächstoffmessung",
                                   "Pachtzahlung",
                                   "Schlagspezifische Kosten",
                                   "Schlag-Notizen"};
    // Separators at positions 2 and 4 also get a name, a connection and a slot in popupziele_.
    // That keeps every index in popupziele_ and in the object names equal to the position in
    // texte.
    for (int i = 0; i < 15; ++i) {
        // A separator carries no text, which some styles would show beside its line.
        QAction* a = (i == 2 || i == 4) ? popupliste_->addSeparator() : popupliste_->addAction(QString::fromUtf8(texte[i]));
        a->setObjectName(QStringLiteral("popzeile(%1)").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { popupklick(i); });
        // Target by position: 0 and 1 need the field input window, 5–14 need the measures window,
        // and 2–4 (the separators and the delete entry) need none and so are always enabled.
        const QString ziel = i <= 1   ? QStringLiteral("S_Schlageingabe")
                             : i >= 5 ? QStringLiteral("M_Maßnahmen")
                                      : QString();
        popupziele_.append({a, ziel});
    }
}

// Does nothing for an unknown key or for a button that is currently disabled. Otherwise it runs
// the command registered under the mapped entry name. An empty stored function is skipped.
void A_TEV::werkzeugklick(const QString& schluessel) {
    const auto it = werkzeugbefehl_.constFind(schluessel);
    if (it == werkzeugbefehl_.constEnd()) return;
    for (const auto& w : werkzeuge_)
        if (w.first->objectName() == schluessel && !w.first->isEnabled()) return;
    if (auto f = befehlaktion_.value(it.value())) f();
}

// Index 0 (new field) runs without a current row; every other index first requires aktuellezeile()
// > 0. From 5 to 14 the table number is index − 5: index 8 gives 3, Pflanzenschutz, the same value
// the menu entry sets. Indices 2 and 4 do nothing after the row check.
void A_TEV::popupklick(int index) {
    if (index == 0) {
        befehlaktion_.value(QStringLiteral("S_Neuerschlag"))();
        return;
    }
    if (aktuellezeile() <= 0) {
        meldung(QStringLiteral("Bitte markieren Sie zuerst einen Schlag."));
        return;
    }
    if (index == 1) {
        befehlaktion_.value(QStringLiteral("S_aktschlagändern"))();
    } else if (index == 3) {
        schlagloeschen();
    } else if (index >= 5 && index <= 14) {
        tabellenart = index - 5;
        oeffne(QStringLiteral("M_Maßnahmen"));
    }
}

// Sets every command's state from two facts: a current row (c) and a non-empty list (r). For
// example, with five rows and no current row, Z entries are enabled and F entries are not. In each
// case the target must also be registered, as checked by verfuegbar.
void A_TEV::befehlefreigeben() {
    const bool c = aktuellezeile() > 0;
    const bool r = zeilenanzahl() > 0;
    auto regelerfuellt = [c, r](Regel regel) { return regel == Regel::Immer || (regel == Regel::Schlag ? c : r); };
    for (const Befehl& b : befehle_) b.aktion->setEnabled(regelerfuellt(b.regel) && verfuegbar(b.ziel));
    for (const auto& w : werkzeuge_) w.first->setEnabled(regelerfuellt(w.second.regel) && verfuegbar(w.second.ziel));
    // Pop-up entries follow only the availability of their window. The row rule is enforced when
    // they are clicked, in popupklick.
    for (const auto& p : popupziele_) p.first->setEnabled(verfuegbar(p.second));
}

// Switches whole groups: the tool bar widget, each top-level menu's action, the buttons and the
// list. Per-entry states from befehlefreigeben are left as they are, so they take effect again as
// soon as the groups are switched back on.
void A_TEV::bedienungfreigeben(bool an) {
    mleiste_->setEnabled(an);
    for (QMenu* m : hauptmenues_) m->menuAction()->setEnabled(an);
    cmdok_->setEnabled(an);
    abwaerts_[0]->setEnabled(an);
    abwaerts_[1]->setEnabled(an);
    comdrucken_->setEnabled(an);
    linksrechts_->setEnabled(an);
    datali_->setEnabled(an);
}

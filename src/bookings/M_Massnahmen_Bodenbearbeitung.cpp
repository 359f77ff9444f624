/*
 * Builds the soil-cultivation booking window on the shared Buchungsfenster base. A description
 * names the table Bodenbearbeitung, the numbered text boxes and combos, the pick list and the
 * column mapping, and the constructor lays out widgets by those same numbers. The overrides fill
 * the lists, copy a chosen kind of work's defaults from StammArbeitsart into the boxes, build the
 * cost line through feldarbeitsprodukt, check the input in a fixed order, and offer to add a kind
 * of work that StammArbeitsart lacks. All of them read and write the shared numbered boxes (tz,
 * zahlfeld) and combos (kom, kombi).
 */
#include "bookings/M_Massnahmen_Bodenbearbeitung.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "bookings/feldarbeiten.h"
#include "core/globale.h"
#include "core/routinen.h"

namespace {

// A fresh description is built for each window and handed by value to the base constructor, so
// every box and combo number used below refers to the numbers set here.
Buchungsfenster::Beschreibung bodenbearbeitungbeschreibung() {
    using F = Buchungsfenster::Feld::Art;
    Buchungsfenster::Beschreibung b;
    b.name = QStringLiteral("M_Maßnahmen_Bodenbearbeitung");
    b.titel = QStringLiteral("Maßnahmen Bodenbearbeitung/Arbeiten eingeben/ändern");
    b.tabelle = QStringLiteral("Bodenbearbeitung");
    b.jahrfeld = 1;
    b.zahlfelder = 22;
    b.kombifelder = 8;
    b.stellen.insert(14, -1);  // person counts
    b.stellen.insert(15, -1);
    b.stellen.insert(21, -1);     // working depth, whole centimetres
    b.kombilaenge.insert(1, 30);  // the remark
    // The pairs {2,3}, {4,5}, {6,7} and {14,15} are the same combo and box numbers that
    // stammproduktanlegen stores as vehicles, machines, staff and staff counts.
    b.einsatz = {4, 5, {2, 3}, {6, 7}, {8, 9}, {4, 5}, {10, 11}, {12, 13}, {6, 7}, {14, 15}, {16, 17}};
    // Expenses, income and working time follow the area; "nach Kosten" shares out their totals.
    b.paare = {{1, 2}, {3, 18}, {4, 5}};
    // Combo 0, the kind of work, is the only product, and it is the one index that
    // produktuebernehmen reacts to.
    b.produkte = {0};
    b.tonjezeile = false;
    b.hintergrund = QColor(255, 255, 192);
    b.neukosten = false;           // the panel keeps the last booking's costs
    b.buchungmerken = false;       // no last-operation columns follow this work
    b.verteilen0 = QStringLiteral("Maßnahme verteilen nach Kosten/ha");
    b.verteilen1 = QStringLiteral("Maßnahme verteilen nach Kosten");
    b.verteilungstext = QStringLiteral(
        "Bei Verteilung nach Kosten/ha werden überall die gleiche Kosten/ha und Arbeitszeit/ha eingetragen. Bei "
        "Verteilung nach Kosten werden die eingetragenen Gesamtkosten und Arbeitszeiten entsprechend der "
        "bewirtschafteten Flächen auf die markierten Schläge verteilt.");
    // Combo 1 draws from Liste_Bemerkungen, the same table that listenfuellen reads into it.
    b.picklisten = {{1, QStringLiteral("Liste_Bemerkungen")}};
    // Boxes 4 and 5, the working time per ha and in total, are absent from this list, so no column
    // here is tied to them by name.
    b.felder = {
        {F::Text, 0, QStringLiteral("Datum")},        {F::Text, 1, QStringLiteral("Jahr")},
        {F::Zahl, 0, QStringLiteral("Fläche_ha")},    {F::Kombi, 0, QStringLiteral("Arbeitsart")},
        {F::Zahl, 1, QStringLiteral("Ausgaben_ha")},  {F::Zahl, 2, QStringLiteral("Ausgaben")},
        {F::Zahl, 3, QStringLiteral("Einnahmen_ha")}, {F::Zahl, 18, QStringLiteral("Einnahmen")},
        {F::Zahl, 19, QStringLiteral("Ausgaben_h")},  {F::Zahl, 20, QStringLiteral("Einnahmen_h")},
        {F::Kombi, 1, QStringLiteral("Bemerkung")},   {F::Zahl, 21, QStringLiteral("Arbeitstiefe")},
    };
    Buchungsfenster::einsatzspaltensetzen(b);
    // Index 0 of the cost column tables names the per-ha and total cost columns for the single
    // product.
    b.kostenspaltenha[0] = QStringLiteral("Kosten_ha");
    b.kostenspalten[0] = QStringLiteral("Kosten_G");
    return b;
}

}  // namespace

// Rows are laid out from top to bottom. Each widget is fetched by its number from the description,
// so the layout and the column mapping stay linked through those numbers.
M_Massnahmen_Bodenbearbeitung::M_Massnahmen_Bodenbearbeitung(QWidget* parent)
    : Buchungsfenster(bodenbearbeitungbeschreibung(), parent) {
    datumszeile();
    QComboBox* arbeitsart = kombi(0);
    arbeitsart->setMinimumWidth(260);
    breitezeile({ueberschrift(QStringLiteral("Arbeitsart:")), arbeitsart});
    QLineEdit* ausgabenha = zahlfeld(1);
    QLineEdit* ausgaben = zahlfeld(2);
    breitezeile({ueberschrift(QStringLiteral("Ausgaben/ha:")), ausgabenha, ueberschrift(QStringLiteral("Ausgaben:")),
                 ausgaben, ueberschrift(QStringLiteral("Ausgaben/h:")), zahlfeld(19)});
    QLineEdit* einnahmenha = zahlfeld(3);
    QLineEdit* einnahmen = zahlfeld(18);
    breitezeile({ueberschrift(QStringLiteral("Einnahmen/ha:")), einnahmenha, ueberschrift(QStringLiteral("Einnahmen:")),
                 einnahmen, ueberschrift(QStringLiteral("Einnahmen/h:")), zahlfeld(20)});
    QLineEdit* zeitha = zahlfeld(4);
    breitezeile({ueberschrift(QStringLiteral("Arbeitszeit/ha:")), zeitha, ueberschrift(QStringLiteral("Arbeitszeit:")),
                 zahlfeld(5)});
    einsatzblock();
    QComboBox* bemerkung = kombi(1);
    bemerkung->setMinimumWidth(260);
    breitezeile({ueberschrift(QStringLiteral("Bemerkung:")), bemerkung,
                 ueberschrift(QStringLiteral("Arbeitstiefe in cm:")), zahlfeld(21)});
}

// Combo 0 is filled from StammArbeitsart, the table that produktuebernehmen reads and that
// stammproduktanlegen extends.
void M_Massnahmen_Bodenbearbeitung::listenfuellen() {
    listefuellen(QStringLiteral("select Arbeitsart from StammArbeitsart"), {0});
    einsatzlistenfuellen();
    listefuellen(QStringLiteral("select Inhalt from Liste_Bemerkungen"), {1});
}

// This runs only for combo 0 and only when it holds text. If no master row matches the kind of
// work, every box keeps its current value.
void M_Massnahmen_Bodenbearbeitung::produktuebernehmen(int index) {
    if (index != 0 || kom(0).isEmpty()) return;
    Datensatzgruppe rs = verbindung().abfrage(QStringLiteral("select * from StammArbeitsart where Arbeitsart = ?"),
                                              {feldtextsql(Wert(kom(0)))});
    if (rs.eof()) return;
    auto zahl = [&rs](const char* spalte) { return zahlformatieren(rs.feld(QString::fromUtf8(spalte)), 2); };
    // The per-ha and per-hour values are written first, because produkt reads boxes 4, 1 and 3
    // together with the area box 0 to build the totals in boxes 5, 2 and 18.
    setzetz(1, zahl("Kosten_ha"));
    setzetz(19, zahl("Kosten_h"));
    setzetz(3, zahl("Einnahmen_ha"));
    setzetz(20, zahl("Einnahmen_h"));
    setzetz(4, zahl("Arbeitszeit_h_je_ha"));
    setzetz(5, produkt(0, 4));
    setzetz(2, produkt(0, 1));
    setzetz(18, produkt(0, 3));
    // The depth is taken as plain text and not formatted to two places, which matches the
    // whole-centimetre field.
    setzetz(21, feldtext(rs.feld(QStringLiteral("Arbeitstiefe_cm"))));
    // The %1 patterns stand for the numbered master columns, such as Personal_1 and Personal_2,
    // that stammproduktanlegen also writes.
    ressourcenuebernehmen(rs, QStringLiteral("Personal_%1"), QStringLiteral("Anzahl_Personal_%1"),
                          QStringLiteral("Fahrzeug_%1"), QStringLiteral("Maschine_%1"));
}

// Each of the eight numeric boxes is copied into the slot with its own number. For example, box 19
// goes to n[19]. Every other slot stays zero from the value initialisation.
Kostenzeile M_Massnahmen_Bodenbearbeitung::produktkosten() const {
    Feldarbeitszahlen n{};
    for (int i : {1, 2, 3, 4, 5, 18, 19, 20}) n[size_t(i)] = tzzahl(i);
    return feldarbeitsprodukt(Feldarbeit::Bodenbearbeitung, n);
}

// The checks run in order and stop at the first failure. Through short-circuiting, the
// distribution is confirmed only after the date, year, distribution and area checks have passed.
bool M_Massnahmen_Bodenbearbeitung::pruefen() {
    if (kom(0).trimmed().isEmpty()) {
        meldung(QStringLiteral("Die Arbeitsart muß eingegeben werden."));
        return false;
    }
    if (!datumpruefen(QStringLiteral("Das Datum muß eingegeben werden!")) || !jahrpruefen()) return false;
    return verteilungpruefen() && flaechepruefen() && verteilungbestaetigen();
}

QString M_Massnahmen_Bodenbearbeitung::journalbeschreibung() const { return kom(0); }

// The same SQL-prepared name serves as the lookup parameter and as the new row's Arbeitsart. It is
// added to combo 0's list only when stammzeileanlegen reports success.
void M_Massnahmen_Bodenbearbeitung::stammproduktanlegen() {
    const QString art = feldtextsql(Wert(kom(0)));
    const Spaltenwerte w = {
        {QStringLiteral("Arbeitsart"), Wert(art)},
        {QStringLiteral("Kosten_ha"), Wert(tzzahl(1))},
        {QStringLiteral("Kosten_h"), Wert(tzzahl(19))},
        {QStringLiteral("Einnahmen_ha"), Wert(tzzahl(3))},
        {QStringLiteral("Einnahmen_h"), Wert(tzzahl(20))},
        {QStringLiteral("Arbeitszeit_h_je_ha"), Wert(tzzahl(4))},
        {QStringLiteral("Personal_1"), stammtext(6)},
        {QStringLiteral("Anzahl_Personal_1"), ganzzahlwert(14)},
        {QStringLiteral("Personal_2"), stammtext(7)},
        {QStringLiteral("Anzahl_Personal_2"), ganzzahlwert(15)},
        {QStringLiteral("Fahrzeug_1"), stammtext(2)},
        {QStringLiteral("Fahrzeug_2"), stammtext(3)},
        {QStringLiteral("Maschine_1"), stammtext(4)},
        {QStringLiteral("Maschine_2"), stammtext(5)},
        {QStringLiteral("Arbeitstiefe_cm"), ganzzahlwert(21)},
    };
    if (stammzeileanlegen(QStringLiteral("StammArbeitsart"),
                          QStringLiteral("select ID from StammArbeitsart where Arbeitsart = ?"), {art},
                          QStringLiteral("Die Arbeitsart existiert noch nicht in den Stammdaten. Soll diese jetzt "
                                         "eingetragen werden?"),
                          w))
        eintraghinzufuegen(kombibox(0), art);
}

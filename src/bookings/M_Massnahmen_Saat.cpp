/*
 * Builds the sowing booking window from a description of its table, boxes and cost rules, then
 * adds its own layout, a genetically-modified checkbox and the crop-plan take-over button. When
 * crop and variety are both chosen, produktuebernehmen loads their defaults from Stammfrüchte into
 * the number, text and combo boxes. pruefen checks the entry and, at most once per save, asks
 * whether missing crop-plan rows should be added; it stores the answer in planergaenzen_, which
 * imspeichern reads for every target field before updating that field's crop sequence. After the
 * save, nachspeichern hands the target field IDs to the main window, and stammproduktanlegen can
 * write the entered crop as a new Stammfrüchte row.
 */
#include "bookings/M_Massnahmen_Saat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "bookings/feldarbeiten.h"
#include "core/globale.h"
#include "core/hauptfenster.h"
#include "core/routinen.h"

namespace {

// The indexes here count the number boxes (Zahl), combo boxes (Kombi) and text boxes (Text)
// separately. b.felder ties each box to its column in table Saat: number box 2 is Saatmenge and
// text box 5 is Jahr, which is why jahrfeld is 5.
Buchungsfenster::Beschreibung saatbeschreibung() {
    using F = Buchungsfenster::Feld::Art;
    Buchungsfenster::Beschreibung b;
    b.name = QStringLiteral("M_Maßnahmen_Saat");
    b.titel = QStringLiteral("Maßnahmen Saat eingeben/ändern");
    b.tabelle = QStringLiteral("Saat");
    b.jahrfeld = 5;
    b.zahlfelder = 23;
    b.kombifelder = 11;
    b.stellen.insert(14, -1);  // person counts
    b.stellen.insert(15, -1);
    b.kombilaenge.insert(8, 30);  // remark and supplier
    b.kombilaenge.insert(9, 30);
    b.einsatz = {4, 5, {2, 3}, {6, 7}, {8, 9}, {4, 5}, {10, 11}, {12, 13}, {6, 7}, {14, 15}, {16, 17}};
    // Each pair joins a per-ha box with its total box. As the constructor labels them, 1/2 are
    // seed amount per ha and in total, and 4/5 are working time per ha and in total.
    b.paare = {{1, 2}, {4, 5}};
    b.produkte = {0, 1};
    b.kostenbis = 17;  // the seed's further properties take no part in the costs
    b.tonjezeile = false;
    b.hintergrund = QColor(255, 255, 192);
    b.neukosten = false;                // the panel keeps the last booking's costs
    b.knopffolge = {0, 3, 4, 1, 2, 5};  // OK, the distribution boxes, then the walking buttons
    b.picklisten = {{8, QStringLiteral("Liste_Bemerkungen")}, {9, QStringLiteral("Liste_Lieferant")}};
    b.eigenelisten = {10};
    b.felder = {
        {F::Text, 0, QStringLiteral("Datum")},
        {F::Zahl, 0, QStringLiteral("Fläche_ha")},
        {F::Text, 5, QStringLiteral("Jahr")},
        {F::Kombi, 0, QStringLiteral("Saatgut_Art")},
        {F::Kombi, 1, QStringLiteral("Saatgut_Sorte")},
        {F::Zahl, 1, QStringLiteral("Saatmenge_ha")},
        {F::Zahl, 2, QStringLiteral("Saatmenge")},
        {F::Zahl, 3, QStringLiteral("Saatgutkosten_dt")},
        {F::Kombi, 8, QStringLiteral("Bemerkung")},
        {F::Zahl, 18, QStringLiteral("TK_Gewicht")},
        {F::Zahl, 19, QStringLiteral("Saattiefe")},
        {F::Zahl, 20, QStringLiteral("Pflanzen_je_qm")},
        {F::Zahl, 21, QStringLiteral("Reihenabstand")},
        {F::Zahl, 22, QStringLiteral("Saatabstand")},
        {F::Kombi, 9, QStringLiteral("Geliefert_von")},
        {F::Kombi, 10, QStringLiteral("Beizmittel")},
        {F::Text, 1, QStringLiteral("Lieferschein")},
        {F::Text, 2, QStringLiteral("Kathegorie")},
        {F::Text, 3, QStringLiteral("Anerkennungs_Nr")},
        {F::Text, 4, QStringLiteral("Eurepgap_Nr")},
    };
    Buchungsfenster::einsatzspaltensetzen(b);
    b.kostenspaltenha[0] = QStringLiteral("Saatgutkosten_ha");
    b.kostenspalten[0] = QStringLiteral("Saatgutkosten");
    return b;
}

}  // namespace

// The rows are built in this order: the date row, the ABP button with the crop and variety combos,
// the amounts and price, the working time, and the resource block; the "Sonstige Eingaben" frame
// comes last.
M_Massnahmen_Saat::M_Massnahmen_Saat(QWidget* parent) : Buchungsfenster(saatbeschreibung(), parent) {
    datumszeile();
    QPushButton* abp = knopf(QStringLiteral("cmdanbauplan"), QStringLiteral("ABP"));
    abp->setToolTip(QStringLiteral("Datenübernahmen lt. Anbau-Planung"));
    abp->setMaximumWidth(45);
    connect(abp, &QPushButton::clicked, this, &M_Massnahmen_Saat::anbauplanuebernehmen);
    breitezeile({abp, ueberschrift(QStringLiteral("Fruchtart:")), kombi(0),
                 ueberschrift(QStringLiteral("Fruchtsorte:")), kombi(1)});
    QLineEdit* mengeha = zahlfeld(1);
    QLineEdit* menge = zahlfeld(2);
    breitezeile({ueberschrift(QStringLiteral("Menge/ha:")), mengeha, ueberschrift(QStringLiteral("Menge:")), menge,
                 ueberschrift(QStringLiteral("Kosten/dt:")), zahlfeld(3)});
    QLineEdit* zeitha = zahlfeld(4);
    breitezeile({ueberschrift(QStringLiteral("Arbeitszeit/ha:")), zeitha, ueberschrift(QStringLiteral("Arbeitszeit:")),
                 zahlfeld(5)});
    einsatzblock();

    // "Sonstige Eingaben" in three columns; the tab order runs column by column.
    zweitrahmen(QStringLiteral("Sonstige Eingaben"));
    QGridLayout* g = raster();
    // Puts the caption in grid column 2*spalte and the box in the next column, spanning breite
    // columns. spalte 1 therefore lands in grid columns 2 and 3, and spalte 2 in columns 4 and 5.
    auto feld = [&](int zeile, int spalte, const QString& text, QWidget* box, int breite = 1) {
        g->addWidget(ueberschrift(text), zeile, 2 * spalte);
        g->addWidget(box, zeile, 2 * spalte + 1, 1, breite);
    };
    feld(0, 0, QStringLiteral("TKGewicht:"), zahlfeld(18));
    feld(1, 0, QStringLiteral("Reihenabstand:"), zahlfeld(21));
    feld(2, 0, QStringLiteral("Saattiefe:"), zahlfeld(19));
    QComboBox* bemerkung = kombi(8);
    bemerkung->setMinimumWidth(260);
    // The remark and supplier boxes span grid columns 1 to 3. spalte 1 uses only rows 0 to 2, so
    // these wide boxes in rows 3 and 4 overlap nothing.
    feld(3, 0, QStringLiteral("Bemerkung:"), bemerkung, 3);
    QComboBox* lieferant = kombi(9);
    lieferant->setMinimumWidth(260);
    feld(4, 0, QStringLiteral("Geliefert von:"), lieferant, 3);
    feld(0, 1, QStringLiteral("Saatabstand:"), zahlfeld(22));
    feld(1, 1, QStringLiteral("Pflanzen je qm:"), zahlfeld(20));
    // The checkbox has no caption cell of its own. It sits in row 2, grid column 3, the box column
    // of spalte 1. It is created after Pflanzen je qm and before Beizmittel, in line with the
    // column-by-column order noted above.
    kongen_ = new QCheckBox(QStringLiteral("Gen-Verändert"), rahmen());
    kongen_->setObjectName(QStringLiteral("kongen"));
    intabfolge(kongen_);
    g->addWidget(kongen_, 2, 3);
    feld(0, 2, QStringLiteral("Beizmittel:"), kombi(10));
    feld(1, 2, QStringLiteral("Anerk.-Nr.:"), textfeld(3, 20));
    feld(2, 2, QStringLiteral("Eupepgap-Nr::"), textfeld(4, 20));
    feld(3, 2, QStringLiteral("Kathegorie:"), textfeld(2, 20));
    feld(4, 2, QStringLiteral("Lieferschein:"), textfeld(1, 20));
    // Column 6 lies past the last box column, 5, and takes all extra width, so the three field
    // columns keep their natural size.
    g->setColumnStretch(6, 1);
}

// Crop, variety and seed dressing come from the distinct values in Stammfrüchte. The braced
// indexes match the combo numbers in the field map: 0 Art, 1 Sorte, 10 Beizmittel, 8 remark, 9
// supplier.
void M_Massnahmen_Saat::listenfuellen() {
    listefuellen(QStringLiteral("select distinct Art from Stammfrüchte"), {0});
    listefuellen(QStringLiteral("select distinct Sorte from Stammfrüchte"), {1});
    listefuellen(QStringLiteral("select distinct Beizmittel from Stammfrüchte"), {10});
    einsatzlistenfuellen();
    listefuellen(QStringLiteral("select Inhalt from Liste_Bemerkungen"), {8});
    listefuellen(QStringLiteral("select Inhalt from Liste_Lieferant"), {9});
}

// Leaving the crop combo (index 0) with a crop in it narrows the variety list to that crop's
// varieties. The defaults load only once both crop and variety are set, from the first matching
// Stammfrüchte row. If either is empty or no row matches, the boxes keep what they hold.
void M_Massnahmen_Saat::produktuebernehmen(int index) {
    if (index == 0 && !kom(0).isEmpty())
        listeersetzen(1, QStringLiteral("select Sorte from Stammfrüchte where Art = ?"), {feldtextsql(Wert(kom(0)))});
    if (kom(0).isEmpty() || kom(1).isEmpty()) return;
    Datensatzgruppe rs = verbindung().abfrage(QStringLiteral("select * from Stammfrüchte where Art = ? and Sorte = ?"),
                                              {feldtextsql(Wert(kom(0))), feldtextsql(Wert(kom(1)))});
    if (rs.eof()) return;
    auto zahl = [&rs](const char* spalte) { return zahlformatieren(rs.feld(QString::fromUtf8(spalte)), 2); };
    auto text = [&rs](const char* spalte) { return feldtextsql(rs.feld(QString::fromUtf8(spalte))); };
    // The totals in boxes 2 and 5 come from produkt calls. Those calls are made only after their
    // per-ha boxes, 1 and 4, have been filled from the row.
    setzetz(3, zahl("Saatkosten_dt"));
    setzetz(1, zahl("Saatmenge_ha_dt"));
    setzetz(2, produkt(0, 1));
    setzetz(4, zahl("Saatzeit_h_je_ha"));
    setzetz(5, produkt(0, 4));
    setzekom(10, text("Beizmittel"));
    setzetz(18, zahl("TKG"));
    // Sowing depth, row distance and seed distance are reset to 0,00 rather than taken from the
    // master row.
    setzetz(19, QStringLiteral("0,00"));
    setzetz(20, zahl("Anz_Pflanzen_qm"));
    setzetz(21, QStringLiteral("0,00"));
    setzetz(22, QStringLiteral("0,00"));
    setzet(2, text("Saatgutkathegorie"));
    setzet(3, text("Anerkennungsnr"));
    setzet(4, text("Eurepgapnr"));
    // The master row stores J or N text, while the booking stores 1 or 0 (see zusatzwerte). Only
    // an exact J ticks the box.
    kongen_->setChecked(text("Gentechn_verändert") == QStringLiteral("J"));
    // Each %1 pattern names numbered columns, such as Saatpersonal_1 and Saatpersonal_2, the
    // columns that stammproduktanlegen writes.
    ressourcenuebernehmen(rs, QStringLiteral("Saatpersonal_%1"), QStringLiteral("Anzahl_Saatpersonal_%1"),
                          QStringLiteral("Saatfahrzeug_%1"), QStringLiteral("Saatmaschine_%1"));
}

// Copies number boxes 1 to 3 (amount per ha, amount, price per dt) into the same indexes of a
// zero-initialised Feldarbeitszahlen. Index 0 and every other index stay 0.
Kostenzeile M_Massnahmen_Saat::produktkosten() const {
    Feldarbeitszahlen n{};
    for (int i : {1, 2, 3}) n[size_t(i)] = tzzahl(i);
    return feldarbeitsprodukt(Feldarbeit::Saat, n);
}

// Here a new booking clears only text box 1, the delivery note.
void M_Massnahmen_Saat::neuleeren() { setzet(1, QString()); }

// With no row, gen is empty. The box is ticked only when the stored value rounds to exactly 1.
void M_Massnahmen_Saat::aendernfuellen(const Datensatzgruppe& rs) {
    const QString gen = rs.eof() ? QString() : feldtext(rs.feld(QStringLiteral("Gen_verändert")));
    kongen_->setChecked(qRound(zahlausstring(gen)) == 1);
}

// The checks run in this order: crop and variety, date, year, distribution, area, confirmation.
// Any failure returns false before the crop-plan question is reached.
bool M_Massnahmen_Saat::pruefen() {
    if (kom(0).trimmed().isEmpty() || kom(1).trimmed().isEmpty()) {
        meldung(QStringLiteral("Die Fruchtart und Fruchtsorte muß eingegeben werden."));
        return false;
    }
    if (!datumpruefen(QStringLiteral("Das Datum muß eingegeben werden!")) || !jahrpruefen()) return false;
    if (!verteilungpruefen() || !flaechepruefen() || !verteilungbestaetigen()) return false;
    // The crop-plan question comes before anything is written, so the plan rows join the
    // booking's transaction; it is put once, when a field's plan lacks the crop.
    planergaenzen_ = false;
    // jahrpruefen has already passed here. toLongLong would still give 0 for text that is not a
    // number.
    const qint64 jahr = t(5).trimmed().toLongLong();
    const QString art = feldtextsql(Wert(kom(0))), sorte = feldtextsql(Wert(kom(1)));
    // Stops at the first target field whose plan lacks this crop and variety, so one answer covers
    // all fields. If every field already has the crop, no question is asked and the flag stays
    // false.
    for (const Zielfeld& z : zielfelder()) {
        if (anbauplanhat(verbindung(), z.id, art, sorte, jahr)) continue;
        planergaenzen_ = frage(QStringLiteral("Die eingetragene Saat existiert noch nicht in der Anbauplanung. Soll "
                                              "diese jetzt dort eingetragen werden? Die Frucht wird dann bevorzugt "
                                              "als Hauptfrucht eingetragen (außer wenn bereits eine Hauptfrucht "
                                              "existiert)."),
                               Knoepfe::JaNein, Antwort::Ja) == Antwort::Ja;
        break;
    }
    return true;
}

// Stores the checkbox as 1 or 0 in Gen_verändert, the value aendernfuellen reads back when a
// booking is changed.
void M_Massnahmen_Saat::zusatzwerte(Spaltenwerte& werte) {
    werte.append({QStringLiteral("Gen_verändert"), Wert(kongen_->isChecked() ? 1 : 0)});
}

QString M_Massnahmen_Saat::journalbeschreibung() const { return kom(0) + QStringLiteral(" / ") + kom(1); }

// For each target field, a plan row is added only when the user agreed and the field still lacks
// the crop. The crop sequence is recomputed for every field either way. The year and texts are
// read again from the boxes.
void M_Massnahmen_Saat::imspeichern() {
    const qint64 jahr = t(5).trimmed().toLongLong();
    const QString art = feldtextsql(Wert(kom(0))), sorte = feldtextsql(Wert(kom(1)));
    for (const Zielfeld& z : zielfelder()) {
        if (planergaenzen_ && !anbauplanhat(verbindung(), z.id, art, sorte, jahr))
            anbauplanergaenzen(verbindung(), z.id, art, sorte, jahr);
        fruchtfolgenaktualisieren(verbindung(), z.id);
    }
}

// Without a main window, nothing is refreshed.
void M_Massnahmen_Saat::nachspeichern() {
    Hauptfenster* h = hauptfenster();
    if (!h) return;
    QList<qint64> ids;
    for (const Zielfeld& z : zielfelder()) ids << z.id;
    h->felderauffrischen(ids);
}

// Builds a complete Stammfrüchte row. The sowing values come from the window; the harvest,
// nutrient and quality columns are zeroed or left empty, for the user to complete as the closing
// message asks.
void M_Massnahmen_Saat::stammproduktanlegen() {
    const QString art = feldtextsql(Wert(kom(0))), sorte = feldtextsql(Wert(kom(1)));
    Spaltenwerte w;
    auto setze = [&w](const char* spalte, const Wert& wert) { w.append({QString::fromUtf8(spalte), wert}); };
    auto nullen = [&](std::initializer_list<const char*> spalten) {
        // Measured columns get a float 0. The person counts below get an integer 0 instead.
        for (const char* s : spalten) setze(s, Wert(0.0f));
    };
    auto leer = [&](std::initializer_list<const char*> spalten) {
        for (const char* s : spalten) setze(s, Wert(QString()));
    };
    setze("Art", Wert(art));
    setze("Sorte", Wert(sorte));
    setze("Saatkosten_dt", Wert(tzzahl(3)));
    setze("Saatmenge_ha_dt", Wert(tzzahl(1)));
    setze("Saatzeit_h_je_ha", Wert(tzzahl(4)));
    setze("Saatpersonal_1", stammtext(6));
    setze("Anzahl_Saatpersonal_1", ganzzahlwert(14));
    setze("Saatpersonal_2", stammtext(7));
    setze("Anzahl_Saatpersonal_2", ganzzahlwert(15));
    nullen({"Ernteeinnahmen_dt", "Erntemenge_ha_dt", "Erntezeit_h_je_ha"});
    leer({"Erntepersonal_1", "Erntepersonal_2"});
    setze("Anzahl_Erntepersonal_1", Wert(0));
    setze("Anzahl_Erntepersonal_2", Wert(0));
    nullen({"Zuschuss_ha"});
    setze("Saatfahrzeug_1", stammtext(2));
    setze("Saatfahrzeug_2", stammtext(3));
    setze("Saatmaschine_1", stammtext(4));
    setze("Saatmaschine_2", stammtext(5));
    leer({"Erntefahrzeug_1", "Erntefahrzeug_2", "Erntemaschine_1", "Erntemaschine_2"});
    nullen({"Entzug_N", "Entzug_P2O5", "Entzug_K2O", "Entzug_MgO", "Entzug_Kalk", "Entzug_Schwefel"});
    nullen({"Zugabe_N", "Zugabe_P2O5", "Zugabe_K2O", "Zugabe_MgO", "Zugabe_Kalk", "Zugabe_Schwefel"});
    nullen({"N_Bindung", "Durchschn_Wertgehalt", "Geldabweichung_je_dt"});
    leer({"Zwischenfrucht"});
    // Text boxes 3, 4 and 2 hold the approval number, the Eurepgap number and the category,
    // matching the field map.
    setze("Anerkennungsnr", feldtextsql(Wert(t(3))));
    setze("Eurepgapnr", feldtextsql(Wert(t(4))));
    setze("Saatgutkathegorie", feldtextsql(Wert(t(2))));
    setze("Gentechn_verändert", Wert(kongen_->isChecked() ? "J" : "N"));
    nullen({"TKG", "Anz_Pflanzen_qm", "Feuchte", "Eiweiß", "Zucker", "Humusbildung", "Humusabbau"});
    setze("Beizmittel", stammtext(10));
    // The lookup runs with crop and variety, and the question text is passed along. When this
    // returns false, the combos stay unchanged and no message follows.
    if (!stammzeileanlegen(QStringLiteral("Stammfrüchte"),
                           QStringLiteral("select ID from Stammfrüchte where Art = ? and Sorte = ?"), {art, sorte},
                           QStringLiteral("Die Fruchtart existiert noch nicht in den Stammdaten. Soll diese jetzt "
                                          "eingetragen werden?") +
                               zeilenumbruch + zeilenumbruch +
                               QStringLiteral("Hinweis: Es werden nur die Hier relevanten Daten (also keine "
                                              "Nährstoffangaben etc.) übernommen."),
                           w))
        return;
    // Makes the new crop and variety pickable in the open window's lists.
    eintraghinzufuegen(kombibox(0), art);
    eintraghinzufuegen(kombibox(1), sorte);
    meldung(
        QStringLiteral("Die Frucht wurde in die Stammdaten eingefügt. Bitte tragen Sie dort noch die Erntebezogenen "
                       "Werte sowie die Nährstoffentzüge ein."));
}

// Requires a year in text box 5. For example, "2024" passes, while "24" fails the 1900 to 2099
// range check.
void M_Massnahmen_Saat::anbauplanuebernehmen() {
    const QString jahrtext = t(5).trimmed();
    if (jahrtext.isEmpty()) {
        meldung(
            QStringLiteral("Bitte geben Sie erst das Wirtschaftsjahr (Erntejahr) ein, bevor Sie die Fruchtart aus "
                           "der Anbauplanung übernehmen!"));
        return;
    }
    bool ok = false;
    const int jahr = jahrtext.toInt(&ok);
    if (!ok || jahr < 1900 || jahr > 2099) {
        meldung(QStringLiteral("Bitte geben Sie das Jahr als Zahl von 1900 bis 2099 ein."));
        return;
    }
    // Without a main window, field ID 0 is used in the query.
    Feldliste* fl = hauptfenster();
    const qint64 feld = fl ? fl->aktuelleid() : 0;
    // Finds main-crop plans of the current field that cover the year (Jahr_von <= year <=
    // Jahr_bis). Only the first row is read, so among several matches the lowest ID wins.
    Datensatzgruppe rs = verbindung().abfrage(
        QStringLiteral("select Fruchtart, Fruchtsorte from Anbauplanung where Jahr_von <= ? and Jahr_bis >= ? and "
                       "Hauptfrucht = 'J' and Kennung = ? order by ID"),
        {Wert(jahr), Wert(jahr), Wert(feld)});
    if (rs.eof()) {
        meldung(QStringLiteral("Es wurde keine passende Anbauplanung (Hauptfrucht) gefunden."));
        return;
    }
    setzekom(0, feldtextsql(rs.feld(0)));
    setzekom(1, feldtextsql(rs.feld(1)));
    // Calls combo 1's leave handling only after both combos are set, so it sees the new crop and
    // variety together.
    kombiverlassen(1);
}

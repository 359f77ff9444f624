/*
 * Builds the harvest booking window on the booking-window base. A Beschreibung ties each text,
 * number and combo box to a column of table Ernte, the constructor lays the boxes out, and the
 * overrides answer the base's hooks. Choosing crop and variety pulls defaults from the matching
 * Stammfrüchte row, and the LS button fills both boxes from the current field's newest sowing. The
 * cost panel takes its product row from boxes 1 to 3 and its quality-deviation row from boxes 1, 2
 * and 18 to 20. Before the save, pruefen runs its checks in a fixed order and ends with the
 * waiting-time question.
 */
#include "bookings/M_Massnahmen_Ernte.h"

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

// The felder list decides which box is stored in which column of Ernte. jahrfeld 2 names text box
// 2, which felder maps to Jahr. The 27 number boxes and 10 combo boxes cover the indices 0 to 26
// and 0 to 9 that the constructor uses.
Buchungsfenster::Beschreibung erntebeschreibung() {
    using F = Buchungsfenster::Feld::Art;
    Buchungsfenster::Beschreibung b;
    b.name = QStringLiteral("M_Maßnahmen_Ernte");
    b.titel = QStringLiteral("Maßnahmen Ernte eingeben/ändern");
    b.tabelle = QStringLiteral("Ernte");
    b.jahrfeld = 2;
    b.zahlfelder = 27;
    b.kombifelder = 10;
    b.stellen.insert(14, -1);  // person counts
    b.stellen.insert(15, -1);
    b.kombilaenge.insert(8, 30);  // remark and buyer
    b.kombilaenge.insert(9, 30);
    b.einsatz = {4, 5, {2, 3}, {6, 7}, {8, 9}, {4, 5}, {10, 11}, {12, 13}, {6, 7}, {14, 15}, {16, 17}};
    // Each pair joins a per-hectare box with its total, as they stand side by side in the layout:
    // boxes 1 and 2 for the yield, boxes 4 and 5 for the working time.
    b.paare = {{1, 2}, {4, 5}};
    // Combo boxes 0 and 1, crop and variety, count as product boxes; their index is what
    // produktuebernehmen receives.
    b.produkte = {0, 1};
    b.kostenbis = 20;  // the value contents enter the costs, the further properties do not
    b.tonjezeile = false;
    b.hintergrund = QColor(255, 255, 192);
    b.neukosten = false;           // the panel keeps the last booking's costs
    // Combo boxes 8 and 9 use the same list tables that listenfuellen reads them from.
    b.picklisten = {{8, QStringLiteral("Liste_Bemerkungen")}, {9, QStringLiteral("Liste_Lieferant")}};
    b.felder = {
        {F::Text, 0, QStringLiteral("Datum")},
        {F::Text, 2, QStringLiteral("Jahr")},
        {F::Zahl, 0, QStringLiteral("Fläche_ha")},
        {F::Kombi, 0, QStringLiteral("Erntegut_Art")},
        {F::Kombi, 1, QStringLiteral("Erntegut_Sorte")},
        {F::Zahl, 1, QStringLiteral("Erntemenge_ha")},
        {F::Zahl, 2, QStringLiteral("Erntemenge")},
        {F::Zahl, 3, QStringLiteral("Ernteguteinnahmen_dt")},
        {F::Kombi, 8, QStringLiteral("Bemerkung")},
        {F::Zahl, 18, QStringLiteral("Durchschn_Wertgehalt")},
        {F::Zahl, 19, QStringLiteral("Tatsächl_Wertgehalt")},
        {F::Zahl, 20, QStringLiteral("Geldabweichung_je_dt")},
        {F::Zahl, 21, QStringLiteral("TKG")},
        {F::Zahl, 22, QStringLiteral("Eiweiß")},
        {F::Zahl, 23, QStringLiteral("Zucker")},
        {F::Zahl, 24, QStringLiteral("Trockensubstanz")},
        {F::Zahl, 25, QStringLiteral("Feuchte")},
        {F::Zahl, 26, QStringLiteral("Sonstiges")},
        {F::Kombi, 9, QStringLiteral("Geliefert_an")},
        {F::Text, 1, QStringLiteral("Lieferschein")},
    };
    Buchungsfenster::einsatzspaltensetzen(b);
    // Row 0 of the cost panel, the harvest product row from produktkosten, is stored in these two
    // columns; zeile5spalten takes the quality deviation from zeile5kosten.
    b.kostenspaltenha[0] = QStringLiteral("Erntegutkosten_ha");
    b.kostenspalten[0] = QStringLiteral("Erntegutkosten");
    b.zeile5spalten = {QStringLiteral("Geldabweichung_ha"), QStringLiteral("Geldabweichung_G")};
    b.einnahmen = true;
    return b;
}

}  // namespace

// The boxes are created through the base's helpers by index, the same indices that felder maps to
// columns.
M_Massnahmen_Ernte::M_Massnahmen_Ernte(QWidget* parent) : Buchungsfenster(erntebeschreibung(), parent) {
    datumszeile();
    QPushButton* ls = knopf(QStringLiteral("cmdletztesaat"), QStringLiteral("LS"));
    ls->setToolTip(QStringLiteral("Datenübernahme lt. Letzter Saat"));
    ls->setMaximumWidth(45);
    connect(ls, &QPushButton::clicked, this, &M_Massnahmen_Ernte::letztesaatuebernehmen);
    breitezeile({ls, ueberschrift(QStringLiteral("Fruchtart:")), kombi(0), ueberschrift(QStringLiteral("Fruchtsorte:")),
                 kombi(1)});
    QLineEdit* mengeha = zahlfeld(1);
    QLineEdit* menge = zahlfeld(2);
    breitezeile({ueberschrift(QStringLiteral("Menge/ha:")), mengeha, ueberschrift(QStringLiteral("Menge:")), menge,
                 ueberschrift(QStringLiteral("Einnahmen/dt:")), zahlfeld(3)});
    QLineEdit* durchschnitt = zahlfeld(18);
    QLineEdit* tatsaechlich = zahlfeld(19);
    breitezeile({ueberschrift(QStringLiteral("Durch.WGH:")), durchschnitt, ueberschrift(QStringLiteral("Tats.WGH:")),
                 tatsaechlich, ueberschrift(QStringLiteral("Geld je 0,1%/dt:")), zahlfeld(20)});
    QLineEdit* zeitha = zahlfeld(4);
    breitezeile({ueberschrift(QStringLiteral("Arbeitszeit/ha:")), zeitha, ueberschrift(QStringLiteral("Arbeitszeit:")),
                 zahlfeld(5)});
    einsatzblock();

    zweitrahmen(QStringLiteral("Sonstige Eingaben"));
    QGridLayout* g = raster();
    const QStringList texte = {QStringLiteral("TKGewicht:"), QStringLiteral("Eiweiß:"),
                               QStringLiteral("Zucker:"),    QStringLiteral("Trockensubst.:"),
                               QStringLiteral("Feuchte:"),   QStringLiteral("Sonstiges:")};
    // Two rows of three label/box pairs: the row is i / 3, the label sits in column 2 * (i % 3)
    // and the box one column to its right. For i = 4 (Feuchte) that is row 1, columns 2 and 3,
    // with number box 25.
    for (int i = 0; i < 6; ++i) {
        g->addWidget(ueberschrift(texte[i]), i / 3, 2 * (i % 3));
        g->addWidget(zahlfeld(21 + i), i / 3, 2 * (i % 3) + 1);
    }
    QComboBox* bemerkung = kombi(8);
    bemerkung->setMinimumWidth(260);
    g->addWidget(ueberschrift(QStringLiteral("Bemerkung:")), 2, 0);
    // The remark spans columns 1 to 3 below the six property boxes, as does the buyer in the next
    // row.
    g->addWidget(bemerkung, 2, 1, 1, 3);
    QComboBox* kaeufer = kombi(9);
    kaeufer->setMinimumWidth(260);
    g->addWidget(ueberschrift(QStringLiteral("Geliefert an:")), 3, 0);
    g->addWidget(kaeufer, 3, 1, 1, 3);
    g->addWidget(ueberschrift(QStringLiteral("Lieferschein:")), 3, 4);
    g->addWidget(textfeld(1, 20), 3, 5);
    // Column 6 is the first unused column; stretching it keeps columns 0 to 5 at their natural
    // width on the left.
    g->setColumnStretch(6, 1);
}

void M_Massnahmen_Ernte::listenfuellen() {
    // The variety list starts with every variety of every crop; produktuebernehmen narrows it once
    // a crop is chosen.
    listefuellen(QStringLiteral("select distinct Art from Stammfrüchte"), {0});
    listefuellen(QStringLiteral("select distinct Sorte from Stammfrüchte"), {1});
    einsatzlistenfuellen();
    listefuellen(QStringLiteral("select Inhalt from Liste_Bemerkungen"), {8});
    listefuellen(QStringLiteral("select Inhalt from Liste_Lieferant"), {9});
}

// For the crop box (index 0), the variety list is first replaced by that crop's varieties.
// Defaults are read only when both crop and variety are set and a Stammfrüchte row matches both;
// otherwise the other boxes keep their values.
void M_Massnahmen_Ernte::produktuebernehmen(int index) {
    if (index == 0 && !kom(0).isEmpty())
        listeersetzen(1, QStringLiteral("select Sorte from Stammfrüchte where Art = ?"), {feldtextsql(Wert(kom(0)))});
    if (kom(0).isEmpty() || kom(1).isEmpty()) return;
    Datensatzgruppe rs = verbindung().abfrage(QStringLiteral("select * from Stammfrüchte where Art = ? and Sorte = ?"),
                                              {feldtextsql(Wert(kom(0))), feldtextsql(Wert(kom(1)))});
    if (rs.eof()) return;
    // Master numbers are shown with two decimals.
    auto zahl = [&rs](const char* spalte) { return zahlformatieren(rs.feld(QString::fromUtf8(spalte)), 2); };
    setzetz(3, zahl("Ernteeinnahmen_dt"));
    setzetz(1, zahl("Erntemenge_ha_dt"));
    setzetz(2, produkt(0, 1));
    setzetz(4, zahl("Erntezeit_h_je_ha"));
    setzetz(5, produkt(0, 4));
    setzetz(18, zahl("Durchschn_Wertgehalt"));
    setzetz(19, tz(18));  // the actual value content starts at the average
    setzetz(20, zahl("Geldabweichung_je_dt"));
    setzetz(21, zahl("TKG"));
    setzetz(22, zahl("Eiweiß"));
    setzetz(23, zahl("Zucker"));
    // Dry matter and "other" get no master value, and stammproduktanlegen writes no such columns
    // either, so both restart at zero.
    setzetz(24, QStringLiteral("0,00"));
    setzetz(25, zahl("Feuchte"));
    setzetz(26, QStringLiteral("0,00"));
    // The %1 patterns stand for the numbered columns 1 and 2, which stammproduktanlegen also
    // writes.
    ressourcenuebernehmen(rs, QStringLiteral("Erntepersonal_%1"), QStringLiteral("Anzahl_Erntepersonal_%1"),
                          QStringLiteral("Erntefahrzeug_%1"), QStringLiteral("Erntemaschine_%1"));
}

// Feldarbeitszahlen is indexed by number-box index. Only yield per ha, yield and revenue per dt
// are copied; the other entries stay zero from the value-initialisation.
Kostenzeile M_Massnahmen_Ernte::produktkosten() const {
    Feldarbeitszahlen n{};
    for (int i : {1, 2, 3}) n[size_t(i)] = tzzahl(i);
    return feldarbeitsprodukt(Feldarbeit::Ernte, n);
}

Kostenzeile M_Massnahmen_Ernte::zeile5kosten() const {
    Feldarbeitszahlen n{};
    // Uses the same indexing: the quality deviation is computed from the two yields, the average
    // and actual value contents, and the money per step.
    for (int i : {1, 2, 18, 19, 20}) n[size_t(i)] = tzzahl(i);
    return qualitaetsabweichung(n);
}

// A new booking clears text box 1, the delivery note; the other boxes keep their values.
void M_Massnahmen_Ernte::neuleeren() { setzet(1, QString()); }

// Each failing check ends the save. The waiting-time question comes last, so it is asked only once
// all other checks have passed.
bool M_Massnahmen_Ernte::pruefen() {
    if (kom(0).trimmed().isEmpty() || kom(1).trimmed().isEmpty()) {
        meldung(QStringLiteral("Die Fruchtart und Fruchtsorte muß eingegeben werden."));
        return false;
    }
    if (!datumpruefen(QStringLiteral("Das Datum muß eingegeben werden!")) || !jahrpruefen()) return false;
    if (!verteilungpruefen() || !flaechepruefen() || !verteilungbestaetigen()) return false;
    return wartezeitfragen();
}

// Every field that receives a row is checked, against the plant protection dated up to the
// harvest; one question names each field still inside its waiting time.
bool M_Massnahmen_Ernte::wartezeitfragen() {
    // The harvest date is compared as a sortable copy, while datum itself stays in display form
    // for wartezeitbis.
    const QString datum = gueltigesdatum(t(0));
    QString datumsort = datum;
    datumsort = datumsortierbar(datumsort);
    QStringList innerhalb;
    QString ende;
    for (const Zielfeld& z : zielfelder()) {
        QString bis = wartezeitbis(verbindung(), z.id, datum);
        // An empty result means no waiting time applies to this field.
        if (bis.isEmpty()) continue;
        QString bissort = bis;
        // A waiting time that ends on or before the harvest date is over; one ending on the
        // harvest day itself is not listed.
        if (datumsortierbar(bissort) <= datumsort) continue;
        // ende keeps the date of the last field listed. It is used only in the single-field text,
        // where at most one field can be listed.
        ende = bis;
        innerhalb << QStringLiteral("Schlag %1 / %2: ab dem %3").arg(z.schlag, z.parzelle, bis);
    }
    if (innerhalb.isEmpty()) return true;
    // With one target field, the date goes into a single sentence. With several, each field still
    // waiting gets its own line, set off by blank lines.
    const QString text = zielfelder().size() == 1
                             ? QStringLiteral("Aufgrund von Pflanzenschutzmaßnahmen darf die Ernte erst ab dem ") +
                                   ende +
                                   QStringLiteral(" geerntet werden. Soll die Maßnahme trotzdem ausgeführt werden?")
                             : QStringLiteral(
                                   "Aufgrund von Pflanzenschutzmaßnahmen darf auf folgenden Schlägen erst ab dem "
                                   "genannten Datum geerntet werden:") +
                                   zeilenumbruch + zeilenumbruch + innerhalb.join(zeilenumbruch) + zeilenumbruch +
                                   zeilenumbruch + QStringLiteral("Soll die Maßnahme trotzdem ausgeführt werden?");
    // Ja is the default answer; any other answer stops the save.
    return frage(text, Knoepfe::JaNein, Antwort::Ja) == Antwort::Ja;
}

// The journal shows crop and variety joined by a slash.
QString M_Massnahmen_Ernte::journalbeschreibung() const { return kom(0) + QStringLiteral(" / ") + kom(1); }

// Writes a full Stammfrüchte row for a crop/variety pair the master data lack. Every column gets a
// value: the harvest figures, people, vehicles and machines come from this booking's boxes, and
// the rest gets zero or empty.
void M_Massnahmen_Ernte::stammproduktanlegen() {
    // Both values serve as column values and as the parameters of the existence query.
    const QString art = feldtextsql(Wert(kom(0))), sorte = feldtextsql(Wert(kom(1)));
    Spaltenwerte w;
    auto setze = [&w](const char* spalte, const Wert& wert) { w.append({QString::fromUtf8(spalte), wert}); };
    auto nullen = [&](std::initializer_list<const char*> spalten) {
        for (const char* s : spalten) setze(s, Wert(0.0f));
    };
    auto leer = [&](std::initializer_list<const char*> spalten) {
        for (const char* s : spalten) setze(s, Wert(QString()));
    };
    setze("Art", Wert(art));
    setze("Sorte", Wert(sorte));
    // The sowing columns are zeroed or emptied because this window has no sowing values; the
    // closing message asks the user to complete them.
    nullen({"Saatkosten_dt", "Saatmenge_ha_dt", "Saatzeit_h_je_ha"});
    leer({"Saatpersonal_1", "Saatpersonal_2"});
    setze("Anzahl_Saatpersonal_1", Wert(0));
    setze("Anzahl_Saatpersonal_2", Wert(0));
    setze("Ernteeinnahmen_dt", Wert(tzzahl(3)));
    setze("Erntemenge_ha_dt", Wert(tzzahl(1)));
    setze("Erntezeit_h_je_ha", Wert(tzzahl(4)));
    setze("Erntepersonal_1", stammtext(6));
    // The person counts come from number boxes 14 and 15, read as whole numbers.
    setze("Anzahl_Erntepersonal_1", ganzzahlwert(14));
    setze("Erntepersonal_2", stammtext(7));
    setze("Anzahl_Erntepersonal_2", ganzzahlwert(15));
    nullen({"Zuschuss_ha"});
    leer({"Saatfahrzeug_1", "Saatfahrzeug_2", "Saatmaschine_1", "Saatmaschine_2"});
    setze("Erntefahrzeug_1", stammtext(2));
    setze("Erntefahrzeug_2", stammtext(3));
    setze("Erntemaschine_1", stammtext(4));
    setze("Erntemaschine_2", stammtext(5));
    nullen({"Entzug_N", "Entzug_P2O5", "Entzug_K2O", "Entzug_MgO", "Entzug_Kalk", "Entzug_Schwefel"});
    nullen({"Zugabe_N", "Zugabe_P2O5", "Zugabe_K2O", "Zugabe_MgO", "Zugabe_Kalk", "Zugabe_Schwefel"});
    nullen({"N_Bindung"});
    setze("Durchschn_Wertgehalt", Wert(tzzahl(18)));
    setze("Geldabweichung_je_dt", Wert(tzzahl(20)));
    leer({"Zwischenfrucht", "Anerkennungsnr", "Eurepgapnr"});
    nullen({"TKG", "Anz_Pflanzen_qm", "Feuchte", "Eiweiß", "Zucker", "Humusbildung", "Humusabbau"});
    leer({"Beizmittel"});
    // When stammzeileanlegen gives false, the combo lists are left untouched and no message
    // follows.
    if (!stammzeileanlegen(QStringLiteral("Stammfrüchte"),
                           QStringLiteral("select ID from Stammfrüchte where Art = ? and Sorte = ?"), {art, sorte},
                           QStringLiteral("Die Fruchtart existiert noch nicht in den Stammdaten. Soll diese jetzt "
                                          "eingetragen werden?") +
                               zeilenumbruch + zeilenumbruch +
                               QStringLiteral("Hinweis: Es werden nur die Hier relevanten Daten (also keine "
                                              "Nährstoffangaben etc.) übernommen."),
                           w))
        return;
    // The new crop and variety join the combo lists, so they can be picked again in this window.
    eintraghinzufuegen(kombibox(0), art);
    eintraghinzufuegen(kombibox(1), sorte);
    meldung(
        QStringLiteral("Die Frucht wurde in die Stammdaten eingefügt. Bitte tragen Sie dort noch die Saatbezogenen "
                       "Werte sowie die Nährstoffentzüge ein."));
}

void M_Massnahmen_Ernte::letztesaatuebernehmen() {
    Feldliste* fl = hauptfenster();
    // Without a main window, the field id is 0.
    const qint64 feld = fl ? fl->aktuelleid() : 0;
    // Rows are ordered newest date first and, on the same date, highest ID first, so the first row
    // is the latest sowing.
    Datensatzgruppe rs = verbindung().abfrage(
        QStringLiteral("select Saatgut_Art, Saatgut_Sorte from Saat where Kennung = ? order by Datum desc, ID desc"),
        {Wert(feld)});
    if (rs.eof()) {
        meldung(QStringLiteral("Es wurde beim aktuellen Schlag keine Saat gefunden."));
        return;
    }
    // Only crop and variety are taken. The variety box's leave handling then runs as if the user
    // had left it, with both new values in place.
    setzekom(0, feldtextsql(rs.feld(0)));
    setzekom(1, feldtextsql(rs.feld(1)));
    kombiverlassen(1);
}

/*
 * Edit window for a plant-protection agent, built on Kulturstammsatzfenster. The constructor
 * creates the boxes in tab order: two text fields, number boxes 0 to 8, nineteen combo slots and
 * five check boxes. Slots 0 and 10 hold fixed lists, and the others are free combos whose pick
 * rules come from kombiregelsetzen. kombispalten and flaggen map slot and box indices to columns,
 * so fuellenaendern and schreiben read and write by the same index. fuellenaendern remembers the
 * loaded price in altpreis_, which nachumbenennen compares with the price on screen to decide
 * whether bookings must be re-priced.
 */
#include "masterdata/V_Stammdaten_PfSchutz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/dialoge.h"
#include "core/globale.h"
#include "masterdata/kulturenlogik.h"
#include "core/routinen.h"
#include "masterdata/stammliste.h"

namespace {
// The combo boxes kom(1) to kom(18) (without kom(10)) and their columns.
const char* const kombispalten[19] = {nullptr,
                                      "Personal_1",
                                      "Personal_2",
                                      "Fahrzeug_1",
                                      "Fahrzeug_2",
                                      "Maschine_1",
                                      "Maschine_2",
                                      "Gruppe",
                                      "Anwendung_bei",
                                      "Anwendung_Frucht_1",
                                      nullptr,
                                      "Stadium",
                                      "Anwendung_Frucht_2",
                                      "Anwendung_Frucht_3",
                                      "Wirkstoff_1",
                                      "Wirkstoff_2",
                                      "Wirkstoff_3",
                                      "Ausbringmethode",
                                      "Anwender"};
// The columns of the five check boxes, in the order of kon_[0] to kon_[4].
const char* const flaggen[5] = {"Herbizid", "Fungizid", "Insektizid", "Wasserschutz_erlaubt", "Naturschutz_erlaubt"};
}  // namespace

V_Stammdaten_PfSchutz::V_Stammdaten_PfSchutz(Stammliste* liste, QWidget* parent)
    : Kulturstammsatzfenster(
          {QStringLiteral("V_Stammdaten_PfSchutz"), QStringLiteral("Stammdaten Pflanzenschutzmittel eingeben/ändern"),
           QStringLiteral("Pflanzenschutzmittel"), QStringLiteral("StammPfSchutz"), QStringLiteral("Mittel"),
           QStringLiteral("Das Pflanzenschutzmittel muß eingegeben werden."),
           QStringLiteral("Das Pflanzenschutzmittel existiert bereits."),
           QStringLiteral("Das Pflanzenschutzmittel wurde von "),
           mittelumbenennungen("Erf_PfSchutz_%1", "Pflanzenschutz", "Pflanzenschutzmittel")},
          liste, parent) {
    auto bez = [this](const char* text) { return new QLabel(QString::fromUtf8(text), rahmen()); };
    // Stores the new free combo in its slot and returns it, so it can go straight into a zeile
    // call.
    auto frei = [this](int i) { return kom_[i] = freiekombi(i); };

    // Created in the order Tab and Enter move through them.
    textfeld(0, QStringLiteral("Pflanzenschutzmittel:"), 20);
    QLineEdit* menge = zahlfeld(0, QString(), 3);
    kom_[0] = kombifeld(0, QString(), true, false);
    zeile(QStringLiteral("Menge (kg/l) je ha:"), menge, {bez("Einheit (Liter/Kilogramm):"), kom_[0]});
    QLineEdit* preis = zahlfeld(1, QString());
    QLineEdit* proha = zahlfeld(2, QString());
    zeile(QStringLiteral("Kosten je kg/l:"), preis, {bez("Kosten je ha:"), proha});
    zahlfeld(3, QStringLiteral("Ausbringzeit in h/ha:"));
    // Receives the whole array. kom_[1] to kom_[6] are not created anywhere else here, yet
    // ladenzusatz and kombispalten use them as the staff, vehicle and machine boxes.
    einsatzzeilen(kom_.data(), 4, QStringLiteral("0,00"));
    zeile(QStringLiteral("Gruppe:"), frei(7));
    zeile(QStringLiteral("Anwendung bei (Grund):"), frei(8));
    // Slot 10 is a fixed combo, not a free one. It has no entry in kombispalten and is read and
    // written through its text.
    kom_[10] = kombifeld(10, QStringLiteral("Kategorie (A..D):"), true, false);
    zeile(QStringLiteral("Ausbringen im Stadium:"), frei(11));
    zeile(QStringLiteral("Ausbringmethode:"), frei(17));
    zeile(QStringLiteral("Anwender:"), frei(18));
    zahlfeld(7, QStringLiteral("Max. Menge (kg/l)  je Jahr/ha:"));
    ganzzahlfeld(8, QStringLiteral("Mindestabstand zu Gewässern in m:"), 3);
    zeile(QStringLiteral("Wirkstoffe:"), frei(14), {frei(15), frei(16)});
    zeile(QStringLiteral("Einsatz bei Fruchtarten:"), frei(9), {frei(12), frei(13)});
    datumfeld(1, QStringLiteral("Zugelassen bis (Datum):"));
    QLineEdit* wartezeit = ganzzahlfeld(6, QString(), 3);
    zeile(QStringLiteral("Wartezeit bis Ernte (in Tagen):"), wartezeit, {zaehler(2, wartezeit, 0, 999)});
    const char* const haken_texte[5] = {"Herbizid", "Fungizid", "Insektizid", "Einsatz im Wasserschutzgebiet erlaubt",
                                        "Einsatz im Naturschutzgebiet erlaubt"};
    // The boxes are named kon(0) to kon(4).
    for (int i = 0; i < 5; ++i) kon_[i] = haken(QStringLiteral("kon(%1)").arg(i), QString::fromUtf8(haken_texte[i]));
    zeile(QString(), kon_[0], {kon_[1], kon_[2]});
    zeile(QString(), kon_[3], {kon_[4]});

    // The two fixed lists. fuellenneu selects "kg" and "A" from them.
    kom_[0]->addItems({QStringLiteral("kg"), QStringLiteral("l")});
    kom_[10]->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});

    kombiregelsetzen(kom_[7], {Quelle::Pickliste, {kom_[7]}, -1, {}, {}, QStringLiteral("Liste_PfSchutzGruppe")});
    // Each fruit box gets a rule naming all three fruit boxes and the same pick-list table. The
    // loop below does the same for the three active-ingredient boxes.
    for (int f : {9, 12, 13})
        kombiregelsetzen(kom_[f], {Quelle::Pickliste,
                                   {kom_[9], kom_[12], kom_[13]},
                                   -1,
                                   {},
                                   {},
                                   QStringLiteral("Liste_PfSchutzAnwendungFrucht")});
    for (int w : {14, 15, 16})
        kombiregelsetzen(
            kom_[w],
            {Quelle::Pickliste, {kom_[14], kom_[15], kom_[16]}, -1, {}, {}, QStringLiteral("Liste_Wirkstoff")});
    kombiregelsetzen(kom_[11], {Quelle::Pickliste, {kom_[11]}, -1, {}, {}, QStringLiteral("Liste_Stadium")});
    // Slots 8, 17 and 18 use Quelle::Eigen with no table. ladenzusatz fills them with the distinct
    // values already stored in StammPfSchutz.
    for (int e : {8, 17, 18}) kombiregelsetzen(kom_[e], {Quelle::Eigen, {kom_[e]}, -1, {}, {}, {}});
}

void V_Stammdaten_PfSchutz::ladenzusatz() {
    // Staff, vehicles and machines come from their master tables, and each pair of boxes shares
    // one list.
    listefuellen(QStringLiteral("select Name_Person from StammPersonal"), {kom_[1], kom_[2]});
    listefuellen(QStringLiteral("select Fahrzeug from StammFahrzeug"), {kom_[3], kom_[4]});
    listefuellen(QStringLiteral("select Maschine from StammMaschine"), {kom_[5], kom_[6]});
    listefuellen(QStringLiteral("select Inhalt from Liste_PfSchutzGruppe"), {kom_[7]});
    listefuellen(QStringLiteral("select distinct Anwendung_bei from StammPfSchutz"), {kom_[8]});
    listefuellen(QStringLiteral("select Inhalt from Liste_Wirkstoff"), {kom_[14], kom_[15], kom_[16]});
    listefuellen(QStringLiteral("select Inhalt from Liste_PfSchutzAnwendungFrucht"), {kom_[9], kom_[12], kom_[13]});
    listefuellen(QStringLiteral("select Inhalt from Liste_Stadium"), {kom_[11]});
    listefuellen(QStringLiteral("select distinct Ausbringmethode from StammPfSchutz"), {kom_[17]});
    listefuellen(QStringLiteral("select distinct Anwender from StammPfSchutz"), {kom_[18]});
}

void V_Stammdaten_PfSchutz::fuellenneu() {
    setzet(0, QString());
    setzet(1, QString());
    // All nine number boxes start at 0, the whole-number ones included.
    for (int i = 0; i <= 8; ++i) setzetzverlassen(i, QStringLiteral("0"));
    festwahl(kom_[0], QStringLiteral("kg"));
    for (int i = 1; i <= 18; ++i)
        if (i != 10) kombitextsetzen(kom_[i], QString());
    festwahl(kom_[10], QStringLiteral("A"));
    // With i >= 3, only the two protection-area flags start checked.
    for (int i = 0; i < 5; ++i) kon_[i]->setChecked(i >= 3);
}

void V_Stammdaten_PfSchutz::fuellenaendern(int) {
    setzet(0, listenzelle(QStringLiteral("Mittel")));
    setzet(1, listenzelle(QStringLiteral("Zulassung_bis")));
    setzetzverlassen(0, listenzelle(QStringLiteral("Menge_ha")));
    setzetzverlassen(1, listenzelle(QStringLiteral("Kosten_kg")));
    // Remembers the loaded price so nachumbenennen can tell whether it changed.
    altpreis_ = tzzahl(1);
    // The stored cost per hectare, not the product the two boxes above gave.
    setzetzverlassen(2, listenzelle(QStringLiteral("Kosten_ha")));
    setzetzverlassen(3, listenzelle(QStringLiteral("Ausbringzeit_h_je_ha")));
    setzetz(4, listenzelle(QStringLiteral("Anzahl_Personal_1")));
    setzetz(5, listenzelle(QStringLiteral("Anzahl_Personal_2")));
    setzetz(6, listenzelle(QStringLiteral("Wartezeit_bis_Ernte_Tage")));
    setzetz(7, listenzelle(QStringLiteral("Jahresmaxmenge")));
    setzetz(8, listenzelle(QStringLiteral("Wasserabstand_m")));
    festwahl(kom_[0], listenzelle(QStringLiteral("Einheit")));
    // Null entries in kombispalten skip slots 0 and 10, which festwahl fills instead.
    for (int i = 1; i <= 18; ++i)
        if (kombispalten[i]) kombifuellen(kom_[i], listenzelle(QString::fromUtf8(kombispalten[i])));
    festwahl(kom_[10], listenzelle(QStringLiteral("Kategorie")));
    for (int i = 0; i < 5; ++i) flaggesetzen(kon_[i], listenzelle(QString::fromUtf8(flaggen[i])));
}

void V_Stammdaten_PfSchutz::zahlabgeleitet(int index) {
    // Quantity or price typed: the cost per hectare follows (a cost typed afterwards stays).
    if (index == 0 || index == 1) setzetz(2, zahlformatieren(Wert(tzzahl(0) * tzzahl(1)), 2));
}

bool V_Stammdaten_PfSchutz::nachpruefen() {
    // The save passes silently only when the quantity is above 0 and both the reason and the
    // method hold non-blank text. Otherwise the user decides, and Ja saves anyway.
    if (tzzahl(0) > 0.0f && !kom_[8]->currentText().trimmed().isEmpty() && !kom_[17]->currentText().trimmed().isEmpty())
        return true;
    return frage(QStringLiteral(
               "Laut EUREPGAP sind die Werte Anwendungsgrund, Ausbringmethode und Menge Pflichtfelder. Im "
               "aktuellen Stammdatensatz sind nicht alle dieser Werte eingetragen. Soll die Buchung "
               "trotzdem ausgeführt werden?")) == Antwort::Ja;
}

void V_Stammdaten_PfSchutz::schreiben(Datensatzgruppe& rs) {
    // Wraps kombistamm so every combo column is written as a Wert.
    auto kombi = [this](int i) { return Wert(kombistamm(kom_[i])); };
    rs.setze(QStringLiteral("Mittel"), tstamm(0));
    rs.setze(QStringLiteral("Menge_ha"), tzzahl(0));
    rs.setze(QStringLiteral("Einheit"), kom_[0]->currentText());
    rs.setze(QStringLiteral("Kosten_kg"), tzzahl(1));
    rs.setze(QStringLiteral("Kosten_ha"), tzzahl(2));
    rs.setze(QStringLiteral("Ausbringzeit_h_je_ha"), tzzahl(3));
    rs.setze(QStringLiteral("Personal_1"), kombi(1));
    rs.setze(QStringLiteral("Anzahl_Personal_1"), tzzahl(4));
    rs.setze(QStringLiteral("Personal_2"), kombi(2));
    rs.setze(QStringLiteral("Anzahl_Personal_2"), tzzahl(5));
    // Writes the combo columns named in kombispalten. Slots 1 and 2 are written above, next to
    // their counts, and slot 10 is written below as Kategorie.
    for (int i : {3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 11})
        rs.setze(QString::fromUtf8(kombispalten[i]), kombi(i));
    // Text field 1 holds the approval date and is stored as a date through Wert::datum.
    rs.setze(QStringLiteral("Zulassung_bis"), Wert::datum(t(1)));
    rs.setze(QStringLiteral("Wartezeit_bis_Ernte_Tage"), tzzahl(6));
    rs.setze(QStringLiteral("Jahresmaxmenge"), tzzahl(7));
    rs.setze(QStringLiteral("Wasserabstand_m"), tzzahl(8));
    rs.setze(QStringLiteral("Kategorie"), kom_[10]->currentText());
    for (int i = 0; i < 5; ++i) rs.setze(QString::fromUtf8(flaggen[i]), flagge(kon_[i]));
}

void V_Stammdaten_PfSchutz::nachumbenennen() {
    // The recalculation looks for the new name: bookings still under the old one are reached only
    // when the rename was accepted.
    const float preis = tzzahl(1);
    // An unchanged price, e.g. 12 loaded and 12 kept, re-prices nothing. The comparison is exact
    // on float.
    if (preis == altpreis_) return;
    try {
        pfschutzpreisneuberechnen(verbindung(), tstamm(0), altpreis_, preis);
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
    }
}

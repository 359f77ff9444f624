/*
 * Edits one fertiliser through Kulturstammsatzfenster: the name, a group combo, fourteen number
 * boxes tz(0)–tz(13) mapped to `zahlspalten`, nine further combos and three checkboxes.
 * kom_[1]–kom_[6] are the staff, vehicle and machine pairs, and kom_[7]–kom_[9] are stage, method
 * and user. Typing a quantity or price fills in the cost per hectare. After a save, nachumbenennen
 * compares the price with the one loaded for editing and, when it changed, has
 * duengekostenneuberechnen recalculate the fertilisation costs. Renaming rules come from
 * mittelumbenennungen.
 */
#include "masterdata/V_Stammdaten_Duengemittel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/dialoge.h"
#include "masterdata/kulturenlogik.h"
#include "core/routinen.h"

namespace {
// The number boxes tz(0) to tz(13) and their columns.
const char* const zahlspalten[14] = {
    "Menge_ha",          "Kosten_dt",         "Kosten_ha",      "Wert_N",        "Wert_P2O5",
    "Wert_K2O",          "Wert_MgO",          "Wert_Kalk",      "Wert_Schwefel", "Ausbringzeit_h_je_ha",
    "Anzahl_Personal_1", "Anzahl_Personal_2", "Jahresmaxmenge", "Humusbildung"};
// Index 0 is empty because the group is not stored through this table. It is stored as its first
// letter in column Mineralisch, so the loops over this table start at 1.
const char* const kombispalten[10] = {nullptr,      "Personal_1", "Personal_2", "Fahrzeug_1", "Fahrzeug_2",
                                      "Maschine_1", "Maschine_2", "Stadium",    "Methode",    "Anwender"};
}  // namespace

V_Stammdaten_Duengemittel::V_Stammdaten_Duengemittel(Stammliste* liste, QWidget* parent)
    : Kulturstammsatzfenster(
          {QStringLiteral("V_Stammdaten_Düngemittel"), QStringLiteral("Stammdaten Düngemittel eingeben/ändern"),
           QStringLiteral("Düngemittel"), QStringLiteral("StammDüngemittel"), QStringLiteral("Mittel"),
           QStringLiteral("Das Düngemittel muß eingegeben werden."),
           QStringLiteral("Das Düngemittel existiert bereits."), QStringLiteral("Das Düngemittel wurde von "),
           mittelumbenennungen("Erf_Düngemittel_%1", "Düngung", "Düngemittel")},
          liste, parent) {
    // Creates a free-text combo for index i, stores it in `kom_` and returns it for the layout
    // row.
    auto frei = [this](int i) { return kom_[i] = freiekombi(i); };

    // Created in the order Tab and Enter move through them.
    textfeld(0, QStringLiteral("Düngemittel:"), 20);
    kom_[0] = kombifeld(0, QStringLiteral("Gruppe (M/O/S):"), true, false);
    const char* const zahltexte[10] = {
        "Menge (dt) je ha:", "Kosten je dt:", "Kosten je ha:", "N (kg/dt):",        "P2O5 (kg/dt):",
        "K2O (kg/dt):",      "MgO (kg/dt):",  "Kalk (kg/dt):", "Schwefel (kg/dt):", "Ausbringzeit in h/ha:"};
    for (int i = 0; i < 10; ++i) zahlfeld(i, QString::fromUtf8(zahltexte[i]));
    // Receives kom_.data() and must set kom_[1] to kom_[6], which no other line in this window
    // assigns.
    einsatzzeilen(kom_.data(), 10, QStringLiteral("0"));
    zeile(QStringLiteral("Ausbringen im Stadium:"), frei(7));
    zahlfeld(12, QStringLiteral("Max. Menge (dt/m3)  je Jahr/ha:"));
    zahlfeld(13, QStringLiteral("Humusbildung in t TM/ha ( je Menge=100):"));
    zeile(QStringLiteral("Ausbring-Methode:"), frei(8));
    zeile(QStringLiteral("Anwender:"), frei(9));
    wasserschutz_ =
        haken(QStringLiteral("konwasserschutz"), QStringLiteral("Ausbringung im Wasserschutzgebiet erlaubt"));
    naturschutz_ = haken(QStringLiteral("konnaturschutz"), QStringLiteral("Ausbringung im Naturschutzgebiet erlaubt"));
    klaerschlamm_ =
        haken(QStringLiteral("konklärschlamm"), QStringLiteral("Düngemittel ist Klärschlamm oder Bioabfall"));
    zeile(QString(), wasserschutz_);
    zeile(QString(), naturschutz_);
    zeile(QString(), klaerschlamm_);

    kom_[0]->addItems({QStringLiteral("Mineralisch"), QStringLiteral("Organisch"), QStringLiteral("Schwefeldüngung")});

    // The stage draws from the pick list Liste_Stadium, while method and user take free values of
    // their own.
    kombiregelsetzen(kom_[7], {Quelle::Pickliste, {kom_[7]}, -1, {}, {}, QStringLiteral("Liste_Stadium")});
    for (int e : {8, 9}) kombiregelsetzen(kom_[e], {Quelle::Eigen, {kom_[e]}, -1, {}, {}, {}});
}

void V_Stammdaten_Duengemittel::ladenzusatz() {
    listefuellen(QStringLiteral("select Name_Person from StammPersonal"), {kom_[1], kom_[2]});
    listefuellen(QStringLiteral("select Fahrzeug from StammFahrzeug"), {kom_[3], kom_[4]});
    listefuellen(QStringLiteral("select Maschine from StammMaschine"), {kom_[5], kom_[6]});
    listefuellen(QStringLiteral("select Inhalt from Liste_Stadium"), {kom_[7]});
    // Method and user offer the distinct values already stored for fertilisers.
    listefuellen(QStringLiteral("select distinct Methode from StammDüngemittel"), {kom_[8]});
    listefuellen(QStringLiteral("select distinct Anwender from StammDüngemittel"), {kom_[9]});
}

void V_Stammdaten_Duengemittel::fuellenneu() {
    setzet(0, QString());
    // All fourteen number boxes start at 0. A new fertiliser is allowed in water and nature
    // protection areas and is not sewage sludge.
    for (int i = 0; i <= 13; ++i) setzetzverlassen(i, QStringLiteral("0"));
    festwahl(kom_[0], QStringLiteral("Mineralisch"));
    for (int k = 1; k <= 9; ++k) kombitextsetzen(kom_[k], QString());
    wasserschutz_->setChecked(true);
    naturschutz_->setChecked(true);
    klaerschlamm_->setChecked(false);
}

void V_Stammdaten_Duengemittel::fuellenaendern(int) {
    setzet(0, listenzelle(QStringLiteral("Mittel")));
    for (int i = 0; i <= 13; ++i) {
        const QString zelle = listenzelle(QString::fromUtf8(zahlspalten[i]));
        // The two head counts are set without the leave handling that the other boxes get.
        if (i == 10 || i == 11)
            setzetz(i, zelle);
        else
            setzetzverlassen(i, zelle);
        // Remembered as shown: a stored 12.347 counts as 12.35.
        if (i == 1) altpreis_ = tzzahl(1);
    }
    // The group is chosen by its first letter; a value no entry starts with is shown as stored.
    const QString gruppe = listenzelle(QStringLiteral("Mineralisch"));
    // A stored "O" selects "Organisch" and "S" selects "Schwefeldüngung".
    festwahl(kom_[0], gruppe, [&gruppe](const QString& eintrag) { return eintrag.left(1) == gruppe; });
    for (int k = 1; k <= 9; ++k) kombifuellen(kom_[k], listenzelle(QString::fromUtf8(kombispalten[k])));
    flaggesetzen(wasserschutz_, listenzelle(QStringLiteral("Wasserschutz_erlaubt")));
    flaggesetzen(naturschutz_, listenzelle(QStringLiteral("Naturschutz_erlaubt")));
    flaggesetzen(klaerschlamm_, listenzelle(QStringLiteral("Klärschlamm")));
}

void V_Stammdaten_Duengemittel::zahlabgeleitet(int index) {
    // Quantity or price typed: the cost per hectare follows (a cost typed afterwards stays).
    if (index == 0 || index == 1) setzetz(2, zahlformatieren(Wert(tzzahl(0) * tzzahl(1)), 2));
}

void V_Stammdaten_Duengemittel::schreiben(Datensatzgruppe& rs) {
    rs.setze(QStringLiteral("Mittel"), tstamm(0));
    // Only the first letter is stored, for example "Mineralisch" becomes "M", which fuellenaendern
    // matches again.
    rs.setze(QStringLiteral("Mineralisch"), kom_[0]->currentText().left(1));
    for (int i = 0; i <= 13; ++i) rs.setze(QString::fromUtf8(zahlspalten[i]), tzzahl(i));
    for (int k = 1; k <= 9; ++k) rs.setze(QString::fromUtf8(kombispalten[k]), kombistamm(kom_[k]));
    rs.setze(QStringLiteral("Wasserschutz_erlaubt"), flagge(wasserschutz_));
    rs.setze(QStringLiteral("Naturschutz_erlaubt"), flagge(naturschutz_));
    rs.setze(QStringLiteral("Klärschlamm"), flagge(klaerschlamm_));
}

void V_Stammdaten_Duengemittel::nachumbenennen() {
    const float preis = tzzahl(1);
    // An unchanged price, or a price that rounds to the same shown value, skips the recalculation.
    if (preis == altpreis_) return;
    try {
        duengekostenneuberechnen(verbindung(), tstamm(0), altpreis_, preis);
    } catch (const DatenbankFehler& f) {
        // A database error is shown and not passed on, so the saved record is kept.
        meldung(f.text());
    }
}

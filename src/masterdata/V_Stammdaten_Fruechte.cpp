/*
 * Edits one crop record, keyed by Art and Sorte, in a two-half grid of text boxes 0 to 3, number
 * boxes 0 to 32, combos 0 to 15 and two check boxes; zahlspalten, kombispalten and textspalten map
 * those indexes to columns. ladenzusatz fills the staff, vehicle, machine and free-entry lists,
 * fuellenneu or fuellenaendern fill the boxes, and schreiben copies them into the record set.
 * fuellenaendern remembers the shown key and the seed price, harvest price and yield. umbenennen
 * uses the remembered key to carry a rename, and nachumbenennen uses the three values to
 * re-compute bookings.
 */
#include "masterdata/V_Stammdaten_Fruechte.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "platform/dialoge.h"
#include "masterdata/kulturenlogik.h"
#include "core/routinen.h"

namespace {
// The number boxes tz(0) to tz(32) and their columns.
const char* const zahlspalten[33] = {"Saatkosten_dt",
                                     "Saatmenge_ha_dt",
                                     "Saatzeit_h_je_ha",
                                     "Ernteeinnahmen_dt",
                                     "Erntemenge_ha_dt",
                                     "Erntezeit_h_je_ha",
                                     "Anzahl_Saatpersonal_1",
                                     "Anzahl_Saatpersonal_2",
                                     "Anzahl_Erntepersonal_1",
                                     "Anzahl_Erntepersonal_2",
                                     "Entzug_N",
                                     "Entzug_P2O5",
                                     "Entzug_K2O",
                                     "Entzug_MgO",
                                     "Entzug_Kalk",
                                     "Entzug_Schwefel",
                                     "Zugabe_N",
                                     "Zugabe_P2O5",
                                     "Zugabe_K2O",
                                     "Zugabe_MgO",
                                     "Zugabe_Kalk",
                                     "Zugabe_Schwefel",
                                     "Zuschuss_ha",
                                     "N_Bindung",
                                     "Durchschn_Wertgehalt",
                                     "Geldabweichung_je_dt",
                                     "TKG",
                                     "Anz_Pflanzen_qm",
                                     "Feuchte",
                                     "Eiweiß",
                                     "Zucker",
                                     "Humusbildung",
                                     "Humusabbau"};
// The combo boxes kom(0) to kom(15) and their columns.
const char* const kombispalten[16] = {"Saatpersonal_1", "Saatpersonal_2",    "Erntepersonal_1", "Erntepersonal_2",
                                      "Saatfahrzeug_1", "Saatfahrzeug_2",    "Erntefahrzeug_1", "Erntefahrzeug_2",
                                      "Saatmaschine_1", "Saatmaschine_2",    "Erntemaschine_1", "Erntemaschine_2",
                                      "Beizmittel",     "Saatgutkathegorie", "Nutzungscode",    "WJ_Wechsel"};
// Text boxes t(0) to t(3) and their columns; boxes 0 and 1 form the key.
const char* const textspalten[4] = {"Art", "Sorte", "Anerkennungsnr", "Eurepgapnr"};

// Boxes 6 to 9 hold the staff counts; fuellenaendern shows these as stored, not in the two-decimal
// form of the other number boxes.
bool istanzahl(int i) { return i >= 6 && i <= 9; }
}  // namespace

V_Stammdaten_Fruechte::V_Stammdaten_Fruechte(Stammliste* liste, QWidget* parent)
    : Kulturstammsatzfenster({QStringLiteral("V_Stammdaten_Früchte"),
                              QStringLiteral("Stammdaten Früchte eingeben/ändern"),
                              QStringLiteral("Früchte"),
                              QStringLiteral("Stammfrüchte"),
                              QStringLiteral("Art"),
                              QStringLiteral("Die Fruchtart und Fruchtsorte muß eingegeben werden."),
                              QStringLiteral("Die Fruchtart und Fruchtsorte existieren bereits."),
                              QStringLiteral("Die Frucht wurde von "),
                              {}},
                             liste, parent) {
    // The frame's grid has four columns: label and control of the left half go in 0 and 1, those
    // of the right half in 2 and 3.
    auto* raster = qobject_cast<QGridLayout*>(rahmen()->layout());
    int bezzahl = 0;
    // Each label is named bez(n), with n counting up in creation order, so the first label made is
    // bez(0).
    auto bez = [&](const QString& text) {
        auto* l = new QLabel(text, rahmen());
        l->setObjectName(QStringLiteral("bez(%1)").arg(bezzahl++));
        return l;
    };
    // A label and its control at a place of the two columns (0 left, 1 right).
    auto platz = [&](const QString& text, QWidget* w, int zeile, int spalte) {
        raster->addWidget(bez(text), zeile, 2 * spalte);
        raster->addWidget(w, zeile, 2 * spalte + 1);
    };
    // Packs several controls from the left into grid column 1 of one row; the trailing stretch
    // keeps them together.
    auto reihe = [&](const QString& text, const QList<QWidget*>& ws, int zeile) {
        auto* h = new QHBoxLayout;
        h->setContentsMargins(0, 0, 0, 0);
        for (QWidget* w : ws) h->addWidget(w);
        h->addStretch();
        raster->addWidget(bez(text), zeile, 0);
        raster->addLayout(h, zeile, 1);
    };
    // Stores each created combo in kom_ at its own index, which the rules, the fills and schreiben
    // use later.
    auto frei = [&](int i) { return kom_[i] = freiekombi(i); };

    // Created in the order Tab and Enter move through them.
    platz(QStringLiteral("Fruchtart:"), textfeld(0, QString(), 20), 0, 0);
    platz(QStringLiteral("Fruchtsorte:"), textfeld(1, QString(), 20), 1, 0);
    const char* const links[6] = {"Saatkosten je dt:",     "Saatmenge je ha in dt:",  "Saatzeit je ha in h:",
                                  "Ernteeinnahmen je dt:", "Erntemenge je ha in dt:", "Erntezeit je ha in h:"};
    for (int i = 0; i < 6; ++i) platz(QString::fromUtf8(links[i]), zahlfeld(i, QString()), 2 + i, 0);
    // Row 8 holds the sowing staff and row 9 the harvest staff. Each person combo k is followed by
    // its count box k + 6 and spinner k, running 0 to 999. For z = 1, combos 2 and 3 pair with
    // boxes 8 and 9, the Anzahl_Erntepersonal columns.
    for (int z = 0; z < 2; ++z) {
        QList<QWidget*> ws;
        for (int k = 2 * z; k < 2 * z + 2; ++k) {
            QComboBox* person = frei(k);
            QLineEdit* anzahl = ganzzahlfeld(k + 6, QString(), 3);
            anzahl->setMaximumWidth(50);
            ws << person << bez(QStringLiteral("Anzahl Personen:")) << anzahl << zaehler(k, anzahl, 0, 999);
        }
        reihe(z == 0 ? QStringLiteral("Saatpersonal:") : QStringLiteral("Erntepersonal:"), ws, 8 + z);
    }
    const char* const paare[4] = {"Saatfahrzeuge:", "Erntefahrzeuge:", "Saatmaschinen:", "Erntemaschinen:"};
    // Pair p takes combos 4 + 2p and 5 + 2p in row 10 + p; p = 2 gives the sowing machines 8 and 9
    // in row 12. The first combo is made in its own statement so it is created, and reached by
    // Tab, before the second.
    for (int p = 0; p < 4; ++p) {
        QComboBox* a = frei(4 + 2 * p);
        reihe(QString::fromUtf8(paare[p]), {a, frei(5 + 2 * p)}, 10 + p);
    }
    // Combo 13 is created before combo 12, so Tab reaches Saatgutkathegorie before Beizmittel
    // although the indexes run the other way.
    platz(QStringLiteral("Saatgutkathegorie:"), frei(13), 14, 0);
    platz(QStringLiteral("Beizmittel:"), frei(12), 15, 0);
    platz(QStringLiteral("Nutzungscode:"), frei(14), 16, 0);
    // The change-date combo is created here but placed later, in the right half under its note.
    kom_[15] = kombifeld(15, QString(), true, false);
    auto* hinweis = new QLabel(
        QStringLiteral(
            "Das Wirtschaftsjahr bezieht sich vom 01.07. bis zum 30.06. des nächsten Jahres. Falls die aktuelle "
            "Fruchtart nach dem 30.06. geerntet wird und alle Maßnahmenbuchungen auf das alte WJ bebucht werden "
            "sollen, dann wählen Sie hier den WJ-Wechsel-Zeitraum fruchtbezogen aus."),
        rahmen());
    hinweis->setObjectName(QStringLiteral("wjhinweis"));
    hinweis->setWordWrap(true);
    // The note spans rows 14 and 15 of both right-hand columns; the combo sits below it at row 16,
    // column 3.
    raster->addWidget(hinweis, 14, 2, 2, 2);
    raster->addWidget(kom_[15], 16, 3);

    // The right half starts with box 22 at row 0 and text boxes 2 and 3 at rows 1 and 2, then
    // boxes 23 to 32 at rows 3 to 12.
    platz(QStringLiteral("Ausgleichszahlung je ha:"), zahlfeld(22, QString()), 0, 1);
    platz(QStringLiteral("Anerkennungsnummer:"), textfeld(2, QString(), 20), 1, 1);
    platz(QStringLiteral("Eurepgapnummer:"), textfeld(3, QString(), 20), 2, 1);
    const char* const rechts[10] = {
        "N-Bindung Leguminosen:",   "Durchschn. Wertgehalt:", "Geldabweichung je dt:", "TKG (Tausendkorngew.):",
        "Anzahl Pflanzen je qm:",   "Feuchtegehalt in %:",    "Eiweißgehalt in %:",    "Zuckergehalt in %:",
        "Humusbildung in t TM/ha:", "Humusabbau in t TM/ha:"};
    for (int i = 0; i < 10; ++i) platz(QString::fromUtf8(rechts[i]), zahlfeld(23 + i, QString()), 3 + i, 1);

    auto* naehrstoffe = new QGridLayout;
    const char* const koepfe[6] = {"N", "P2O5", "K2O", "MgO", "Kalk", "Schwefel"};
    for (int s = 0; s < 6; ++s) naehrstoffe->addWidget(bez(QString::fromUtf8(koepfe[s])), 0, 1 + s, Qt::AlignHCenter);
    naehrstoffe->addWidget(bez(QStringLiteral("Nährstoffentzug in kg/dt:")), 1, 0);
    naehrstoffe->addWidget(bez(QStringLiteral("Nährstoffzugabe in kg/dt:")), 2, 0);
    // Boxes 10 to 15 fill the removal row and 16 to 21 the addition row. Column 1 + (i - 10) % 6
    // puts e.g. box 17 in row 2, column 2, under P2O5.
    for (int i = 10; i <= 21; ++i) naehrstoffe->addWidget(zahlfeld(i, QString()), i < 16 ? 1 : 2, 1 + (i - 10) % 6);
    raster->addLayout(naehrstoffe, 17, 0, 1, 4);

    // kon(1) is created first, so Tab reaches it before kon(0), yet it is placed to the right of
    // kon(0) in row 13.
    kon_[1] = haken(QStringLiteral("kon(1)"), QStringLiteral("Gentechnisch verändert"));
    kon_[0] = haken(QStringLiteral("kon(0)"), QStringLiteral("Zwischenfrucht"));
    raster->addWidget(kon_[0], 13, 2);
    raster->addWidget(kon_[1], 13, 3);

    // The list starts with an empty entry; index -1 leaves nothing chosen until a fill sets it.
    kom_[15]->addItems({QString(), QStringLiteral("01.08."), QStringLiteral("01.09."), QStringLiteral("01.10."),
                        QStringLiteral("01.11."), QStringLiteral("01.12.")});
    kom_[15]->setCurrentIndex(-1);

    const QString nullkomma = QStringLiteral("0,00");
    const QList<QComboBox*> personen = {kom_[0], kom_[1], kom_[2], kom_[3]};
    // Each staff combo gets a Person rule over the group of all four and names its own count box k
    // + 6, e.g. box 6 for combo 0. Vehicles and machines get their own groups of four with -1 in
    // that place, and combos 12 to 14 each get an Eigen rule over themselves alone.
    for (int k = 0; k < 4; ++k)
        kombiregelsetzen(kom_[k], {Quelle::Person, personen, k + 6, QStringLiteral("0"), nullkomma, {}});
    for (int k = 4; k < 8; ++k)
        kombiregelsetzen(kom_[k],
                         {Quelle::Fahrzeug, {kom_[4], kom_[5], kom_[6], kom_[7]}, -1, nullkomma, nullkomma, {}});
    for (int k = 8; k < 12; ++k)
        kombiregelsetzen(kom_[k],
                         {Quelle::Maschine, {kom_[8], kom_[9], kom_[10], kom_[11]}, -1, nullkomma, nullkomma, {}});
    for (int k = 12; k < 15; ++k) kombiregelsetzen(kom_[k], {Quelle::Eigen, {kom_[k]}, -1, {}, {}, {}});
}

// Staff, vehicles and machines come from their master tables; the three free combos offer the
// distinct values already stored in Stammfrüchte.
void V_Stammdaten_Fruechte::ladenzusatz() {
    listefuellen(QStringLiteral("select Name_Person from StammPersonal"), {kom_[0], kom_[1], kom_[2], kom_[3]});
    listefuellen(QStringLiteral("select Fahrzeug from StammFahrzeug"), {kom_[4], kom_[5], kom_[6], kom_[7]});
    listefuellen(QStringLiteral("select Maschine from StammMaschine"), {kom_[8], kom_[9], kom_[10], kom_[11]});
    listefuellen(QStringLiteral("select distinct Beizmittel from Stammfrüchte"), {kom_[12]});
    listefuellen(QStringLiteral("select distinct Saatgutkathegorie from Stammfrüchte"), {kom_[13]});
    listefuellen(QStringLiteral("select distinct Nutzungscode from Stammfrüchte"), {kom_[14]});
}

// Combos 0 to 14 are cleared as free text; the change date goes through festwahl, as in
// fuellenaendern.
void V_Stammdaten_Fruechte::fuellenneu() {
    for (int i = 0; i < 4; ++i) setzet(i, QString());
    for (int i = 0; i <= 32; ++i) setzetzverlassen(i, QStringLiteral("0"));
    for (int k = 0; k < 15; ++k) kombitextsetzen(kom_[k], QString());
    festwahl(kom_[15], QString());
    for (QCheckBox* k : kon_) k->setChecked(false);
}

void V_Stammdaten_Fruechte::fuellenaendern(int) {
    for (int i = 0; i < 4; ++i) setzet(i, listenzelle(QString::fromUtf8(textspalten[i])));
    // Read back from the boxes after filling, so the remembered key is what the box shows.
    altart_ = t(0);
    altsorte_ = t(1);
    for (int i = 0; i <= 32; ++i) {
        const QString zelle = listenzelle(QString::fromUtf8(zahlspalten[i]));
        if (istanzahl(i))
            setzetz(i, zelle);
        else
            setzetzverlassen(i, zelle);
    }
    // Remembered as shown, with two decimals: a stored 12.347 counts as 12.35.
    altsaatpreis_ = tzzahl(0);
    alterntepreis_ = tzzahl(3);
    altertrag_ = tzzahl(4);
    for (int k = 0; k < 15; ++k) kombifuellen(kom_[k], listenzelle(QString::fromUtf8(kombispalten[k])));
    // A change date none of the entries holds is shown as it is stored, not the previous crop's.
    festwahl(kom_[15], listenzelle(QStringLiteral("WJ_Wechsel")));
    flaggesetzen(kon_[0], listenzelle(QStringLiteral("Zwischenfrucht")));
    flaggesetzen(kon_[1], listenzelle(QStringLiteral("Gentechn_verändert")));
}

// Both parts of the key must be non-blank after trimming; an Art with a blank Sorte is refused
// with the empty-key message.
bool V_Stammdaten_Fruechte::schluesselda() {
    if (!t(0).trimmed().isEmpty() && !t(1).trimmed().isEmpty()) return true;
    meldung(beschreibung().meldungleer);
    return false;
}

// In change mode the row being edited is excluded by its ID, so saving a crop under its own key
// passes; any other row with the same Art and Sorte fails.
bool V_Stammdaten_Fruechte::schluesseleindeutig() {
    QString sql = QStringLiteral("select Art, Sorte from Stammfrüchte where Art = ? and Sorte = ?");
    Werte werte{tstamm(0), tstamm(1)};
    if (!neumodus()) {
        sql += QStringLiteral(" and ID <> ?");
        werte << Wert(listenzelle(QStringLiteral("ID")).toLongLong());
    }
    if (verbindung().abfrage(sql, werte).eof()) return true;
    meldung(beschreibung().meldungvorhanden);
    return false;
}

// Columns are set in a fixed order, with each count box beside its staff combo. Numbers go through
// tzzahl, and WJ_Wechsel takes the combo text as shown, including the empty entry.
void V_Stammdaten_Fruechte::schreiben(Datensatzgruppe& rs) {
    auto kombi = [this](int k) { return Wert(kombistamm(kom_[k])); };
    auto zahl = [this](int i) { return Wert(tzzahl(i)); };
    rs.setze(QStringLiteral("Art"), tstamm(0));
    rs.setze(QStringLiteral("Sorte"), tstamm(1));
    for (int i : {0, 1, 2}) rs.setze(QString::fromUtf8(zahlspalten[i]), zahl(i));
    rs.setze(QStringLiteral("Saatpersonal_1"), kombi(0));
    rs.setze(QStringLiteral("Anzahl_Saatpersonal_1"), zahl(6));
    rs.setze(QStringLiteral("Saatpersonal_2"), kombi(1));
    rs.setze(QStringLiteral("Anzahl_Saatpersonal_2"), zahl(7));
    for (int i : {3, 4, 5}) rs.setze(QString::fromUtf8(zahlspalten[i]), zahl(i));
    rs.setze(QStringLiteral("Erntepersonal_1"), kombi(2));
    rs.setze(QStringLiteral("Anzahl_Erntepersonal_1"), zahl(8));
    rs.setze(QStringLiteral("Erntepersonal_2"), kombi(3));
    rs.setze(QStringLiteral("Anzahl_Erntepersonal_2"), zahl(9));
    rs.setze(QStringLiteral("Zuschuss_ha"), zahl(22));
    for (int k = 4; k < 12; ++k) rs.setze(QString::fromUtf8(kombispalten[k]), kombi(k));
    for (int i = 10; i <= 21; ++i) rs.setze(QString::fromUtf8(zahlspalten[i]), zahl(i));
    for (int i : {23, 24, 25}) rs.setze(QString::fromUtf8(zahlspalten[i]), zahl(i));
    rs.setze(QStringLiteral("Zwischenfrucht"), flagge(kon_[0]));
    rs.setze(QStringLiteral("Gentechn_verändert"), flagge(kon_[1]));
    rs.setze(QStringLiteral("Anerkennungsnr"), tstamm(2));
    rs.setze(QStringLiteral("Eurepgapnr"), tstamm(3));
    for (int i = 26; i <= 32; ++i) rs.setze(QString::fromUtf8(zahlspalten[i]), zahl(i));
    for (int k = 12; k < 15; ++k) rs.setze(QString::fromUtf8(kombispalten[k]), kombi(k));
    rs.setze(QStringLiteral("WJ_Wechsel"), kom_[15]->currentText());
}

void V_Stammdaten_Fruechte::umbenennen() {
    const QString art = tstamm(0), sorte = tstamm(1);
    // Letter case counts: a change of case alone is a rename. A row stored without a key has
    // nothing to carry.
    if ((art == altart_ && sorte == altsorte_) || (altart_.isEmpty() && altsorte_.isEmpty())) return;
    // The question names the old and the new key; any answer but Ja leaves the bookings as they
    // are.
    if (frage(beschreibung().umbenennungsfrage + altart_ + QLatin1Char(' ') + altsorte_ + QStringLiteral(" auf ") +
              art + QLatin1Char(' ') + sorte +
              QStringLiteral(" geändert. Soll die Änderung auch auf die Maßnahmenbuchungen ausgeführt werden?")) !=
        Antwort::Ja)
        return;
    // A database error from the rename is shown and not passed on.
    try {
        fruchtumbenennen(verbindung(), altart_, altsorte_, art, sorte);
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
    }
}

// Compares seed price (box 0), harvest price (box 3) and yield (box 4) now with the values
// remembered at the fill, and re-computes only the changed ones, passing both values. E.g. a seed
// price of 12.35 changed to 13.00 runs the Saatpreis pass with 12.35 and 13.00, while an unchanged
// yield makes no call.
void V_Stammdaten_Fruechte::nachumbenennen() {
    const QString art = tstamm(0), sorte = tstamm(1);
    const struct {
        Fruchtdurchgang durchgang;
        int box;
        float alt;
    } passe[] = {{Fruchtdurchgang::Saatpreis, 0, altsaatpreis_},
                 {Fruchtdurchgang::Erntepreis, 3, alterntepreis_},
                 {Fruchtdurchgang::Ertrag, 4, altertrag_}};
    // One try covers all passes, so an error in one skips those after it.
    try {
        for (const auto& p : passe) {
            const float neu = tzzahl(p.box);
            if (neu != p.alt) fruchtbuchungenneuberechnen(verbindung(), p.durchgang, art, sorte, p.alt, neu);
        }
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
    }
}

/*
 * Edits one kind of work through Stammsatzfenster: its name, five rates tz(0)–tz(4), two staff
 * choices with head counts tz(5) and tz(6), two vehicles, two machines and the depth tz(7). The
 * six combos work as pairs (0–1 staff, 2–3 vehicles, 4–5 machines). ladenzusatz fills each pair
 * from its master table, and fuellenneu or fuellenaendern fill the boxes before editing. Leaving a
 * combo with a name the master data lack tries to add it and, once it is added, offers it in both
 * combos of the pair. schreiben maps the boxes back to the columns.
 */
#include "masterdata/V_Stammdaten_Arbeitsart.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "masterdata/fehlendestammdaten.h"
#include "core/routinen.h"

namespace {
// In the order of the number boxes tz(0) to tz(4).
const char* const zahlspalten[] = {"Kosten_ha", "Kosten_h", "Einnahmen_ha", "Einnahmen_h", "Arbeitszeit_h_je_ha"};
// Indexed like `kom_`.
const char* const kombispalten[] = {"Personal_1", "Personal_2", "Fahrzeug_1", "Fahrzeug_2", "Maschine_1", "Maschine_2"};
}  // namespace

V_Stammdaten_Arbeitsart::V_Stammdaten_Arbeitsart(Stammliste* liste, QWidget* parent)
    : Stammsatzfenster({QStringLiteral("V_Stammdaten_Arbeitsart"),
                        QStringLiteral("Stammdaten Arbeitsarten eingeben/ändern"),
                        QStringLiteral("Arbeitsarten"),
                        QStringLiteral("StammArbeitsart"),
                        QStringLiteral("Arbeitsart"),
                        QStringLiteral("Die Arbeitsart muß eingegeben werden."),
                        QStringLiteral("Die Arbeitsart existiert bereits."),
                        QStringLiteral("Die Arbeitsart wurde von "),
                        {{QStringLiteral("Bodenbearbeitung"), QStringLiteral("Arbeitsart"), {}}}},
                       liste, parent) {
    textfeld(0, QStringLiteral("Arbeitsart:"), 20);
    zahlfeld(0, QStringLiteral("Kosten je ha:"));
    zahlfeld(1, QStringLiteral("Kosten je h:"));
    zahlfeld(2, QStringLiteral("Einnahmen je ha:"));
    zahlfeld(3, QStringLiteral("Einnahmen je h:"));
    zahlfeld(4, QStringLiteral("Arbeitszeit in h je ha:"));
    for (int p = 0; p < 2; ++p) {
        kom_[p] = kombifeld(p, QString(), false, true);
        // The head count of staff row p is box 5 + p, and its stepper allows 0 to 999.
        QLineEdit* anzahl = ganzzahlfeld(5 + p, QString(), 3);
        auto* bez = new QLabel(QStringLiteral("Anzahl Personen:"), rahmen());
        zeile(QStringLiteral("Personaleinsatz:"), kom_[p], {bez, anzahl, zaehler(p, anzahl, 0, 999)});
        // Each edit of a staff name may raise that row's count from 0 to 1.
        connect(kom_[p], &QComboBox::editTextChanged, this, [this, p] { personenfolgen(p); });
    }
    for (int k = 2; k < 6; ++k)
        kom_[k] =
            kombifeld(k, k < 4 ? QStringLiteral("Fahrzeugeinsatz:") : QStringLiteral("Maschineneinsatz:"), false, true);
    for (int k = 0; k < 6; ++k) beimverlassen(kom_[k], [this, k] { ressourceverlassen(k); });
    ganzzahlfeld(7, QStringLiteral("Arbeitstiefe in cm:"), 3);
}

void V_Stammdaten_Arbeitsart::ladenzusatz() {
    const std::array<std::pair<const char*, const char*>, 3> listen = {{
        {"select Name_Person from StammPersonal", "Name_Person"},
        {"select Fahrzeug from StammFahrzeug", "Fahrzeug"},
        {"select Maschine from StammMaschine", "Maschine"},
    }};
    for (int l = 0; l < 3; ++l) {
        Datensatzgruppe rs = verbindung().abfrage(QString::fromUtf8(listen[l].first));
        for (; !rs.eof(); rs.naechsterDatensatz()) {
            const QString w = feldtextsql(rs.feld(QString::fromUtf8(listen[l].second)));
            // Each name goes into both combos of its pair, for example l = 1 fills kom_[2] and
            // kom_[3].
            eintraghinzufuegen(kom_[2 * l], w);
            eintraghinzufuegen(kom_[2 * l + 1], w);
        }
    }
}

void V_Stammdaten_Arbeitsart::personenfolgen(int k) {
    // Naming a person where no one is counted counts one.
    if (!kom_[k]->currentText().isEmpty() && tz(5 + k) == QStringLiteral("0")) setzetz(5 + k, QStringLiteral("1"));
}

void V_Stammdaten_Arbeitsart::ressourceverlassen(int k) {
    QComboBox* kom = kom_[k];
    // Trimmed and cut to 20 characters, then written back, so the combo shows what will be stored.
    const QString text = kom->currentText().trimmed().left(20);
    kombitextsetzen(kom, text);
    // Clearing a staff name also sets its head count back to 0.
    if (k < 2 && text.isEmpty()) setzetz(5 + k, QStringLiteral("0"));
    if (text.isEmpty()) return;
    const QString name = feldtextsql(Wert(text));
    int ergebnis = nichtangelegt;
    // Unknown names are created with zero defaults. The staff call passes "0" and "0,00", and
    // vehicles and machines pass "0,00" twice.
    if (k < 2)
        ergebnis = personanlegen(name, QStringLiteral("0"), QStringLiteral("0,00"));
    else if (k < 4)
        ergebnis = fahrzeuganlegen(name, QStringLiteral("0,00"), QStringLiteral("0,00"));
    else
        ergebnis = maschineanlegen(name, QStringLiteral("0,00"), QStringLiteral("0,00"));
    // Only a newly created name is added to the lists, so an existing name or a refused creation
    // changes nothing.
    if (ergebnis == angelegt) {
        // The first combo of the pair, for example k = 3 gives 2, so kom_[2] and kom_[3] are
        // updated.
        const int erstes = k - k % 2;
        eintraghinzufuegen(kom_[erstes], name);
        eintraghinzufuegen(kom_[erstes + 1], name);
    }
}

void V_Stammdaten_Arbeitsart::fuellenneu() {
    setzet(0, QString());
    // All eight number boxes start at 0, head counts and depth included.
    for (int i = 0; i <= 7; ++i) setzetzverlassen(i, QStringLiteral("0"));
    for (QComboBox* k : kom_) kombitextsetzen(k, QString());
}

void V_Stammdaten_Arbeitsart::fuellenaendern(int) {
    setzet(0, listenzelle(QStringLiteral("Arbeitsart")));
    for (int i = 0; i <= 4; ++i) setzetzverlassen(i, listenzelle(QString::fromUtf8(zahlspalten[i])));
    setzetz(5, listenzelle(QStringLiteral("Anzahl_Personal_1")));
    setzetz(6, listenzelle(QStringLiteral("Anzahl_Personal_2")));
    setzetz(7, listenzelle(QStringLiteral("Arbeitstiefe_cm")));
    for (int k = 0; k < 6; ++k) kombitextsetzen(kom_[k], listenzelle(QString::fromUtf8(kombispalten[k])));
    // Also when the text stood there already from the row before.
    personenfolgen(0);
    personenfolgen(1);
}

void V_Stammdaten_Arbeitsart::schreiben(Datensatzgruppe& rs) {
    rs.setze(QStringLiteral("Arbeitsart"), tstamm(0));
    for (int i = 0; i <= 4; ++i) rs.setze(QString::fromUtf8(zahlspalten[i]), tzzahl(i));
    auto kombi = [this](int k) { return feldtextsql(Wert(kom_[k]->currentText())); };
    rs.setze(QStringLiteral("Personal_1"), kombi(0));
    rs.setze(QStringLiteral("Anzahl_Personal_1"), tzzahl(5));
    rs.setze(QStringLiteral("Personal_2"), kombi(1));
    rs.setze(QStringLiteral("Anzahl_Personal_2"), tzzahl(6));
    for (int k = 2; k < 6; ++k) rs.setze(QString::fromUtf8(kombispalten[k]), kombi(k));
    // The depth is stored as the number at the start of its text, unlike the rates and counts,
    // which go through tzzahl.
    rs.setze(QStringLiteral("Arbeitstiefe_cm"), zahlamanfang(tz(7)));
}

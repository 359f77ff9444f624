/*
 * Entry window for one Transportdokumentation row. The constructor builds an action combo, the
 * date box t(0), choice boxes 1 to 9, text boxes t(1) to t(3) and the ventilation tick. The action
 * combo drives aktionsfelderzeigen, which shows or hides boxes to suit the action, and picking a
 * crop refills the sort box through fruchtgewaehlt. ladenzusatz fills the choice lists, fuellenneu
 * or fuellenaendern prime the boxes, eingabenpruefen decides whether the save goes ahead, and
 * schreiben copies the boxes into the record set.
 */
#include "farm/V_Transportdokumentation_Buchen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "core/globale.h"
#include "core/routinen.h"
#include "farm/transport.h"
#include "platform/dialoge.h"

namespace {
// The one-decimal form of a temperature or humidity box: "0,0" for an empty one.
QString einestelle(const QString& text) {
    // The text is trimmed so that surrounding spaces never reach the number parser; the parsed
    // value is then shown with one decimal.
    QString t = text.trimmed();
    return zahlformatieren(Wert(zahlausstring(t)), 1);
}
}  // namespace

V_Transportdokumentation_Buchen::V_Transportdokumentation_Buchen(Stammliste* liste, QWidget* parent)
    : Betriebssatzfenster(QStringLiteral("V_Transportdokumentation_Buchen"),
                          QStringLiteral("Lager- und Transportdokumentations-Eingabe"),
                          QStringLiteral("Lager- und Transportdokumentation"), QStringLiteral("Transportdokumentation"),
                          liste, parent) {
    // The action list comes from transportaktionen. Every later index change re-runs
    // aktionsfelderzeigen, so the visible boxes always follow the chosen action.
    aktion_ = kombifeld(0, QStringLiteral("Aktion:"), true, false);
    aktion_->addItems(transportaktionen());
    connect(aktion_, &QComboBox::currentIndexChanged, this, [this] { aktionsfelderzeigen(); });
    datumfeld(0, QStringLiteral("Datum:"));
    // The numbers of choice boxes 1 to 9 follow the column order used in fuellenaendern and
    // schreiben (1 Lagerplatz up to 9 Mittel). Box 8 is built last, below temperature and
    // humidity, but keeps number 8.
    auswahlfeld(1, QStringLiteral("Lagerort/Lagerplatz:"), 30, stammanlegen(1, Stamm::NurListe));
    auswahlfeld(2, QStringLiteral("Fruchtart:"), 20);
    // Only a pick in the crop box reloads the sorts; sorte_ keeps the box that fruchtgewaehlt
    // clears and refills.
    beiauswahl(2, [this] { fruchtgewaehlt(); });
    sorte_ = auswahlfeld(3, QStringLiteral("Fruchtsorte:"), 20);
    auswahlfeld(4, QStringLiteral("Fahrzeug:"), 20, stammanlegen(4, Stamm::Fahrzeug));
    auswahlfeld(5, QStringLiteral("Maschine:"), 20, stammanlegen(5, Stamm::Maschine));
    auswahlfeld(6, QStringLiteral("Arbeitskraft:"), 20, stammanlegen(6, Stamm::Person));
    auswahlfeld(7, QStringLiteral("Geliefert an/von:"), 30, stammanlegen(7, Stamm::Lieferant));
    textfeld(1, QStringLiteral("Lieferschein:"), 20);
    auswahlfeld(9, QStringLiteral("Reinigungs/Bekämpfungsmittel:"), 20, stammanlegen(9, Stamm::NurListe));
    // Boxes t(2) and t(3) accept only number characters. When focus leaves them they are rewritten
    // in one-decimal form, the same form fuellenaendern loads.
    for (int i : {2, 3}) {
        QLineEdit* e = textfeld(i, i == 2 ? QStringLiteral("Temperatur in C°:") : QStringLiteral("Feuchte in %:"), 6);
        tastenfiltersetzen(e, Tastenfilter::Zahlzeichen);
        beimverlassen(e, [this, i] { setzet(i, einestelle(t(i))); });
    }
    auswahlfeld(8, QStringLiteral("Bemerkung:"), 30, stammanlegen(8, Stamm::Bemerkung));
    kon_ = new QCheckBox(QStringLiteral("Lagerplatz belüftet"), rahmen());
    kon_->setObjectName(QStringLiteral("kon"));
    zeile(QString(), kon_);
    // addItems already made index 0 current before the signal was connected, so setCurrentIndex(0)
    // emits nothing. The explicit call applies the first action's rule once every box exists.
    aktion_->setCurrentIndex(0);
    aktionsfelderzeigen();
}

QString V_Transportdokumentation_Buchen::aktion() const { return aktion_->currentText(); }
bool V_Transportdokumentation_Buchen::belueftet() const { return kon_->isChecked(); }

// Each call scans every label of the frame and matches labels by buddy, so a box's caption hides
// and shows with it. A null field, meaning a box not found by name, is ignored.
void V_Transportdokumentation_Buchen::zeigen(QWidget* feld, bool sichtbar) {
    if (!feld) return;
    feld->setVisible(sichtbar);
    for (QLabel* l : rahmen()->findChildren<QLabel*>())
        if (l->buddy() == feld) l->setVisible(sichtbar);
}

// Each call first shows all nine choice boxes and the delivery-note box, then applies the rule
// whose text equals the current action. For example, "Temperatur" empties and hides boxes 4, 5, 7
// and 9 as well as the delivery note. "Transport" hides nothing, and neither does an action that
// matches no rule. Hidden boxes are emptied so that schreiben stores empty text for them.
void V_Transportdokumentation_Buchen::aktionsfelderzeigen() {
    struct Regel {
        const char* aktion;
        QList<int> kom;  // emptied and hidden combo boxes
        bool lieferschein;
    };
    static const Regel regeln[] = {
        {"Transport", {}, true},
        {"Lagerung", {9}, true},
        {"Reinigung", {2, 3, 7}, false},
        {"Bekämpfung", {7}, false},
        {"Temperatur", {4, 5, 7, 9}, false},
    };
    QLineEdit* lieferschein = findChild<QLineEdit*>(QStringLiteral("t(1)"));
    for (int i = 1; i <= 9; ++i) zeigen(findChild<QComboBox*>(QStringLiteral("kom(%1)").arg(i)), true);
    zeigen(lieferschein, true);
    for (const Regel& r : regeln) {
        if (aktion() != QString::fromUtf8(r.aktion)) continue;
        for (int i : r.kom) {
            setzekom(i, QString());
            zeigen(findChild<QComboBox*>(QStringLiteral("kom(%1)").arg(i)), false);
        }
        // If no line edit carries the name t(1), the delivery note is neither emptied nor hidden.
        if (!r.lieferschein && lieferschein) {
            setzet(1, QString());
            zeigen(lieferschein, false);
        }
    }
}

// An empty crop leaves the sort box untouched. Otherwise the sort text and list are cleared and
// refilled with the Sorte of each StammFrüchte row of that crop, with the crop passed in its
// stored text form. On a database error the message is shown and the list keeps whatever was added
// before the error.
void V_Transportdokumentation_Buchen::fruchtgewaehlt() {
    const QString frucht = kom(2);
    if (frucht.isEmpty()) return;
    setzekom(3, QString());
    sorte_->clear();
    try {
        for (Datensatzgruppe rs =
                 verbindung().abfrage(QStringLiteral("select Art, Sorte from \"StammFrüchte\" where Art = ?"),
                                      {Wert(feldtextsql(Wert(frucht)))});
             !rs.eof(); rs.naechsterDatensatz())
            eintraghinzufuegen(sorte_, feldtextsql(rs.feld(1)));
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
    }
    // With exactly one sort it is selected; with none or several, the box stays empty for the user
    // to choose.
    if (sorte_->count() == 1) setzekom(3, sorte_->itemText(0));
}

// Lists 1 and 9 offer values already used in Transportdokumentation, and lists 2 and 3 come from
// the crop master. List 3 holds every sort until a crop is picked.
void V_Transportdokumentation_Buchen::ladenzusatz() {
    auswahlfuellen(1, QStringLiteral("select distinct Lagerplatz from Transportdokumentation"));
    auswahlfuellen(2, QStringLiteral("select distinct Art from \"StammFrüchte\""));
    auswahlfuellen(3, QStringLiteral("select distinct Sorte from \"StammFrüchte\""));
    auswahlfuellen(4, QStringLiteral("select Fahrzeug from StammFahrzeug"));
    auswahlfuellen(5, QStringLiteral("select Maschine from StammMaschine"));
    auswahlfuellen(6, QStringLiteral("select Name_Person from StammPersonal"));
    auswahlfuellen(7, QStringLiteral("select Inhalt from Liste_Lieferant"));
    auswahlfuellen(8, QStringLiteral("select Inhalt from Liste_Bemerkungen"));
    auswahlfuellen(9, QStringLiteral("select distinct Mittel from Transportdokumentation"));
}

// Action, delivery note, temperature, humidity and the tick stay for the next record.
void V_Transportdokumentation_Buchen::fuellenneu() {
    // A date left from the previous entry is kept, and only an empty box gets today's date. All
    // nine choice boxes are emptied.
    if (t(0).isEmpty()) setzet(0, tagesdatum);
    for (int i = 1; i <= 9; ++i) setzekom(i, QString());
}

void V_Transportdokumentation_Buchen::fuellenaendern(int) {
    setzet(0, zelle(QStringLiteral("Datum")));
    setzet(1, zelle(QStringLiteral("Lieferschein")));
    // An action text not in the list (exact, case-sensitive match) falls back to index 0. The
    // action is set and the boxes adjusted before the nine choice boxes are filled, because
    // adjusting empties the hidden boxes. In this order every box, hidden or not, ends up with the
    // row's value.
    const int i = aktion_->findText(zelle(QStringLiteral("Aktion")), Qt::MatchExactly | Qt::MatchCaseSensitive);
    aktion_->setCurrentIndex(i >= 0 ? i : 0);
    aktionsfelderzeigen();
    const char* spalten[] = {"Lagerplatz",   "Fruchtart", "Fruchtsorte", "Fahrzeug", "Maschine",
                             "Arbeitskraft", "Lieferant", "Bemerkung",   "Mittel"};
    for (int k = 1; k <= 9; ++k) setzekom(k, zelle(QString::fromUtf8(spalten[k - 1])));
    setzet(2, einestelle(zelle(QStringLiteral("Temperatur"))));
    setzet(3, einestelle(zelle(QStringLiteral("Feuchtigkeit"))));
    // The tick is set only for the stored text "X", which is the text schreiben writes.
    kon_->setChecked(zelle(QStringLiteral("Belüftung")) == QStringLiteral("X"));
}

// Only an empty date blocks the save outright. transportfehlend receives the action and then kom
// 1, 2, 3, 4, 5, 7, the delivery note and kom 9; Arbeitskraft and Bemerkung are not passed. A
// non-empty answer is put to the user as a yes/no question, and only Ja lets the save go on.
bool V_Transportdokumentation_Buchen::eingabenpruefen() {
    if (t(0).trimmed().isEmpty()) {
        meldung(QStringLiteral("Das Datum muß eingegeben werden."));
        return false;
    }
    const QString fehlt = transportfehlend({aktion(), kom(1), kom(2), kom(3), kom(4), kom(5), kom(7), t(1), kom(9)});
    if (!fehlt.isEmpty() && frage(QStringLiteral("Bei der ausgewählten Aktion sollte ") + fehlt +
                                      QStringLiteral(" eingegeben werden. Soll Ihre Eingabe dennoch gebucht werden?"),
                                  Knoepfe::JaNein) != Antwort::Ja)
        return false;
    return true;
}

// The choice boxes go through feldtextsql in the same column order that fuellenaendern reads. The
// date and delivery note go through tstamm, temperature and humidity are stored as numbers parsed
// from their text, and Belüftung is stored as "X" or empty.
void V_Transportdokumentation_Buchen::schreiben(Datensatzgruppe& rs) {
    rs.setze(QStringLiteral("Aktion"), feldtextsql(Wert(aktion())));
    rs.setze(QStringLiteral("Datum"), tstamm(0));
    const char* spalten[] = {"Lagerplatz",   "Fruchtart", "Fruchtsorte", "Fahrzeug", "Maschine",
                             "Arbeitskraft", "Lieferant", "Bemerkung",   "Mittel"};
    for (int k = 1; k <= 9; ++k) rs.setze(QString::fromUtf8(spalten[k - 1]), feldtextsql(Wert(kom(k))));
    rs.setze(QStringLiteral("Lieferschein"), tstamm(1));
    QString temperatur = tstamm(2), feuchte = tstamm(3);
    rs.setze(QStringLiteral("Temperatur"), zahlausstring(temperatur));
    rs.setze(QStringLiteral("Feuchtigkeit"), zahlausstring(feuchte));
    rs.setze(QStringLiteral("Belüftung"), kon_->isChecked() ? QStringLiteral("X") : QString());
}

/*
 * Provides the common base for the farm record entry windows on top of Stammsatzfenster. The
 * constructor fills the base's description with a pointer to the global input mode, then moves the
 * frame's heading into a bold label at the top of the layout. Pick boxes made by auswahlfeld are
 * kept in kom_ under their index. kom, setzekom, auswahlfuellen, auswahlergaenzen and beiauswahl
 * look a box up there and do nothing for an index that was never registered, so auswahlfeld has to
 * run first. datumundjahr sets jahrausdatum_, and datumabgeleitet fills the year from the date
 * only once that flag is set.
 */
#include "farm/betriebssatzfenster.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>
#include <QVBoxLayout>

#include "core/globale.h"
#include "core/routinen.h"
#include "masterdata/fehlendestammdaten.h"

namespace {
// Packs the four strings into the base description. modus points at the global eingabemodus rather
// than holding its value, so the window follows whatever mode is set in it before the window is
// shown.
Stammsatzfenster::Beschreibung betriebsbeschreibung(const QString& name, const QString& titel, const QString& rahmen,
                                                    const QString& tabelle) {
    Stammsatzfenster::Beschreibung b;
    b.name = name;
    b.titel = titel;
    b.rahmen = rahmen;
    b.tabelle = tabelle;
    b.modus = &eingabemodus;
    return b;
}
}  // namespace

Betriebssatzfenster::Betriebssatzfenster(const QString& name, const QString& titel, const QString& rahmen,
                                         const QString& tabelle, Stammliste* liste, QWidget* parent)
    : Stammsatzfenster(betriebsbeschreibung(name, titel, rahmen, tabelle), liste, parent) {
    // The heading is a label of its own above the frame.
    auto* kopf = new QLabel(rahmen, this);
    kopf->setObjectName(QStringLiteral("bez(13)"));
    QFont schrift = kopf->font();
    schrift.setBold(true);
    kopf->setFont(schrift);
    // The frame's own title is cleared so the heading does not appear twice. Inserting at index 0
    // puts the label above the frame and every other widget in the window's layout.
    this->rahmen()->setTitle(QString());
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, kopf);
}

namespace {
// Lets a box grow by typing up to its length only; a text set by the window may be longer,
// and the user may still shorten it.
class Tipplaenge : public QValidator {
public:
    // bisher_ starts at the box's current length and follows every textChanged. At validation time
    // it therefore holds the length before the edit being checked.
    Tipplaenge(QLineEdit* box, int laenge) : QValidator(box), laenge_(laenge), bisher_(box->text().size()) {
        connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { bisher_ = text.size(); });
    }
    State validate(QString& text, int&) const override {
        // Acceptable when the new text fits the limit or is no longer than before. Example: limit
        // 5 and a window-set "100,00" (6 chars): typing a seventh character gives 7 > 5 and 7 > 6,
        // so Invalid; deleting one gives 5, so Acceptable.
        return text.size() <= laenge_ || text.size() <= bisher_ ? Acceptable : Invalid;
    }

private:
    int laenge_;
    qsizetype bisher_;
};
}  // namespace

void Betriebssatzfenster::nurtippenbegrenzt(QLineEdit* box) {
    // A null box is ignored.
    if (!box) return;
    const int laenge = box->maxLength();
    // The box's own limit is read first; lifting maxLength afterwards keeps QLineEdit from cutting
    // text set by code, so only the validator limits typing. The validator is parented to the box
    // and is deleted with it.
    box->setMaxLength(32767);
    box->setValidator(new Tipplaenge(box, laenge));
}

QComboBox* Betriebssatzfenster::auswahlfeld(int index, const QString& beschriftung, int laenge,
                                            std::function<void(const QString& text)> danach) {
    QComboBox* k = kombifeld(index, beschriftung, false, false);
    // QHash::insert replaces an earlier box registered under the same index.
    kom_.insert(index, k);
    // The lambda holds the box pointer and copies laenge and danach. Example: laenge 3 and "  Mais
    // " leave "Mai". danach never sees an empty text.
    beimverlassen(k, [k, laenge, danach] {
        kombitextsetzen(k, k->currentText().trimmed().left(laenge));
        if (danach && !k->currentText().isEmpty()) danach(k->currentText());
    });
    return k;
}

std::function<void(const QString& text)> Betriebssatzfenster::stammanlegen(int index, Stamm stamm) {
    // The closure captures this, so it must not run after the window is gone.
    return [this, index, stamm](const QString& text) {
        const QString null = QStringLiteral("0,00");
        // The box's list grows only when the call reports angelegt; every other result leaves the
        // list as it is.
        int ergebnis = nichtangelegt;
        switch (stamm) {
            case Stamm::Fahrzeug:
                ergebnis = fahrzeuganlegen(text, null, null);
                break;
            case Stamm::Maschine:
                ergebnis = maschineanlegen(text, null, null);
                break;
            case Stamm::Person:
                ergebnis = personanlegen(text, null, null);
                break;
            case Stamm::Lieferant:
                ergebnis = listeneintraganlegen(text, QStringLiteral("Liste_Lieferant"));
                break;
            case Stamm::Bemerkung:
                ergebnis = listeneintraganlegen(text, QStringLiteral("Liste_Bemerkungen"));
                break;
            case Stamm::NurListe:
                // Only the window's own list grows; nothing is written before the save.
                auswahlergaenzen(index);
                return;
        }
        if (ergebnis == angelegt) eintraghinzufuegen(kom_.value(index), text);
    };
}

namespace {
// Notes a pick in the opened list of a combo box: a mouse release or an Enter in its view.
class Auswahlwaechter : public QObject {
public:
    using QObject::QObject;
    // Set by the filter, and cleared by the activated handler in beiauswahl once it has used the
    // pick.
    bool gewaehlt = false;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        // A release of any mouse button counts.
        if (ev->type() == QEvent::MouseButtonRelease) gewaehlt = true;
        if (ev->type() == QEvent::KeyPress) {
            const int taste = static_cast<QKeyEvent*>(ev)->key();
            if (taste == Qt::Key_Return || taste == Qt::Key_Enter) gewaehlt = true;
        }
        // Events are only observed, never consumed; they go on to the view.
        return QObject::eventFilter(obj, ev);
    }
};
}  // namespace

void Betriebssatzfenster::beiauswahl(int index, std::function<void()> aktion) {
    QComboBox* k = kom_.value(index);
    if (!k) return;
    // The watcher is a child of the box and is deleted with it.
    auto* waechter = new Auswahlwaechter(k);
    k->view()->installEventFilter(waechter);
    // Mouse events reach the list's viewport while key presses reach the view itself, so both need
    // the filter.
    k->view()->viewport()->installEventFilter(waechter);
    // An editable box also reports leaving a text that matches an entry as activated: no pick.
    connect(k, &QComboBox::activated, this, [waechter, aktion] {
        if (!waechter->gewaehlt) return;
        // Reset before the action so that a later activation from a typed text is not taken for a
        // pick.
        waechter->gewaehlt = false;
        aktion();
    });
}

QString Betriebssatzfenster::kom(int i) const {
    QComboBox* k = kom_.value(i);
    // An unknown index gives an empty string.
    return k ? k->currentText() : QString();
}

void Betriebssatzfenster::setzekom(int i, const QString& text) {
    if (QComboBox* k = kom_.value(i)) kombitextsetzen(k, text);
}

void Betriebssatzfenster::auswahlfuellen(int index, const QString& sql) {
    QComboBox* k = kom_.value(index);
    if (!k) return;
    // Each row's first column is appended after the existing entries, with no duplicate check.
    for (Datensatzgruppe rs = verbindung().abfrage(sql); !rs.eof(); rs.naechsterDatensatz())
        eintraghinzufuegen(k, feldtextsql(rs.feld(0)));
}

void Betriebssatzfenster::auswahlergaenzen(int index) {
    QComboBox* k = kom_.value(index);
    if (!k) return;
    const QString text = k->currentText();
    // The comparison is exact and case-sensitive. An empty text is appended as well when no empty
    // entry exists.
    for (int i = 0; i < k->count(); ++i)
        if (k->itemText(i) == text) return;
    eintraghinzufuegen(k, text);
}

void Betriebssatzfenster::datumundjahr() {
    datumfeld(0, QStringLiteral("Datum:"));
    QLineEdit* jahr = textfeld(1, QString(), 10);
    tastenfiltersetzen(jahr, Tastenfilter::Ziffern);
    // The year box takes digits only and at most 10 characters.
    zeile(QStringLiteral("WJ/Erntejahr:"), jahr, {zaehler(0, jahr, 1900, 2099)});
    beimverlassen(jahr, [this] { jahrverlassen(); });
    // Until this is set, datumabgeleitet does nothing, so windows without a year box never write
    // t(1).
    jahrausdatum_ = true;
}

void Betriebssatzfenster::datumabgeleitet(int) {
    // Runs for whichever box was derived from, but only fills an empty year box.
    if (!jahrausdatum_ || !t(1).trimmed().isEmpty()) return;
    QString datum = t(0), jahr, modus = QStringLiteral("X");
    setzet(1, wirtschaftsjahr(datum, jahr, modus));
}

void Betriebssatzfenster::jahrverlassen() {
    const QString eigen = t(1).trimmed();
    // A typed year goes in as jahr with an empty date and mode. An emptied box instead passes the
    // date and "X", the same as datumabgeleitet, so it is refilled from the date.
    QString datum, jahr = eigen, modus;
    if (eigen.isEmpty()) {
        datum = t(0);
        modus = QStringLiteral("X");
    }
    setzet(1, wirtschaftsjahr(datum, jahr, modus));
}

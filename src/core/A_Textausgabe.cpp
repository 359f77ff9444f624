/*
 * Shows a text file in an editable, unwrapped text area and prints it, taking the window's look
 * from the stored settings and writing it back on closing. textausgabezeigen builds the window,
 * and laden fills it from ausgabedatei; the window is shown modally only when that worked. Every
 * font control ends in schriftuebernehmen, which sets the text area's font, and printing takes
 * that same font. Both print commands turn their source into a list of lines and pass it to
 * zeilenausgeben, which asks for the printer and applies the orientation and left margin.
 * ausgabefensterlegen sets the window's size and place.
 */
#include "core/A_Textausgabe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/sanduhr.h"
#include "core/H_Hilfe.h"
#include "platform/dialoge.h"
#include "platform/druck.h"
#include "core/einstellung.h"
#include "core/globale.h"
#include "platform/textdatei.h"

// Lines are appended, each followed by zeilenumbruch, only while the text is still under
// textfenstergrenze, so the last line taken may carry it past the limit. Example: at 31,990
// characters a 20-character line is still appended, the text grows past 32,000, the loop stops at
// the next line and gekuerzt becomes true.
bool textfenstertext(const QString& pfad, QString& text, bool& gekuerzt) {
    text.clear();
    gekuerzt = false;
    QStringList zeilen;
    // An unreadable file leaves text empty and gekuerzt false.
    if (!textdateilesen(pfad, zeilen)) return false;
    for (const QString& z : zeilen) {
        if (text.size() >= textfenstergrenze) break;
        text += z + zeilenumbruch;
    }
    gekuerzt = text.size() > textfenstergrenze;
    return true;
}

A_Textausgabe::A_Textausgabe(QWidget* parent) : TevFenster(QStringLiteral("A_Textausgabe"), parent) {
    // Builds a named push button wired to `aktion`; autoDefault is off so that Enter in the window
    // does not press it.
    auto knopf = [this](const QString& name, const QString& text, auto aktion) {
        auto* k = new QPushButton(text, this);
        k->setObjectName(name);
        k->setAutoDefault(false);
        connect(k, &QPushButton::clicked, this, aktion);
        return k;
    };
    // Group boxes are named "Frame1(i)" by the index passed, not by their order on screen.
    auto rahmen = [this](int i, const QString& titel) {
        auto* g = new QGroupBox(titel, this);
        g->setObjectName(QStringLiteral("Frame1(%1)").arg(i));
        return g;
    };

    // Font
    auto* schriftart = rahmen(0, QStringLiteral("Schriftart"));
    kom_ = new QComboBox(schriftart);
    kom_->setObjectName(QStringLiteral("kom"));
    kon_[0] = new QCheckBox(QStringLiteral("Fett"), schriftart);
    kon_[1] = new QCheckBox(QStringLiteral("Kursiv"), schriftart);
    for (int i = 0; i < 2; ++i) {
        kon_[i]->setObjectName(QStringLiteral("kon(%1)").arg(i));
        // Any change of bold, italic or font entry reapplies the whole font to the text area at
        // once.
        connect(kon_[i], &QCheckBox::toggled, this, [this] { schriftuebernehmen(); });
    }
    connect(kom_, &QComboBox::currentIndexChanged, this, [this] { schriftuebernehmen(); });
    auto* l0 = new QVBoxLayout(schriftart);
    l0->addWidget(kom_);
    auto* l0b = new QHBoxLayout;
    l0b->addWidget(kon_[0]);
    l0b->addWidget(kon_[1]);
    l0->addLayout(l0b);

    // Size
    auto* schriftgroesse = rahmen(2, QStringLiteral("Schriftgröße"));
    groesse_ = new QLabel(schriftgroesse);
    groesse_->setObjectName(QStringLiteral("größe"));
    groesse_->setAlignment(Qt::AlignCenter);
    auto* l2 = new QHBoxLayout(schriftgroesse);
    const struct {
        QString name, text;
        int schritt;
    } groessen[] = {{QStringLiteral("plus5(0)"), QStringLiteral("<<"), -5},
                    {QStringLiteral("plus1(0)"), QStringLiteral("<"), -1},
                    {QStringLiteral("plus1(1)"), QStringLiteral(">"), 1},
                    {QStringLiteral("plus5(1)"), QStringLiteral(">>"), 5}};
    // Buttons go in the order <<, <, >, >>, and the size label is put in before the third, so it
    // stands between the smaller and larger steps. Each button adds its step to the number now
    // shown, and schriftgroessesetzen clamps the result: for example, 28 with ">>" gives 33, shown
    // as 30.
    for (int i = 0; i < 4; ++i) {
        const int schritt = groessen[i].schritt;
        auto* k = knopf(groessen[i].name, groessen[i].text,
                        [this, schritt] { schriftgroessesetzen(groesse_->text().toInt() + schritt); });
        // The button is made with the window as parent and is then moved into the size frame.
        k->setParent(schriftgroesse);
        if (i == 2) l2->addWidget(groesse_);
        l2->addWidget(k);
    }

    // Print
    auto* drucken = rahmen(1, QStringLiteral("Drucken"));
    druckformat_[0] = new QRadioButton(QStringLiteral("Hochformat"), drucken);
    druckformat_[1] = new QRadioButton(QStringLiteral("Querformat"), drucken);
    for (int i = 0; i < 2; ++i) {
        druckformat_[i]->setObjectName(QStringLiteral("druckformat(%1)").arg(i));
        // The orientation is stored at once, also when the window is closed by its frame.
        connect(druckformat_[i], &QRadioButton::clicked, this,
                [i] { einstellwerte[einstellung::Textquerformat] = static_cast<qint16>(i); });
    }
    tz_ = new QLineEdit(drucken);
    tz_->setObjectName(QStringLiteral("tz"));
    tz_->setMaximumWidth(50);
    // On leaving the margin box, numbers below 0 become 0 and numbers above 30 become 30; the
    // arrow buttons keep to the same range through randschritt.
    beimverlassen(tz_, [this] {
        const int w = tz_->text().trimmed().toInt();
        if (w < 0)
            tz_->setText(QStringLiteral("0"));
        else if (w > 30)
            tz_->setText(QStringLiteral("30"));
    });
    auto* updown = new QWidget(drucken);
    updown->setObjectName(QStringLiteral("UpDown"));
    auto* hoch = new QToolButton(updown);
    hoch->setObjectName(QStringLiteral("hoch"));
    hoch->setArrowType(Qt::UpArrow);
    auto* runter = new QToolButton(updown);
    runter->setObjectName(QStringLiteral("runter"));
    runter->setArrowType(Qt::DownArrow);
    connect(hoch, &QToolButton::clicked, this, [this] { randschritt(1); });
    connect(runter, &QToolButton::clicked, this, [this] { randschritt(-1); });
    auto* lud = new QVBoxLayout(updown);
    lud->setContentsMargins(0, 0, 0, 0);
    lud->setSpacing(0);
    lud->addWidget(hoch);
    lud->addWidget(runter);
    auto* textdruck = knopf(QStringLiteral("drucken"), QStringLiteral("&Text drucken"), [this] { textdrucken(); });
    auto* dateidruck =
        knopf(QStringLiteral("dateidrucken"), QStringLiteral("&Datei drucken"), [this] { dateidrucken(); });
    auto* label1 = new QLabel(QStringLiteral("# = Seitenumbruch"), drucken);
    label1->setObjectName(QStringLiteral("Label1"));
    auto* l1 = new QGridLayout(drucken);
    l1->addWidget(druckformat_[0], 0, 0);
    l1->addWidget(druckformat_[1], 1, 0);
    auto* randzeile = new QHBoxLayout;
    randzeile->addWidget(new QLabel(QStringLiteral("Linker Rand ="), drucken));
    randzeile->addWidget(tz_);
    randzeile->addWidget(updown);
    randzeile->addWidget(new QLabel(QStringLiteral("Zeichen"), drucken));
    l1->addLayout(randzeile, 0, 1, 2, 1);
    l1->addWidget(textdruck, 0, 2);
    l1->addWidget(dateidruck, 1, 2);
    l1->addWidget(label1, 0, 3, 2, 1);

    t_ = new QPlainTextEdit(this);
    t_->setObjectName(QStringLiteral("t"));
    t_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The filter lets eventFilter take Enter in the text area before the editor handles it.
    t_->installEventFilter(this);

    auto* hilfe = knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"), [this] {
        sanduhrzeigen();
        hilfezeigen(QStringLiteral("A_Textausgabe"), this);
    });
    auto* abbv = knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"), [this] { schliessen(); });

    auto* unten = new QHBoxLayout;
    unten->addWidget(schriftart);
    unten->addWidget(schriftgroesse);
    unten->addWidget(drucken);
    unten->addStretch();
    auto* knoepfe = new QVBoxLayout;
    knoepfe->addWidget(hilfe);
    knoepfe->addWidget(abbv);
    unten->addLayout(knoepfe);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(t_, 1);
    layout->addLayout(unten);
    steuerelementeeinrichten();
}

void A_Textausgabe::laden() {
    // Signals stay blocked while the entries and boxes are filled, so none of them runs
    // schriftuebernehmen with a half-set state; it runs once at the end with everything in place.
    kom_->blockSignals(true);
    kom_->addItems(druckerschriften());
    einstellung::bereichanwenden(einstellung::Textrand);
    tz_->setText(QString::number(einstellwerte[einstellung::Textrand]));
    einstellung::bereichanwenden(einstellung::Textgroesse);
    groesse_->setText(QString::number(einstellwerte[einstellung::Textgroesse]));
    kon_[0]->blockSignals(true);
    kon_[1]->blockSignals(true);
    kon_[0]->setChecked(einstellwerte[einstellung::Textfett] != 0);
    kon_[1]->setChecked(einstellwerte[einstellung::Textkursiv] != 0);
    kon_[0]->blockSignals(false);
    kon_[1]->blockSignals(false);
    druckformat_[einstellwerte[einstellung::Textquerformat] != 0 ? 1 : 0]->setChecked(true);
    // The last entry named Courier New is chosen, otherwise the first; with no entries at all the
    // index stays -1 and schriftuebernehmen leaves the family unchanged.
    int courier = -1;
    for (int i = 0; i < kom_->count(); ++i)
        if (kom_->itemText(i).trimmed() == QLatin1String("Courier New")) courier = i;
    kom_->setCurrentIndex(courier >= 0 ? courier : 0);
    kom_->blockSignals(false);
    uebergabetext.clear();
    schriftgroessesetzen(groesse_->text().toInt());
    schriftuebernehmen();

    ausgabefensterlegen(this);
    setWindowTitle(QStringLiteral("Listen-Ausgabe ") + ausgabedatei);
    t_->clear();
    // geladen_ stays false on this path and on a read failure, so textausgabezeigen does not show
    // the window.
    if (!QFileInfo::exists(ausgabedatei)) {
        meldung(
            QStringLiteral("Die Datei ") + ausgabedatei.toUpper() +
            QStringLiteral(", aus der eine Datei LISTE1.TXT (für den Listen-Editor) generiert wird, existiert nicht"));
        return;
    }
    Sanduhr sanduhr;
    QString text;
    bool gekuerzt = false;
    const bool gelesen = textfenstertext(ausgabedatei, text, gekuerzt);
    // The hourglass ends before any message box appears.
    sanduhr.beenden();
    if (!gelesen) {
        meldung(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(ausgabedatei));
        return;
    }
    if (gekuerzt)
        meldung(QStringLiteral("ACHTUNG:") + zeilenumbruch + zeilenumbruch +
                QStringLiteral("Der Text ist über 32 kB groß. Es ist deshalb u.U. nicht alles im Textfeld enthalten. "
                               "Beim Ausdruck mit 'Datei drucken' werden trotzdem alle Daten ausgedruckt!"));
    // The file's line breaks become "\n" for the text area; textdrucken turns them back.
    text.replace(zeilenumbruch, QStringLiteral("\n"));
    t_->setPlainText(text);
    geladen_ = true;
}

void A_Textausgabe::aktivieren() { normalzeiger(); }

void A_Textausgabe::schriftgroessesetzen(int groesse) {
    // Example: 2 becomes 4, and 31 becomes 30.
    groesse = std::clamp(groesse, 4, 30);
    groesse_->setText(QString::number(groesse));
    schriftuebernehmen();
}

void A_Textausgabe::schriftuebernehmen() {
    QFont f = t_->font();
    if (kom_->currentIndex() >= 0) f.setFamily(kom_->currentText().trimmed());
    // A label that is empty, is not a number or is not positive gives 10 points.
    f.setPointSize(groesse_->text().toInt() > 0 ? groesse_->text().toInt() : 10);
    f.setBold(kon_[0]->isChecked());
    f.setItalic(kon_[1]->isChecked());
    t_->setFont(f);
}

void A_Textausgabe::randschritt(int schritt) {
    // Example: "30" with the up arrow stays 30, and "0" with the down arrow stays 0.
    tz_->setText(QString::number(std::clamp(tz_->text().trimmed().toInt() + schritt, 0, 30)));
}

int A_Textausgabe::rand() const { return std::clamp(tz_->text().trimmed().toInt(), 0, 30); }

// The printer takes the text area's font, size, bold and italic.
QFont A_Textausgabe::druckschrift() const { return t_->font(); }

bool A_Textausgabe::zeilenausgeben(const QStringList& zeilen, bool getrimmt) {
    QPrinter drucker;
    drucker.setDocName(QFileInfo(ausgabedatei).fileName());
    drucker.setPageOrientation(einstellwerte[einstellung::Textquerformat] != 0 ? QPageLayout::Landscape
                                                                               : QPageLayout::Portrait);
    // When druckerwaehlen returns false, nothing is printed and no message appears.
    if (!druckerwaehlen(drucker, this)) return false;
    // The margin becomes that many blanks, for example five for a margin of 5, and is handed to
    // zeilendrucken with the lines.
    const QString vorn(rand(), QLatin1Char(' '));
    // Every printout starts with one empty line.
    const QStringList druck = QStringList{QString()} + zeilen;
    // A line holding just "#" marks a page break. For the file the blanks around it are dropped
    // first; for the edited text the line must be exactly "#".
    auto umbruch = [getrimmt](const QString& z) { return (getrimmt ? z.trimmed() : z) == QLatin1String("#"); };
    Sanduhr sanduhr;
    const bool ok = zeilendrucken(drucker, druck, druckschrift(), umbruch, vorn);
    sanduhr.beenden();
    if (!ok) meldung(QStringLiteral("Der Text konnte nicht gedruckt werden."));
    return ok;
}

// Prints from the file itself rather than from the text area, so text beyond the 32,000 characters
// shown is printed too.
bool A_Textausgabe::dateidrucken() {
    QStringList zeilen;
    if (!textdateilesen(ausgabedatei, zeilen)) {
        meldung(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(ausgabedatei));
        return false;
    }
    return zeilenausgeben(zeilen, true);
}

bool A_Textausgabe::textdrucken() {
    // The edited text goes through DRUCKAUF.TXT in the program folder and is read back as lines,
    // so it is split the same way as a file; a failure in writing or in reading gives the same
    // message.
    const QString datei = programmpfad + QStringLiteral("DRUCKAUF.TXT");
    QString text = t_->toPlainText();
    text.replace(QLatin1Char('\n'), zeilenumbruch);
    QStringList zeilen;
    if (!textdateischreibenroh(datei, text + zeilenumbruch) || !textdateilesen(datei, zeilen)) {
        meldung(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.").arg(datei));
        return false;
    }
    return zeilenausgeben(zeilen, false);
}

void A_Textausgabe::schliessen() {
    // Writes every control back to the settings; the orientation is stored again although its
    // radio buttons already stored it on each click.
    einstellwerte[einstellung::Textfett] = kon_[0]->isChecked() ? 1 : 0;
    einstellwerte[einstellung::Textkursiv] = kon_[1]->isChecked() ? 1 : 0;
    einstellwerte[einstellung::Textgroesse] = static_cast<qint16>(groesse_->text().toInt());
    einstellwerte[einstellung::Textquerformat] = druckformat_[0]->isChecked() ? 0 : 1;
    einstellwerte[einstellung::Textrand] = static_cast<qint16>(tz_->text().trimmed().toInt());
    accept();
}

bool A_Textausgabe::eventFilter(QObject* obj, QEvent* ev) {
    // Enter in the text area breaks the line and then moves on, as a Tab after it would.
    if (obj == t_ && ev->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(ev);
        // Only a bare Enter is taken; with any modifier the key goes on to the editor through the
        // base filter. Returning true keeps the editor from adding a second line break.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            t_->insertPlainText(QStringLiteral("\n"));
            focusNextChild();
            return true;
        }
    }
    return TevFenster::eventFilter(obj, ev);
}

void ausgabefensterlegen(QWidget* fenster) {
    // Without a primary screen the window keeps its size and place.
    if (QScreen* s = QApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        // The frame (title bar and border) lies on the screen too: its usual margins come off
        // the size, and move() places the frame's corner.
        const QMargins rand(4, 30, 4, 4);
        // Example: an available area of 1920 by 1040 gives a width of 1912 and a height of
        // max(200, 1040 - 40 - 34) = 966.
        fenster->resize(r.width() - rand.left() - rand.right(),
                        std::max(200, r.height() - 40 - rand.top() - rand.bottom()));
        fenster->move(r.topLeft());
    }
}

void textausgabezeigen(QWidget* oeffner) {
    // The window lives on the stack for the whole modal run and is destroyed when this function
    // returns.
    A_Textausgabe fenster(oeffner);
    fenster.laden();
    if (fenster.geladen())
        zeigemodal(&fenster, oeffner);
    else if (auto* a = dynamic_cast<Aktivierbar*>(oeffner))
        a->aktivieren();
}

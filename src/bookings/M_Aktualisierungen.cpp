/*
 * A dialog that runs two database updates and asks the main list to re-read after each. The start
 * button passes the IDs of all main-list rows and the five box states to datenaktualisieren, and
 * each callback advances the progress bar. The two shift buttons move all crop plans one year
 * forward or back through anbauplanungverschieben after a yes/no question. laden must run before
 * either action, because it opens the connection that Schließen closes. A DatenbankFehler is shown
 * as a message and leaves listenneulesen untouched; only a finished run sets it to 1.
 */
#include "bookings/M_Aktualisierungen.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "bookings/aktualisierung.h"
#include "core/H_Hilfe.h"
#include "core/hauptfenster.h"
#include "core/globale.h"
#include "platform/dialoge.h"

namespace {

// Override cursors stack, so the function restores until none is left; a single restore could
// leave a wait cursor showing.
void normalzeiger() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}
void sanduhr() {
    // A wait cursor is only pushed when none is active, so repeated calls add at most one level.
    if (!QApplication::overrideCursor()) QApplication::setOverrideCursor(Qt::WaitCursor);
}

// A hint box that takes no typing.
class Hinweisbox : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    // Swallows every key press, so neither typing nor keyboard shortcuts reach the text.
    void keyPressEvent(QKeyEvent*) override {}
};

}  // namespace

M_Aktualisierungen::M_Aktualisierungen(QWidget* parent) : TevFenster(QStringLiteral("M_Aktualisierungen"), parent) {
    setWindowTitle(QStringLiteral("Daten-Aktualisierungen"));
    auto* haupt = new QVBoxLayout(this);
    auto* hinweis = new Hinweisbox(this);
    hinweis->setObjectName(QStringLiteral("thinweis"));
    hinweis->setReadOnly(true);
    hinweis->setPlainText(
        QStringLiteral("Hinweise zu den Datenaktualisierungen:\r\n"
                       "Die Aktualisierungen sind eigentlich nur erforderlich nach einem "
                       "Wirtschaftsjahreswechsel, nach \r\n"
                       "dem Rückgängig machen von Buchungen und bei Datenübernahmen.\r\n"
                       "Es werden nur die Datenfelder L_Saat, L_Ernte, L_Düngung, L_PfSchutz sowie "
                       "die \r\n"
                       "Anbauplanungen für Vor_Frucht, Akt_Furcht und Nach_Frucht aktualisiert.\r\n"));
    hinweis->setLineWrapMode(QPlainTextEdit::NoWrap);
    hinweis->setMinimumSize(640, 110);
    haupt->addWidget(hinweis);

    auto* rahmen = new QGroupBox(this);
    auto* rl = new QVBoxLayout(rahmen);
    auto* kopf = new QLabel(QStringLiteral("Welche Daten sollen aktualisiert werden?"), rahmen);
    kopf->setObjectName(QStringLiteral("Label1(1)"));
    rl->addWidget(kopf);
    // The index of each text is the index into kon_ and into the kinds passed to
    // datenaktualisieren. All five boxes start checked.
    const char* texte[5] = {"Saaten", "Ernten", "Düngungen", "Pflanzenschutzbuchungen", "Anbauplanungen"};
    for (int i = 0; i < 5; ++i) {
        kon_[i] = new QCheckBox(QString::fromUtf8(texte[i]), rahmen);
        kon_[i]->setObjectName(QStringLiteral("kon(%1)").arg(i));
        kon_[i]->setChecked(true);
        rl->addWidget(kon_[i]);
    }
    haupt->addWidget(rahmen);

    meter_ = new QProgressBar(this);
    meter_->setObjectName(QStringLiteral("meter"));
    // Hidden until a run starts. The bar is shown only while datenaktualisieren is working.
    meter_->hide();
    haupt->addWidget(meter_);

    auto knopf = [&](QBoxLayout* l, const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        // With autoDefault off, a focused button does not become the dialog's default that Enter
        // would press.
        b->setAutoDefault(false);
        l->addWidget(b);
        return b;
    };
    auto* mitte = new QHBoxLayout;
    connect(knopf(mitte, QStringLiteral("cmdok"), QStringLiteral("&Datenaktualisierung starten")),
            &QPushButton::clicked, this, &M_Aktualisierungen::starten);
    connect(knopf(mitte, QStringLiteral("comnächster(0)"), QStringLiteral("Wirtschaftsjahr/Erntejahr Anbauplanung +1")),
            &QPushButton::clicked, this, [this] { verschieben(0); });
    connect(
        knopf(mitte, QStringLiteral("comnächster(1)"), QStringLiteral("Wirtschaftsjahr/Erntejahr Anbauplangung -1")),
        &QPushButton::clicked, this, [this] { verschieben(1); });
    haupt->addLayout(mitte);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    connect(knopf(unten, QStringLiteral("comhilfe"), QStringLiteral("&Hilfe")), &QPushButton::clicked, this,
            [this] { hilfezeigen(QStringLiteral("M_Aktualisierungen"), this); });
    connect(knopf(unten, QStringLiteral("cmdschließen"), QStringLiteral("&Schließen")), &QPushButton::clicked, this,
            [this] {
                // The connection is closed before accept(), so each close of the window releases
                // it.
                db_.schliessen();
                accept();
            });
    haupt->addLayout(unten);
}

void M_Aktualisierungen::laden() {
    steuerelementeeinrichten();
    // Opened after the controls are set up. The starten and verschieben actions rely on this
    // connection.
    db_ = Datenbank::oeffnen(datenbankpfad);
    aktivieren();
}

void M_Aktualisierungen::aktivieren() { normalzeiger(); }

void M_Aktualisierungen::starten() {
    std::array<bool, 5> arten{};
    bool eine = false;
    // Copies each box into arten while eine collects whether any box is checked.
    for (int i = 0; i < 5; ++i) eine |= (arten[i] = kon_[i]->isChecked());
    if (!eine) {
        meldung(QStringLiteral("Die Buchungsübernahme kann nicht gestartet werden, weil...") + zeilenumbruch +
                zeilenumbruch + QStringLiteral("...mindestens eine Aktualisierung ausgewählt werden muß.") +
                zeilenumbruch);
        return;
    }
    sanduhr();
    QStringList ids;
    if (Feldliste* f = hauptfenster())
        for (int j = 1; j <= f->zeilenanzahl(); ++j) ids << f->zelle(QStringLiteral("ID"), j);
    // The maximum is at least 1, because a 0..0 range would turn the bar into a busy indicator.
    meter_->setRange(0, std::max<int>(1, ids.size()));
    meter_->setValue(0);
    meter_->show();
    try {
        datenaktualisieren(db_, ids, arten, [this] { meter_->setValue(meter_->value() + 1); });
    } catch (const DatenbankFehler& fehler) {
        meter_->hide();
        normalzeiger();
        // On a database error the bar is hidden, the cursor is restored and the error text is
        // shown; listenneulesen is not set.
        meldung(fehler.text());
        return;
    }
    meter_->setValue(0);
    meter_->hide();
    normalzeiger();
    meldung(QStringLiteral("Die Daten wurden aktualisiert!"));
    listenneulesen = 1;
}

void M_Aktualisierungen::verschieben(int index) {
    const QString text = QStringLiteral(
                             "Sollen die eingetragenen Wirtschaftsjahre in der Anbauplanung wirklich um ein "
                             "Jahr nach ") +
                         (index == 0 ? QStringLiteral("vorne") : QStringLiteral("hinten")) +
                         QStringLiteral(" verschoben werden?") + zeilenumbruch + zeilenumbruch +
                         QStringLiteral(
                             "Nach vorne heißt vom WJ/Erntejahr 2004 nach 2005 und nach hinten von 2004 "
                             "nach 2003");
    // Ja is the default answer, and any other answer leaves the plans unchanged.
    if (frage(text, Knoepfe::JaNein, Antwort::Ja, Symbol::Keins) != Antwort::Ja) return;
    sanduhr();
    try {
        // Shifts by +1 for "nach vorne" (e.g. 2004 to 2005) and by −1 otherwise.
        anbauplanungverschieben(db_, index == 0 ? 1 : -1);
    } catch (const DatenbankFehler& fehler) {
        normalzeiger();
        meldung(fehler.text());
        return;
    }
    normalzeiger();
    meldung(QStringLiteral("Die Daten wurden aktualisiert!"));
    listenneulesen = 1;
}

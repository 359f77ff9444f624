/*
 * Manages clients on three tabs: create, switch and delete. Each button passes the chosen combo
 * text to a free function. That function asks for confirmation and calls a client operation that
 * returns a Mandantenergebnis. zeigen shows the resulting messages, and on creating or switching
 * aktiv also makes the main window reread everything. laden must run before use, because the
 * constructor leaves the combos empty. datenbankkomprimieren uses the same result handling and
 * ends the program after a successful compression.
 */
#include "core/S_Mandant.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/H_Hilfe.h"
#include "core/globale.h"
#include "core/hauptfenster.h"
#include "core/mandanten.h"
#include "core/sanduhr.h"
#include "platform/dialoge.h"

namespace {
// Shows the messages of a client action in their order; true when it was done.
bool zeigen(const Mandantenergebnis& e) {
    // All messages are shown, even when the action failed, so the user sees why.
    for (const auto& m : e.meldungen) meldung(m.text, m.symbol);
    return e.erledigt;
}

// The open client has changed: the main window shows its fields (and starts its change list
// from them), then the user is told.
bool aktiv(const Mandantenergebnis& e, const QString& name) {
    // On failure the main window is not reread and no success message appears.
    if (!zeigen(e)) return false;
    if (Hauptfenster* h = hauptfenster()) h->allesneulesen();
    // mandantwechseln passes an empty name, so switching shows only the operation's own messages.
    if (!name.isEmpty()) meldung(QStringLiteral("Der Mandant ") + name + QStringLiteral(" ist jetzt aktiv."));
    return true;
}

QPushButton* knopf(const QString& name, const QString& text, QWidget* eltern) {
    auto* b = new QPushButton(text, eltern);
    b->setObjectName(name);
    // Keeps the buttons from becoming the dialog's default, so Enter in the name box does not
    // start a client action.
    b->setAutoDefault(false);
    return b;
}
}  // namespace

S_Mandant::S_Mandant(QWidget* parent) : TevFenster(QStringLiteral("S_Mandant"), parent) {
    setWindowTitle(QStringLiteral("Mandanten-Verwaltung"));
    for (int i = 0; i < 3; ++i) {
        kom_[i] = new QComboBox(this);
        // Index 0 is the copy source, 1 the switch target and 2 the client to delete.
        kom_[i]->setObjectName(QStringLiteral("kom(%1)").arg(i));
        kom_[i]->setEditable(false);
        kom_[i]->setMinimumContentsLength(30);
    }
    sstab_ = new QTabWidget(this);
    sstab_->setObjectName(QStringLiteral("sstab"));

    // Tab 1: new client
    auto* seite0 = new QWidget;
    auto* rahmen0 = new QGroupBox(QStringLiteral("Einen neuen Mandanten anlegen"), seite0);
    leer_ = new QRadioButton(QStringLiteral("Komplett leere Datenbasis erstellen"), rahmen0);
    leer_->setObjectName(QStringLiteral("optineuermandant(0)"));
    kopie_ = new QRadioButton(QStringLiteral("Datenbasis komplett übernehmen von folgendem Mandant:"), rahmen0);
    kopie_->setObjectName(QStringLiteral("optineuermandant(1)"));
    // A new client starts empty unless the copy option is chosen.
    leer_->setChecked(true);
    t_ = new QLineEdit(rahmen0);
    t_->setObjectName(QStringLiteral("t"));
    auto* okneu = knopf(QStringLiteral("ok_neuermandant"),
                        QStringLiteral("Neuen Mandant anlegen unter folgendem Namen -->"), rahmen0);
    auto* l0 = new QVBoxLayout(rahmen0);
    l0->addWidget(leer_);
    l0->addWidget(kopie_);
    l0->addWidget(kom_[0]);
    auto* zeile0 = new QHBoxLayout;
    zeile0->addWidget(okneu);
    zeile0->addWidget(t_, 1);
    l0->addLayout(zeile0);
    l0->addStretch();
    (new QVBoxLayout(seite0))->addWidget(rahmen0);
    sstab_->addTab(seite0, QStringLiteral("Neuen Mandanten anlegen"));

    // Tab 2: switch
    auto* seite1 = new QWidget;
    auto* rahmen1 = new QGroupBox(QStringLiteral("Wechseln zu einem anderen Mandanten"), seite1);
    auto* okwechsel =
        knopf(QStringLiteral("ok_wechsel"), QStringLiteral("Wechseln zu folgendem Mandanten -->"), rahmen1);
    auto* l1 = new QHBoxLayout(rahmen1);
    l1->addWidget(okwechsel);
    l1->addWidget(kom_[1], 1);
    (new QVBoxLayout(seite1))->addWidget(rahmen1);
    sstab_->addTab(seite1, QStringLiteral("Mandanten wechseln"));

    // Tab 3: delete
    auto* seite2 = new QWidget;
    auto* rahmen2 = new QGroupBox(QStringLiteral("Einen Mandanten löschen"), seite2);
    auto* okloeschen = knopf(QStringLiteral("ok_mandantlsch"),
                             QStringLiteral("Folgenden Mandanten unwiederbringlich löschen -->"), rahmen2);
    auto* l2 = new QHBoxLayout(rahmen2);
    l2->addWidget(okloeschen);
    l2->addWidget(kom_[2], 1);
    (new QVBoxLayout(seite2))->addWidget(rahmen2);
    sstab_->addTab(seite2, QStringLiteral("Mandanten löschen"));

    auto* hilfe = knopf(QStringLiteral("comhilfe"), QStringLiteral("&Hilfe"), this);
    auto* schliessen = knopf(QStringLiteral("cmdschließen"), QStringLiteral("&Schließen"), this);
    auto* unten = new QHBoxLayout;
    unten->addWidget(hilfe);
    unten->addStretch();
    unten->addWidget(schliessen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sstab_);
    layout->addLayout(unten);

    connect(okneu, &QPushButton::clicked, this, &S_Mandant::neuermandant);
    connect(okwechsel, &QPushButton::clicked, this, &S_Mandant::wechseln);
    connect(okloeschen, &QPushButton::clicked, this, &S_Mandant::loeschen);
    connect(hilfe, &QPushButton::clicked, this, [this] {
        sanduhrzeigen();
        hilfezeigen(QStringLiteral("S_Mandant"), this);
    });
    connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);
    steuerelementeeinrichten();
}

void S_Mandant::laden() {
    // The standard client can be copied or switched to, but it is never offered in the delete list
    // kom_[2].
    kom_[0]->addItem(standardmandant);
    kom_[1]->addItem(standardmandant);
    const QStringList dateien = mandantendateien();
    for (QComboBox* k : kom_) {
        k->addItems(dateien);
        // An index of -1 leaves every combo without a selection, so currentText is empty until the
        // user picks an entry.
        k->setCurrentIndex(-1);
    }
    sstab_->setCurrentIndex(0);
    aktivieren();
}

void S_Mandant::aktivieren() { normalzeiger(); }

void S_Mandant::neuermandant() {
    const QString name = t_->text();
    // The name is passed on unchecked; with the copy option the source is whatever kom_[0] shows.
    const bool neu = leer_->isChecked() ? neuermandantleer(name) : neuermandantkopie(kom_[0]->currentText(), name);
    if (!neu) return;
    // A client made here can be opened and deleted at once; it is offered as a source only
    // when the window is opened again.
    const QString eintrag = QStringLiteral("tev7_") + name + QStringLiteral(".mdb");
    kom_[1]->addItem(eintrag);
    kom_[2]->addItem(eintrag);
}

void S_Mandant::wechseln() { mandantwechseln(kom_[1]->currentText()); }

void S_Mandant::loeschen() {
    if (!mandantloeschen(kom_[2]->currentText())) return;
    // After a deletion no combo keeps a selection.
    for (QComboBox* k : kom_) k->setCurrentIndex(-1);
}

// Nothing is created unless the user answers Ja.
bool neuermandantleer(const QString& name) {
    if (frage(QStringLiteral("Möchten Sie wirklich einen neuen Mandanten mit einer leeren Datenbasis erstellen?")) !=
        Antwort::Ja)
        return false;
    return aktiv(leerenmandantanlegen(name), name);
}

bool neuermandantkopie(const QString& quelle, const QString& name) {
    // The source is checked before the question, so the user is never asked about a copy that
    // cannot be made.
    if (const QString fehler = kopierquellefehler(quelle); !fehler.isEmpty()) {
        meldung(fehler);
        return false;
    }
    if (frage(QStringLiteral("Möchten Sie wirklich einen neuen Mandanten anlegen und für diesen Mandanten sämtliche "
                             "Daten des Mandanten '") +
              quelle + QStringLiteral("' übernehmen?")) != Antwort::Ja)
        return false;
    return aktiv(mandantkopieren(quelle, name), name);
}

// Switching asks no question; the operation's messages decide what the user sees.
bool mandantwechseln(const QString& eintrag) { return aktiv(mandantoeffnen(eintrag), QString()); }

bool mandantloeschen(const QString& eintrag) {
    // Entries that may not be deleted are turned away with the check's message before any question
    // is asked.
    if (const QString fehler = loeschfehler(eintrag); !fehler.isEmpty()) {
        meldung(fehler);
        return false;
    }
    const QString antwort = eingabefeld(
        QStringLiteral(
            "Durch das Löschen eines Mandanten wird der Mandant und alle bei diesem Mandanten eingetragenen Daten "
            "unwiederbringlich gelöscht. Eine Löschung ist deshalb nur nach dieser Sicherheitsabfrage möglich, die "
            "Sie mit den Worten  JA  beantworten müssen.") +
        zeilenumbruch + zeilenumbruch + QStringLiteral("Falls der Mandant ") + eintrag +
        QStringLiteral(" wirklich gelöscht werden soll, dann bestätigen Sie diese Abfrage mit JA"));
    // Only the exact answer "JA" passes; "ja", " JA" or a cancelled input keep the client.
    if (antwort != QLatin1String("JA")) {
        meldung(QStringLiteral("Die Bestätigung war nicht korrekt. Der Mandant ") + eintrag +
                QStringLiteral(" wurde nicht gelöscht!"));
        return false;
    }
    // Returns whether the removal was done, after its messages.
    return zeigen(mandantentfernen(eintrag));
}

void datenbankkomprimieren() {
    if (frage(QStringLiteral("Soll die Datenbasis wirklich komprimiert werden?") + zeilenumbruch + zeilenumbruch +
              QStringLiteral("Durch das komprimieren werden alle als gelöscht markierten Datensätze endgültig aus der "
                             "Datenbank entfernt. Eine Komprimierung ist nur erforderlich, wenn Sie einige (oder eher "
                             "viele) Daten gelöscht haben!")) != Antwort::Ja)
        return;
    // After a successful compression the program ends through the main window, or through exit(0)
    // when no main window exists.
    if (!zeigen(datenbankverdichten())) return;
    if (Hauptfenster* h = hauptfenster())
        h->programmbeenden();
    else
        QCoreApplication::exit(0);
}

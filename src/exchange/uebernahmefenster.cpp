/*
 * Builds the take-over window, lets the user pick the old version's folder, and gives subclasses
 * the shared steps of a run. The constructor only lays out the drive list, folder tree, status
 * label, log box and buttons and connects them. laden then opens the target client database, fills
 * the drives and shows the first readable drive's root, and aktivieren jumps to the proposed
 * folder when it holds every proposed file. Each change of the tree's current folder runs
 * ordnerpruefen, which shows Start only for a folder holding every kennzeichen file. A subclass's
 * starten uses bestaetigt, the log methods, abgebrochen and programmende.
 */
#include "exchange/uebernahmefenster.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/globale.h"
#include "core/hauptfenster.h"
#include "core/sanduhr.h"
#include "core/schema.h"
#include "exchange/S_Datensicherung.h"
#include "exchange/uebernahmehilfen.h"
#include "platform/dateien.h"
#include "platform/dialoge.h"

namespace {

// A normal (not hidden) file of that name in the folder, the letter case aside.
bool normaledatei(const QString& ordner, const QString& name) { return !ordnerdatei(ordner, name, true).isEmpty(); }

}  // namespace

Uebernahmefenster::Uebernahmefenster(const QString& name, const QString& version, const QStringList& kennzeichen,
                                     QWidget* parent)
    : TevFenster(name, parent), version_(version), kennzeichen_(kennzeichen) {
    setWindowTitle(QStringLiteral("Datenübernahme aus ") + version);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* kopflinks = new QLabel(QStringLiteral("Auswahl (In welchem Ordner ist %1 installiert?)").arg(version), this);
    kopflinks->setObjectName(QStringLiteral("Label1(1)"));
    lw_ = new QComboBox(this);
    lw_->setObjectName(QStringLiteral("lw"));
    // Folders only, without "." and "..": the tree never lists files. The empty root path lets the
    // model serve any drive, so laufwerkgewechselt can later make any drive's root the tree's
    // root.
    modell_ = new QFileSystemModel(this);
    modell_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    modell_->setRootPath(QString());
    verzeichnis_ = new QTreeView(this);
    verzeichnis_->setObjectName(QStringLiteral("verzeichnis"));
    verzeichnis_->setModel(modell_);
    // Only column 0, the name, stays visible; the model's other columns are hidden.
    for (int i = 1; i < modell_->columnCount(); ++i) verzeichnis_->hideColumn(i);
    verzeichnis_->header()->hide();
    verzeichnis_->setMinimumSize(340, 300);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("Label1(2)"));
    status_->setFrameShape(QFrame::Box);
    status_->setAlignment(Qt::AlignCenter);
    status_->setWordWrap(true);
    status_->setMinimumHeight(48);
    status_->setAutoFillBackground(true);
    QPalette p = status_->palette();
    p.setColor(QPalette::Window, QColor(0, 0, 128));
    p.setColor(QPalette::WindowText, Qt::white);
    status_->setPalette(p);

    auto* kopfrechts = new QLabel(QStringLiteral("Info über den Verlauf der Datenübernahme aus ") + version, this);
    kopfrechts->setObjectName(QStringLiteral("Label1(0)"));
    t_ = new QPlainTextEdit(this);
    t_->setObjectName(QStringLiteral("t"));
    t_->setReadOnly(true);
    t_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    t_->setMinimumSize(420, 360);
    QPalette g = t_->palette();
    g.setColor(QPalette::Base, QColor(0xC0, 0xFF, 0xC0));
    t_->setPalette(g);

    start_ = new QPushButton(QStringLiteral("Start"), this);
    start_->setObjectName(QStringLiteral("start"));
    start_->setAutoDefault(false);
    start_->hide();
    // Start keeps its room while hidden, so the Schließen button does not move when ordnerpruefen
    // shows or hides Start.
    QSizePolicy platz = start_->sizePolicy();
    platz.setRetainSizeWhenHidden(true);
    start_->setSizePolicy(platz);
    auto* beenden = new QPushButton(QStringLiteral("&Schließen"), this);
    beenden->setObjectName(QStringLiteral("beenden"));
    beenden->setAutoDefault(false);

    auto* raster = new QGridLayout;
    raster->addWidget(kopflinks, 0, 0);
    raster->addWidget(kopfrechts, 0, 1);
    auto* links = new QVBoxLayout;
    links->addWidget(lw_);
    links->addWidget(verzeichnis_, 1);
    links->addWidget(status_);
    raster->addLayout(links, 1, 0);
    raster->addWidget(t_, 1, 1);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(start_);
    unten->addWidget(beenden);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(raster);
    layout->addLayout(unten);

    // Runs the folder check on every change of the tree's current item, by a click or by
    // ordnersetzen; an invalid index, as when the current item is cleared, is skipped.
    connect(verzeichnis_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& aktuell) {
                if (aktuell.isValid()) ordnerpruefen(modell_->filePath(aktuell));
            });
    connect(start_, &QPushButton::clicked, this, [this] { starten(); });
    connect(beenden, &QPushButton::clicked, this, &Uebernahmefenster::schliessen);
    steuerelementeeinrichten();
}

Uebernahmefenster::~Uebernahmefenster() = default;

// The blocker lasts to the end of the method. addItem on the empty combo makes the first drive
// current without firing laufwerkgewechselt before the connect, so that drive is handled by the
// direct call below. Index changes made inside that call fire no signal either. aktivieren comes
// last, so a proposed folder wins over the drive root.
void Uebernahmefenster::laden() {
    zieldatenbank_ = clientdatenbankoeffnen(datenbankpfad);
    const QSignalBlocker b(lw_);
    for (const QString& w : S_Datensicherung::laufwerke()) lw_->addItem(w, w);
    connect(lw_, qOverload<int>(&QComboBox::currentIndexChanged), this, &Uebernahmefenster::laufwerkgewechselt);
    laufwerkgewechselt(lw_->currentIndex());
    aktivieren();
}

void Uebernahmefenster::aktivieren() {
    const QString vorschlag = vorschlagsordner();
    bool da = true;
    // An empty vorschlagsdateien list leaves da true, so the proposed folder is then always set.
    // Otherwise a folder missing any file keeps the drive root chosen in laden.
    for (const QString& d : vorschlagsdateien()) da = da && normaledatei(vorschlag, d);
    if (da) ordnersetzen(vorschlag);
    normalzeiger();
}

// Only a drive that can be read as a folder becomes the tree root and sets letzteslaufwerk_. On
// failure the list goes back to that drive, which passes the check again. Before any drive was
// readable it goes to 0. If that is already the current index, no signal fires, so an unreadable
// first drive causes no loop.
void Uebernahmefenster::laufwerkgewechselt(int index) {
    const QString wurzel = lw_->itemData(index).toString();
    const QFileInfo info(wurzel);
    if (!wurzel.isEmpty() && info.isDir() && info.isReadable()) {
        letzteslaufwerk_ = index;
        verzeichnis_->setRootIndex(modell_->index(wurzel));
        ordnersetzen(wurzel);
        return;
    }
    meldung(QStringLiteral("Das Laufwerk ist nicht ansprechbar! Bitte wählen Sie ein korrektes Laufwerk aus!"));
    // back to the last drive that could be read (no endless return to an unreadable one)
    lw_->setCurrentIndex(letzteslaufwerk_ >= 0 ? letzteslaufwerk_ : 0);
}

void Uebernahmefenster::ordnersetzen(const QString& ordner) {
    // cleanPath drops a trailing "/" and "." parts so the model finds the folder. For example,
    // ordner_ "C:/Alt/" is looked up as "C:/Alt".
    const QModelIndex i = modell_->index(QDir::cleanPath(ordner));
    // currentChanged fires only when the index really changes. So the check is run directly when
    // the folder is already current or when the model gives no valid index for it.
    if (i.isValid() && i != verzeichnis_->currentIndex()) {
        verzeichnis_->setCurrentIndex(i);  // runs the check
        verzeichnis_->scrollTo(i);
    } else {
        ordnerpruefen(ordner);
    }
}

// ordner_ is set even when the check fails, so gewaehlterordner always gives the last folder
// checked, with a trailing "/".
void Uebernahmefenster::ordnerpruefen(const QString& pfad) {
    ordner_ = mitschraegstrich(pfad);
    // Starting from false for an empty kennzeichen list means Start never shows without marker
    // files. Otherwise every marker must be a normal file in the folder; hidden or system files do
    // not count, and letter case is ignored.
    bool gefunden = !kennzeichen_.isEmpty();
    for (const QString& d : kennzeichen_) gefunden = gefunden && normaledatei(ordner_, d);
    if (gefunden) {
        status_->setText(
            QStringLiteral("%1 wurde gefunden. Sie können jetzt mit [Start] die Übernahme anstarten!").arg(version_));
        meldung(QStringLiteral("%1 wurde gefunden! Sie können die Datenübernahme jetzt mit [Start] starten!")
                    .arg(version_));
        start_->show();
    } else {
        status_->setText(QStringLiteral("Im aktuellen Ordner ist %1 nicht installiert!").arg(version_));
        start_->hide();
    }
}

// Anything but Ja at the first question, Nein being the default, stops silently. The typed word is
// asked only when a main window exists and its zeilenanzahl is above 0. It must be exactly "JA",
// so "ja" stops the run with a message.
bool Uebernahmefenster::bestaetigt() {
    if (frage(QStringLiteral("Durch die Datenübernahme von %1 wird die Datenbasis in TEV 7.0 vorher komplett "
                             "gelöscht. D.h. der Datenbestand ist nach dem Import mit dem von %1 identisch. Soll "
                             "die Datenübernahme wirklich ausgeführt werden?")
                  .arg(version_),
              Knoepfe::JaNein, Antwort::Nein) != Antwort::Ja)
        return false;
    if (hauptfenster() && hauptfenster()->zeilenanzahl() > 0 &&
        eingabefeld(QStringLiteral("Wie bereits erwähnt, wird durch die Datenübernahme aus %1 der aktuelle "
                                   "Datenbestand von TEV 7.0 komplett gelöscht!. Falls Sie jetzt wirklich fortfahren "
                                   "möchten, dann geben Sie bitte das Wort  JA  ein!")
                        .arg(version_),
                    QStringLiteral("TEV7")) != QLatin1String("JA")) {
        meldung(QStringLiteral("Der Datenimport wurde gestoppt!"));
        return false;
    }
    return true;
}

void Uebernahmefenster::protokollanfang(const QString& zeile) {
    t_->setPlainText(QString());
    protokollzeile(zeile);
}

// Moving to the end first makes the line append there even if the user clicked elsewhere in the
// box. repaint draws the box at once instead of waiting for the event loop.
void Uebernahmefenster::protokollzeile(const QString& zeile) {
    t_->moveCursor(QTextCursor::End);
    t_->insertPlainText(zeile + QLatin1Char('\n'));
    t_->moveCursor(QTextCursor::End);
    t_->moveCursor(QTextCursor::PreviousCharacter);
    t_->repaint();
}

// The hourglass is ended before the critical message box. The text adds the exception's own
// message from uebernahmefehlertext after a blank line.
void Uebernahmefenster::abgebrochen(const std::exception& e, Sanduhr& sanduhr) {
    protokollzeile(QStringLiteral("Die Datenübernahme wurde abgebrochen."));
    sanduhr.beenden();
    meldung(QStringLiteral("Die Datenübernahme aus %1 wurde abgebrochen. Der Datenbestand von TEV 7.0 ist "
                           "unverändert geblieben.")
                    .arg(version_) +
                zeilenumbruch + zeilenumbruch + uebernahmefehlertext(e),
            Symbol::Kritisch);
}

// The cursor is reset and the dialog rejected before the program ends. Without a main window the
// application's event loop is left with code 0.
void Uebernahmefenster::programmende(Sanduhr& sanduhr) {
    sanduhr.beenden();
    normalzeiger();
    reject();
    if (Hauptfenster* h = hauptfenster())
        h->programmbeenden();
    else
        QCoreApplication::exit(0);
}

// Closes the target client database opened in laden before the dialog is accepted.
void Uebernahmefenster::schliessen() {
    zieldatenbank_.schliessen();
    accept();
}

/*
 * A backup window over the program folder: the left list shows its files, the right list its
 * backup archives, and a box lists the mounted volumes. Buttons write today's archive, restore a
 * marked archive, copy a marked archive to the chosen volume or fetch every archive found there.
 * After each change, the affected list is read again from disk. laden fills the lists and volumes
 * and must run before the window is shown. Restoring closes every database connection and then
 * ends the program; closing the window offers to delete all but the last three archives in the
 * list.
 */
#include "exchange/S_Datensicherung.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

#include "core/H_Hilfe.h"
#include "core/globale.h"
#include "core/hauptfenster.h"
#include "core/schema.h"
#include "exchange/datensicherung.h"
#include "platform/dateien.h"
#include "platform/dialoge.h"
#include "platform/programmordner.h"

namespace {

// The text setting that holds the date of the last backup.
constexpr int letztesicherung = 31;

// One message serves for every unusable volume and every failed copy.
const QString kkopierfehler = QStringLiteral(
    "Es ist ein Fehler aufgetreten. Bitte überprüfen Sie den Datenträger. Eine Datensicherung auf CD ist nur mit "
    "einem Brennprogramm möglich!");

// Only one wait cursor is pushed, since override cursors stack and each needs its own restore.
void sanduhr() {
    if (!QApplication::overrideCursor()) QApplication::setOverrideCursor(Qt::WaitCursor);
}
// Pops every stacked override cursor, however many were set, including the one the help button's
// handler sets.
void normalzeiger() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

QPushButton* knopf(const QString& name, const QString& text, QWidget* eltern) {
    auto* b = new QPushButton(text, eltern);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// Ends the program at once: no window runs its closing steps, so the files just put back stay
// as the archive held them.
void sofortbeenden() {
    // With a main window, its own end routine runs; without one, the event loop is left with code
    // 0.
    if (Hauptfenster* h = hauptfenster())
        h->programmbeenden();
    else
        QCoreApplication::exit(0);
}

}  // namespace

S_Datensicherung::S_Datensicherung(QWidget* parent) : TevFenster(QStringLiteral("S_Datensicherung"), parent) {
    setWindowTitle(QStringLiteral("Datensicherung"));
    datei1_ = new QListWidget(this);
    datei1_->setObjectName(QStringLiteral("datei1"));
    datei2_ = new QListWidget(this);
    datei2_->setObjectName(QStringLiteral("datei2"));
    // Single selection, because restoring and copying each work on one archive.
    for (QListWidget* l : {datei1_, datei2_}) {
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setMinimumSize(260, 220);
    }
    drive_ = new QComboBox(this);
    drive_->setObjectName(QStringLiteral("drive"));
    drive_->setMinimumContentsLength(24);
    meter_ = new QProgressBar(this);
    meter_->setObjectName(QStringLiteral("meter"));
    meter_->setTextVisible(false);
    meter_->hide();
    // The bar keeps its room while it is hidden, so the window does not jump during a backup.
    QSizePolicy platz = meter_->sizePolicy();
    platz.setRetainSizeWhenHidden(true);
    meter_->setSizePolicy(platz);

    // The object names let element() find these buttons by name.
    auto* erstellen = knopf(QStringLiteral("sichern(0)"), QStringLiteral("Backupdatei &erstellen"), this);
    auto* zurueck = knopf(QStringLiteral("sichern(1)"), QStringLiteral("Markierte Backupdatei &rückgewinnen"), this);
    auto* nach = knopf(QStringLiteral("lwakopie(0)"), QStringLiteral("Backupdatei &nach Laufwerk"), this);
    auto* von = knopf(QStringLiteral("lwakopie(1)"), QStringLiteral("Backupdatei &von Laufwerk"), this);
    auto* hilfe = knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"), this);
    auto* abbv = knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"), this);

    auto* hinweis = new QLabel(
        QStringLiteral(
            "Wichtige Hinweise zum Backup!!! Das erstellen einer Backupdatei mit [Backupdatei erstellen] genügt "
            "nicht für eine Sichere Datensicherung. Sie müssen zusätzlich mit [Backupdatei nach Laufwerk] die "
            "markierte Backupdatei auf Diskette, eine andere Festplatte oder auf einen Datenstik kopieren, weil sonst "
            "durch einen Festplattendefekt auch Ihre Backups weg sind. Sie können (dies ist noch sicherer) die "
            "Backupdateien oder das gesamte Installationsverzeichnis von TEV auf CD brennen."),
        this);
    hinweis->setObjectName(QStringLiteral("Label1"));
    hinweis->setWordWrap(true);
    hinweis->setFrameShape(QFrame::Box);
    hinweis->setMargin(6);

    auto* raster = new QGridLayout;
    raster->addWidget(new QLabel(QStringLiteral("Dateien Festplatte:"), this), 0, 0);
    raster->addWidget(new QLabel(QStringLiteral("Vorhandene Backupdateien:"), this), 0, 1);
    raster->addWidget(datei1_, 1, 0);
    raster->addWidget(datei2_, 1, 1);
    raster->addWidget(erstellen, 2, 0);
    raster->addWidget(zurueck, 2, 1);
    raster->addWidget(drive_, 3, 0, 1, 2);
    raster->addWidget(nach, 4, 0);
    raster->addWidget(von, 4, 1);
    raster->addWidget(meter_, 5, 0, 1, 2);
    auto* unten = new QHBoxLayout;
    unten->addWidget(hilfe);
    unten->addStretch();
    unten->addWidget(abbv);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(raster);
    layout->addWidget(hinweis);
    layout->addLayout(unten);

    connect(erstellen, &QPushButton::clicked, this, &S_Datensicherung::sichern);
    connect(zurueck, &QPushButton::clicked, this, &S_Datensicherung::rueckgewinnen);
    connect(nach, &QPushButton::clicked, this, &S_Datensicherung::nachlaufwerk);
    connect(von, &QPushButton::clicked, this, &S_Datensicherung::vonlaufwerk);
    connect(abbv, &QPushButton::clicked, this, &S_Datensicherung::schliessen);
    // The wait cursor shows while the help opens; the next normalzeiger call clears it.
    connect(hilfe, &QPushButton::clicked, this, [this] {
        sanduhr();
        hilfezeigen(QStringLiteral("S_Datensicherung"), this);
    });
    // Called last, once every control exists.
    steuerelementeeinrichten();
}

QStringList S_Datensicherung::laufwerke() {
    QStringList wurzeln;
    // The program's own volume comes first, so it is the box's first entry and the default choice.
    const QString eigene = mitschraegstrich(QStorageInfo(programmpfad).rootPath());
    wurzeln << eigene;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
        const QString w = mitschraegstrich(s.rootPath());
        // Volumes that are invalid, not ready, not a folder or already listed are left out; each
        // root goes through mitschraegstrich, the form that laufwerkswurzel returns and file names
        // are appended to.
        if (s.isValid() && s.isReady() && QFileInfo(w).isDir() && !wurzeln.contains(w)) wurzeln << w;
    }
    return wurzeln;
}

void S_Datensicherung::laden() {
    dateienlesen();
    sicherungenlesen();
    for (const QString& w : laufwerke()) {
        const QString name = QStorageInfo(w).displayName();
        // The label adds the volume name in brackets when it differs from the root; the root
        // itself is the item data that laufwerkswurzel reads.
        drive_->addItem(
            name.isEmpty() || mitschraegstrich(name) == w ? w : w + QStringLiteral(" [") + name + QLatin1Char(']'), w);
    }
    // Starts with the normal cursor and an empty bar.
    aktivieren();
}

void S_Datensicherung::aktivieren() {
    normalzeiger();
    meter_->setValue(0);
}

void S_Datensicherung::dateienlesen() {
    datei1_->clear();
    datei1_->addItems(ordnerdateien(programmpfad));
}

void S_Datensicherung::sicherungenlesen() {
    datei2_->clear();
    datei2_->addItems(sicherungsdateien(programmpfad));
}

QString S_Datensicherung::laufwerkswurzel() const {
    // Takes the root from the item data, falls back to the shown text only when an item has none,
    // and gives '' for an empty box.
    QString w = drive_->currentData().toString();
    if (w.isEmpty()) w = drive_->currentText();
    return w.isEmpty() ? QString() : mitschraegstrich(w);
}

void S_Datensicherung::sichern() {
    // The archive name comes from today's date, so there is one archive per day and a second run
    // asks before overwriting it.
    const QString archiv = programmpfad + sicherungsname(tagesdatum);
    if (QFileInfo::exists(archiv) &&
        frage(QStringLiteral("Für den heutigen Tag existiert bereits eine Datensicherung. Soll diese überschrieben "
                             "werden?")) != Antwort::Ja)
        return;
    // The archive of the day is replaced only when the new one is complete.
    dateienlesen();
    // This is the same folder listing just shown in datei1_, so file n of the writer is row n - 1
    // there.
    const QStringList dateien = ordnerdateien(programmpfad);
    // The maximum is at least 1, so an empty folder still gives the bar a valid range.
    meter_->setMaximum(std::max<int>(1, static_cast<int>(dateien.size())));
    meter_->setValue(0);
    meter_->show();
    try {
        sicherungschreiben(programmpfad, dateien, archiv, [this](int n) {
            datei1_->setCurrentRow(n - 1);
            meter_->setValue(n);
            // repaint draws the bar at once rather than at the next pass of the event loop.
            meter_->repaint();
        });
    } catch (const SicherungsFehler& f) {
        // On failure, the bar and cursor are reset and letztesicherung keeps the old date.
        meter_->hide();
        meter_->setValue(0);
        normalzeiger();
        meldung(QStringLiteral("Die Datensicherung konnte nicht erstellt werden.") + zeilenumbruch + zeilenumbruch +
                    f.text(),
                Symbol::Kritisch);
        return;
    }
    meter_->hide();
    meldung(QStringLiteral("Die Datensicherung wurde erfolgreich beendet. Die Datensicherung ist im "
                           "Installationsverzeichnis von TEV 7.0 unter dem Dateinamen ") +
            archiv + QStringLiteral(" abgelegt!") + zeilenumbruch + zeilenumbruch +
            QStringLiteral("Bitte kopieren Sie die Datensicherungsdatei noch auf einen anderen Datenträger!"));
    // The date of the last backup is set only after a complete archive.
    einstelltexte[letztesicherung] = tagesdatum;
    sicherungenlesen();
    meter_->setValue(0);
}

QString S_Datensicherung::sicherungwaehlen(const QString& fragetext) {
    // With no archives, the result is '' and nothing happens.
    if (datei2_->count() == 0) return {};
    // Without a marked row, the last row is taken.
    if (datei2_->currentRow() < 0 || datei2_->selectedItems().isEmpty()) datei2_->setCurrentRow(datei2_->count() - 1);
    const int zeile = datei2_->currentRow();
    // Any other row counts as not the newest and asks first; a refusal gives ''.
    if (zeile != datei2_->count() - 1 && frage(QStringLiteral("Sie haben nicht die aktuellste Datei markiert!") +
                                               zeilenumbruch + zeilenumbruch + fragetext) != Antwort::Ja)
        return {};
    return datei2_->item(zeile)->text();
}

void S_Datensicherung::rueckgewinnen() {
    const QString name = sicherungwaehlen(QStringLiteral("Soll diese Datei wirklich verwendet werden?"));
    if (name.isEmpty()) return;
    if (frage(QStringLiteral("Die Dateien im Installationsverzeichnis von TEV 7.0 werden durch die Dateien der "
                             "Datensicherung ") +
                  name + QStringLiteral(" ersetzt.") + zeilenumbruch + zeilenumbruch +
                  QStringLiteral("Sollen die Daten jetzt zurückgewonnen werden?"),
              Knoepfe::JaNein, Antwort::Nein) != Antwort::Ja)
        return;
    // Records whether the callback closed the databases, so only then are they opened again after
    // a failure.
    bool geschlossen = false;
    sanduhr();
    Rueckgewinnung r;
    try {
        r = ::rueckgewinnen(programmpfad + name, programmpfad, [&geschlossen] {
            // No connection may hold a database while it is replaced.
            datenbank = Datenbank();
            Datenbank::allesschliessen();
            geschlossen = true;
        });
    } catch (const SicherungsFehler& f) {
        QString text = QStringLiteral("Die Datensicherung konnte nicht zurückgewonnen werden.") + zeilenumbruch +
                       zeilenumbruch + f.text();
        // Reopened so the program can go on; a failure there adds its own text to the message.
        if (geschlossen) {
            try {
                datenbank = clientdatenbankoeffnen(datenbankpfad);
            } catch (const DatenbankFehler& d) {
                text += zeilenumbruch + zeilenumbruch + d.text();
            }
        }
        normalzeiger();
        meldung(text, Symbol::Kritisch);
        return;
    }
    normalzeiger();
    // Entries left out are only reported; the restore still ends the program.
    if (!r.abgelehnt.isEmpty())
        meldung(QStringLiteral("Folgende Einträge der Datensicherung wurden nicht zurückgewonnen, weil sie nicht als "
                               "Datei in das Installationsverzeichnis von TEV 7.0 gehören:") +
                    zeilenumbruch + zeilenumbruch + r.abgelehnt.join(zeilenumbruch),
                Symbol::Warnung);
    meldung(
        QStringLiteral("Die Daten wurden eingelesen. Das Programm wird nun beendet. Bei einem erneuten "
                       "Programmstart werden die Daten endgültig übernommen!"));
    // The window goes without its closing step (no pruning), and the program with it.
    reject();
    sofortbeenden();
}

void S_Datensicherung::nachlaufwerk() {
    const QString wurzel = laufwerkswurzel();
    // The chosen root must exist as a folder before the user is asked for an archive.
    if (wurzel.isEmpty() || !QFileInfo(wurzel).isDir()) {
        meldung(kkopierfehler);
        return;
    }
    const QString name = sicherungwaehlen(QStringLiteral("Soll diese Datei auf Diskette kopiert werden?"));
    if (name.isEmpty()) return;
    // The archive keeps its name on the volume, directly under its root.
    const QString ziel = wurzel + name;
    if (QFileInfo::exists(ziel) &&
        frage(QStringLiteral("Auf dem Datenträger befindet sich bereits eine Datensicherung. Soll die "
                             "Datensicherung dennoch kopiert werden?")) != Antwort::Ja)
        return;
    sanduhr();
    // The copy there is replaced only when the new one is complete.
    if (!dateiganzkopieren(programmpfad + name, ziel)) {
        normalzeiger();
        meldung(kkopierfehler);
        return;
    }
    meldung(QStringLiteral("Die Datensicherung wurde kopiert und ist unter ") + ziel + QStringLiteral(" abgelegt."));
    normalzeiger();
}

void S_Datensicherung::vonlaufwerk() {
    const QString wurzel = laufwerkswurzel();
    // Fetching also needs a readable root.
    if (wurzel.isEmpty() || !QFileInfo(wurzel).isDir() || !QFileInfo(wurzel).isReadable()) {
        meldung(kkopierfehler);
        return;
    }
    // An empty result stops before the wait cursor is set.
    const QStringList gefunden = sicherungsdateien(wurzel);
    if (gefunden.isEmpty()) {
        meldung(QStringLiteral("Auf dem Datenträger wurde keine Datensicherung gefunden!"));
        normalzeiger();
        return;
    }
    sanduhr();
    // Each archive found is copied into the program folder under at most the first 30 characters
    // of its name; the first failure stops the loop, and archives already copied stay.
    for (const QString& name : gefunden) {
        const QString ziel = programmpfad + name.left(30);
        // improgrammordner must accept the target before anything is written there.
        if (!improgrammordner(ziel) || !dateiganzkopieren(wurzel + name, ziel)) {
            normalzeiger();
            meldung(kkopierfehler);
            return;
        }
    }
    // The right list then shows the fetched archives.
    sicherungenlesen();
    normalzeiger();
}

void S_Datensicherung::schliessen() {
    // Deleting is offered only for more than 3 archives, and only a yes deletes.
    if (datei2_->count() > 3 &&
        frage(QStringLiteral("Es sind zur Zeit mehr als 3 Datensicherungen auf Ihrem Rechner vorhanden.") +
              zeilenumbruch + zeilenumbruch +
              QStringLiteral("Sollen die ältesden Datensicherungen (bis auf die jünsten 3) gelöscht werden?")) ==
            Antwort::Ja) {
        while (datei2_->count() > 3) {
            // Row 0, the first archive in list order, goes first; the list is read again after
            // each delete, so the count falls.
            const QString name = datei2_->item(0)->text();
            if (!QFile::remove(programmpfad + name)) {
                meldung(QStringLiteral("Die Datensicherung ") + name +
                        QStringLiteral(" konnte nicht gelöscht werden."));
                // A failed delete stops the loop, which would otherwise try the same file again
                // forever.
                break;
            }
            sicherungenlesen();
        }
    }
    // The window closes whether or not anything was deleted.
    accept();
}

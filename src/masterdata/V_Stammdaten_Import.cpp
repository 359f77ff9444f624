/*
 * Shows the records of one import file and takes the marked ones into the master data. The radio
 * buttons choose the kind. fuellen reads that kind's file from the program path, sorts the records
 * and lists them, keeping them in datensaetze_ in list order so a marked row number indexes its
 * record. importieren collects the marked records, asks once and hands them to
 * stammdatenuebernehmen on db_, which laden opens and Schließen closes.
 */
#include "masterdata/V_Stammdaten_Import.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/sanduhr.h"
#include "platform/dialoge.h"
#include "core/globale.h"

V_Stammdaten_Import::V_Stammdaten_Import(QWidget* parent) : TevFenster(QStringLiteral("V_Stammdaten_Import"), parent) {
    setWindowTitle(QStringLiteral("Stammdaten importieren"));
    auto* haupt = new QVBoxLayout(this);

    auto* arten = new QHBoxLayout;
    const QStringList texte = {QStringLiteral("Früchte"), QStringLiteral("Düngemittel"),
                               QStringLiteral("Pflanzenschutzmittel")};
    // Each button is named opti(i), with i in the order gewaehlt checks them: 0 crops, 1
    // fertilisers, 2 agents.
    for (int i = 0; i < texte.size(); ++i) {
        auto* o = new QRadioButton(texte[i], this);
        o->setObjectName(QStringLiteral("opti(%1)").arg(i));
        // Choosing a kind refills the list (and drops the marking).
        connect(o, &QRadioButton::clicked, this, [this] { fuellen(); });
        arten->addWidget(o);
        opti_ << o;
    }
    // Crops are chosen at the start, so the first fill reads the crop file.
    opti_[0]->setChecked(true);
    arten->addStretch();
    haupt->addLayout(arten);

    li_ = new QTableWidget(this);
    li_->setObjectName(QStringLiteral("li"));
    // Selection takes whole rows, several at once, and the list is read-only, so the selection
    // yields record indexes and nothing in the list changes the data.
    li_->setSelectionBehavior(QAbstractItemView::SelectRows);
    li_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    li_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    li_->verticalHeader()->setVisible(false);
    li_->setMinimumSize(640, 360);
    haupt->addWidget(li_);

    auto* unten = new QHBoxLayout;
    auto* hinweis =
        new QLabel(QStringLiteral("Bitte bei gedrückter STRG-Taste die zu importierenden Stammdaten markieren und "
                                  "dann den Schalter ---> betätigen."),
                   this);
    hinweis->setObjectName(QStringLiteral("hinweis"));
    hinweis->setWordWrap(true);
    unten->addWidget(hinweis, 1);
    auto* comdta = new QPushButton(QStringLiteral("Markierte Stammdaten importieren"), this);
    comdta->setObjectName(QStringLiteral("comdta"));
    comdta->setAutoDefault(false);
    connect(comdta, &QPushButton::clicked, this, &V_Stammdaten_Import::importieren);
    unten->addWidget(comdta);
    auto* schliessen = new QPushButton(QStringLiteral("&Schließen"), this);
    schliessen->setObjectName(QStringLiteral("cmdschließen"));
    schliessen->setAutoDefault(false);
    // Closing releases the database before the window is rejected.
    connect(schliessen, &QPushButton::clicked, this, [this] {
        db_.schliessen();
        reject();
    });
    unten->addWidget(schliessen);
    haupt->addLayout(unten);
    steuerelementeeinrichten();
}

void V_Stammdaten_Import::laden() {
    db_ = Datenbank::oeffnen(datenbankpfad);
    fuellen();
}

// Returns crops whenever neither of the other two buttons is checked.
Importart V_Stammdaten_Import::gewaehlt() const {
    if (opti_[1]->isChecked()) return Importart::Duengemittel;
    if (opti_[2]->isChecked()) return Importart::PfSchutz;
    return Importart::Fruechte;
}

void V_Stammdaten_Import::fuellen() {
    Sanduhr sanduhr;
    const Importart art = gewaehlt();
    const QStringList felder = importfelder(art);
    // Repaints are held off while the whole list is rebuilt and turned back on once all cells are
    // set.
    li_->setUpdatesEnabled(false);
    // clear removes items and headers, so the headers are set again for the fields of the chosen
    // kind.
    li_->clear();
    li_->setRowCount(0);
    li_->setColumnCount(static_cast<int>(felder.size()));
    li_->setHorizontalHeaderLabels(felder);

    const QString pfad = programmpfad + importdateiname(art);
    const Importdatei datei = importdateilesen(pfad, art);
    // Replaced on every fill and sorted before the rows are made, so list row z and
    // datensaetze_[z] stay the same record.
    datensaetze_ = datei.datensaetze;
    fehlerhaft_ = datei.fehlerhaft;
    importsortieren(art, datensaetze_);
    li_->setRowCount(static_cast<int>(datensaetze_.size()));
    // A record with fewer values than columns leaves its last cells empty.
    for (int z = 0; z < datensaetze_.size(); ++z)
        for (int s = 0; s < datensaetze_[z].size(); ++s) li_->setItem(z, s, new QTableWidgetItem(datensaetze_[z][s]));
    li_->setUpdatesEnabled(true);
    sanduhr.beenden();
    // The missing-file message comes after the hourglass ends.
    if (!datei.vorhanden) meldung(QStringLiteral("Die Stammdatendatei ") + pfad + QStringLiteral(" existiert nicht!"));
}

void V_Stammdaten_Import::importieren() {
    QList<int> zeilen;
    for (const QModelIndex& i : li_->selectionModel()->selectedRows()) zeilen << i.row();
    // Sorted so the records keep list order, whatever order they were marked in.
    std::sort(zeilen.begin(), zeilen.end());
    // With no marked row there is only a hint; nothing is asked or stored.
    if (zeilen.isEmpty()) {
        meldung(
            QStringLiteral("Bitte markieren Sie zuerst die zu übernahmenden Früchte in die Stammdaten. Bei gedrückter "
                           "STRG-Taste können gleich mehrere Früchte markiert werden!"));
        return;
    }
    const Importart art = gewaehlt();
    const QString wort = art == Importart::Fruechte       ? QStringLiteral(" Früchte ")
                         : art == Importart::Duengemittel ? QStringLiteral(" Düngemittel ")
                                                          : QStringLiteral(" Pflanzenschutzmittel ");
    if (frage(QStringLiteral("Sollen die ") + QString::number(zeilen.size()) + wort +
              QStringLiteral("wirklich in die Stammdatenverwaltung übertragen werden?")) != Antwort::Ja)
        return;

    QList<QStringList> markiert;
    for (int z : zeilen) markiert << datensaetze_.value(z);
    Importergebnis e;
    try {
        e = stammdatenuebernehmen(db_, art, markiert);
    } catch (const DatenbankFehler& f) {
        // The import is one transaction: nothing of it was stored.
        meldung(f.text());
        return;
    }
    // fehlerhaft_ comes from the latest fill, so the result also counts the unreadable lines of
    // that file.
    meldung(importergebnistext(e, fehlerhaft_));
    // Crops also get a reminder about removals; the other kinds get one about quantities and
    // distances.
    if (art == Importart::Fruechte)
        meldung(
            QStringLiteral("Bitte passen Sie in den Stammdaten die übernommenen Daten noch auf Ihren Betrieb an"
                           " (Saat- und Erntemengen, Fahrzeuge, Maschinen, Personal, Zeiten, Kosten etc.)") +
            zeilenumbruch + zeilenumbruch +
            QStringLiteral("Beachten Sie unbedingt, daß die Entzüge bei den Früchten sich auf die Frucht und Pflanze "
                           "beziehen."));
    else
        meldung(
            QStringLiteral("Bitte passen Sie in den Stammdaten die übernommenen Daten noch auf Ihren Betrieb an"
                           " (Mengen und Kosten, Fahrzeuge, Maschinen, Personal, Wartezeiten, Abstände zu Gewässern "
                           "etc.)"));
}

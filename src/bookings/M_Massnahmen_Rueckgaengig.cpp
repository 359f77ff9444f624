/*
 * Lists the global booking history buchungsverlauf and undoes the marked entry. The entry is
 * parsed, the fields it touched are shown for confirmation, and journalrueckgaengigmachen deletes
 * its bookings from datenbank before the entry leaves the list. ladeanzahl_ records how many
 * entries laden showed. At close, a lower count writes the remaining entries back into
 * buchungsverlauf and opens the data-update window, while schliesst_ keeps aktivieren from
 * repeating the empty-list message.
 */
#include "bookings/M_Massnahmen_Rueckgaengig.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "bookings/M_Aktualisierungen.h"
#include "bookings/buchungsjournal.h"
#include "core/H_Hilfe.h"
#include "core/globale.h"
#include "platform/dialoge.h"

M_Massnahmen_Rueckgaengig::M_Massnahmen_Rueckgaengig(QWidget* parent)
    : TevFenster(QStringLiteral("M_Maßnahmen_Rückgängig"), parent) {
    setWindowTitle(QStringLiteral("Maßnahmen (Einzelmaßnahmen und Sammenlbuchungen) rückgängig machen"));
    auto* haupt = new QVBoxLayout(this);
    auto* l0 = new QLabel(QStringLiteral("Maßnahmen im Format Datum ; Art der Maßnahme ; Hinweise ; ID's von allen "
                                         "Buchungen (ggf. mehrere Buchungen)"),
                          this);
    l0->setObjectName(QStringLiteral("Label1(0)"));
    haupt->addWidget(l0);
    li_ = new QListWidget(this);
    li_->setObjectName(QStringLiteral("li"));
    // Entries are shown in a fixed-pitch font, asking for Courier New and falling back to any
    // monospace font.
    QFont schrift(QStringLiteral("Courier New"));
    schrift.setStyleHint(QFont::Monospace);
    schrift.setFixedPitch(true);
    li_->setFont(schrift);
    li_->setMinimumSize(760, 320);
    haupt->addWidget(li_, 1);
    auto* l1 = new QLabel(
        QStringLiteral("Hinweis: Das Rückgängig machen einer Buchung aktivieren Sie auch mit einem Doppelklick"), this);
    l1->setObjectName(QStringLiteral("Label1(1)"));
    haupt->addWidget(l1);
    // Skips the confirmation only for an entry with a single ID; collective bookings are always
    // asked about.
    kon_ = new QCheckBox(
        QStringLiteral("Keine Sicherheitsabfrage beim rückgängig machen (löschen) - gilt nicht für Sammelbuchungen"),
        this);
    kon_->setObjectName(QStringLiteral("kon"));
    haupt->addWidget(kon_);

    auto* unten = new QHBoxLayout;
    auto knopf = [&](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        unten->addWidget(b);
        return b;
    };
    connect(knopf(QStringLiteral("comlöschen"), QStringLiteral("Die ausgewählte Buchung rückgängig machen (löschen)")),
            &QPushButton::clicked, this, &M_Massnahmen_Rueckgaengig::rueckgaengig);
    unten->addStretch();
    connect(knopf(QStringLiteral("comhilfe"), QStringLiteral("&Hilfe")), &QPushButton::clicked, this,
            [this] { hilfezeigen(QStringLiteral("M_Maßnahmen_Rückgängig"), this); });
    connect(knopf(QStringLiteral("cmdschließen"), QStringLiteral("&Schließen")), &QPushButton::clicked, this,
            &M_Massnahmen_Rueckgaengig::schliessen);
    haupt->addLayout(unten);
    connect(li_, &QListWidget::itemDoubleClicked, this, &M_Massnahmen_Rueckgaengig::rueckgaengig);
}

void M_Massnahmen_Rueckgaengig::laden() {
    steuerelementeeinrichten();
    li_->clear();
    // Empty history slots are skipped; the count of shown entries is what schliessen compares
    // against.
    for (const QString& eintrag : buchungsverlauf)
        if (!eintrag.isEmpty()) li_->addItem(eintrag);
    ladeanzahl_ = li_->count();
    aktivieren();
}

void M_Massnahmen_Rueckgaengig::aktivieren() {
    // Not again when the data-update window opened by the close has closed.
    if (li_->count() == 0 && !schliesst_)
        meldung(QStringLiteral("Es sind keine Buchungen vorhanden, die rückgängig gemacht werden können."));
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void M_Massnahmen_Rueckgaengig::rueckgaengig() {
    const int b = li_->currentRow();
    // Needs a current row that is also selected; a current row without selection is refused.
    if (b < 0 || !li_->currentItem() || !li_->currentItem()->isSelected()) {
        meldung(QStringLiteral("Bitte markieren Sie zuerst die Buchung, die rückgängig gemacht werden soll."));
        return;
    }
    const auto eintrag = journaleintraglesen(li_->item(b)->text());
    if (!eintrag) {
        // Only booking tables and whole IDs of the open client are ever deleted from.
        meldung(
            QStringLiteral("Der ausgewählte Eintrag nennt keine Buchungstabelle oder keine gültigen IDs und kann "
                           "nicht rückgängig gemacht werden. Er wird aus der Liste entfernt; es wird nichts "
                           "gelöscht."));
        // takeItem hands the item over to the caller, so it is deleted here.
        delete li_->takeItem(b);
    } else {
        QStringList schlaege;
        try {
            // A database error leaves the entry in the list and stops without deleting anything.
            schlaege = journalschlaege(datenbank, *eintrag);
        } catch (const DatenbankFehler& f) {
            meldung(f.text());
            return;
        }
        if (schlaege.isEmpty()) {
            // The rows are gone (or there never were any): the entry goes without a question.
            delete li_->takeItem(b);
        } else {
            // m counts the bookings in the entry: with 3 IDs the question is asked even when kon_
            // is ticked, with 1 ID only when it is not.
            const int m = int(eintrag->ids.size());
            if (m > 1 || !kon_->isChecked()) {
                QString liste;
                for (const QString& s : schlaege) liste += s + zeilenumbruch;
                const QString text = QStringLiteral(
                                         "Soll die ausgewählte (Sammel)Buchung wirklich rückgängig gemacht "
                                         "werden?") +
                                     zeilenumbruch + zeilenumbruch + QStringLiteral("Es werden dadurch insgesamt  ") +
                                     QString::number(m) +
                                     QStringLiteral(" Buchungen gelöscht auf folgenden Schlägen:") + zeilenumbruch +
                                     liste;
                // Any answer but Ja leaves bookings and entry untouched.
                if (frage(text, Knoepfe::JaNein, Antwort::Ja, Symbol::Frage) != Antwort::Ja) return;
            }
            try {
                // The entry leaves the list only after the deletion succeeded; on an error it
                // stays, so the undo can be tried again.
                journalrueckgaengigmachen(datenbank, *eintrag);
            } catch (const DatenbankFehler& f) {
                meldung(f.text());
                return;
            }
            delete li_->takeItem(b);
        }
    }
    // The mark moves to the entry that took the removed one's place, else to the new last one:
    // removing the last of 5 marks the fourth.
    if (b < li_->count())
        li_->setCurrentRow(b);
    else if (li_->count() > 0)
        li_->setCurrentRow(li_->count() - 1);
}

void M_Massnahmen_Rueckgaengig::schliessen() {
    // Only the count is compared; with nothing removed the window closes without touching the
    // history.
    if (li_->count() == ladeanzahl_) {
        accept();
        return;
    }
    schliesst_ = true;
    // All slots are cleared and the remaining entries written from the front, so removed entries
    // leave empty slots at the end, which laden skips; entries beyond the history's size are
    // dropped.
    buchungsverlauf.fill(QString());
    for (int i = 0; i < li_->count() && i < int(buchungsverlauf.size()); ++i) buchungsverlauf[i] = li_->item(i)->text();
    meldung(
        QStringLiteral("Sie haben Buchungen rückgängig gemacht. Damit auch die letzten Datumangaben und "
                       "Anbauplanungen im Hauptmodul geprüft werden, wird jetzt ein Datenaktualisierungsmodul "
                       "geöffnet. Bitte markieren Sie in diesem Modul am besten alle Maßnahmearten und klicken Sie "
                       "dann auf den Schalter [Datenaktualisierung starten]."));
    // The update window runs modally; this window closes only after it returns.
    M_Aktualisierungen aktualisierung(this);
    aktualisierung.laden();
    zeigemodal(&aktualisierung, this);
    accept();
}

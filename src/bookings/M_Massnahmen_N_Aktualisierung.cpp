/*
 * A small dialog takes a date and an Nmin value and writes them into the newest soil test of each
 * field marked in the main window. laden must run first: it opens the dialog's own database and
 * reads the selection that aktualisieren hands to nminaktualisieren. OK normalises both boxes,
 * checks the date and the marking, asks once for all fields and reports how many were updated.
 * Schließen closes the database and accepts the dialog.
 */
#include "bookings/M_Massnahmen_N_Aktualisierung.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "bookings/buchungshilfen.h"
#include "core/hauptfenster.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "platform/dialoge.h"

M_Massnahmen_N_Aktualisierung::M_Massnahmen_N_Aktualisierung(QWidget* parent)
    : TevFenster(QStringLiteral("M_Maßnahmen_N_Aktualisierung"), parent) {
    setWindowTitle(QStringLiteral("Maßnahmen Nährstoffmessung N-Aktualisierung"));
    auto* haupt = new QVBoxLayout(this);
    auto* rahmen = new QGroupBox(QStringLiteral(" Nährstoffmessung (N-Aktualisierung)"), this);
    rahmen->setObjectName(QStringLiteral("bez(0)"));
    auto* raster = new QGridLayout(rahmen);
    auto* b1 = new QLabel(QStringLiteral("Datum:"), rahmen);
    b1->setObjectName(QStringLiteral("bez(1)"));
    t0_ = new QLineEdit(rahmen);
    t0_->setObjectName(QStringLiteral("t(0)"));
    t0_->setMaxLength(10);
    // Both boxes accept number characters only. datumskalender gives the date box a calendar
    // button that writes into t0_.
    tastenfiltersetzen(t0_, Tastenfilter::Zahlzeichen);
    const Datumskalender kalender = datumskalender(this, rahmen, t0_);
    calend_ = kalender.kalender;
    auto* b2 = new QLabel(QStringLiteral("Nmin (kg/ha):"), rahmen);
    b2->setObjectName(QStringLiteral("bez(2)"));
    tz0_ = new QLineEdit(rahmen);
    tz0_->setObjectName(QStringLiteral("tz(0)"));
    tz0_->setMaxLength(10);
    tz0_->setAlignment(Qt::AlignRight);
    tastenfiltersetzen(tz0_, Tastenfilter::Zahlzeichen);
    raster->addWidget(b1, 0, 0);
    raster->addWidget(t0_, 0, 1);
    raster->addWidget(kalender.knopf, 0, 2);
    raster->addWidget(b2, 1, 0);
    raster->addWidget(tz0_, 1, 1);
    raster->setRowStretch(2, 1);
    haupt->addWidget(rahmen);

    auto* hinweis = new QLabel(
        QStringLiteral("Hinweis: Die N-Aktualisierung wird bei allen markierten (im Hauptmodul blau hinterlegten "
                       "Schlägen ausgeführt. Die Aktualisierung ist in den verschiedenen Schlägen nur möglich, wenn "
                       "mindestens eine Nährstoffmessung vorliegt. Durch die Aktualisierung wird die aktuellste "
                       "Buchung gesucht und das Datum und Stickstoff N laut den obigen Vorgaben aktualisiert. Alle "
                       "anderen Werte bleiben unverändert. Beachten Sie, daß sich diese Änderung trotzdem erheblich "
                       "auf die Düngeberechnung auswirken kann, weil TEV davon ausgeht, daß der Langzeitdünger P2O5, "
                       "K2O und MgO sich nicht verändert hat."),
        this);
    hinweis->setObjectName(QStringLiteral("Label1"));
    hinweis->setWordWrap(true);
    hinweis->setMinimumWidth(520);
    haupt->addWidget(hinweis);

    auto* unten = new QHBoxLayout;
    unten->addStretch();
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("ok(0)"));
    ok->setAutoDefault(false);
    unten->addWidget(ok);
    auto* schliessen = new QPushButton(QStringLiteral("&Schließen"), this);
    schliessen->setObjectName(QStringLiteral("abbrechen"));
    schliessen->setAutoDefault(false);
    unten->addWidget(schliessen);
    haupt->addLayout(unten);

    connect(ok, &QPushButton::clicked, this, &M_Massnahmen_N_Aktualisierung::aktualisieren);
    connect(schliessen, &QPushButton::clicked, this, [this] {
        db_.schliessen();
        accept();
    });
    // Leaving the Nmin box rewrites it with two decimals.
    beimverlassen(tz0_, [this] {
        QString t = tz0_->text().trimmed();
        tz0_->setText(zahlformatieren(t, 2));
    });
}

void M_Massnahmen_N_Aktualisierung::laden() {
    steuerelementeeinrichten();
    // The connection stays open until Schließen, and aktualisieren works on it.
    db_ = Datenbank::oeffnen(datenbankpfad);
    // A failed read is shown, but laden goes on; auswahl_ then keeps its earlier value.
    try {
        auswahl_ = nminauswahllesen(db_);
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
    }
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    // Resets the boxes to today's date and 0,00.
    aktivieren();
}

void M_Massnahmen_N_Aktualisierung::aktivieren() {
    t0_->setText(tagesdatum);
    tz0_->setText(QStringLiteral("0,00"));
}

void M_Massnahmen_N_Aktualisierung::aktualisieren() {
    // The boxes as their leave rules leave them, also when OK is pressed straight from a box.
    t0_->setText(datumergaenzen(t0_->text().trimmed()));
    QString wert = tz0_->text().trimmed();
    tz0_->setText(zahlformatieren(wert, 2));
    if (t0_->text().isEmpty()) {
        meldung(QStringLiteral("Das Datum muß eingetragen werden."));
        return;
    }
    Feldliste* f = hauptfenster();
    // Without a main window, the list is empty and the marking message is shown.
    const QList<qint64> felder = f ? f->markierteids() : QList<qint64>();
    if (felder.isEmpty()) {
        meldung(
            QStringLiteral("Die Stickstoff-Aktualisierung wirkt sich auf alle markierten (im Hauptmodul blau "
                           "hinterlegten) Schläge aus. Es sind noch keine Schläge markiert. Bitte markieren Sie "
                           "zuerst die betroffenen Schläge, bevor Sie die Stickstoff-Aktualisierung starten."));
        return;
    }
    // The question names the number of marked fields; any answer other than Ja cancels.
    if (frage(QStringLiteral("Soll die Stickstoff-Aktualisierung wirklich auf die ") + QString::number(felder.size()) +
              QStringLiteral(" markierten Schläge übertragen werden?")) != Antwort::Ja)
        return;
    QString nmintext = tz0_->text();
    const float nmin = zahlausstring(nmintext);
    int gefunden = 0;
    try {
        // The result is the number of fields in which a soil test was found and updated, which the
        // final message reports.
        gefunden = nminaktualisieren(db_, auswahl_, felder, t0_->text(), nmin);
    } catch (const DatenbankFehler& fehler) {
        meldung(fehler.text());
        // After a database error, no tone sounds and no count is reported.
        return;
    }
    // One acknowledgement tone sounds per updated field, and none when no field had a soil test.
    for (int i = 0; i < gefunden; ++i) quittungston();
    meldung(QStringLiteral("Es wurden bei ") + QString::number(gefunden) +
            QStringLiteral(" Schlägen Nährstoffmessungen gefunden und die neueste davon aktualisiert."));
}

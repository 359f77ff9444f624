/*
 * Wires a date box to its calendar button and month calendar, and runs the copy of a marked row to
 * a new date. Leaving the date box completes its text before `nachverlassen` runs. For the copy, a
 * database error shows only its text, while no date or a zero ID shows the "nicht kopiert"
 * message.
 */
#include "bookings/buchungshilfen.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QToolButton>

#include "core/globale.h"
#include "core/routinen.h"
#include "core/tastendruck.h"
#include "core/tevfenster.h"
#include "platform/dialoge.h"
#include "platform/kalender.h"

Datumskalender datumskalender(TevFenster* fenster, QWidget* eltern, QLineEdit* datum,
                              std::function<void()> nachverlassen) {
    auto* knopf = kalenderknopf(eltern);
    auto* kalender = monatskalender(eltern);
    // The calendar opens on today's date.
    kalender->setSelectedDate(datumausText(tagesdatum));
    QObject::connect(knopf, &QToolButton::clicked, kalender,
                     [kalender, datum] { monatskalenderumschalten(kalender, datum); });
    // A click on an invalid date still hides the calendar and returns the focus to the box.
    QObject::connect(kalender, &QCalendarWidget::clicked, datum, [kalender, datum](const QDate& tag) {
        if (tag.isValid()) datum->setText(datumergaenzen(tag.toString(QStringLiteral("dd.MM.yyyy"))));
        kalender->hide();
        datum->setFocus();
    });
    beitastendruck(datum, [kalender] { kalender->hide(); });
    // The date is completed first, so `nachverlassen` sees the completed text.
    fenster->beimverlassen(datum, [datum, nachverlassen] {
        datum->setText(datumergaenzen(datum->text().trimmed()));
        if (nachverlassen) nachverlassen();
    });
    return {knopf, kalender};
}

void markiertkopieren(bool markiert, const std::function<qint64(const QString& datum)>& kopieren,
                      const std::function<void()>& danach) {
    if (!markiert) {
        meldung(
            QStringLiteral("Bitte markieren Sie zuerst einen Datensatz, der kopiert und unter einem anderen "
                           "Datum wieder eingefügt werden soll!"));
        return;
    }
    const QString antwort = eingabefeld(
        QStringLiteral("Bitte geben Sie an, zu welchem neuen Datum der markierte Datensatz kopiert und eingetragen "
                       "werden soll! Wenn Sie nichts eintragen, wird der Datensatz nicht kopiert.") +
        zeilenumbruch + zeilenumbruch +
        QStringLiteral("Tipp: Das Datum kann in Kurzschreibweise (2, 4 oder 6-stellig) eingegeben werden."));
    // An empty answer ends without any message.
    if (antwort.isEmpty()) return;
    const QString datum = datumergaenzen(antwort);
    qint64 neu = 0;
    // A date `datumergaenzen` cannot complete skips `kopieren`, so `neu` stays 0 and the "nicht
    // kopiert" message follows.
    if (!datum.isEmpty()) {
        try {
            neu = kopieren(datum);
        } catch (const DatenbankFehler& f) {
            meldung(f.text());
            return;
        }
    }
    if (neu == 0) {
        meldung(QStringLiteral("Die markierte Buchung wurde nicht kopiert."));
        return;
    }
    quittungston();
    danach();
    meldung(QStringLiteral("Die markierte Buchung wurde auf das Datum ") + datum + QStringLiteral(" kopiert."));
}

/*
 * Catches exceptions from a start step or from delivering an event and shows them as a critical
 * message, so the event loop keeps running.
 */
#include "app/anwendung.h"

#include <exception>

#include "platform/datenbank.h"
#include "platform/dialoge.h"

bool sicherausfuehren(const std::function<void()>& schritt) {
    try {
        schritt();
        return true;
    } catch (const DatenbankFehler& f) {
        meldung(f.text(), Symbol::Kritisch);
    } catch (const std::exception& f) {
        meldung(QStringLiteral("Es ist ein Fehler aufgetreten: ") + QString::fromLocal8Bit(f.what()), Symbol::Kritisch);
    }
    return false;
}

bool Anwendung::notify(QObject* empfaenger, QEvent* ereignis) {
    bool ergebnis = false;
    // A delivery that threw counts as unhandled.
    if (!sicherausfuehren([&] { ergebnis = QApplication::notify(empfaenger, ereignis); })) return false;
    return ergebnis;
}

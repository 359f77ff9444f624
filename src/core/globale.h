#pragma once
// The process-wide values every window reads and sets before and after a modal window.
#include <QString>
#include <QStringList>
#include <array>

#include "platform/datenbank.h"

// The client database opened at start and replaced when the client changes.
inline Datenbank datenbank;
inline QString datenbankpfad;
// The program folder, ending in "/".
inline QString programmpfad;

inline QString gewaehlteswj;  // the chosen crop year, four digits
inline QString tagesdatum;    // today as "dd.mm.yyyy", set at start (tests set it)

inline std::array<qint16, 101> einstellwerte{};    // S[0..100]
inline std::array<float, 11> einstellzahlen{};     // always 0; kept in the file
inline std::array<QString, 61> einstelltexte{};    // T[0..60]
inline std::array<QString, 51> buchungsverlauf{};  // undo journal, entry 0 the newest
inline qint16 aenderungslisteaktiv = 1;

inline int tabellenart = 0;         // 0 Saat .. 9 Schlagnotizen, or a master table
inline QString bearbeitungsmodus;   // "Neu" or "Ändern"
inline QString eingabemodus;        // "Neu" or "Ändern"
inline QString schlageingabemodus;  // "Neu" or "Ändern"
inline QString buchunggespeichert;  // "Ja" after a booking was saved
inline int listenneulesen = 0;      // 1: the main window re-reads its field list
inline qint64 zielbuchung = 0;      // the booking the booking list selects next
inline QString hilfethema;          // the help section to show
inline QString ausgabedatei;        // the text file the text window shows
inline QString uebergabetext;       // a hand-over text between windows

// The time range of a report, filled only by zeitraumermitteln.
struct Berechnungszeitraum {
    QString datumvon;
    QString datumbis;
    QString fehlertext;
    QString jahrvon;
    QString jahrbis;
};
inline Berechnungszeitraum berechnungszeitraum;

inline const QString zeilenumbruch = QStringLiteral("\r\n");

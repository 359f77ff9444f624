#pragma once
// The storage documentation: the stores (Lagersilos), their bookings of nine kinds (the
// Lager_ tables) and what the storage documentation window writes and reads of them.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <array>

#include "platform/datenbank.h"

// One of the nine booking kinds: the caption of its option, the title above the entry panel
// and the suffix of its table "Lager_" + suffix.
struct Lagerbuchungsart {
    QString option;
    QString titel;
    QString suffix;
};
extern const std::array<Lagerbuchungsart, 9> lagerbuchungsarten;
// "Lager_" + suffix of the kind (0..8).
QString lagerbuchungstabelle(int art);

// The years of the year boxes: whole numbers 1900..2099.
inline constexpr int lagerjahrmin = 1900;
inline constexpr int lagerjahrmax = 2099;
// The number of a year box text within 1900..2099 (an empty or unreadable text gives 1900).
int lagerjahrgrenzen(const QString& text);

// ---- stores ----
// Adds a store; returns its ID.
qint64 lageranlegen(const Datenbank& db, const QString& name);
void lagerumbenennen(const Datenbank& db, qint64 id, const QString& name);
// Deletes the store's bookings of all nine kinds and then the store, in one transaction.
void lagerloeschen(const Datenbank& db, qint64 id);
// The stores (names, in query order, repeats kept) with an intake of the crop in the crop year.
QStringList lagermiteinlagerung(const Datenbank& db, int jahr, const QString& fruchtart);
// The distinct crops of all intakes, in their stored form, sorted.
QStringList eingelagertefruechte(const Datenbank& db);

// ---- bookings ----
// The columns of a booking as the entry panel gives them: date "dd.mm.yyyy", crop year, user
// and the kind's own columns.
struct Lagerbuchung {
    QString datum;
    int jahr = 0;
    QString anwender;
    QList<QPair<QString, Wert>> spalten;
};
// Writes the booking: with `id` 0 one new row per store of `kennungen`, otherwise the row `id`
// of the kind's table is rewritten and keeps its store. The user goes to the pick list
// Liste_Anwender. One transaction; returns true when the user was new to the pick list.
bool lagerbuchungschreiben(const Datenbank& db, int art, qint64 id, const QList<qint64>& kennungen,
                           const Lagerbuchung& buchung);

// What the entry panel holds, for the check before a save.
struct Lagereingabe {
    int art = 0;
    QString datum;
    std::array<QString, 6> kom;  // kom(0)..kom(5)
    QString t0;
    std::array<bool, 5> verfahren{};  // kon(0)..kon(4)
};
// The reasons that forbid saving, each starting with "...", in the order they are checked;
// empty when the booking may be saved.
QStringList lagereingabefehler(const Lagereingabe& e);

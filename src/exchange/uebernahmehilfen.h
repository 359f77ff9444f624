#pragma once
// What the take-overs of old versions share: their failure, the writer of rows into a client
// table, the tables they empty, and finding a file of the old folder whatever its letter case
// (the old versions ran on Windows).
#include <QHash>
#include <QString>
#include <QStringList>
#include <stdexcept>

#include "platform/datenbank.h"

struct Tabelle;

// A failure of the take-over, its text German and ready to show.
class UebernahmeFehler : public std::runtime_error {
public:
    explicit UebernahmeFehler(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

// Adds rows to one client table: the values are checked against the catalog column as on any
// assignment and written with bound values; a counter given a value keeps it. `herkunft` names
// the old version in the messages ("TEV 6.0").
class Zeilenschreiber {
public:
    Zeilenschreiber(const Datenbank& db, const QString& tabelle, const QString& herkunft = QString());
    // Starts a new row; columns not set stay empty (Null).
    void neu();
    void setze(const QString& spaltenname, const Wert& wert);
    // Stores the row; returns its ID (or rowid).
    qint64 speichern();
    const QString& tabelle() const;

private:
    Datenbank db_;
    const Tabelle* tabelle_;
    QString herkunft_;
    QStringList namen_;
    Werte werte_;
};

// The client tables a take-over empties before it fills them, in their order.
const QStringList& uebernahmetabellen();

// The files of a folder, found by name whatever the letter case; read once.
class Ordnerdateien {
public:
    explicit Ordnerdateien(const QString& ordner);
    // The path of the file of that name; empty when the folder holds none.
    QString pfad(const QString& name) const;

private:
    QString ordner_;
    QHash<QString, QString> namen_;  // lower-case name -> name
};

// The file of that name in the folder (ending in "/"), the letter case aside; empty when the
// folder holds none. `normal` leaves hidden files out.
QString ordnerdatei(const QString& ordner, const QString& name, bool normal = false);

// The German text of a failure that a take-over caught.
QString uebernahmefehlertext(const std::exception& e);

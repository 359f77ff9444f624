#pragma once
// Clients: each client is a database file in the program folder with its settings file beside
// it ("TEV7.mdb" for the standard client, "tev7_<name>.mdb" for every further one). These
// routines make, copy, open and delete clients and compact the open client's database; they
// ask nothing and show nothing: each gives what happened and the messages for the user, in
// the order the clients window shows them (its flows are in S_Mandant.h).
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/dialoge.h"

// The entry that stands for TEV7.mdb in the lists of the clients window.
extern const QString standardmandant;

// A client name: letters (umlauts included), digits, "-" and "_", nothing else.
bool mandantennamegueltig(const QString& name);
// "tev7_" + name + ".mdb" in the program folder.
QString mandantenpfad(const QString& name);
// The settings file beside a database file: the path without its last four characters,
// followed by "_Einstell.tv7".
QString einstellungsdateivon(const QString& datenbankdatei);
// The database file of an entry of the clients window's lists ("Standard (Start-Datenbasis)"
// only when `standarderlaubt`), or "" when the entry names no client file of the program folder.
QString mandantendatei(const QString& eintrag, bool standarderlaubt);
// The client files of the program folder, "tev7_*.mdb", as the file system lists them.
QStringList mandantendateien();

// What a client action did: whether it was done (the open client changed, the client is
// gone, the database is compacted) and the messages for the user, in order.
struct Mandantenergebnis {
    struct Hinweis {
        QString text;
        Symbol symbol = Symbol::Information;
    };
    bool erledigt = false;
    QList<Hinweis> meldungen;
};

// The checks of a new client's name: the message for the user, "" when the name may be used.
QString neuernamefehler(const QString& name);
// The checks of the source entry of a copy, before its question: the message, "" when it names
// a client file.
QString kopierquellefehler(const QString& quelle);
// The checks of an entry to delete, before the confirmation: the message, "" when it names a
// client file that is not open.
QString loeschfehler(const QString& eintrag);

// New client with an empty database, made and opened with its own settings; the client left
// keeps its settings. The name is checked first.
Mandantenergebnis leerenmandantanlegen(const QString& name);
// New client as a copy of the client of `quelle` (an entry of the lists), made and opened. The
// name is checked first. On any failure the client that was open is open again.
Mandantenergebnis mandantkopieren(const QString& quelle, const QString& name);
// Opens the client of the entry with its settings.
Mandantenergebnis mandantoeffnen(const QString& eintrag);
// Deletes the client of the entry with its settings file (after its checks).
Mandantenergebnis mandantentfernen(const QString& eintrag);
// Compacts the open client's database through a temporary file; on any failure the database
// stays as it was and open. The settings are written first, as the program ends afterwards.
Mandantenergebnis datenbankverdichten();

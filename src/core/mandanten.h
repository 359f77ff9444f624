#pragma once
// Clients: each client is a database file in the program folder with its settings file beside
// it ("TEV7.mdb" for the standard client, "tev7_<name>.mdb" for every further one). These
// routines make, copy, open and delete clients and compact the open client's database; they
// speak to the user through the message boxes and report whether the client changed.
#include <QString>
#include <QStringList>

class QWidget;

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

// New client with an empty database; true when it was made and is open now.
bool neuermandantleer(const QString& name);
// New client as a copy of the client of `quelle` (an entry of the lists); true when it was
// made and is open now.
bool neuermandantkopie(const QString& quelle, const QString& name);
// Opens the client of the entry; true when the open client changed.
bool mandantwechseln(const QString& eintrag);
// Deletes the client of the entry after the confirmation word "JA"; true when it is gone.
bool mandantloeschen(const QString& eintrag);

// "Datenbank komprimieren": compacts the open client's database and ends the program; on any
// failure the database stays as it was and open.
void datenbankkomprimieren();

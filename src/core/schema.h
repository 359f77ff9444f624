#pragma once
// The schema of a client database as data: tables, columns with their old types, indexes.
#include "platform/datenbank.h"
#include "platform/katalog.h"

const std::vector<Tabelle>& tevschema();
// Registers the schema with the database layer (idempotent); every opener calls it.
void schemaregistrieren();
// Opens a client database with the schema registered. A database that lacks a table or a
// column of the catalog (another program's, or a damaged one) is refused with a German
// DatenbankFehler before anything is written into it.
Datenbank clientdatenbankoeffnen(const QString& pfad);
// Throws that DatenbankFehler when a table or column of the catalog is missing from `db`.
void clientdatenbankpruefen(const Datenbank& db);
// Creates a client database at `pfad` with every table, index and the seed rows. It is built in
// a temporary file beside it and renamed on success, so a failure leaves no half-built file.
void clientdatenbankanlegen(const QString& pfad);
// The physical index name of SQLite for an index of the catalog (names are global there).
QString physischerindexname(const QString& tabelle, const QString& index);

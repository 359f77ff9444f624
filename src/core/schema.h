#pragma once
// The schema of a client database as data: tables, columns with their old types, indexes.
#include "platform/datenbank.h"
#include "platform/katalog.h"

const std::vector<Tabelle>& tevschema();
// Registers the schema with the database layer (idempotent); every opener calls it.
void schemaregistrieren();
// Opens a client database with the schema registered.
Datenbank clientdatenbankoeffnen(const QString& pfad);
// Creates a client database at `pfad` with every table, index and the seed rows. It is built in
// a temporary file beside it and renamed on success, so a failure leaves no half-built file.
void clientdatenbankanlegen(const QString& pfad);
// The physical index name of SQLite for an index of the catalog (names are global there).
QString physischerindexname(const QString& tabelle, const QString& index);

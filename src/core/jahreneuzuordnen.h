#pragma once
class Datenbank;

// Recomputes the crop year `Jahr` of every booking with a date from that date, under the
// crop-year rules now set (S[12], S[85]). All bookings change in one transaction, or none does
// (a DatenbankFehler then).
void wirtschaftsjahreneuzuordnen(const Datenbank& db);

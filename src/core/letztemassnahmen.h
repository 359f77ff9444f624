#pragma once
// The columns of a field's Schläge row that follow its bookings and its crop plan: the newest
// sowing, harvest, fertilising and plant protection (with the crop sown and harvested), and the
// main crops of the year before, the year itself and the year after. Every save of such a
// booking or crop plan calls these, on the shared connection `datenbank`.
#include <QString>

class Datenbank;

// Writes the newest booking of one kind (0 Saat, 1 Ernte, 2 Düngung, 3 Pflanzenschutz), of any
// crop year, into the last-operation columns of the field's row of the chosen crop year. Acts
// only when `flag` is exactly "Ja"; a kind outside 0..3, a field ID that is no whole number or a
// field without a row in the chosen year write nothing. Always empties `buchunggespeichert`.
void letztemassnahmen(int art, const QString& flag, const QString& feldid);

// Writes Vor_Frucht, Akt_Frucht and Nach_Frucht of the field's row of `jahr` as "Fruchtart/
// Fruchtsorte" of the main crop planned for jahr - 1, jahr and jahr + 1 ("" where none is).
void fruchtfolgeaktualisieren(const QString& feldid, qint64 jahr);
// The same on the connection `db` (inside the caller's transaction).
void fruchtfolgeaktualisieren(const Datenbank& db, const QString& feldid, qint64 jahr);

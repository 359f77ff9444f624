#pragma once
// Stock withdrawals of newly booked agents: for every product slot of the newest `anzahl` rows
// of Pflanzenschutz (resp. Düngung) the stock article's level falls by the booked total quantity
// (not below 0; a missing article is added with level 0) and one stock movement is written.
// Callers test einstellwerte[einstellung::Lagerbuchung] == 1 themselves and pass the number of rows they have just
// added (the marked fields of a save, 1 for a copy or a handheld line). Works on `datenbank`,
// in one transaction (nested inside the caller's, when there is one); asks and shows nothing.
// A count of 0 or below changes nothing. Database errors reach the caller.
#include <QtGlobal>

void lagerabgangpfschutz(qint16 anzahl);
void lagerabgangduengung(qint16 anzahl);

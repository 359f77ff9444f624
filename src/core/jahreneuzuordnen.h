#pragma once
#include <QtGlobal>

// Recomputes the crop year `Jahr` of every booking with a date from that date, under the
// crop-year rules now set (S[12], S[85]). With `bestaetigen` = 1 the user is asked first.
// All bookings change in one transaction, or none does.
void jahreneuzuordnen(qint16 bestaetigen);

#pragma once
// The standard questions and hints of the entry and list windows. Only windows call these: they
// ask the user and do nothing else.
#include "platform/dialoge.h"

// "Die Daten wurden geändert. Sollen die Änderungen gesichert werden" (Ja/Nein, Nein preselected).
Antwort speichernfragen();
// The delete question when S[92] = 1; otherwise Ja without asking.
Antwort loeschenbestaetigen();
// The hint how to change or delete a record in a list.
void bedienhinweis();

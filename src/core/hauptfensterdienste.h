#pragma once
// What windows of core ask of the main window without knowing it: the main window (which lives
// above core) fills these hooks when it starts; an empty hook does nothing.
#include <functional>

struct Hauptfensterdienste {
    std::function<void()> listeneulesen;         // datentevlesen: field list of the open client, caption
    std::function<void()> statistik;             // datenschlagstatistik
    std::function<void()> startstandaufnehmen;   // start state of the change list, for the client open now
    std::function<void()> programmbeenden;       // ends the program at once, without the exit steps
};

Hauptfensterdienste& hauptfensterdienste();

// After a client change: the main window re-reads its list, then its statistics.
void hauptfensterneulesen();

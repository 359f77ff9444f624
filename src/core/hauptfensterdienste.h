#pragma once
// What windows of core ask of the main window without knowing it: the main window (which lives
// above core) fills these hooks when it starts; an empty hook does nothing.
#include <functional>

struct Hauptfensterdienste {
    // datentevlesen: the field list of the open client, the caption naming the client, and the
    // change list's start state when the client is another than the one it was taken from
    std::function<void()> listeneulesen;
    std::function<void()> statistik;  // datenschlagstatistik
    // Ends the program at once, without the exit steps; unset, the event loop is left.
    std::function<void()> programmbeenden;
};

Hauptfensterdienste& hauptfensterdienste();

// After a client change: the main window re-reads its list, then its statistics.
void hauptfensterneulesen();

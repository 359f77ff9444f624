/*
 * Keeps the process's hooks and runs a client change through the main window object, when one is
 * set, and then through whichever hooks are filled.
 */
#include "core/hauptfensterdienste.h"

#include "core/hauptfenster.h"

Hauptfensterdienste& hauptfensterdienste() {
    static Hauptfensterdienste d;
    return d;
}

void hauptfensterneulesen() {
    if (Hauptfenster* h = hauptfenster()) h->allesneulesen();
    auto& d = hauptfensterdienste();
    if (d.listeneulesen) d.listeneulesen();
    if (d.statistik) d.statistik();
}

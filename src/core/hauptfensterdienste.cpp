#include "core/hauptfensterdienste.h"

Hauptfensterdienste& hauptfensterdienste() {
    static Hauptfensterdienste d;
    return d;
}

void hauptfensterneulesen() {
    auto& d = hauptfensterdienste();
    if (d.listeneulesen) d.listeneulesen();
    if (d.statistik) d.statistik();
}

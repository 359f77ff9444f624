#pragma once
// What the backup and the restore share beyond their interface.
#include <QString>

class Arbeitsordner;

// Throws the SicherungsFehler that says why the work folder in `ordner` could not be made;
// returns when it was made.
void arbeitsordnerpruefen(const Arbeitsordner& arbeit, const QString& ordner);

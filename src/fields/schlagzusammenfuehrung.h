#pragma once
// Merging two fields of a crop year into a new field, as one transaction.
#include <QString>

struct Schlagzusammenfuehrung {
    qint64 ida = 0;   // the first marked field: its values go to the new field
    qint64 idb = 0;   // the second marked field
    qint64 jahr = 0;  // the chosen crop year
    QString schlag;   // the new field's name and parcel name, in their stored form
    QString parzelle;
    float flaeche = 0;
    float flaechebew = 0;
    float dbfaktor = 1;
    bool buchungen = false;  // copy every booking of both fields to the new field
};

// Makes the new field and returns its ID. Everything happens in one transaction on the shared
// connection: a failure throws DatenbankFehler and leaves both fields as they were.
qint64 schlaegezusammenfuehren(const Schlagzusammenfuehrung& z);

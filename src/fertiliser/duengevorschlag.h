#pragma once
// The lists of the fertiliser proposal dialog as plain functions: the fields of a scope, the
// columns and rows of the five list kinds, the quantities of one fertiliser and the file of the
// last proposal's targets, Werte_letzte_Düngeberechnung.txt.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "platform/datenbank.h"
#include "platform/listendatei.h"

enum Vorschlagsliste {
    lTabellarisch = 0,  // "Düngevorschläge tabellarisch"
    lUmfangreich,       // "Düngevorschläge umfangreich"
    lFruechte,          // "Nährstoffentzüge und Nährstoffzugaben der Früchte"
    lMesswerte,         // "Nährstoff-Messwerte"
    lSollIst            // "Dünge-Soll-Ist-Vergleich"
};

// The dialog's options as its controls hold them.
struct Vorschlagsoptionen {
    int listenart = lTabellarisch;
    int jeschlag = 0;                       // 0 per hectare, 1 per field
    int naechstesjahr = 0;                  // 1: the calculation uses the next crop year
    std::array<int, 4> beruecksichtigen{};  // harvest removal, harvest return, fertilisings, legumes
    int dbfaktor = 0;
    int gruenland = 0;
    int inkg = 0;
    int nreduzierung = 0;
    QString reduzierungtext = QStringLiteral("0");  // t(1) as typed
    QString organischtext = QStringLiteral("70");   // t(0) as typed
    int optimal = 0;                                // also list the quantities of `duengemittel`
    QString duengemittel;
    bool allemessungen = true;  // soil-test list: every test, or the newest per field

    QString wirtschaftsjahr;  // the chosen crop year: the fields listed
    int wjbeginn = 0;         // setting 12
};

// The unit text of the per-field lists: "(dt/ha)", "(dt)", "(kg/ha)" or "(kg)".
QString vorschlagseinheit(const Vorschlagsoptionen& o);
// The columns of a list kind (number columns right-aligned).
QList<Listenspalte> vorschlagsspalten(const Vorschlagsoptionen& o);

// The fields of the chosen crop year in the scope (0..8), in the order the database delivers them.
Datensatzgruppe vorschlagsschlaege(const Datenbank& db, int umfang);

struct Vorschlagsergebnis {
    QStringList zeilen;  // one text per row, cells separated by TAB
    // The targets for Werte_letzte_Düngeberechnung.txt in kg, when the list kind writes it.
    bool zielwerte = false;
    std::array<float, 6> zielwertekg{};
};

// The rows of a list kind over the fields of `schlaege` (from vorschlagsschlaege); `fortschritt`
// runs once per field of the per-field lists, before the field is computed.
Vorschlagsergebnis vorschlagszeilen(const Datenbank& db, Datensatzgruppe schlaege, const Vorschlagsoptionen& o,
                                    const std::function<void()>& fortschritt = {});

// The whole percentage of a box: the number at its start read with the decimal point (a comma
// ends it), rounded half to even.
int ganzprozent(const QString& text);

// The quantity of one fertiliser (contents in kg per dt) that alone covers each nutrient's need;
// 0 where the need or the content is not above 0.
std::array<float, 6> duengemittelmengen(const std::array<float, 6>& gehalte, const std::array<float, 6>& bedarf);

// Writes the six targets (kg) as Werte_letzte_Düngeberechnung.txt into the program folder.
bool zielwerteschreiben(const std::array<float, 6>& kg);

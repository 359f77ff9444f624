#pragma once
// The entry panel of the storage documentation window (V_Lagerdokumentation_neu) as data: for
// each of the nine booking kinds the rows below date, crop year and user, which box each row
// uses and which column of the kind's table it shows and feeds, and the kind's check boxes
// (cleaning methods, hygiene answers). The window lays the panel out, shows a booking and saves
// one from these rows; nothing else uses them.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <utility>

// One variable row of the entry panel.
struct Panelzeile {
    int zeile;  // 1..7
    QString beschriftung;
    bool wertbox;  // t(index), else kom(index)
    int index;
    QString spalte;
    int tabindex;
    int laenge = 0;         // value boxes: at most this many characters
    int typ = 0;            // value boxes: typing 1 decimal, 2 whole number
    bool dezimal = false;   // value boxes: a single, shown with two decimals; else a whole number
    QString listentabelle;  // combos: the pick list's table and column
    QString listenspalte;
};

// The check boxes a kind adds to its rows, written as one text of "1"/"0" per box.
enum class Lagerhaken {
    Keine,
    Verfahren,  // kon(0..4), the cleaning methods, column "Verfahren"
    Hygiene,    // kondat(0..17), the hygiene answers, column "Auswahl"
};

struct Lagerpanel {
    QList<Panelzeile> zeilen;
    Lagerhaken haken = Lagerhaken::Keine;
};

// The panel of kind 0..8.
Lagerpanel lagerpanel(int art);

// The width a text column of the booking tables is cut to.
int lagertextbreite(const QString& spalte);

// The captions of the cleaning methods kon(0..4).
extern const QStringList verfahrentexte;
// The hygiene questions, and per question its first box kondat(i) and how many answers it has
// (J, N and for some E); a new hygiene booking starts on each question's first answer.
extern const QStringList hygienefragen;
extern const std::array<std::pair<int, int>, 7> hygieneboxen;
// The sections of the documentation koneurep(0..7).
extern const QStringList eureptexte;

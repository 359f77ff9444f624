#pragma once
// The field information text beside the main window's field list: key figures, parcels, crop
// plan and lease of the current field, the tables of its operations and an event report in
// date order (which of the two by S[86]), as fixed-width text for a fixed-pitch font.
#include <QString>
#include <functional>
#include <optional>

class Feldliste;
class QWidget;

class Datenbank;

// The text of one field, lines ended by CR LF. `zelle` gives the field list's cells of the
// field's row by column name (ID, Schlag, Parzelle, Schlagfläche_ha, Fläche_Bew, Vor_Frucht,
// Akt_Frucht, Nach_Frucht), as the list shows them.
QString schlaginfostext(const Datenbank& db, const std::function<QString(const QString& spalte)>& zelle);

// What the show and print requests give: the text for the box (nothing when there is none) and
// the message for the user ("" when there is none).
struct Schlaginfo {
    std::optional<QString> text;
    QString meldung;
};

// The show request: the text for the field list's current row. Without a current row it gives
// no text and the message that says so (the shown text stays as it is).
Schlaginfo schlaginfosanzeigen(const Datenbank& db, const Feldliste* liste);

// The print request: rebuilds the text, writes it with a final line end to S_INFOS.TXT and
// shows that file in the text window. Gives the rebuilt text for the box (with a message and
// without the window when the file cannot be written); no text and the message when the field
// list has no current row.
Schlaginfo schlaginfosdrucken(const Datenbank& db, const Feldliste* liste, QWidget* oeffner);

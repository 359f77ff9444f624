#pragma once
// Every message box, question and input box of the program goes through these functions.
// Tests install a script that answers them in order and records every text shown.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

enum class Symbol { Information, Frage, Warnung, Kritisch, Keins };
enum class Knoepfe { Ok, OkAbbrechen, JaNein, JaNeinAbbrechen };
enum class Antwort { Ok, Abbrechen, Ja, Nein };

// A message with an OK button.
void meldung(const QString& text, Symbol symbol = Symbol::Information);
// A question; `vorgabe` is the preselected button (a destructive question preselects "Nein").
Antwort frage(const QString& text, Knoepfe knoepfe = Knoepfe::JaNein, Antwort vorgabe = Antwort::Ja,
              Symbol symbol = Symbol::Frage);
// An input box; Abbrechen gives the empty text, as the old input box did.
QString eingabefeld(const QString& text, const QString& titel = QString(), const QString& vorgabe = QString());
// The input box eingabefeld shows (the caller owns it).
class QInputDialog;
QInputDialog* eingabedialog(const QString& text, const QString& titel = QString(), const QString& vorgabe = QString());

// A file dialog: an existing file to open, or with `speichern` a file to write; `filter` as Qt
// writes it ("Grafikdateien (*.jpg *.bmp)"). The full path, "" when cancelled. A test script
// sees the title (the filter when there is none) as the box's text and answers with a path.
QString dateiwaehlen(QWidget* eltern, const QString& titel, const QString& ordner, const QString& filter,
                     bool speichern = false);
// A folder dialog; "" when cancelled. Answered by a script like dateiwaehlen.
QString ordnerwaehlen(QWidget* eltern, const QString& titel, const QString& ordner);

// What a test script sees of one box.
struct Dialogaufruf {
    enum class Art { Meldung, Frage, Eingabe, Dateiwahl } art;
    QString text;
    QString titel;
    Symbol symbol = Symbol::Information;  // the icon of a message or question
};

// Answers the boxes of a test in order. Each expectation names the kind of box, a part of its
// text (empty: any text) and the answer. A box nobody expects is recorded as unexpected and
// answered with its default.
class Dialogskript {
public:
    Dialogskript& meldung(const QString& textteil = QString());
    Dialogskript& frage(const QString& textteil, Antwort antwort);
    Dialogskript& eingabe(const QString& textteil, const QString& antwort);
    // A file or folder dialog answered with `pfad` ("" cancels).
    Dialogskript& dateiwahl(const QString& textteil, const QString& pfad);

    QList<Dialogaufruf> gezeigt;  // every box shown, in order
    QStringList fehler;           // unexpected boxes and text mismatches
    bool alleverbraucht() const { return naechste_ >= erwartet_.size(); }
    QStringList offen() const;  // expectations not reached

    // internal: called by the box functions
    struct Erwartung {
        Dialogaufruf::Art art;
        QString textteil;
        Antwort antwort = Antwort::Ok;
        QString eingabe;
    };
    const Erwartung* naechste(const Dialogaufruf& aufruf);

private:
    QList<Erwartung> erwartet_;
    int naechste_ = 0;
};

// Installs a script (nullptr: real boxes again).
void dialogskriptsetzen(Dialogskript* skript);
Dialogskript* dialogskript();

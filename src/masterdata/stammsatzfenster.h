#pragma once
// The construction every master-record window shares (vehicles, machines, staff, kinds of work,
// lessors, agents, crops): its own connection, the fill from the master-data list, trimmed and
// selected boxes, number boxes filtered and formatted, the buttons "&OK", "OK + &Vorheriger"
// and "OK + &Nächster" with wrap-around, and the rename of a key carried into every table
// that names the row.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/datenbank.h"
#include "core/tevfenster.h"

class QCalendarWidget;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Stammliste;

// The arrows beside a whole-number box ("UpDown(0)"): each click steps the box's number within
// its bounds and shows it as plain digits.
class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(int index, QLineEdit* feld, int von, int bis, QWidget* parent);
    void hoch();    // UpClick
    void runter();  // DownClick
    void schritt(int n);

private:
    QLineEdit* feld_;
    int von_, bis_;
};

// One statement of a rename: "update tabelle set spalte = new where spalte = old [and bedingung]".
struct Umbenennung {
    QString tabelle;
    QString spalte;
    QString bedingung;  // a further fixed condition of our own code, or empty
};

// The rename list of a resource that the work block names: `buchung`_1 and _2 of the five work
// tables, the further statements, Saat`frucht`_1/_2 and Ernte`frucht`_1/_2 of the crops, and
// `stamm`_1/_2 of the agents, fertilisers and kinds of work, in this order.
std::vector<Umbenennung> ressourcenumbenennung(const QString& buchung, const std::vector<Umbenennung>& weitere,
                                               const QString& frucht, const QString& stamm);

class Stammsatzfenster : public TevFenster {
    Q_OBJECT
public:
    struct Beschreibung {
        QString name;               // the window's object name
        QString titel;              // caption
        QString rahmen;             // heading of the frame
        QString tabelle;            // the master table
        QString schluessel;         // its key column, shown in t(0)
        QString meldungleer;        // "Das Fahrzeug muß eingegeben werden."
        QString meldungvorhanden;   // "Das Fahrzeug existiert bereits."
        QString umbenennungsfrage;  // the question's start: "Das Fahrzeug wurde von "
        std::vector<Umbenennung> umbenennungen;
        // The mode the opening window sets ("Neu" or "Ändern"); nullptr: bearbeitungsmodus.
        const QString* modus = nullptr;
    };

    // `liste` is the master-data window's list; nullptr takes the one of the open window.
    explicit Stammsatzfenster(Beschreibung b, Stammliste* liste = nullptr, QWidget* parent = nullptr);

    // Load: the connection and what a window loads once; then the first fill.
    void laden() override;
    // A window opened from here has closed: fill again.
    void aktivieren() override;
    // Fill steps: "Neu" empties, "Ändern" shows the list's current row; focus on t(0); hand-over.
    void fuellen();
    // The save behind ok(0), ok(1) and ok(2).
    void speichern(int knopf);
    // Close without saving.
    void schliessen();

    bool neumodus() const;

    // Texts of the boxes t(i) and tz(i).
    QString t(int i) const;
    void setzet(int i, const QString& text);
    QString tz(int i) const;
    void setzetz(int i, const QString& text);
    // tz(i) read by zahlausstring (single precision); t(i) in its stored form (feldtextsql).
    float tzzahl(int i) const;
    QString tstamm(int i) const;
    // Sets tz(i) and runs its leave handling, as the fills do.
    void setzetzverlassen(int i, const QString& text);

protected:
    // Building the frame, row by row from top to bottom.
    QLineEdit* textfeld(int index, const QString& beschriftung, int laenge);
    QPlainTextEdit* memofeld(int index, const QString& beschriftung);
    // A number box tz(i): keys of nurzahlzeichen, formatted with `stellen` decimals on leaving.
    QLineEdit* zahlfeld(int index, const QString& beschriftung, int stellen = 2, int laenge = 10);
    // A whole-number box tz(i): keys of nurziffern, left as typed.
    QLineEdit* ganzzahlfeld(int index, const QString& beschriftung, int laenge);
    // A combo kom(i): a list only, or a text part taking any text (cut by the window on leaving);
    // a sorted list keeps every entry added later in its place.
    QComboBox* kombifeld(int index, const QString& beschriftung, bool nurliste, bool sortiert);
    // Adds an entry to a combo's list without touching the text it shows.
    static void eintraghinzufuegen(QComboBox* kom, const QString& text);
    // Empties a combo's text part (the fills of "Neu"); runs its change handling as typing does.
    static void kombitextsetzen(QComboBox* kom, const QString& text);
    UpDown* zaehler(int index, QLineEdit* feld, int von, int bis);
    // A date box t(i): keys of nurzahlzeichen, completed by datumergaenzen on leaving (a text
    // that gives no date empties it), then datumabgeleitet(i). Beside it the button
    // `calender`(0), which shows the month calendar `calend` beside the box (the box takes the
    // focus) or hides it; typing hides it too; a date taken from it goes into the box, which
    // gets the focus.
    QLineEdit* datumfeld(int index, const QString& beschriftung);
    virtual void datumabgeleitet(int /*index*/) {}
    // The label "--->" and the button "über Kostenmodul berechnen" (`cmdkosten`) that opens the
    // cost calculator; the hourly total it hands back goes into tz(index) of the row shown.
    QList<QWidget*> kostenknopf(int index);
    // Adds one row (label, control, optional controls beside it) to the frame.
    void zeile(const QString& beschriftung, QWidget* feld, QList<QWidget*> daneben = {});
    QGroupBox* rahmen() const { return rahmen_; }

    // Leave handling of tz(i): formats the box, then derives others (zahlabgeleitet).
    void zahlverlassen(int index);
    virtual void zahlabgeleitet(int /*index*/) {}

    // Fill steps of each window.
    virtual void fuellenneu() = 0;
    virtual void fuellenaendern(int zeile) = 0;  // sets t(0) from the key column among the rest
    virtual void uebergabe() {}                  // fill step 4
    // The box that has the focus after every fill: t(0).
    virtual QWidget* erstesfeld() const;
    // Load step of each window (pick lists).
    virtual void ladenzusatz() {}

    // Save steps of each window.
    virtual bool schluesselda();                      // step 1: the key is required
    virtual bool vorpruefen() { return true; }        // between the key and the uniqueness checks
    virtual bool schluesseleindeutig();               // step 2: no other row holds the key
    virtual bool nachpruefen() { return true; }       // before the row is written
    virtual void schreiben(Datensatzgruppe& rs) = 0;  // every column of the window
    // Further rows the save changes, after the row is stored and in the same transaction.
    virtual void mitschreiben(Datensatzgruppe& /*rs*/) {}
    // After a save that landed and its tone, in both modes (messages about what was stored).
    virtual void nachspeichern() {}
    virtual void umbenennen();        // the rename question and statements
    virtual void nachumbenennen() {}  // after the rename, in "Ändern" only

    // Runs the rename list with the old and the new key.
    void umbenennungausfuehren(const QString& alt, const QString& neu);

    // A list-only combo: selects the entry that fits the stored value; a value no entry fits is
    // shown as an entry of its own, so a save writes back what is stored.
    static void festwahl(QComboBox* kom, const QString& wert,
                         const std::function<bool(const QString& eintrag)>& passt = {});

    Datenbank& verbindung() { return db_; }
    Stammliste* liste() const { return liste_; }
    int listenzeile() const;
    QString listenzelle(const QString& spalte) const;  // a cell of the list's current row
    // The key in its stored form: trimmed, apostrophes as backticks.
    QString schluesselstammform() const;

    const Beschreibung& beschreibung() const { return b_; }
    QString altschluessel_;

    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    Beschreibung b_;
    Stammliste* liste_;
    Datenbank db_;
    QGroupBox* rahmen_;
    QGridLayout* raster_;
    int zeilen_ = 0;
    int bezindex_ = 0;  // the number of the next row label bez(i)
    QHash<int, QWidget*> t_;
    QHash<int, QLineEdit*> tz_;
    QHash<int, int> stellen_;  // decimals of a formatted tz box
    QList<QPushButton*> ok_;
    QPushButton* abbrechen_;
    bool eingerichtet_ = false;
    int kostenindex_ = -1;
    QCalendarWidget* calend_ = nullptr;
};

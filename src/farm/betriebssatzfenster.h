#pragma once
// The entry windows of the farm records (purchases and sales, depreciation objects, stock
// articles and movements) on the master-record base: the list window sets `eingabemodus` and
// shows the window; "Neu" adds a row, "Ändern" changes the list's current row, and
// "OK + &Vorheriger" / "OK + &Nächster" save and walk the list, wrapping at both ends. Enter
// moves on as Tab does, entering a box selects it, boxes are formatted when they are left.
#include <QHash>
#include <functional>

#include "masterdata/stammsatzfenster.h"

class QComboBox;
class QLineEdit;

class Betriebssatzfenster : public Stammsatzfenster {
    Q_OBJECT
public:
    // The window `name` with its caption, the heading of its frame and its table; the mode is
    // `eingabemodus`; `liste` is the list window's grid.
    Betriebssatzfenster(const QString& name, const QString& titel, const QString& rahmen, const QString& tabelle,
                        Stammliste* liste, QWidget* parent);

    QString kom(int i) const;
    void setzekom(int i, const QString& text);

protected:
    // A pick box kom(i): a list and free text; trimmed and cut to `laenge` when left, then
    // `danach` runs with the text when it is not empty.
    QComboBox* auswahlfeld(int index, const QString& beschriftung, int laenge,
                           std::function<void(const QString& text)> danach = {});
    // What `danach` of a pick box names most often: a vehicle (fahrzeuganlegen), machine,
    // person or pick-list value the master data lack is added after the master data's own
    // question; when it was added, it joins the box's list.
    enum class Stamm { Fahrzeug, Maschine, Person, Lieferant, Bemerkung, NurListe };
    std::function<void(const QString& text)> stammanlegen(int index, Stamm stamm);
    // `aktion` runs when the user picks an entry of kom(i)'s list (a click or Enter in the
    // opened list), not when a typed text that matches an entry is left.
    void beiauswahl(int index, std::function<void()> aktion);
    // Fills the list of kom(i) from the first column of a query of our own code, each value
    // through feldtextsql, in the order the query gives them.
    void auswahlfuellen(int index, const QString& sql);
    // Appends the text of kom(i) to its list when no entry equals it exactly (case counts).
    void auswahlergaenzen(int index);

    // The date box t(0) with its calendar and below it the crop-year box
    // t(1) "WJ/Erntejahr:" with its arrows: when the date is left and the year box is empty, it
    // takes the date's crop year (the current field's planned crop change counted); a year
    // left is completed to four digits, or taken from the date when it is emptied.
    void datumundjahr();
    void datumabgeleitet(int index) override;

    // The box's length limits only what is typed: a text the window works out for it may be
    // longer (a rate of "100,00" in a box of five characters, a period of 200 in one of two).
    static void nurtippenbegrenzt(QLineEdit* box);

    // The checks of the OK sequence, in their order; each shows its own message.
    virtual bool eingabenpruefen() = 0;

    bool schluesselda() override { return eingabenpruefen(); }
    bool schluesseleindeutig() override { return true; }
    void umbenennen() override {}

    // A cell of the list's current row.
    QString zelle(const QString& spalte) const { return listenzelle(spalte); }

private:
    void jahrverlassen();

    QHash<int, QComboBox*> kom_;
    bool jahrausdatum_ = false;
};

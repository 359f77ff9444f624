#pragma once
// The base of every booking window (plant protection, fertilising, sowing, harvest, soil
// cultivation): the frame, the work block with its rates and cost panel, the distribution over
// the marked fields of the main window, and the save pipeline. A window configures it by data
// (its `Beschreibung`) and adds only what is its own: its product rows, the defaults a product
// brings, its checks and its master-data steps after the save.
//
// How a window is built on it:
//  1. Fill a Beschreibung: the window's object name and caption, its booking table, the year
//     box's index, the number of tz and kom boxes, the decimals of the tz boxes that do not show
//     two (the area tz(0) is always 4; -1 leaves a box as typed, as the person counts), the
//     lengths combo texts are cut to (20 unless named), the indexes of the work block
//     (`Einsatzindizes`), the pairs of per-ha and total boxes that follow each other through the
//     area (`Mengenpaar`; the distribution "nach Menge" shares out their totals), the product
//     combos, the control-to-column map (`felder`) and the cost columns of the panel's rows.
//  2. In the constructor, after the base's, lay out the entry frame row by row with the helpers
//     (textfeld, zahlfeld, kombi, ueberschrift, zeilehinzu, einsatzblock); the tab order follows
//     the order in which the boxes are made, then ok(0), ok(2), the distribution boxes, ok(1)
//     and abbrechen.
//  3. Override: listenfuellen (the combo lists at load), produktuebernehmen (a product combo
//     was chosen or left changed), produktkosten (row 0 of the cost panel), pruefen (the checks
//     in the window's order, using the helpers below), and where needed neuleeren,
//     datumverlassen, zusatzwerte, fehlendeprodukte, nachspeichern, lagerabgang.
//
// The window's life: laden() opens its connection, fills the lists and runs aktivieren();
// aktivieren() (the old activation) runs again after every save, never on Qt's activation
// events. In "Ändern" it reads the booking list's current booking from the database by its ID, so
// after a save and a move it always shows the rows as stored.
//
// The save (ok(0), ok(1), ok(2)): the window's checks; for every field that receives a row the
// distribution is applied through the boxes' own leave handling; all rows and the stock
// withdrawals are written in one transaction (buchungenschreiben); then `buchunggespeichert`,
// the tone, the journal entry (in "Neu"), the missing products, persons, vehicles, machines and
// pick-list values, and the move of the booking list. "Ändern" rewrites only the booking itself,
// on its own field with its own ID; "Neu" without a marked field writes nothing.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "bookings/buchungsspeichern.h"
#include "bookings/einsatzkosten.h"
#include "core/tevfenster.h"
#include "platform/datenbank.h"

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class UpDown;

class Buchungsfenster : public TevFenster {
    Q_OBJECT
public:
    // The indexes of the work block's boxes: combos kom(...) and number boxes tz(...).
    struct Einsatzindizes {
        int arbeitszeitha = 0, arbeitszeit = 0;  // tz
        std::array<int, 2> fahrzeug{}, fahrzeugha{}, fahrzeugh{};
        std::array<int, 2> maschine{}, maschineha{}, maschineh{};
        std::array<int, 2> person{}, anzahl{}, lohn{};
    };
    // A per-ha box and the total box that follow each other through the area tz(0).
    struct Mengenpaar {
        int jeha;
        int gesamt;
    };
    // One control and the column of the booking table it shows and feeds.
    struct Feld {
        enum class Art { Text, Zahl, Kombi };  // t(i) as text, tz(i) as number (or count), kom(i)
        Art art;
        int index;
        QString spalte;
    };
    struct Beschreibung {
        QString name;     // object name, "M_Maßnahmen_Pflanzenschutz"
        QString titel;    // caption
        QString tabelle;  // booking table
        int jahrfeld = 1;
        int zahlfelder = 30;  // tz(0) .. tz(zahlfelder - 1)
        int kombifelder = 16;
        QHash<int, int> stellen;  // decimals of tz boxes other than 2; -1 as typed
        QHash<int, int> kombilaenge;
        Einsatzindizes einsatz;
        std::vector<Mengenpaar> paare;
        std::vector<int> produkte;  // the product combos
        int kostenbis = 1000;       // leaving a tz box above it only reformats the box
        QString verteilen0 = QStringLiteral("Maßnahme verteilen nach Menge/ha");
        QString verteilen1 = QStringLiteral("Maßnahme verteilen nach Menge");
        std::vector<Feld> felder;
        std::array<QString, 5> kostenspaltenha, kostenspalten;
        bool tonjezeile = true;  // the tone after each row (else once after the last)
    };

    explicit Buchungsfenster(Beschreibung b, QWidget* parent = nullptr);

    // Form_Load: the connection, the lists, the calendar; then the first activation.
    void laden() override;
    // Form_Activate: the field head, the fill by mode, the buttons, the focus into the date.
    void aktivieren() override;
    // The save behind ok(0), ok(1) and ok(2).
    void speichern(int knopf);
    // Close without saving.
    void schliessen();

    bool neumodus() const;

    // The boxes' texts.
    QString t(int i) const;
    void setzet(int i, const QString& text);
    QString tz(int i) const;
    void setzetz(int i, const QString& text);
    float tzzahl(int i) const;  // read by zahlausstring
    QString kom(int i) const;
    void setzekom(int i, const QString& text);
    QString kostenha(int zeile) const;
    QString kosten(int zeile) const;

    // The leave handlers, as the save and the take-overs run them.
    void zahlverlassen(int index);
    void kombiverlassen(int index);  // auswahluebernehmen
    void datumverlassen0();
    void jahrverlassen();
    // kostensaetzeholen: the rates of the vehicle, machine or person in kom(index).
    void kostensaetzeholen(int index);
    // kostenberechnen: the cost panel from the boxes.
    void kostenberechnen();
    // The work block as the boxes hold it now.
    Einsatzwerte einsatzwerte() const;

protected:
    // ---- building the entry frame ----
    QLineEdit* textfeld(int index, int laenge);
    QLineEdit* zahlfeld(int index);
    QComboBox* kombi(int index);
    QLabel* ueberschrift(const QString& text);
    // Adds the widgets as one row of the frame's grid, each in the next column (nullptr skips).
    void zeilehinzu(const QList<QWidget*>& spalten);
    // A row of widgets side by side spanning the grid.
    void breitezeile(const QList<QWidget*>& teile);
    // The three groups of vehicles, machines and persons with their captions.
    void einsatzblock();
    // The date row: "Datum:" t(0) with the calendar button, "Fläche:" tz(0), "WJ/Erntejahr:"
    // with the year box and UpDown(0); `vorne` stands before it (a take-over button).
    void datumszeile(QWidget* vorne = nullptr);
    QPushButton* knopf(const QString& name, const QString& text);
    QGroupBox* rahmen() const { return rahmen_; }
    Datenbank& verbindung() { return db_; }
    const Beschreibung& beschreibung() const { return b_; }

    // ---- what each window adds ----
    virtual void listenfuellen() {}
    virtual void produktuebernehmen(int /*index*/) { kostenberechnen(); }
    virtual Kostenzeile produktkosten() const { return {}; }
    virtual void neuleeren() {}                           // further boxes of the "Neu" fill
    virtual void datumverlassen() {}                      // after the date box was left and the year proposed
    virtual bool pruefen() = 0;                           // the window's checks in its order; false cancels
    virtual void zusatzwerte(Spaltenwerte& /*werte*/) {}  // computed columns of one row
    virtual QString journalbeschreibung() const { return {}; }
    virtual void lagerabgang(int /*anzahl*/) {}  // inside the save's transaction, "Neu" only
    virtual void fehlendeprodukte() {}           // after the rows are written
    virtual void nachspeichern() {}              // pick lists after the work block's resources

    // ---- helpers of the checks ----
    // The fields that receive a row: in "Neu" the marked rows of the main field list, in
    // "Ändern" the booking's own field.
    struct Zielfeld {
        qint64 id = 0;
        int zeile = 0;  // row of the main field list, 0 when the field is not listed
        QString schlag, parzelle;
        QString zelle(const QString& spalte) const;
    };
    const QList<Zielfeld>& zielfelder() const { return ziele_; }
    // "Das Datum muß eingegeben werden!" unless t(0) holds a valid date.
    bool datumpruefen(const QString& meldungstext);
    // The year box holds a whole year 1900..2099 (an empty box is first proposed from the date).
    bool jahrpruefen();
    // Several marked fields need a distribution; the distribution needs managed areas.
    bool verteilungpruefen();
    // The area entered may not exceed the current field's size.
    bool flaechepruefen();
    // The question whether to spread the booking over the marked fields.
    bool verteilungbestaetigen();
    // A list question: head, the entries, "Soll die Buchung trotzdem ausgeführt werden?".
    static bool listenfrage(const QString& kopf, const QString& liste);
    int verteilung() const;  // -1 none, 0 by quantity per ha, 1 by quantity
    // A combo's list gets a text (sorted, the shown text kept).
    static void eintraghinzufuegen(QComboBox* kom, const QString& text);
    QComboBox* kombibox(int i) const { return kom_.value(i); }
    void listefuellen(const QString& sql, const QList<int>& boxen);
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void formatieren(int index);
    void kostenzeigen(int zeile, const QString& jeha, const QString& gesamt);
    void faerben();
    void kalenderzeigen();
    bool zieleermitteln();
    Spaltenwerte zeilenwerte(qint64 kennung);
    void fehlenderessourcen();
    bool einrichten();

    Beschreibung b_;
    Datenbank db_;
    QGroupBox* rahmen_;
    QGridLayout* raster_;
    int zeile_ = 0;
    QList<QWidget*> tabfolge_;
    QHash<int, QLineEdit*> t_;
    QHash<int, QLineEdit*> tz_;
    QHash<int, QComboBox*> kom_;
    std::array<QLabel*, 7> bezschlag_{};
    std::array<QLabel*, 5> bezkostenha_{}, bezkosten_{};
    std::array<QCheckBox*, 2> konverteilen_{};
    std::array<QPushButton*, 3> ok_{};
    QPushButton* abbrechen_ = nullptr;
    QToolButton* calender_ = nullptr;
    QCalendarWidget* calend_ = nullptr;
    QString fokustext_;
    QList<Zielfeld> ziele_;
    qint64 aenderungsid_ = 0;
    bool eingerichtet_ = false;
};

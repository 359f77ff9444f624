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
//
// buchungsfenster.cpp holds the window's life; its parts stand beside it in buchungsfenster_*.cpp.
#include <QHash>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <utility>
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
class QVBoxLayout;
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

        // Products bought by quantity (agents, fertilisers): per slot the tz boxes of price, per-ha
        // and total quantity. Row 0 of the cost panel is the sum of price × quantity; with
        // `kostenspalte` ("Kosten_%1") each row stores price × total quantity per slot.
        std::vector<std::array<int, 3>> preise;
        QString kostenspalte;
        // Choosing a product fills its slot from its master row (key column Mittel): the quantity
        // per ha (`mengenstellen` decimals), the total and the price column; the first product also
        // fills the work block and the combos of `erstes` from the master columns named there.
        QString stammtabelle;
        QString preisspalte;
        int mengenstellen = 2;
        std::vector<std::pair<int, QString>> erstes;
        // A product the master data lack is offered after the save ("Das <produktname> ... existiert
        // noch nicht ..."); the row comes from neuesprodukt(), then `eingefuegtmeldung` once.
        QString produktname;
        QString eingefuegtmeldung;
        // After the save: combos whose text joins a pick list (silently), and combos whose text
        // only joins the box's own list.
        std::vector<std::pair<int, QString>> picklisten;
        std::vector<int> eigenelisten;

        // The sixth row of the cost panel (the harvest's quality adjustment): its per-ha and total
        // columns; empty, the panel has five rows. It stands below row 0 and enters the total row.
        std::array<QString, 2> zeile5spalten;
        // Below the total row the revenue, the total times -1 ("= Einnahme von:"), shown only.
        bool einnahmen = false;
        // The explanation of the distribution question.
        QString verteilungstext = QStringLiteral(
            "Bei Verteilung nach Menge/ha wird überall die gleiche Menge/ha und Arbeitszeit/ha eingetragen. Bei "
            "Verteilung nach Menge wird die eingetragene Gesamtmenge und Arbeitszeit entsprechend der "
            "bewirtschafteten Flächen auf die markierten Schläge verteilt.");
        // A save sets `buchunggespeichert` (the booking list then updates the last operations).
        bool buchungmerken = true;
        // Windows that book money rather than products (lease, field costs): the frame's caption,
        // the rows of the cost panel shown (the last in bold), and whether the work block exists
        // (its combos, cost rows and single costs).
        QString rahmentitel = QStringLiteral(" Daten / Kosteneingabe");
        int kostenzeilen = 5;
        bool miteinsatz = true;
        // A new booking ("Neu") starts with the cost panel computed from the emptied boxes; without
        // it the panel keeps what it showed until the next computation (the save computes it).
        bool neukosten = true;
        // The tab order after the window's last box: 0, 1, 2 the OK buttons, 3 and 4 the
        // distribution boxes, 5 abbrechen, 6 the window's own controls placed there (nachdenknoepfen).
        std::vector<int> knopffolge{0, 2, 6, 3, 4, 1, 5};
        // The background of the panels and so of their captions and cost labels; none when invalid.
        QColor hintergrund;
    };

    // The layout the plant-protection and fertilising windows share: five products kom(0..4) with
    // tz(1..5) per ha, tz(6..10) in total and tz(25..29) as price; working time tz(11), tz(12);
    // the work block at kom(5..10), tz(13..24); remark kom(11) (30 characters) and stage kom(12)
    // joining their pick lists; the date, area and year columns; the cost columns Kosten_n.
    static void fuenfproduktesetzen(Beschreibung& b);
    // Adds the work block's controls to the column map (vehicles, machines, persons, working
    // time) and the work block's rows 1 to 4 of the cost panel's columns.
    static void einsatzspaltensetzen(Beschreibung& b);
    // Adds the product slots of `preise` to the column map: the combo as Mittel_n, the boxes as
    // Menge_n_ha, Menge_n and `preisspalte` (with %1 for n).
    static void produktspaltensetzen(Beschreibung& b, const QString& preisspalte);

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
    // Box values as a row stores them: a combo's text in its stored form, the leading whole
    // number of a count box.
    Wert stammtext(int kombi) const;
    Wert ganzzahlwert(int zahlfeld) const;
    QString kostenha(int zeile) const;
    QString kosten(int zeile) const;
    QString einnahmeha() const;  // the revenue labels, "" without them
    QString einnahme() const;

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
    // The caption row and one row per product slot: combo, per-ha and total quantity, price.
    void produktblock(const QStringList& ueberschriften);
    // The button "ABP" that takes the products of the main-crop plan (anbauplanuebernehmen).
    QPushButton* anbauplanknopf(const QString& hinweis, const QString& spalte, const QString& produkte,
                                const QString& leermeldung);
    // The lists of the work block's combos (persons, vehicles, machines) from the master data.
    void einsatzlistenfuellen();
    // The date row: "Datum:" t(0) with the calendar button, "Fläche:" tz(0), "WJ/Erntejahr:"
    // with the year box and UpDown(0); `vorne` stands before it (a take-over button).
    void datumszeile(QWidget* vorne = nullptr);
    QPushButton* knopf(const QString& name, const QString& text);
    // A panel of the window's own above the two cost frames.
    void ueberdenkosten(QWidget* panel);
    // A further date box t(index) (not the booking date t(0)) with its calendar button
    // calender(index) beside it; the calendar opens under the box and writes into it.
    QWidget* datumsfeld(int index);
    QGroupBox* rahmen() const { return rahmen_; }
    // A further panel below the input frame ("Sonstige Eingaben"); the rows that follow go into it.
    QGroupBox* zweitrahmen(const QString& titel);
    // The grid the rows go into, for boxes placed by row and column (or spanning columns).
    QGridLayout* raster() const { return raster_; }
    // A control made by the window itself joins the tab order here, in the order of the calls.
    void intabfolge(QWidget* w) { tabfolge_ << w; }
    // A control of the window's own that follows the buttons in the tab order (place 6 of knopffolge).
    void nachdenknoepfen(QWidget* w) { nachknoepfen_ << w; }
    Datenbank& verbindung() { return db_; }

    // ---- what each window adds ----
    virtual void listenfuellen() {}
    // A product combo was chosen or left changed: by default the master row's values.
    virtual void produktuebernehmen(int index);
    virtual Kostenzeile produktkosten() const;
    virtual void neuleeren() {}                                    // further boxes of the "Neu" fill
    virtual void aendernfuellen(const Datensatzgruppe& /*rs*/) {}  // further boxes of the "Ändern" fill
    virtual void datumverlassen() {}                               // after the date box was left and the year proposed
    virtual bool pruefen() = 0;                                    // the window's checks in its order; false cancels
    virtual void zusatzwerte(Spaltenwerte& werte);                 // computed columns of one row
    virtual QString journalbeschreibung() const;                   // the product combos joined by blanks
    virtual void lagerabgang(int /*anzahl*/) {}                    // inside the save's transaction, "Neu" only
    // The master row of a missing product of slot n (1..), named `name` in its stored form.
    virtual Spaltenwerte neuesprodukt(int /*n*/, const QString& /*name*/) { return {}; }
    virtual void nachspeichern() {}  // further steps after the pick lists
    // Row 5 of the cost panel (only with `zeile5spalten`).
    virtual Kostenzeile zeile5kosten() const { return {}; }
    // The window's own product master row after the save, before persons, vehicles and machines.
    virtual void stammproduktanlegen() {}
    // Inside the save's transaction after the rows, in every mode: the window's rows of other
    // tables that belong to the booking (the sowing's crop plan). A DatenbankFehler undoes all.
    virtual void imspeichern() {}
    // The cost panel's rows from the boxes; by default the products and the work block.
    virtual Kostentafel kostentafelberechnen() const;
    // A combo that is neither a product nor a resource was chosen or left changed.
    virtual void kombigeaendert(int /*index*/) {}
    // One row of the cost panel as shown, and the colours of all rows by their totals.
    void kostenzeigen(int zeile, const QString& jeha, const QString& gesamt);
    void faerben();

    // The take-over of the products the field's main-crop plan requires ("ABP"): the plan
    // columns (`spalte` with %1 for 1 to 3) fill the first three product combos, the others are
    // emptied, and each runs its defaults. `produkte` names them in the message without a date.
    void anbauplanuebernehmen(const QString& spalte, const QString& produkte, const QString& leermeldung);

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
    // "Das Datum muß eingegeben werden!" unless t(0) holds a valid date; every date box holds a
    // date of the years 1900..2099 or none.
    bool datumpruefen(const QString& meldungstext);
    // The year box holds a whole year 1900..2099 (an empty box is first proposed from the date).
    bool jahrpruefen();
    // Several marked fields need a distribution; the distribution needs managed areas.
    bool verteilungpruefen();
    // The area entered is not negative and does not exceed the current field's size.
    bool flaechepruefen();
    // The question whether to spread the booking over the marked fields.
    bool verteilungbestaetigen();
    // A list question: head, the entries, "Soll die Buchung trotzdem ausgeführt werden?".
    static bool listenfrage(const QString& kopf, const QString& liste);
    // What a field-dependent check finds on one field: the question's head, the offending list,
    // and the line that names the field when several are asked at once ("Schlag x / y:" if empty).
    struct Feldbefund {
        QString kopf;
        QString liste;
        QString gruppe = {};
    };
    // Runs a field-dependent check on every field that gets a row. One field: the check's own
    // question. Several: one question with `sammelkopf` (else the first head) and, per field that
    // fails, its line and its list. False when the user says No.
    bool jeschlagfragen(const std::function<Feldbefund(const Zielfeld&)>& pruefung,
                        const QString& sammelkopf = QString());
    // The water and nature protection areas of the fields against the products' master flags,
    // and in "Neu" the products' yearly maximum per field (entries ending in `einheit`).
    bool schutzgebietefragen();
    bool jahresmaxfragen(const QString& einheit);
    int verteilung() const;  // -1 none, 0 by quantity per ha, 1 by quantity
    // A combo's list gets a text (sorted, the shown text kept).
    static void eintraghinzufuegen(QComboBox* kom, const QString& text);
    QComboBox* kombibox(int i) const { return kom_.value(i); }
    // The combo's list and text replaced by the first column of the query's rows; a single entry
    // becomes its text.
    void listeersetzen(int kombi, const QString& sql, const Werte& werte);
    // A product's persons, vehicles and machines from its master row: the columns with %1 for 1
    // and 2; then their rates, the product's person counts over the persons' own, and the costs.
    void ressourcenuebernehmen(const Datensatzgruppe& rs, const QString& personal, const QString& anzahl,
                               const QString& fahrzeug, const QString& maschine);
    // tz(a) × tz(b) as the boxes show them, two decimals.
    QString produkt(int a, int b) const;
    // A product the master data lack: when `abfrage` with `schluessel` finds no row, asks
    // `fragetext` and on Yes adds `werte` to `tabelle` and sounds the tone. True when added.
    bool stammzeileanlegen(const QString& tabelle, const QString& abfrage, const Werte& schluessel,
                           const QString& fragetext, const Spaltenwerte& werte);
    void listefuellen(const QString& sql, const QList<int>& boxen);
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void formatieren(int index);
    void kalenderzeigen();
    bool zieleermitteln();
    Spaltenwerte zeilenwerte(qint64 kennung);
    void fehlendeprodukte();
    void fehlenderessourcen();
    void listenergaenzen();
    bool einrichten();

    Beschreibung b_;
    Datenbank db_;
    QGroupBox* rahmen_;
    QGridLayout* raster_;
    QVBoxLayout* rechts_;
    int zeile_ = 0;
    QList<QWidget*> tabfolge_;
    QList<QWidget*> nachknoepfen_;
    QList<QWidget*> datumsfelder_;  // every date box: a character typed there hides the calendar
    QHash<int, QLineEdit*> t_;
    QHash<int, QLineEdit*> tz_;
    QHash<int, QComboBox*> kom_;
    std::array<QLabel*, 7> bezschlag_{};
    std::array<QLabel*, 6> bezkostenha_{}, bezkosten_{};
    QLabel* bezeinnahmeha_ = nullptr;  // bez(43)
    QLabel* bezeinnahme_ = nullptr;    // bez(41)
    QVBoxLayout* links_ = nullptr;
    std::array<QCheckBox*, 2> konverteilen_{};
    std::array<QPushButton*, 3> ok_{};
    QPushButton* abbrechen_ = nullptr;
    QToolButton* calender_ = nullptr;
    QCalendarWidget* calend_ = nullptr;
    int kalenderziel_ = 0;  // the date box the calendar writes into
    QString fokustext_;
    QList<Zielfeld> ziele_;
    qint64 aenderungsid_ = 0;
    bool eingerichtet_ = false;
};

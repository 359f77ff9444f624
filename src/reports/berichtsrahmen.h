#pragma once
// The frame every report dialog stands on: field scope, time range with its year and date boxes,
// calendar and caption line, column list, sort, check boxes, progress bar, the hidden report
// grid, the buttons, the kept choices, and the common road of a run to the list window.
//
// A report dialog configures the frame with data and adds only what is its own:
//
//     class B_Beispiel : public Berichtsrahmen {
//     public:
//         explicit B_Beispiel(QWidget* eltern) : Berichtsrahmen(aufbau(), eltern) {
//             // own controls go into eigenbereich(); own kept values are registered:
//             behalten(meinhaken, 40);                    // S[40] from a check box
//         }
//     private:
//         static Berichtsaufbau aufbau() {
//             Berichtsaufbau a;
//             a.name = "B_Beispiel";                        // object name = help section
//             a.titel = "Beispiel listen";                  // window caption
//             a.zeit = Zeitrahmen::voll(Beschriftung::Jahre);
//             a.spalten = {"Datum", "Nmin"};                // column list `liste`
//             a.spaltenwahl = 13;                           // T[13] keeps the ticked columns
//             a.sortierungen = {"Schlag", "Datum"};         // `komsort`
//             a.sortierwahl = {39};                         // S[39] keeps its index
//             a.absteigend = true;                          // `konsort`, shared S[36]
//             return a;
//         }
//         void listen(int) override {
//             if (!laufpruefen()) return;                   // column list, scope, time range
//             Berichtsliste l = meinezeilen(datenbankverbindung(), schlagumfang(), zeitauswahl(), ...);
//             listeuebergeben(l, "Es wurden lt. den aktuellen Einstellungen keine Daten gefunden!");
//         }
//     };
//
// The rows come from a plain function (berichtswerkzeug.h) that tests call without a window.
// berichtsrahmen.cpp holds the frame's life; its parts stand beside it in berichtsrahmen_*.cpp.
// The frame opens the dialog's own connection at laden(), restores the kept choices, and stores
// them again when the dialog closes ("&Schließen", Escape or the window's close box).
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/tevfenster.h"
#include "platform/datenbank.h"
#include "reports/berichtswerkzeug.h"

class QAbstractSpinBox;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class Raster;

// Settings the report dialogs share: one dialog's choice presets the next.
namespace berichtseinstellung {
constexpr int schlagauswahl = 6;  // S[6] field scope 0..8
constexpr int zeitoption = 14;    // S[14] time option 0..3
constexpr int zeitboxen = 32;     // T[32]..T[35] the texts of t(0)..t(3)
constexpr int absteigend = 36;    // S[36] descending sort
}  // namespace berichtseinstellung

// What the caption line bezdatum(0) "bis" bezdatum(1) shows.
enum class Beschriftung {
    Jahre,  // crop years for options 0 and 1, dates for options 2 and 3
    Daten,  // always the dates
};

// The time range of a dialog.
struct Zeitrahmen {
    enum class Art {
        Keine,             // no time range
        Voll,              // optizeit(0..3), years t(0) t(1), dates t(2) t(3), calendar
        Wirtschaftsjahre,  // three options (current, t(0)..t(1), all) with crop-year captions;
                           // further year boxes after t(1) (see jahrboxen)
        Einzeljahr,        // three options (current, last, the year in t(0)), one crop year
        Jahrboxen,         // year boxes only, no options (see jahrboxen)
        Tageszahlen,       // two day counts 0..999, no options
    };
    // What leaving a year box does in the dialogs without the full frame.
    enum class Verlassen { Ergaenzen, LeerBleibt, Wirtschaftsjahr, Nichts };

    Art art = Art::Keine;
    QString titel = QStringLiteral("Zeitbereich");
    Beschriftung beschriftung = Beschriftung::Jahre;
    bool schrittfokus = false;                                 // a step of UpDown(i) puts the focus back on t(i)
    bool kalenderanzeigen = true;                              // a picked date renews the caption line at once
    int optionseinstellung = berichtseinstellung::zeitoption;  // S index of the kept option; -1 none
    int jahrboxen = 2;                                         // Jahrboxen and Wirtschaftsjahre: how many year boxes
    Verlassen verlassen = Verlassen::Ergaenzen;
    // The boxes' kept values: the full frame and Wirtschaftsjahre keep their texts in T[32]
    // upwards; otherwise the S index that keeps each box as a number (none: not kept).
    QList<int> boxzahlen;
    // Boxes that start at the chosen crop year `gewaehlteswj` when the dialog opens.
    QList<int> wirtschaftsjahrboxen;
    // The option captions (Wirtschaftsjahre and Einzeljahr have their own).
    QStringList optionen;
    // Jahrboxen: a label before the first box and one after the last, in place of "bis"
    // between the boxes (both empty: "bis"; only the first: "bis" stays between the boxes).
    QString vortext, nachtext;
    // Jahrboxen and Tageszahlen: one row per box with a label behind it, named
    // `boxtextname`(i) (takes the place of vortext, nachtext and "bis").
    QStringList boxtexte;
    QString boxtextname;

    static Zeitrahmen voll(Beschriftung b, bool schrittfokus = false);
    static Zeitrahmen wirtschaftsjahre(int optionseinstellung, int jahrboxen = 2);
    static Zeitrahmen einzeljahr(int optionseinstellung, int jahreinstellung);
    static Zeitrahmen nurjahre(int anzahl, Verlassen verlassen, bool schrittfokus);
    static Zeitrahmen tageszahlen(int einstellungvon, int einstellungbis);
};

// One button of `alle`: ticks or unticks the column list or a range of the check boxes kon.
struct Alleknopf {
    QString text;
    bool ankreuzen = true;
    int von = -1, bis = -1;  // kon(von)..kon(bis); -1: the column list
};

// A frame of check boxes kon(von)..kon(bis) with its title (empty: no frame).
struct Hakengruppe {
    QString titel;
    int von = 0, bis = -1;
};

// Everything a report dialog tells the frame about itself.
struct Berichtsaufbau {
    QString name;   // window name: object name and help section ("B_Wartezeit_Ernte")
    QString titel;  // window caption

    bool schlagauswahl = true;  // komschlag, kept in S[6]
    QString schlagauswahltitel = QStringLiteral("Schlagauswahl");

    Zeitrahmen zeit;

    QStringList spalten;               // entries of the column list `liste`
    int spaltenwahl = -1;              // T index keeping the ticked columns; -1 none
    bool spaltenwahlbeimlauf = false;  // the run, not the close, stores the column choice
    QString spaltentitel = QStringLiteral("Zu listende Datenfelder");
    QString spaltenrahmenname;  // object name of the column list's frame ("Frame1(0)"); empty: none

    QStringList sortierungen;  // entries of `komsort`
    QList<int> sortierwahl;    // S index per sort box (komsort, or komsort(0..n) when several)
    int sortierboxen = 1;
    // A label before each sort box, the boxes and `konsort` in a frame "Sortierung"; the boxes
    // are then komsort(0..n), also when there is one. Empty: one line "Sortierung" and boxes.
    QStringList sortierbeschriftungen;
    bool absteigend = false;  // `konsort` "Sortierung absteigend", kept in S[36]
    QString sortiertextname;  // object name of the label "Sortierung" before one sort box ("bez(1)")

    QStringList haken;  // check boxes kon(0..n), or one box `kon` (hakenarray false)
    bool hakenarray = true;
    QString hakentitel;               // frame around them; empty: none
    QList<Hakengruppe> hakengruppen;  // several frames instead (hakentitel is then not used)
    int hakenmuster = -1;             // T index keeping the pattern "1"/"0" per box; -1 none

    // The `alle` buttons; empty: "&Alle" and "&Keine" for the column list when there is one.
    QList<Alleknopf> alleknoepfe;

    bool fortschritt = true;                              // progress bar `meter`
    QStringList okknoepfe = {QStringLiteral("&Listen")};  // `ok`, or ok(0..n) when several
    QStringList oknamen;    // the ok buttons' own object names, one per button; empty: ok, ok(i)
    int okspalten = 0;      // >0: the ok buttons stand in a block of that many columns above the others
    bool okselbst = false;  // the member places the ok buttons itself (okknopf)
};

// The "UpDown" arrows beside a year box: their own value plays no part, only the step.
class Aufab;

class Berichtsrahmen : public TevFenster {
    Q_OBJECT
public:
    Berichtsrahmen(Berichtsaufbau aufbau, QWidget* eltern = nullptr);
    ~Berichtsrahmen() override;

    // berichtoeffnen: connection, scope, option, boxes, the member's steps and kept values,
    // the caption line, the calendar on today.
    void laden() override;
    // berichtaktivieren: normal pointer, progress bar at 0.
    void aktivieren() override;

    // ---- frame routines ----
    void hilfeanzeigen();
    void alleauswaehlen(int index);
    void berichtschliessen();
    // Escape and the window's close box close as "&Schließen" does, keeping the choices.
    void reject() override;
    // Steps 1 to 3 of a run: ticks every column when none is ticked, then the scope and the
    // time-range checks. False (after the message) when the run must stop.
    bool laufpruefen();
    bool schlagauswahlpruefen() const;
    bool zeitraumpruefen() const;
    // Fills the hidden grid from the list and hands it to the list window; when the list holds
    // no row, shows `keinedaten` instead (an empty `keinedaten`: the empty list is handed over).
    // True when the list window was shown.
    bool listeuebergeben(const Berichtsliste& liste, const QString& keinedaten);

    // Runs the part of a run that reads the database; an error of the database shows its
    // message, hides the progress bar and gives false, so the run ends there.
    bool sicher(const std::function<void()>& lauf);

    // The road of a text report: the fields of the scope counted (none: `keineschlaege`), the
    // progress bar stepped per field, the lines from `zeilen` written to S_INFOS.TXT in the
    // program folder (Windows-1252, CR LF) and shown in the text window.
    using Textzeilen = std::function<QStringList(const Sqlbedingung& umfang, const std::function<void()>& schritt)>;
    void textberichtzeigen(const QString& keineschlaege, const Textzeilen& zeilen);

    // ---- time range ----
    void zeitraumwaehlen(int index);
    void zeitraumanzeigen();
    void kalenderoeffnen(int index);
    void kalenderuebernehmen();
    // Ticks option `index` from code; a change counts as the user's choice (zeitraumwaehlen).
    void optionwaehlen(int index);
    // The up-down arrows of box i: step -1 or +1 within 1900..2099 (day counts 0..999).
    void jahrstellen(int i, int schritt);
    // Leaving box i (eingabeergaenzen).
    void eingabeergaenzen(int i);
    // A character typed into box i: the filtered code (0 swallows it), option ticked.
    int eingabefiltern(int i, int zeichen);

    // ---- what a run reads ----
    int schlagumfang() const;  // index of komschlag, 0..8
    int zeitoption() const;    // the ticked option; 0 when none
    Zeitauswahl zeitauswahl() const;
    QString beschriftung(int i) const;  // bezdatum(i)
    bool spalteangekreuzt(int i) const;
    QStringList angekreuztespalten() const;
    bool haken(int i) const;
    void setzehaken(int i, bool an);
    void setzespalte(int i, bool an);
    int sortierung(int box = 0) const;
    void setzesortierung(int index, int box = 0);
    bool absteigend() const;
    void setzeabsteigend(bool an);
    const Datenbank& datenbankverbindung() const { return db_; }
    Raster* gridli() const { return gridli_; }

    // The progress bar: shown with a maximum, stepped, hidden.
    void fortschrittbeginnen(int maximum);
    // fortschrittweiter: one step, held within the bar's range.
    void fortschrittweiter();
    void fortschrittbeenden();

    // Stores the shared choices (scope, time option, the four boxes) as the close does; a
    // dialog that opens another one with its own choices calls it first.
    void gemeinsamespeichern();
    // Stores the column choice (for the members whose run stores it).
    void spaltenwahlspeichern();
    // Members whose column list changes with a choice (one list per booking table): new
    // entries, the T index that keeps their choice from now on, and the ticks read from it.
    void spaltenlistesetzen(const QStringList& spalten, int spaltenwahl);
    // The entries of a sort box, the kept index applied when it is in range (else entry 0).
    void sortierlistesetzen(const QStringList& eintraege, int gewaehlt, int box = 0);

protected:
    // The member's run: `knopf` is the index of ok(knopf) (0 for a single `ok`).
    virtual void listen(int knopf) = 0;
    // The member's own load steps, before the kept values are restored (fill a sort list...).
    virtual void mitgliedladen() {}
    // After zeitraumwaehlen (B_Statistik_Einsatzzeiten unticks a box there).
    virtual void zeitraumgewaehlt(int) {}

    // The area for the member's own controls, between the time range and the column list.
    QVBoxLayout* eigenbereich() const { return eigen_; }
    // The button ok(i) (with `okselbst` the member puts it into its own layout).
    QPushButton* okknopf(int i) const { return ok_.value(i); }

    // Own kept values, restored at laden() after mitgliedladen() and stored at the close.
    void behalten(QCheckBox* box, int einstellwert);
    void behalten(QComboBox* box, int einstellwert);  // the index, applied when in range
    void behalten(const QList<QRadioButton*>& optionen, int einstellwert);
    void behaltenzahl(QLineEdit* box, int einstellwert);  // a box's number as S[]
    void behaltentext(QLineEdit* box, int einstelltext);
    void behalten(std::function<void()> laden, std::function<void()> speichern);

    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void aufbauen();
    void zeitrahmenaufbauen(QVBoxLayout* spalte);
    // The kept choices: the shared ones (scope, time option, boxes) and the dialog's own
    // (columns, sort, check boxes and what the member registered with behalten).
    void gemeinsameladen();
    void wahlenladen();
    void wahlenspeichern();
    int optionenanzahl() const;
    int boxanzahl() const;
    // The full frame and the crop-year range keep their box texts in T[32] upwards.
    bool boxtextebehalten() const {
        return aufbau_.zeit.art == Zeitrahmen::Art::Voll || aufbau_.zeit.art == Zeitrahmen::Art::Wirtschaftsjahre;
    }

    Berichtsaufbau aufbau_;
    Datenbank db_;
    QList<std::pair<std::function<void()>, std::function<void()>>> behalten_;
    bool geschlossen_ = false;
    int kalenderziel_ = 2;

    QComboBox* komschlag_ = nullptr;
    QGroupBox* zeitrahmen_ = nullptr;
    QList<QRadioButton*> optizeit_;
    QList<QLineEdit*> t_;
    QList<Aufab*> updown_;
    QList<QPushButton*> calender_;
    QLabel* bezdatum_[2] = {nullptr, nullptr};
    QCalendarWidget* calend_ = nullptr;
    QVBoxLayout* eigen_ = nullptr;
    QListWidget* liste_ = nullptr;
    QList<QComboBox*> komsort_;
    QCheckBox* konsort_ = nullptr;
    QList<QCheckBox*> kon_;
    QList<QPushButton*> alle_;
    QProgressBar* meter_ = nullptr;
    Raster* gridli_ = nullptr;
    QList<QPushButton*> ok_;
    QPushButton* beenden_ = nullptr;
    QPushButton* hilfe_ = nullptr;
};

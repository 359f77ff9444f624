#pragma once
// What the crop, fertiliser and agent windows add to the master-record window: combo boxes
// whose lists come from the master data and pick lists, a person box that counts one person
// once named, and the leave rule that adds a missing person, vehicle, machine or pick-list
// value.
#include <QHash>
#include <QList>

#include "masterdata/stammsatzfenster.h"

class QCheckBox;
enum class Fruchtdurchgang;

// The windows' flows after a changed price or yield: the input box for the start date, the
// recalculation of the bookings from that date on, and the message with the count. Nothing
// happens when the answer gives no date.
void pfschutzpreisneuberechnen(const Datenbank& db, const QString& mittel, float altpreis, float neupreis);
void duengekostenneuberechnen(const Datenbank& db, const QString& mittel, float altpreis, float neupreis);
void fruchtbuchungenneuberechnen(const Datenbank& db, Fruchtdurchgang durchgang, const QString& art,
                                 const QString& sorte, float alt, float neu);

class Kulturstammsatzfenster : public Stammsatzfenster {
    Q_OBJECT
public:
    using Stammsatzfenster::Stammsatzfenster;

protected:
    enum class Quelle {
        Person,     // StammPersonal, after the question of personanlegen
        Fahrzeug,   // StammFahrzeug
        Maschine,   // StammMaschine
        Pickliste,  // a Liste_ table, silently
        Eigen,      // only the box's own list; the value reaches the table with the save
    };
    // How one combo box behaves when it is left.
    struct Kombiregel {
        Quelle quelle = Quelle::Eigen;
        QList<QComboBox*> gruppe;  // the boxes whose lists get a value that was added
        int anzahl = -1;           // tz index of the person count beside the box, -1 none
        QString satz1, satz2;      // rate texts handed to the insertion routine
        QString tabelle;           // the pick list of Quelle::Pickliste
    };
    void kombiregelsetzen(QComboBox* kom, const Kombiregel& regel);

    // A combo kom(i) that takes any text, its list sorted.
    QComboBox* freiekombi(int index);
    // The rows of kom(1) to kom(6): two persons with their counts tz(anzahl) and tz(anzahl + 1)
    // (up-downs 0 and 1), two vehicles and two machines, each with its leave rule; a vehicle
    // added on leaving gets `fahrzeugsatz` as both its rates. `kom` receives the six boxes at
    // their indexes.
    void einsatzzeilen(QComboBox** kom, int anzahl, const QString& fahrzeugsatz);

    // Adds every value of the statement's first column, in its stored form, to the boxes.
    void listefuellen(const QString& sql, const QList<QComboBox*>& boxen);
    // Puts a cell's text into a free combo box; a person box then counts one person at least.
    void kombifuellen(QComboBox* kom, const QString& text);
    // "J" when ticked, "N" otherwise; and the reverse for a cell.
    static QString flagge(const QCheckBox* k);
    static void flaggesetzen(QCheckBox* k, const QString& zelle);
    // The text of a free combo in its stored form.
    static QString kombistamm(const QComboBox* kom);
    QCheckBox* haken(const QString& name, const QString& text);

    // The rename list of an agent or a fertiliser: the three required-agent columns of the crop
    // plans (`planspalte` with %1 for 1 to 3), the five slots of the booking table, and the
    // stock articles and movements of the goods group.
    static std::vector<Umbenennung> mittelumbenennungen(const char* planspalte, const char* buchungstabelle,
                                                        const char* warengruppe);

private:
    void personenfolgen(QComboBox* kom, int anzahl);
    void verlassen(QComboBox* kom, const Kombiregel& regel);
    QHash<QComboBox*, int> anzahl_;  // the person boxes and their count boxes
};

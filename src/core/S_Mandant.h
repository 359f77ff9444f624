#pragma once
// "Mandanten-Verwaltung": a new client (empty or as a copy), a switch to another client, and
// the deletion of a client.
#include "core/tevfenster.h"

// The flows of the clients window and of the menu's compaction: each asks what it must ask,
// has the routine of mandanten.h do the work, shows its messages and brings the main window
// to the client now open.

// New client with an empty database; true when it was made and is open now.
bool neuermandantleer(const QString& name);
// New client as a copy of the client of `quelle` (an entry of the lists); true when it was
// made and is open now.
bool neuermandantkopie(const QString& quelle, const QString& name);
// Opens the client of the entry; true when the open client changed.
bool mandantwechseln(const QString& eintrag);
// Deletes the client of the entry after the confirmation word "JA"; true when it is gone.
bool mandantloeschen(const QString& eintrag);
// "Datenbank komprimieren": compacts the open client's database and ends the program; on any
// failure the database stays as it was and open.
void datenbankkomprimieren();

class QComboBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;

class S_Mandant : public TevFenster {
    Q_OBJECT
public:
    explicit S_Mandant(QWidget* parent = nullptr);
    void laden() override;
    void aktivieren() override;

private:
    void neuermandant();
    void wechseln();
    void loeschen();

    QTabWidget* sstab_;
    QRadioButton* leer_;
    QRadioButton* kopie_;
    QComboBox* kom_[3];
    QLineEdit* t_;
};

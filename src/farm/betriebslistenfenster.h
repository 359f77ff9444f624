#pragma once
// The list window of a farm record with one grid (purchases and sales, depreciation objects):
// every row of its table, the way to the entry window ("Neu", "Ändern"), the delete, the report
// dialog, the contribution-margin dialog and help. The grid is read anew every time the window
// becomes active again, and its last row is then current.
#include <QList>
#include <functional>

#include "farm/betriebsraster.h"
#include "core/tevfenster.h"
#include "platform/datenbank.h"
#include "platform/modal.h"

class QPushButton;
class Stammliste;

// Shows an entry window of class `Fenster` modally over `oeffner`, on the list `liste`.
template <typename Fenster>
void eingabezeigen(Stammliste* liste, QWidget* oeffner) {
    Fenster f(liste, oeffner);
    f.laden();
    zeigemodal(&f, oeffner);
}

class Betriebslistenfenster : public TevFenster {
    Q_OBJECT
public:
    struct Beschreibung {
        QString name;
        QString titel;
        Betriebsraster::Art raster;
        // Shows the entry window modally over `oeffner`; it reads and moves `liste`.
        std::function<void(Stammliste* liste, QWidget* oeffner)> eingabe;
        QString bericht;          // the report dialog, through the opener table
        QString deckungsbeitrag;  // the contribution-margin dialog, through the opener table; empty: no button
        bool kopieren = false;    // the button "&Kopieren" and its pop-up entry
        // A further button of the window (object name, caption) after "&Löschen"; it calls zusatz().
        QString zusatzname, zusatztext;
    };

    explicit Betriebslistenfenster(Beschreibung b, QWidget* parent = nullptr);

    void laden() override;
    void aktivieren() override;

    void listeeinlesen();
    void neu();
    void aendern();
    void loeschen();
    void listen();
    void schliessen();

    Raster* li() const { return raster_->li(); }

protected:
    Datenbank& verbindung() { return db_; }
    // The copy of the window that has one; nothing by default.
    virtual void kopieren() {}
    // The further button's command.
    virtual void zusatz() {}
    // The copy of the current row to a new date that the user types: the questions and
    // messages of the copy; `kopie` copies the row of that ID to the date ("dd.mm.yyyy") and
    // gives false when the row is gone.
    void aufdatumkopieren(const std::function<bool(qint64 id, const QString& datum)>& kopie);

private:
    void knoepfesperren(bool gesperrt);

    Beschreibung b_;
    Datenbank db_;
    Betriebsraster* raster_;
    QList<QPushButton*> knoepfe_;
    QPushButton* listen_ = nullptr;
    QPushButton* deckungsbeitrag_ = nullptr;
};

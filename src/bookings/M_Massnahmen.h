#pragma once
// The booking list: the bookings of one kind (`tabellenart`) of the main field list's current
// field in every crop year, the only place the booking windows are opened from. Copy to another
// date, delete, observations of a plant-protection booking, field and kind switches.
#include <QList>

#include "bookings/buchungsliste.h"
#include "core/tevfenster.h"
#include "platform/datenbank.h"

class QRadioButton;
class QPushButton;
class QToolButton;
class QComboBox;
class QMenu;
class QAction;
class Raster;
class Feldliste;

class M_Massnahmen : public TevFenster, public Buchungsliste {
    Q_OBJECT
public:
    explicit M_Massnahmen(QWidget* parent = nullptr);
    ~M_Massnahmen() override;

    void laden() override;
    void aktivieren() override;
    void massnahmeneinlesen();

    // Buchungsliste
    qint64 aktuellebuchung() const override;
    void vorherige() override;
    void naechste() override;
    void neulesen() override;

    Raster* liste() const { return li_; }

private:
    void neu();
    void aendern();
    void kopieren();
    void loeschen();
    void beobachtungen();
    void hilfe();
    void schlagschritt(int richtung);
    void schlagkombigewaehlt(int index);
    void schlaglistegeklickt();
    void artwechseln(int art);
    void schliessen();
    void sperren(bool gesperrt);
    void schlagzeilesetzen(int zeile);

    Feldliste* feldliste() const;
    // The main list shows what the bookings left in the rows of the marked and the current field.
    void felderzeigen();

    Datenbank db_;
    QRadioButton* opti_[10] = {};
    Raster* li_ = nullptr;
    Raster* schlagli_ = nullptr;
    QPushButton* neu_ = nullptr;
    QPushButton* aendern_ = nullptr;
    QPushButton* loeschen_ = nullptr;
    QPushButton* kopieren_ = nullptr;
    QToolButton* beobacht_ = nullptr;
    QToolButton* naechster_[2] = {};
    QComboBox* komschlag_ = nullptr;
    QPushButton* hilfe_ = nullptr;
    QPushButton* schliessen_ = nullptr;
    QMenu* popupliste_ = nullptr;
    QList<QAction*> popzeile_;
    bool auswahlsperre_ = false;
};

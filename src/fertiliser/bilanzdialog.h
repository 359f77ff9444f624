#pragma once
// The frame of the balance dialogs computed from the bookings: field scope, period (two dates
// with the calendar, or two crop years with up-down buttons), the organic-N percentage, one
// check box, help, a hint page, the list button and the close that keeps the settings. Each
// member gives its texts and the function that makes its list.
#include <QStringList>
#include <array>

#include "core/tevfenster.h"
#include "fertiliser/naehrstoffbilanz.h"

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;

struct Bilanzdialogart {
    QString name;         // the form name, also the help section
    QString titel;        // window caption
    QString rahmen;       // caption of the period frame
    bool jahre = false;   // the period is two crop years (else two dates)
    bool prozent = true;  // the organic-N percentage box
    QString kastenname;   // "konalles" or "konsplit"; empty: none
    QString kastentext;
    QString hinweistext;   // caption of the hint button; empty: none
    QString hinweisdatei;  // "BDUVO1.TXT", "HUMUS.TXT"
    QStringList (*hinweise)() = nullptr;
    Bilanzliste (*liste)(const Datenbank&, const Bilanzoptionen&) = nullptr;
};

class Bilanzdialog : public TevFenster {
    Q_OBJECT
public:
    Bilanzdialog(const Bilanzdialogart& art, QWidget* eltern);
    void laden() override;
    void aktivieren() override;

    // The click of each button as a user's click runs it.
    void listen();
    void hinweiszeigen();
    void kalenderumschalten(int i);
    void jahrstellen(int i, int schritt);
    // Keeps scope, period and percentage in the settings, then closes.
    void beenden();

protected:
    // The leave rules of box i.
    void boxverlassen(int i);

private:
    Bilanzdialogart art_;
    QComboBox* komschlag_;
    std::array<QLineEdit*, 3> t_{};
    QCheckBox* kasten_ = nullptr;
    QProgressBar* meter_;
    QCalendarWidget* calend_ = nullptr;
    int kalenderziel_ = 0;
};

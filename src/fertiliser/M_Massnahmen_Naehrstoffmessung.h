#pragma once
// The soil-test booking window "Maßnahmen Nährstoffmessung eingeben/ändern": one soil test of
// the current field with its 29 values, the content classes of P2O5, K2O and MgO graded while
// the user types, the conversion of EUF values, and the save over the marked fields of the main
// window ("Neu") or of the booking list's current booking ("Ändern"). It has no work block and no
// costs, so it stands on the plain window base and uses the booking core's write, journal and
// list cursor.
#include <QString>
#include <array>

#include "core/tevfenster.h"
#include "platform/datenbank.h"

class QCalendarWidget;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The main values converted from EUF values (single precision, as the window shows them).
struct Eufwerte {
    float nmin, p2o5, k2o, mgo;
};
Eufwerte eufumrechnen(float n1, float n2, float p1, float p2, float k1, float k2, float ca1, float ca2);

class M_Massnahmen_Naehrstoffmessung : public TevFenster {
    Q_OBJECT
public:
    static constexpr int anzahlwerte = 29;
    // The column of Nährstoffmessung that box tz(k) shows and feeds.
    static const std::array<const char*, anzahlwerte> spalten;

    explicit M_Massnahmen_Naehrstoffmessung(QWidget* parent = nullptr);

    void laden() override;
    void aktivieren() override;
    // The save behind ok(0), ok(1) and ok(2).
    void speichern(int knopf);
    void schliessen();
    // The class step for box k: reformat, and for P2O5, K2O, MgO the content class.
    void klassenschritt(int k);
    // The EUF conversion behind "Umrechnen".
    void umrechnen();

    QString t0() const;
    QString tz(int k) const;
    void setzetz(int k, const QString& text);
    QString klasse(int i) const;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    bool neumodus() const;
    float tzzahl(int k) const;
    void datumverlassen();
    void kalenderzeigen();

    Datenbank db_;
    std::array<QLabel*, 7> bezschlag_{};
    std::array<QLabel*, 4> bezklasse_{};
    std::array<QLineEdit*, anzahlwerte> tz_{};
    QLineEdit* datum_ = nullptr;
    QToolButton* calender_ = nullptr;
    QCalendarWidget* calend_ = nullptr;
    QCheckBox* kon_ = nullptr;
    QCheckBox* konverteilen_ = nullptr;
    std::array<QPushButton*, 3> ok_{};
    QPushButton* abbrechen_ = nullptr;
    qint64 aenderungsid_ = 0;
};

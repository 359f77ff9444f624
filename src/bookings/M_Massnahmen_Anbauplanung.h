#pragma once
// The crop-plan booking window "Maßnahmen Anbauplanung eingeben/ändern": one planned crop for a
// range of crop years on the current field or on all marked fields, with the agents and
// fertilisers it will need and their passes. It has no date, area or costs, so it stands on the
// plain window base with the booking windows' field head and OK buttons; the checks and the write
// are the plain functions of bookings/anbauplanung.h.
#include <QString>
#include <array>

#include "core/tevfenster.h"
#include "platform/datenbank.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class M_Massnahmen_Anbauplanung : public TevFenster {
    Q_OBJECT
public:
    explicit M_Massnahmen_Anbauplanung(QWidget* parent = nullptr);

    void laden() override;
    void aktivieren() override;
    // The save behind ok(0), ok(1) and ok(2).
    void speichern(int knopf);
    void schliessen();

    QString tz(int i) const;
    void setzetz(int i, const QString& text);
    QString kom(int i) const;
    void setzekom(int i, const QString& text);
    // The leave rules, as a choice from a list or leaving a box runs them.
    void kombiverlassen(int i);
    void jahrverlassen(int i);
    // One step of UpDown(i): +1 or -1.
    void schritt(int i, int n);

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    bool neumodus() const;
    void listefuellen(const QString& sql, std::initializer_list<int> boxen);
    void fehlendemittel(const QString& stammtabelle, int erstes, const QString& art, const QString& eingefuegt);

    Datenbank db_;
    std::array<QLabel*, 7> bezschlag_{};
    std::array<QLineEdit*, 8> tz_{};
    std::array<QComboBox*, 9> kom_{};
    std::array<QRadioButton*, 2> optihauptfrucht_{};
    QCheckBox* konverteilen_ = nullptr;
    std::array<QPushButton*, 3> ok_{};
    QPushButton* abbrechen_ = nullptr;
    QString fokustext_;    // the combo's text when it got the focus
    QString jahrvontext_;  // Jahr von when it last got the focus
    qint64 aenderungsid_ = 0;
};

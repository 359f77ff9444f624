#pragma once
// Field notes: a dated note with a keyword for the current field, or for every marked field at
// once ("Neu"), or the booking list's current note changed ("Ändern").
#include <array>

#include "core/tevfenster.h"
#include "platform/datenbank.h"

class QLabel;
class QLineEdit;
class QComboBox;
class QPlainTextEdit;
class QCheckBox;
class QCalendarWidget;
class QPushButton;

class M_Massnahmen_Schlagnotizen : public TevFenster {
    Q_OBJECT
public:
    explicit M_Massnahmen_Schlagnotizen(QWidget* parent = nullptr);
    void laden() override;
    void aktivieren() override;
    void speichern(int index);

private:
    void schliessen();

    Datenbank db_;
    std::array<QLabel*, 7> bezschlag_{};
    QLineEdit* t0_ = nullptr;
    QComboBox* kom0_ = nullptr;
    QPlainTextEdit* t1_ = nullptr;
    QCheckBox* konverteilen_ = nullptr;
    QCalendarWidget* calend_ = nullptr;
    QPushButton* ok_[3] = {};
};

// Writes one note per field (Neu) or rewrites note `id` on the first of the fields (Ändern: the
// note moves to that field), all in one transaction. Returns the number of rows written.
int schlagnotizspeichern(const Datenbank& db, qint64 id, const QList<qint64>& felder, const QString& datum,
                         const QString& stichwort, const QString& notiz);

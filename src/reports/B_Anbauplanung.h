#pragma once
// "Anbauplanung listen": the crop plans over a range of crop years with chosen columns, the
// requirements of one crop year, required against booked passes, and the way to the field
// statistics.
#include "reports/berichtsrahmen.h"

class QCheckBox;
class QPushButton;

class B_Anbauplanung : public Berichtsrahmen {
    Q_OBJECT
public:
    explicit B_Anbauplanung(QWidget* eltern = nullptr);

    void bedarfe();         // the requirements of the year in t(2)
    void sollist();         // required and booked passes
    void anbaustatistik();  // the field statistics

protected:
    void listen(int knopf) override;
    void mitgliedladen() override;

private:
    bool zeitraumok() const;

    QCheckBox* konhf_;
    QPushButton* anbaustatistik_;
};

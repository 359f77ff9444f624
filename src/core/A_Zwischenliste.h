#pragma once
// "Daten listen": shows the list a report handed over in gridli.txt, prints it (Ctrl+P in the
// list), and writes it to Excel, LISTE.TXT (shown in the text window) or report.htm (shown in
// the browser).
#include "core/tevfenster.h"

class QCheckBox;
class QMenu;
class Raster;

class A_Zwischenliste : public TevFenster {
    Q_OBJECT
public:
    explicit A_Zwischenliste(QWidget* parent = nullptr);
    void laden() override;
    void aktivieren() override;

    // The outputs, as the buttons and the pop-up menu run them.
    void textauswertung();
    void excelauswertung();
    void htmlauswertung(int explorer);
    bool drucken();
    void schliessen();

    // The pop-up menu "Liste" (entries "popzeile(0)".."popzeile(5)").
    QMenu* popupliste() const { return popup_; }

private:
    Raster* gridli_;
    QCheckBox* kon_;
    QMenu* popup_;
};

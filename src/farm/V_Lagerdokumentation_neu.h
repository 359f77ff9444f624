#pragma once
// The EUREPGAP storage documentation: the stores, their bookings of nine kinds with the entry
// panel, the marking of stores and the start of the documentation of the marked stores.
#include <QList>
#include <array>

#include "core/tevfenster.h"
#include "platform/datenbank.h"

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Raster;
struct Dokulager;

class V_Lagerdokumentation_neu : public TevFenster {
    Q_OBJECT
public:
    explicit V_Lagerdokumentation_neu(QWidget* parent = nullptr);

    void laden() override;
    void aktivieren() override;

    Raster* lilager() const { return lilager_; }
    Raster* li() const { return li_; }
    int buchungsart() const { return buchungsart_; }

    void lagereinlesen();
    void buchungeneinlesen();
    void eingabefelderanpassen();
    void auswahllistefuellen(int index, const QString& tabelle, const QString& spalte);
    void jahrblaettern(int index, int schritt);
    void auswertungspruefen();
    void schliessen();
    // oktext: the documentation of the marked stores as Eurepgap_Lager.txt in the text window.
    void textdokumentation();
    // okexcel: the documentation of the marked stores as a workbook, one sheet per store, handed
    // to the spreadsheet program.
    void exceldokumentation();

    void lagerbearbeiten(int i);  // neulager(i): 0 new, 1 rename, 2 delete
    void lagermarkieren();
    void buchungspeichern(int i);  // einfügen(i): 0 add, 1 rewrite
    void buchungloeschen();
    void buchunganzeigen();  // a click on a booking fills the panel

    // Set at the first notice of auswertungspruefen, kept while the program runs.
    static inline bool hinweisgezeigt = false;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    // The run-up of both outputs: the check of the output boxes, a current store and a crop year
    // 1900..2099; false after the message. Gives the store list, the year and the ticked boxes.
    bool dokumentationvorbereiten(QList<Dokulager>& lager, int& jahr, std::array<bool, 8>& abschnitte);
    void artwaehlen(int art);
    void jahrverlassen(int index);
    void listenwertergaenzen(const QString& text, int index);
    void kondatgeklickt(int i, bool an);
    void kalenderuebernehmen();
    void spaltenbreitegeaendert(int spalte, int breite);
    QString kombitext(int i) const;
    // Writes the box back trimmed and cut to `breite` characters; returns that text.
    QString kombischreiben(int i, int breite);
    void panelsetzen(QWidget* w, int zeile, int tabindex);

    Datenbank db_;
    int buchungsart_ = 0;
    std::array<int, 10> eingabetyp_{};
    std::array<int, 2> wertlaenge_{};  // at most this many typed characters in t(0), t(1)
    QString lagerid_;
    QString ruecksprung_;
    bool erstaktiviert_ = false;

    std::array<QRadioButton*, 9> schalterart_{};
    Raster* lilager_;
    Raster* li_;
    QLineEdit* lagername_;  // t(3)
    QComboBox* komart_;
    std::array<QRadioButton*, 2> optijahr_{};
    std::array<QLineEdit*, 3> tjahr_{};
    QLineEdit* tdat_;
    QCalendarWidget* calend_;
    QLabel* bezueber_;
    std::array<QLabel*, 10> bezi_{};
    std::array<QComboBox*, 6> kom_{};
    std::array<QLineEdit*, 2> t_{};
    std::array<QCheckBox*, 5> kon_{};
    std::array<QCheckBox*, 18> kondat_{};
    std::array<QCheckBox*, 8> koneurep_{};
    QWidget* verfahren_;
    QGroupBox* frame3_;
    QGridLayout* panel_;
    QList<QWidget*> panelsteuer_;
};

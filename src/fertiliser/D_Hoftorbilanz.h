#pragma once
// "Dünge-Verordnung (Hoftor-Bilanz)": books what enters and leaves the farm in a crop year, per
// category, into the farm-gate files of the program folder, keeps one product catalogue per
// category and lists the three overviews of the year.
#include <array>

#include "core/tevfenster.h"
#include "fertiliser/hoftorbilanz.h"

class QCalendarWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

class D_Hoftorbilanz : public TevFenster {
    Q_OBJECT
public:
    explicit D_Hoftorbilanz(QWidget* eltern = nullptr);
    void laden() override;
    void aktivieren() override;

    // The events of the window, callable as a user's click would run them.
    void jahrwechsel();
    void kategoriewechsel(int c);
    void produktgewaehlt();
    void produktentfernen();
    void boxverlassen(int i);
    void speichern(bool neu);
    void loeschen();
    void maskeleeren();
    void listenklick();
    void buchungensortieren(int schluessel);
    void flaecheermitteln();
    void kalenderumschalten();
    // Overview 0..2 of the chosen year in the list window.
    void bilanz(int art);
    // Keeps catalogue, state and count, after asking when the boxes still hold data. False
    // when the user keeps the window open.
    bool schliessen();

    int buchungsanzahl() const { return buchungsanzahl_; }
    int kategorie() const { return kategorie_; }

protected:
    // The close steps run however the window is closed: title bar and Esc included.
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    QString jahr() const;
    QString t(int i) const;
    void setzet(int i, const QString& text);
    void katalogspeichern();
    void summenanzeigen();
    QString listenzeile(const Hoftorbuchung& b, int satz) const;
    int satznummer(int zeile) const;
    // Reads the chosen year's bookings; after a damaged file (message shown) the year is locked.
    bool buchungenlesen(QList<Hoftorbuchung>& buchungen);
    bool jahrgesperrt();
    void jahrsperren(const QString& text);

    QComboBox* komwj_;
    std::array<QRadioButton*, 10> opti_{};
    QComboBox* kom_;
    QLabel* bezprodukt_;
    std::array<QLineEdit*, 9> t_{};
    std::array<QLabel*, 9> bez_{};  // labels of boxes 0..8 (index 8: the area box)
    std::array<QLabel*, 4> bezges_{};
    std::array<QPushButton*, 2> neu_{};
    QPushButton* loeschen_;
    std::array<QPushButton*, 3> bilanz_{};
    QListWidget* li_;
    QLabel* bezli_;
    QLabel* bezsummeli_;
    QProgressBar* meter_;
    QCalendarWidget* calend_;

    int kategorie_ = -1;
    int buchungsanzahl_ = 0;
    QString jahresdatei_;
    bool jahrlistefertig_ = false;
    bool listenklicks_ = true;
    bool geschlossen_ = false;
    QString sperrgrund_;  // a damaged year file: no booking is written into the year
};

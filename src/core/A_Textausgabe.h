#pragma once
// The text window: shows the text file named in `ausgabedatei`, lets the user edit the shown
// text and prints the file or the edited text with the chosen font, size, bold, italic,
// orientation and left margin; a line "#" starts a new page.
#include "core/tevfenster.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

// The most characters the text area takes from a file.
constexpr int textfenstergrenze = 32000;

// Reads the file as the text window shows it: lines with CR LF appended while the text holds
// fewer than 32,000 characters, the rest dropped. `gekuerzt` tells whether the text grew over
// 32,000. False when the file cannot be read.
bool textfenstertext(const QString& pfad, QString& text, bool& gekuerzt);

class A_Textausgabe : public TevFenster {
    Q_OBJECT
public:
    explicit A_Textausgabe(QWidget* parent = nullptr);
    // Fills the window from `ausgabedatei`; when the file is missing or unreadable it says so
    // and the window is not to be shown (geladen() is false).
    void laden() override;
    void aktivieren() override;
    bool geladen() const { return geladen_; }

    void schriftgroessesetzen(int groesse);
    void randschritt(int schritt);
    bool dateidrucken();
    bool textdrucken();
    void schliessen();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    int rand() const;  // the margin in characters, 0..30
    QFont druckschrift() const;
    bool zeilenausgeben(const QStringList& zeilen, bool getrimmt);
    void schriftuebernehmen();

    QComboBox* kom_;
    QCheckBox* kon_[2];
    QLabel* groesse_;
    QRadioButton* druckformat_[2];
    QLineEdit* tz_;
    QPlainTextEdit* t_;
    bool geladen_ = false;
};

// The output windows fill the screen's width, at its top left, a little less high than it.
void ausgabefensterlegen(QWidget* fenster);

// Shows `ausgabedatei` in the text window modally (when it can be loaded).
void textausgabezeigen(QWidget* oeffner);

#pragma once
// The frame of the take-over windows of old versions: the user picks the folder in which the
// old version is installed with a drive list and a folder list; the folder check shows the
// Start button only for a folder that holds the old version's program and settings files. The
// run asks twice, writes its log into the window, and when it has succeeded the program ends,
// so that the next start works on the new data.
#include <QStringList>
#include <exception>

#include "core/tevfenster.h"
#include "platform/datenbank.h"

class QComboBox;
class QFileSystemModel;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeView;
class Sanduhr;

class Uebernahmefenster : public TevFenster {
    Q_OBJECT
public:
    // `version` names the old version in every text ("TEV 6.0"); the folder holds it when it
    // holds both `kennzeichen` files (letter case aside).
    Uebernahmefenster(const QString& name, const QString& version, const QStringList& kennzeichen,
                      QWidget* parent = nullptr);
    ~Uebernahmefenster() override;
    void laden() override;
    void aktivieren() override;

    // Moves the folder list to a folder, which runs the folder check.
    void ordnersetzen(const QString& ordner);
    // The chosen folder, ending in "/" (empty before the first check).
    QString gewaehlterordner() const { return ordner_; }

protected:
    // The folder proposed when the window opens, and the files that must be there for it.
    virtual QString vorschlagsordner() const = 0;
    virtual QStringList vorschlagsdateien() const = 0;
    // The run, after a click on Start.
    virtual void starten() = 0;

    // The question and, when the main window lists fields, the typed "JA"; false when the user
    // declined (the refusal of the typed word is told).
    bool bestaetigt();
    // The log: the first line of a run replaces the text, every other one is appended; the
    // caret stands before the last line end and the box is redrawn at once.
    void protokollanfang(const QString& zeile);
    void protokollzeile(const QString& zeile);
    // A failed run: logged and told; the client data stayed as they were.
    void abgebrochen(const std::exception& e, Sanduhr& sanduhr);
    // The end of a successful run: the program ends at once, without its closing steps.
    void programmende(Sanduhr& sanduhr);

    Datenbank zieldatenbank_;
    QString ordner_;

private:
    void laufwerkgewechselt(int index);
    void ordnerpruefen(const QString& pfad);
    void schliessen();

    QString version_;
    QStringList kennzeichen_;
    QComboBox* lw_;
    QTreeView* verzeichnis_;
    QFileSystemModel* modell_;
    QLabel* status_;
    QPlainTextEdit* t_;
    QPushButton* start_;
    int letzteslaufwerk_ = -1;
};

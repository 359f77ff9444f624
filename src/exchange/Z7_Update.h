#pragma once
// "Datenübernahme aus TEV 6.0": the user points the window to the folder in which version 6 is
// installed; its button runs the take-over into the current client database and then ends the
// program, so that the next start works on the new data.
#include <functional>
#include <memory>

#include "core/tevfenster.h"
#include "platform/datenbank.h"

class QComboBox;
class QFileSystemModel;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeView;
class Tev6Quelle;

class Z7_Update : public TevFenster {
    Q_OBJECT
public:
    explicit Z7_Update(QWidget* parent = nullptr);
    ~Z7_Update() override;
    void laden() override;
    void aktivieren() override;

    // Moves the folder list to a folder, which runs the folder check.
    void ordnersetzen(const QString& ordner);
    // The chosen folder, ending in "/" (empty before the first check).
    QString gewaehlterordner() const { return ordner_; }

    // Where version 6 is installed by default: its folder under the usual Windows drive c: of
    // the user's Wine installation.
    static QString standardordner();
    // Opens the old database; tests hand in tables held in memory.
    using Quellenoeffner = std::function<std::unique_ptr<Tev6Quelle>(const QString& pfad)>;
    static void quellenoeffnersetzen(Quellenoeffner oeffner);

private:
    void laufwerkgewechselt(int index);
    void ordnerpruefen(const QString& pfad);
    void starten();
    void schliessen();
    void protokollzeile(const QString& text);

    QComboBox* lw_;
    QTreeView* verzeichnis_;
    QFileSystemModel* modell_;
    QLabel* status_;
    QPlainTextEdit* t_;
    QPushButton* start_;
    QString ordner_;
    int letzteslaufwerk_ = -1;
    Datenbank zieldatenbank_;
};

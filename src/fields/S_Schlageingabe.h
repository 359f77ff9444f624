#pragma once
// The field window "Schlag eingeben/ändern": a new field or the main window's current field as
// its Schläge row of the chosen crop year, with its parcels and nematode findings (stored the
// moment they are entered) and a linked picture. `schlageingabemodus` says "Neu" or "Ändern".
#include <QList>
#include <memory>

#include "platform/datenbank.h"
#include "core/tevfenster.h"
#include "fields/schlagdaten.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Raster;
class RasterFeldliste;

class S_Schlageingabe : public TevFenster {
    Q_OBJECT
public:
    explicit S_Schlageingabe(QWidget* parent = nullptr);
    ~S_Schlageingabe() override;

    void laden() override;
    void aktivieren() override;

    // Fills the window for the mode: a new field with the defaults, or the current field.
    void schlaganzeigen();
    void nematodenaufraeumen(bool fensterzu = false);
    static void spaltenzeigen(Raster* raster, const int* breiten, int anzahl);
    void eigentumzeigen(const QString& gespeichert);
    void flurnummerneinlesen();
    void flurdifferenzpruefen();
    // The input check; true when the input may be saved.
    bool schlageingabepruefen();
    // Writes the row; false (after a message) when the database refused it.
    bool schlagspeichern();
    void ok();
    void oknaechster(int index);
    // Sets the picture link as the file dialog would (refused beyond 80 characters).
    void grafiksetzen(const QString& pfad);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    bool neu() const;
    void zahlfeldverlassen(int i);
    void differenzberechnen();
    void flurneu();
    void flurbearbeiten();
    void flurloeschen();
    void flurfenster(const QString& modus);
    void nematodenneu();
    void nematodenbearbeiten();
    void nematodenloeschen();
    void nematodeneinlesen();
    void grafikauswaehlen();
    void grafikansehen();
    void grafikloeschen();
    void standardsichern();
    void schliessen();

    // The input as it stands in the boxes.
    Schlagdaten eingabe() const;

    Datenbank db_;
    bool nematodeneu_ = false;     // a finding added by "Neu" may still lack its date
    bool schlaggefunden_ = false;  // mode "Ändern": the current field's row of the year exists
    bool aktivbeimfuellen_ = true;
    QString bodenartbeimbetreten_;

    QLineEdit* t_[4];
    QPlainTextEdit* anmerkungen_;  // t(4)
    QLineEdit* tz_[15];
    QComboBox* komeigentum_;
    QComboBox* kompaechter_;
    QComboBox* kombodenart_;
    QComboBox* komeigenschaft_;
    QComboBox* komstaunaesse_;
    QComboBox* kompflugsohle_;
    QComboBox* komstichwort_;
    QComboBox* komlage_;
    QCheckBox* konaktiv_;
    QCheckBox* kontallage_;
    QCheckBox* konwindlage_;
    QCheckBox* konwasserschutz_;
    QCheckBox* konnaturschutz_;
    QLabel* bezhinweis_[7];
    QLabel* differenzflur_;
    Raster* dataflur_;
    Raster* datanematoden_;
    std::unique_ptr<RasterFeldliste> flurliste_;
    QPushButton* oknaechster_[2];
};

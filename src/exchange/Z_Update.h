#pragma once
// "Datenübernahme aus TEV 5.0": the user points the window to the folder in which version 5 is
// installed; its button replaces the content of the current client database by the version-5
// data files and then ends the program, so that the next start works on the new data.
#include "exchange/uebernahmefenster.h"

class Z_Update : public Uebernahmefenster {
    Q_OBJECT
public:
    explicit Z_Update(QWidget* parent = nullptr);

    // Where version 5 is installed by default: its folder under the usual Windows drive c: of
    // the user's Wine installation.
    static QString standardordner();

protected:
    QString vorschlagsordner() const override { return standardordner(); }
    QStringList vorschlagsdateien() const override { return {QStringLiteral("tev.exe")}; }
    void starten() override;
};

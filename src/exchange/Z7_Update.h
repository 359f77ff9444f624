#pragma once
// "Datenübernahme aus TEV 6.0": the user points the window to the folder in which version 6 is
// installed; its button runs the take-over into the current client database and then ends the
// program, so that the next start works on the new data.
#include <functional>
#include <memory>

#include "exchange/uebernahmefenster.h"

class Tev6Quelle;

class Z7_Update : public Uebernahmefenster {
    Q_OBJECT
public:
    explicit Z7_Update(QWidget* parent = nullptr);

    // Where version 6 is installed by default: its folder under the usual Windows drive c: of
    // the user's Wine installation.
    static QString standardordner();
    // Opens the old database; tests hand in tables held in memory.
    using Quellenoeffner = std::function<std::unique_ptr<Tev6Quelle>(const QString& pfad)>;
    static void quellenoeffnersetzen(Quellenoeffner oeffner);

protected:
    QString vorschlagsordner() const override { return standardordner(); }
    QStringList vorschlagsdateien() const override { return {QStringLiteral("tev6.mdb"), QStringLiteral("tev6.exe")}; }
    void starten() override;
};

#pragma once
// "Datensicherung": backs the program folder up into a dated zip archive, restores an archive
// and ends the program, copies archives to and from a drive, and offers to delete old archives
// when it is closed.
#include "core/tevfenster.h"

class QComboBox;
class QListWidget;
class QProgressBar;

class S_Datensicherung : public TevFenster {
    Q_OBJECT
public:
    explicit S_Datensicherung(QWidget* parent = nullptr);
    void laden() override;
    void aktivieren() override;

    // The drives offered for the copies: the mounted file systems, the one of the program
    // folder first.
    static QStringList laufwerke();

private:
    void sichern();
    void rueckgewinnen();
    void nachlaufwerk();
    void vonlaufwerk();
    void schliessen();
    void dateienlesen();
    void sicherungenlesen();
    // The archive a restore or a copy works on (the marked one, else the newest), after the
    // question when an older one is marked; empty when there is none or the answer was No.
    QString sicherungwaehlen(const QString& frage);
    // The root of the drive chosen in `drive`, ending in "/".
    QString laufwerkswurzel() const;

    QListWidget* datei1_;
    QListWidget* datei2_;
    QComboBox* drive_;
    QProgressBar* meter_;
};

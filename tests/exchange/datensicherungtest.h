#pragma once
// The fixture of the backup and restore tests: a client in the program folder, its archive,
// and what a restore leaves in the folder.
#include <QDir>

#include "exchange/datensicherung.h"
#include "rueckgewinnungsabbruch.h"
#include "sicherungstest.h"
#include "tevtest.h"

class DatensicherungTest : public TevTest {
protected:
    QString archiv() const { return pfad("TEV7_backup_2007_03_15.zip"); }
    int schlaege(const Datenbank& db) const { return db.wert("select count(*) from Schläge").ganzzahl(); }
    void schlaganlegen(int id) {
        datenbank.ausfuehren("insert into Schläge (ID, Jahr, Schlag) values (?, 2007, 'Acker')", {Wert(id)});
    }
    // Hidden working folders of a backup or restore that stayed behind.
    QStringList reste() const {
        return QDir(programmpfad)
            .entryList({".datensicherung-*", ".rueckgewinnung-*", ".*.tevtmp-*", "*.neu"},
                       QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    void sichern() { sicherungschreiben(programmpfad, ordnerdateien(programmpfad), archiv()); }
    // The work folder of a restore in the folder, "" when there is none or more than one.
    static QString arbeitsordner(const QString& ordner = programmpfad) {
        const QStringList l = QDir(ordner).entryList({".rueckgewinnung-*"}, QDir::AllEntries | QDir::Hidden |
                                                                                 QDir::System | QDir::NoDotAndDotDot);
        return l.size() == 1 ? QDir(ordner).filePath(l.first()) : QString();
    }
    // A restore of an archive holding one field over the folder holding two, ended at `halt`.
    void abbrechenbei(const QString& halt) {
        schlaganlegen(1);
        sichern();
        schlaganlegen(2);
        datenbank = Datenbank();
        Datenbank::allesschliessen();
        ASSERT_EQ(rueckgewinnungabbrechen(archiv(), programmpfad, [&](const QString& s) { return s == halt; }), 9);
    }
};

#pragma once
// What the take-over tests share: files of the program folder read and written whole, the
// work folders take-overs leave there, a run ended without a word at a step of its choice, and
// the next start.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>

#include "core/einstellungen.h"
#include "core/globale.h"
#include "core/schema.h"
#include "exchange/uebernahmedateien.h"
#include "rueckgewinnungsabbruch.h"

namespace uebernahmetest {

// A file's contents, "<fehlt>" when there is none.
inline QByteArray inhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

inline void schreiben(const QString& pfad, const QByteArray& text) {
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// The take-overs' work folders in the program folder.
inline QStringList arbeitsordner() {
    return QDir(programmpfad).entryList({".uebernahme-*"}, QDir::AllEntries | QDir::Hidden | QDir::System);
}

// A line of the settings file as the next start reads it.
inline QByteArray einstellungszeile(int index) {
    return inhalt(einstellungsdatei()).split('\n').value(index).trimmed();
}

// The take-over `lauf` on the client database in a process of its own, as the window runs it,
// that ends without a word at the step `halt` (runs through when no step is so named); this
// process's connections are closed first. Gives abbrechbarerlauf's exit code.
inline int abgebrochen(const QString& halt, const std::function<void(const Datenbank&)>& lauf) {
    datenbank = Datenbank();
    Datenbank::allesschliessen();
    return abbrechbarerlauf([&] {
        uebernahmeschritt = [&](const QString& s) {
            if (s == halt) prozessabbrechen();
        };
        lauf(clientdatenbankoeffnen(datenbankpfad));
    });
}

// The next start: the take-overs' step, then the client database opened again. Gives the
// start's message.
inline QString naechsterstart() {
    const QString hinweis = uebernahmenabschliessen(programmpfad);
    datenbank = clientdatenbankoeffnen(datenbankpfad);
    return hinweis;
}

// The start's message: the note that it finished a take-over cut off after its commit when
// `abgeschlossen`, else none.
inline void startmeldungpruefen(const QString& hinweis, bool abgeschlossen) {
    if (abgeschlossen)
        EXPECT_TRUE(
            hinweis.startsWith("Die Datenübernahme wurde beim letzten Mal nach dem Speichern der Daten unterbrochen."))
            << hinweis.toStdString();
    else
        EXPECT_EQ(hinweis, "");
}

}  // namespace uebernahmetest

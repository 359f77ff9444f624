/*
 * Runs the program's file readers on arbitrary bytes. Each target writes its input under a fixed
 * file name in the program folder with ablegen, calls the reader for that file, and passes any
 * result on to the code that uses it. fuzzziele() holds the name-to-function table and fuzzziel()
 * looks names up in it. Fuzzumgebung must exist before any target runs: its constructor sets the
 * shared globals programmpfad, datenbankpfad and datenbank to a temporary folder with a new client
 * database, which the targets and ablegen rely on. ausfuehren runs one input with that folder as
 * the working folder.
 */
#include "fuzzziele.h"

#include <QDir>
#include <QFile>

#include "core/einstellung.h"
#include "core/einstellungen.h"
#include "core/gehaltsklassen.h"
#include "core/globale.h"
#include "core/H_Hilfe.h"
#include "core/listenuebergabe.h"
#include "core/schema.h"
#include "fields/schlagvorgaben.h"
#include "masterdata/stammdatenimport.h"
#include "platform/datenbank.h"
#include "platform/dialoge.h"
#include "platform/listendatei.h"
#include "platform/programmordner.h"
#include "platform/textdatei.h"

namespace {

// Copies the n bytes into a QByteArray; for n of 0 the array is empty.
QByteArray bytes(const std::uint8_t* d, std::size_t n) {
    return QByteArray(reinterpret_cast<const char*>(d), static_cast<qsizetype>(n));
}

// Puts the input where the reader looks for it (plainly, as another program would leave it).
QString ablegen(const QString& name, const QByteArray& inhalt) {
    // Joined without a separator, the same way the constructor builds datenbankpfad from
    // programmpfad.
    const QString pfad = programmpfad + name;
    QFile f(pfad);
    // Truncate keeps no tail of an earlier, longer input. If the file cannot be opened nothing is
    // written, but the path is still returned and the reader runs on whatever is there.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(inhalt);
    return pfad;
}

void einstellungen(const std::uint8_t* d, std::size_t n) {
    ablegen(QStringLiteral("TEV7_Einstell.tv7"), bytes(d, n));
    einstellungeneinlesen();
    // Removes the .bak beside the settings file after reading, so no such file from one input is
    // still there for the next.
    QFile::remove(einstellungsdatei() + QStringLiteral(".bak"));
}

void gehaltsklassen(const std::uint8_t* d, std::size_t n) {
    // Resets to the defaults first, so each input starts from the same classes.
    gehaltsklassenstandard(1);
    // When the read gives an empty result, the stored classes are looked up for nutrient indices
    // 0–2 and soil indices 0–3 at 25.0, which is 12 calls in all.
    if (gehaltsklassendateilesen(ablegen(QStringLiteral("Gehaltsklasse_2.tv7"), bytes(d, n))).isEmpty())
        for (int naehrstoff = 0; naehrstoff < 3; ++naehrstoff)
            for (int boden = 0; boden < 4; ++boden) gehaltsklasseermitteln(naehrstoff, 25.0f, boden, 1);
}

void gridli(const std::uint8_t* d, std::size_t n) {
    Listeninhalt l;
    // A list the reader refuses ends the run. Otherwise it is rendered both as text lines and as
    // HTML.
    if (!listelesen(ablegen(QStringLiteral("gridli.txt"), bytes(d, n)), l)) return;
    listentextzeilen(l);
    listehtml(l);
}

// The first byte chooses the kind of file, the rest is the file.
void import(const std::uint8_t* d, std::size_t n) {
    // An empty input has no byte to choose the kind, so it is skipped.
    if (n == 0) return;
    // For example, a first byte of 7 gives kind 1, and the remaining n-1 bytes are written under
    // that kind's file name.
    const auto art = static_cast<Importart>(d[0] % 3);
    Importdatei datei = importdateilesen(ablegen(importdateiname(art), bytes(d + 1, n - 1)), art);
    importsortieren(art, datei.datensaetze);
    // Taken into the master data inside a transaction that is rolled back: every input starts
    // from the same empty tables.
    // A record the reader let through must be taken: an error here loses the whole import.
    Transaktion t(datenbank);
    // The faulty records the reader set aside go into the result text next to the takeover result.
    importergebnistext(stammdatenuebernehmen(datenbank, art, datei.datensaetze), datei.fehlerhaft);
}

void schlagvorgaben(const std::uint8_t* d, std::size_t n) {
    Schlagvorgaben v;
    schlagvorgabenlesen(ablegen(QStringLiteral("S_Schlageingabe.TV7"), bytes(d, n)), v);
}

void hilfe(const std::uint8_t* d, std::size_t n) {
    QStringList zeilen;
    if (!textdateilesen(ablegen(QStringLiteral("HILFETEV7.HLP"), bytes(d, n)), zeilen)) return;
    for (const QString& thema : {QStringLiteral("A_TEV"), QStringLiteral("E_Einstellungen"), zeilen.value(0)})
        hilfeabschnitt(zeilen, thema);
}

// A file offered as a client database: refused with a DatenbankFehler, or opened and read.
void datenbankdatei(const std::uint8_t* d, std::size_t n) {
    const QString pfad = ablegen(QStringLiteral("tev7_fuzz.mdb"), bytes(d, n));
    try {
        // Opening or querying may throw DatenbankFehler; the catch below takes that as a refusal.
        const Datenbank db = clientdatenbankoeffnen(pfad);
        db.wert(QStringLiteral("select count(*) from Schläge"));
        for (Datensatzgruppe r = db.abfrage(QStringLiteral("select * from Stammfrüchte order by Art")); !r.eof();
             r.naechsterDatensatz())
            for (int i = 0; i < r.spaltenanzahl(); ++i) r.feld(i).text();
    } catch (const DatenbankFehler&) {}
    // Runs whether or not opening threw, and closes the file before it and its -journal file are
    // removed, so the next input starts without either.
    Datenbank::dateischliessen(pfad);
    QFile::remove(pfad);
    QFile::remove(pfad + QStringLiteral("-journal"));
}

}  // namespace

// Built once on first call. The order of the entries is the order in which the targets are listed.
const QList<Fuzzziel>& fuzzziele() {
    static const QList<Fuzzziel> ziele = {
        {"einstellungen", einstellungen},
        {"gehaltsklassen", gehaltsklassen},
        {"gridli", gridli},
        {"import", import},
        {"schlagvorgaben", schlagvorgaben},
        {"hilfe", hilfe},
        {"datenbank", datenbankdatei},
    };
    return ziele;
}

// Exact, case-sensitive match on the name. The returned pointer points into the static table and
// stays valid; an unknown name gives nullptr.
const Fuzzziel* fuzzziel(const QString& name) {
    for (const Fuzzziel& z : fuzzziele())
        if (name == QLatin1String(z.name)) return &z;
    return nullptr;
}

// arbeitsordner_ is initialised first, before anything here can change the working folder. ordner_
// then creates the temporary folder before the body uses its path.
Fuzzumgebung::Fuzzumgebung() : arbeitsordner_(QDir::currentPath()), skript_(std::make_unique<Dialogskript>()) {
    datenbank = Datenbank();
    // Drops the global handle and closes every open database, so no file from an earlier
    // environment stays open.
    Datenbank::allesschliessen();
    programmordnersetzen(ordner_.path());
    programmpfad = programmordner();
    datenbankpfad = programmpfad + QStringLiteral("TEV7.mdb");
    // Creates the database file, then opens it as the global datenbank used by the import target
    // and the readers.
    clientdatenbankanlegen(datenbankpfad);
    datenbank = clientdatenbankoeffnen(datenbankpfad);
    dialogskriptsetzen(skript_.get());
    // Sets the working folder back to the caller's, so paths the caller passes relative to it
    // still resolve.
    QDir::setCurrent(arbeitsordner_);
}

// The database is closed here in the body, which runs before the members are destroyed.
// QTemporaryDir therefore removes the folder with no database file still open. The script is
// unregistered before skript_ frees it.
Fuzzumgebung::~Fuzzumgebung() {
    dialogskriptsetzen(nullptr);
    datenbank = Datenbank();
    Datenbank::allesschliessen();
}

void Fuzzumgebung::ausfuehren(const Fuzzziel& ziel, const QByteArray& daten) {
    // The reader runs as the program does, with relative paths resolving in the program folder.
    QDir::setCurrent(programmpfad);
    ziel.lauf(reinterpret_cast<const std::uint8_t*>(daten.constData()), static_cast<std::size_t>(daten.size()));
    QDir::setCurrent(arbeitsordner_);
    // Clears the shown boxes and errors the script recorded, so each input starts with empty
    // records.
    skript_->gezeigt.clear();
    skript_->fehler.clear();
}

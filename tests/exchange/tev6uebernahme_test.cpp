/*
 * Tests the take-over of a version-6 database into the client database through tev6uebernehmen,
 * with the Jet file replaced by an in-memory Speicherquelle. The fixture gives the run a temporary
 * old folder, the program folder and crop year 2007. Its hooks record log lines, count crop-year
 * hints, answer the spreading question and record the years spread over. Each test fills the
 * source tables it cares about, runs once and reads the client tables back with spalte and anzahl.
 * Later tests require that a thrown UebernahmeFehler leaves the client, its files and the
 * crop-year setting as they were, and that the next start finishes or drops an interrupted run;
 * the last tests check the Jet reader itself.
 */
#include <QDir>
#include <QFile>

#include <mdbtools.h>

#include "core/einstellung.h"
#include "core/globale.h"
#include "exchange/tev6quelle.h"
#include "exchange/tev6uebernahme.h"
#include "tev6testquelle.h"
#include "tevtest.h"
#include "uebernahmetest.h"

namespace {

using namespace uebernahmetest;

// A reference to the static list, valid for as long as the program runs.
const QStringList& kbuchungen = tev6buchungstabellen();

// A version-6 database held in memory: every table the take-over reads, empty, with a few
// columns; each test fills what it looks at.
class Tev6Test : public TevTest {
protected:
    void SetUp() override {
        TevTest::SetUp();
        altordner_ = std::make_unique<QTemporaryDir>();
        // The trailing slash lets tests append file names directly.
        ablauf.ordner = altordner_->path() + "/";
        ablauf.programmordner = programmpfad;
        ablauf.wirtschaftsjahr = 2007;
        // The hooks write into fixture fields: a test sets verteilen before uebernehmen and reads
        // protokoll, hinweise and verteilt after it.
        ablauf.protokollzeile = [this](const QString& z) { protokoll << z; };
        ablauf.anpassunghinweis = [this] { ++hinweise; };
        ablauf.schlaegeverteilenfragen = [this] { return verteilen; };
        ablauf.schlaegeverteilt = [this](int von, int bis) { verteilt << von << bis; };
        quelle = tev6leerequelle();
    }
    // The list of missing pictures that tev6uebernehmen returns is dropped here;
    // FehlendesBildBehaeltSeinenPfadUndWirdGenannt calls it directly to see that list.
    void uebernehmen() { tev6uebernehmen(datenbank, quelle, ablauf); }
    // The picture bilder/acker.bmp in the version-6 folder.
    void bildanlegen() {
        QDir(ablauf.ordner).mkpath("bilder");
        QFile f(ablauf.ordner + "bilder/acker.bmp");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("BMP");
    }
    int anzahl(const QString& tabelle) const {
        return datenbank.wert("select count(*) from \"" + tabelle + "\"").ganzzahl();
    }
    // The values of one column, ordered by rowid.
    QStringList spalte(const QString& tabelle, const QString& spalte, const QString& bedingung = QString()) const {
        QStringList l;
        Datensatzgruppe r =
            datenbank.abfrage("select \"" + spalte + "\" from \"" + tabelle + "\" " + bedingung + " order by rowid");
        // Null is shown as "<Null>" so it can be told apart from an empty text. bedingung is
        // placed before order by and must be a whole where clause.
        for (; !r.eof(); r.naechsterDatensatz()) l << (r.feld(0).istNull() ? QString("<Null>") : r.feld(0).text());
        return l;
    }

    // The crop-year rule of a booking as the settings file for the next start holds it.
    static QByteArray buchungsjahrindatei() { return einstellungszeile(einstellung::Buchungswirtschaftsjahr); }
    // A client with a field, its own field picture, farm-gate file and settings, and a
    // version-6 folder whose take-over replaces all three and adds the farm-gate file 2007.hof.
    void eigenedateien() {
        // The client starts with one field named Alt, its own picture and 2006.hof, no 2007.hof,
        // and the setting 0 saved to the settings file.
        datenbank.ausfuehren("delete from Schläge");
        datenbank.ausfuehren("insert into Schläge (ID, Jahr, Schlag) values (1, 2007, 'Alt')");
        QDir(programmpfad).mkpath("bilder");
        schreiben(programmpfad + "bilder/acker.bmp", "eigenes Bild");
        schreiben(programmpfad + "2006.hof", "eigener Katalog");
        QFile::remove(programmpfad + "2007.hof");
        einstellwerte[einstellung::Buchungswirtschaftsjahr] = 0;
        // An empty result means the settings were saved.
        ASSERT_TRUE(einstellungenspeichern().isEmpty());
        bildanlegen();
        // The version-6 folder holds the picture and the pair files 2005-06.hof and 2006-07.hof. A
        // take-over turns these into 2006.hof, replacing the client's own, and a new 2007.hof.
        schreiben(ablauf.ordner + "2005-06.hof", "Katalog aus TEV 6");
        schreiben(ablauf.ordner + "2006-07.hof", "neuer Katalog aus TEV 6");
        // The source field Neu points at the picture inside the version-6 folder, so a take-over
        // copies it over the client's picture.
        quelle.tabellesetzen("Schläge", {"ID", "Schlag", "Bodenart", "Aktiv", "Grafikdatei"},
                             {{7, "Neu", "Mittel", "J", ablauf.ordner + "bilder/acker.bmp"}});
    }

    std::unique_ptr<QTemporaryDir> altordner_;
    Speicherquelle quelle;
    Tev6Uebernahme ablauf;
    QStringList protokoll;
    // Counts crop-year hints; in BuchungsjahrAusDemDatumWennEsFehlt all seven booking tables lack
    // the year and one run still adds just one.
    int hinweise = 0;
    // The answer given when the run asks whether to spread fields over earlier years.
    bool verteilen = false;
    // Receives the first and last year of a spread, for example 1998 and 2007.
    QList<int> verteilt;
};

TEST_F(Tev6Test, LeererLaufLeertAllesUndSchreibtDasProtokoll) {
    datenbank.ausfuehren("insert into Lagersilos (Lager) values ('Silo 1')");
    datenbank.ausfuehren("insert into Liste_Anwender (Inhalt) values ('Meier')");
    datenbank.ausfuehren("insert into Schläge (ID, Jahr, Schlag) values (1, 2007, 'Alt')");
    // A new client comes with entries in Liste_Geogr_Lage, and the run must empty them too.
    ASSERT_GT(anzahl("Liste_Geogr_Lage"), 0);  // seeded by a new client
    uebernehmen();
    for (const QString& t : tev6geleertetabellen()) EXPECT_EQ(anzahl(t), 0) << t.toStdString();
    // The exact order of the log; moving a step in the run breaks this list.
    const QStringList erwartet = {"Die Tabelleninhalte wurden gelöscht",
                                  "Die Schläge werden eingelesen.",
                                  "Die Schläge wurden eingelesen.",
                                  "Die Flurnummern werden eingelesen.",
                                  "Die Flurnummern wurden eingelesen.",
                                  "Die Nemathoden werden eingelesen.",
                                  "Die Nemathoden wurden eingelesen.",
                                  "Die Anbauplanungen werden eingelesen.",
                                  "Die Anbauplanungen wurden eingelesen.",
                                  "Die Düngungen werden eingelesen.",
                                  "Die Düngungen wurden eingelesen.",
                                  "Die Pflanzenschutzbuchungen werden eingelesen.",
                                  "Die Pflanzenschutzbuchungen wurden eingelesen.",
                                  "Die Saaten werden eingelesen.",
                                  "Die Saaten wurden eingelesen.",
                                  "Die Ernten werden eingelesen.",
                                  "Die Ernten wurden eingelesen.",
                                  "Die Pachtbuchungen werden eingelesen.",
                                  "Die Pachtbuchungen wurden eingelesen.",
                                  "Die Pächter werden eingelesen.",
                                  "Die Pächter wurden eingelesen.",
                                  "Die Schlagkosten werden eingelesen.",
                                  "Die Schlagkosten wurden eingelesen.",
                                  "Die Schlagnotizen wurden eingelesen.",
                                  "Die Transportdokumentationen werden eingelesen.",
                                  "Die Transportdokumentationen wurden eingelesen.",
                                  "Die Bodenbearbeitungen werden eingelesen.",
                                  "Die Bodenbearbeitungen wurden eingelesen.",
                                  "Die Reperaturkosten werden eingelesen.",
                                  "Die Reperaturkosten wurden eingelesen.",
                                  "Die Ein- und Verkäufe werden eingelesen.",
                                  "Die Ein- und Verkäufe wurden eingelesen.",
                                  "Die Nährstoffmessungen werden eingelesen.",
                                  "Die Nährstoffmessungen wurden eingelesen.",
                                  "Die Termine werden eingelesen.",
                                  "Die Termine wurden eingelesen.",
                                  "Die Abschreibungen wurden eingelesen.",
                                  "Die Lagerartikel werden eingelesen.",
                                  "Die Lagerartikel wurden eingelesen.",
                                  "Die Lagerbuchungen werden eingelesen.",
                                  "Die Lagerbuchungen wurden eingelesen.",
                                  "Die Stammdaten Früchte werden eingelesen.",
                                  "Die Stammdaten Früchte wurden eingelesen.",
                                  "Die Stammdaten Pflanzenschutzmittel werden eingelesen.",
                                  "Die Stammdaten Pflanzenschutzmittel wurden eingelesen.",
                                  "Die Stammdaten Düngemittel werden eingelesen.",
                                  "Die Stammdaten Düngemittel wurden eingelesen.",
                                  "Die Stammdaten Fahrzeuge werden eingelesen.",
                                  "Die Stammdaten Fahrzeuge wurden eingelesen.",
                                  "Die Stammdaten Maschinen werden eingelesen.",
                                  "Die Stammdaten Maschinen wurden eingelesen.",
                                  "Die Stammdaten Personal werden eingelesen.",
                                  "Die Stammdaten Personal wurden eingelesen.",
                                  "Die Stammdaten Arbeitsart werden eingelesen.",
                                  "Die Stammdaten Arbeitsart wurden eingelesen.",
                                  "Verschiedene andere Stammdaten werden eingelesen.",
                                  "Die restlichen Stammdaten wurden eingelesen.",
                                  "Die Hoftorbilanzdaten werden in die Datenbasis übertragen.",
                                  "Die Hoftorbilanzdaten wurden in die Datenbasis übertragen."};
    EXPECT_EQ(protokoll, erwartet);
    EXPECT_EQ(hinweise, 0);
    // Even an empty run sets the booking crop-year rule to 1.
    EXPECT_EQ(einstellwerte[einstellung::Buchungswirtschaftsjahr], 1);
}

TEST_F(Tev6Test, SchlaegeBehaltenIhreIdUndBekommenDieRegeln) {
    einstellwerte[einstellung::Buchungswirtschaftsjahr] = 0;
    const QString bild = ablauf.ordner + "bilder/acker.jpg";
    QDir(ablauf.ordner).mkpath("bilder");
    QDir(programmpfad).mkpath("bilder");
    for (const QString& datei : {bild, ablauf.ordner + "x.jpg"}) {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("JPG");
    }
    const QString anderswo = "/anderswo/bild.jpg";
    QString grossklein = ablauf.ordner;
    // Flips the case of the second character of the folder path, so that a path differing from the
    // old folder only in letter case still counts as inside it.
    grossklein[1] = grossklein[1].isUpper() ? grossklein[1].toLower() : grossklein[1].toUpper();
    // Soil names map only on an exact match: Moorboden gives 3, Schwer 2, Mittel 1 and Leicht 0.
    // The lower-case, space-padded, empty and Null names all give 0.
    quelle.tabellesetzen("Schläge",
                         {"ID", "Schlag", "Bodenart", "Aktiv", "Jahr", "Bewirtschaftet", "Stichwort", "Grafikdatei"},
                         {{7, "Moor", "Moorboden", "J", 1999, "N", "alt", bild},
                          {8, "Lehm", "Schwer", "N", Wert(), Wert(), Wert(), anderswo},
                          {9, "Sand", "Mittel", Wert(), Wert(), Wert(), Wert(), grossklein + "x.jpg"},
                          {10, "a", "Leicht", "J", Wert(), Wert(), Wert(), Wert()},
                          {11, "b", "moorboden", "J", Wert(), Wert(), Wert(), ""},
                          {12, "c", "Mittel ", "J", Wert(), Wert(), Wert(), Wert()},
                          {13, "d", "", "J", Wert(), Wert(), Wert(), Wert()},
                          {14, "e", Wert(), "J", Wert(), Wert(), Wert(), Wert()}});
    quelle.tabellesetzen("Flurnummern", {"ID", "Flurnummer", "Kennung", "Jahr", "Pächter_Flurnr"},
                         {{3, "12/1", 7, 2001, "Huber"}});
    quelle.tabellesetzen("Anbauplanung", {"ID", "Kennung", "Jahr_von", "Jahr_bis", "Nutzungscode"},
                         {{50, 7, 2005, 2007, "X"}, {51, 8, Wert(), "2006", Wert()}});
    quelle.tabellesetzen("Schlagnotizen", {"ID", "Kennung", "Notiz"}, {{90, 7, "It's wet"}});
    uebernehmen();

    // Fields keep their source IDs.
    EXPECT_EQ(spalte("Schläge", "ID"), QStringList({"7", "8", "9", "10", "11", "12", "13", "14"}));
    EXPECT_EQ(spalte("Schläge", "Bodenart"), QStringList({"3", "2", "1", "0", "0", "0", "0", "0"}));
    // Bewirtschaftet comes from Aktiv, not from the source's own Bewirtschaftet: field 7 has Aktiv
    // J and Bewirtschaftet N and ends with J. A Null Aktiv stays Null.
    EXPECT_EQ(spalte("Schläge", "Bewirtschaftet", "where ID <= 9"), QStringList({"J", "N", "<Null>"}));
    // Every field lands in the run's crop year 2007, and the source's 1999 is dropped.
    EXPECT_EQ(spalte("Schläge", "Jahr", "where ID = 7"), QStringList({"2007"}));
    EXPECT_EQ(anzahl("Schläge"), 8);
    // All eight fields get Naturschutzgebiet N and empty Stichwort and Pächter_Schlag, including
    // field 7, whose Stichwort was alt.
    EXPECT_EQ(datenbank
                  .wert("select count(*) from Schläge where Jahr = 2007 and Naturschutzgebiet = 'N' and "
                        "Stichwort = '' and Pächter_Schlag = ''")
                  .ganzzahl(),
              8);
    // a picture in the version-6 folder is copied to the same place below the program folder
    EXPECT_EQ(spalte("Schläge", "Grafikdatei", "where ID between 7 and 9"),
              QStringList({programmpfad + "bilder/acker.jpg", anderswo, programmpfad + "x.jpg"}));
    EXPECT_TRUE(QFile::exists(programmpfad + "bilder/acker.jpg"));

    // Parcel numbers keep their ID but take the year 2007 and lose their tenant.
    EXPECT_EQ(spalte("Flurnummern", "Jahr"), QStringList({"2007"}));
    EXPECT_EQ(spalte("Flurnummern", "ID"), QStringList({"3"}));
    EXPECT_EQ(spalte("Flurnummern", "Pächter_Flurnr"), QStringList({""}));
    // Planning years move on by one: 2005 to 2006 and 2007 to 2008. A Null start becomes 1 and the
    // text 2006 becomes 2007. Nutzungscode is emptied and the IDs are new.
    EXPECT_EQ(spalte("Anbauplanung", "Jahr_von"), QStringList({"2006", "1"}));
    EXPECT_EQ(spalte("Anbauplanung", "Jahr_bis"), QStringList({"2008", "2007"}));
    EXPECT_EQ(spalte("Anbauplanung", "Nutzungscode"), QStringList({"", ""}));
    EXPECT_EQ(spalte("Anbauplanung", "Kennung"), QStringList({"7", "8"}));
    EXPECT_NE(spalte("Anbauplanung", "ID"), QStringList({"50", "51"}));
    // Notes keep their apostrophe.
    EXPECT_EQ(spalte("Schlagnotizen", "Notiz"), QStringList({"It's wet"}));
}

// The old program kept its picture paths as Windows wrote them: backslashes between the folders
// and any letter case. A picture in the version-6 folder is found on the disk and copied; one in
// another folder keeps its path.
TEST_F(Tev6Test, BildpfadeAusWindowsWerdenImAltenOrdnerGefunden) {
    bildanlegen();
    QDir(programmpfad).mkpath("bilder");
    // The Windows path names the old folder by its last folder name in upper case. With case and
    // backslashes ignored, it resolves to bilder/acker.bmp on disk.
    const QString name = QDir(ablauf.ordner).dirName().toUpper();
    const QString windows = "C:\\Programme\\" + name + "\\Bilder\\Acker.bmp";
    const QString fremd = "C:\\Eigene Dateien\\Bilder\\Acker.bmp";
    // eigen mixes slashes and letter case inside the old folder's own path and resolves to the
    // same picture.
    QString eigen = ablauf.ordner + "Bilder\\ACKER.BMP";
    eigen[1] = eigen[1].isUpper() ? eigen[1].toLower() : eigen[1].toUpper();
    quelle.tabellesetzen("Schläge", {"ID", "Bodenart", "Aktiv", "Grafikdatei"},
                         {{7, "Mittel", "J", windows}, {8, "Mittel", "J", fremd}, {9, "Mittel", "J", eigen}});
    uebernehmen();
    // Both fields that point at the picture get the same copy, and the foreign path stays as
    // written.
    EXPECT_EQ(spalte("Schläge", "Grafikdatei"),
              QStringList({programmpfad + "bilder/acker.bmp", fremd, programmpfad + "bilder/acker.bmp"}));
    QFile kopie(programmpfad + "bilder/acker.bmp");
    ASSERT_TRUE(kopie.open(QIODevice::ReadOnly));
    EXPECT_EQ(kopie.readAll(), QByteArray("BMP"));
}

// A picture that the old folder should hold but no longer does costs nothing of the take-over:
// its fields keep the path as it stood, and the run names it. A picture that is there but
// cannot be copied still stops the run.
TEST_F(Tev6Test, FehlendesBildBehaeltSeinenPfadUndWirdGenannt) {
    bildanlegen();
    const QString name = QDir(ablauf.ordner).dirName().toUpper();
    const QString weg = "C:\\Programme\\" + name + "\\Bilder\\Weg.bmp";
    const QString da = "C:\\Programme\\" + name + "\\Bilder\\Acker.bmp";
    // Weg.bmp does not exist but Acker.bmp does; fields 7 and 9 share the missing one.
    quelle.tabellesetzen("Schläge", {"ID", "Bodenart", "Aktiv", "Grafikdatei"},
                         {{7, "Mittel", "J", weg}, {8, "Mittel", "J", da}, {9, "Mittel", "J", weg}});
    // The program folder has no folder "bilder" for the picture that is there.
    try {
        uebernehmen();
        ADD_FAILURE() << "kein Fehler";
    } catch (const UebernahmeFehler& e) {
        EXPECT_TRUE(e.text().startsWith("Das Bild " + da + " konnte nicht nach " + programmpfad + "bilder/acker.bmp"))
            << e.text().toStdString();
    }
    // The failed copy leaves no fields behind.
    EXPECT_EQ(anzahl("Schläge"), 0);

    QDir(programmpfad).mkpath("bilder");
    // Once the target folder exists the run succeeds, and it returns the missing picture once,
    // though two fields name it.
    EXPECT_EQ(tev6uebernehmen(datenbank, quelle, ablauf), QStringList{weg});
    EXPECT_EQ(spalte("Schläge", "Grafikdatei"), QStringList({weg, programmpfad + "bilder/acker.bmp", weg}));
    EXPECT_TRUE(QFile::exists(programmpfad + "bilder/acker.bmp"));
}

// An empty text stays an empty text and Null stays Null; a Yes/No column reaches a text column
// as "J" or "N" and a number column as -1 or 0.
TEST_F(Tev6Test, LeereTexteNullUndJaNeinSpalten) {
    // The last argument names the Yes/No columns of the table.
    quelle.tabellesetzen("Schläge", {"ID", "Bodenart", "Aktiv", "Grafikdatei", "Gemarkung"},
                         {{7, "Mittel", -1, "", ""}, {8, "Mittel", 0, Wert(), Wert()}}, {"Aktiv"});
    quelle.tabellesetzen("Anbauplanung", {"ID", "Kennung", "Jahr_von", "Jahr_bis", "Hauptfrucht"},
                         {{1, 7, 2005, 2005, -1}, {2, 8, 2005, 2005, 0}}, {"Hauptfrucht"});
    // Booking 100 gives the observations below a parent; BuchungenMitBeobachtungenUndRegeln shows
    // that orphaned observations are dropped.
    quelle.tabellesetzen("Pflanzenschutz", {"ID", "Kennung", "Datum", "Jahr"}, {{100, 7, QDate(2006, 5, 1), 2005}});
    quelle.tabellesetzen("PfSchutz_Beobachtungen", {"ID", "Kennung", "Stadium", "Sonst_1", "Temperatur"},
                         {{1, 100, "", -1, -1}, {2, 100, Wert(), 0, 0}}, {"Sonst_1", "Temperatur"});
    uebernehmen();
    EXPECT_EQ(spalte("Schläge", "Bewirtschaftet"), QStringList({"J", "N"}));
    EXPECT_EQ(spalte("Schläge", "Grafikdatei"), QStringList({"", "<Null>"}));
    EXPECT_EQ(spalte("Schläge", "Gemarkung"), QStringList({"", "<Null>"}));
    EXPECT_EQ(spalte("Anbauplanung", "Hauptfrucht"), QStringList({"J", "N"}));
    EXPECT_EQ(spalte("PfSchutz_Beobachtungen", "Stadium"), QStringList({"", "<Null>"}));
    EXPECT_EQ(spalte("PfSchutz_Beobachtungen", "Sonst_1"), QStringList({"J", "N"}));
    EXPECT_EQ(spalte("PfSchutz_Beobachtungen", "Temperatur"), QStringList({"-1", "0"}));
}

// The cells as the Jet reader turns libmdb's texts into values.
TEST_F(Tev6Test, DerJetLeserHaeltLeereTexteUndNullAuseinander) {
    // Each case gives a libmdb column type, the cell text, its Null flag and the expected value. A
    // Yes/No cell reads 1 as -1, and one flagged Null still reads as 0. Text and memo cells keep
    // an empty text unless flagged. Long integers come back as qint64 and date-times as dates.
    struct Fall {
        int typ;
        QByteArray text;
        bool null;
        Wert soll;
    } faelle[] = {
        {MDB_TEXT, "", false, Wert(QString(""))},
        {MDB_TEXT, "", true, Wert()},
        {MDB_TEXT, "Acker", false, Wert("Acker")},
        {MDB_MEMO, "", false, Wert(QString(""))},
        {MDB_MEMO, "", true, Wert()},
        {MDB_BOOL, "1", false, Wert(-1)},
        {MDB_BOOL, "0", true, Wert(0)},
        {MDB_LONGINT, "42", false, Wert(qint64(42))},
        {MDB_LONGINT, "", true, Wert()},
        {MDB_DOUBLE, "2.5", false, Wert(2.5)},
        {MDB_DATETIME, "2006-05-01 00:00:00", false, Wert(QDate(2006, 5, 1))},
        {MDB_DATETIME, "", true, Wert()},
    };
    for (const Fall& f : faelle) {
        const Wert w = mdbzelle(f.typ, f.text, f.null);
        // The kind of value is checked as well as the value, so an empty text must come back as a
        // text and not as Null.
        EXPECT_EQ(w.art(), f.soll.art()) << f.typ << " " << f.text.constData() << " " << f.null;
        EXPECT_EQ(w, f.soll) << f.typ << " " << f.text.constData() << " " << f.null;
    }
}

TEST_F(Tev6Test, BuchungenMitBeobachtungenUndRegeln) {
    // Booking 100 has crop year 2005 and becomes 2006; booking 200 has a Null year and stays Null,
    // although it has a date.
    quelle.tabellesetzen("Pflanzenschutz", {"ID", "Kennung", "Datum", "Jahr", "Methode"},
                         {{100, 7, QDate(2006, 5, 1), 2005, "Spritze"}, {200, 8, QDate(2006, 6, 1), Wert(), Wert()}});
    // Observation 4 points at a booking that does not exist and is dropped. The rest are re-linked
    // to the new booking IDs and come back grouped by booking: A1, A2 and A3 under 100, then B1
    // under 200.
    quelle.tabellesetzen("PfSchutz_Beobachtungen", {"ID", "Kennung", "Stadium"},
                         {{1, 200, "B1"}, {2, 100, "A1"}, {3, 100, "A2"}, {4, 999, "verwaist"}, {5, 100, "A3"}});
    quelle.tabellesetzen("Düngung", {"ID", "Kennung", "Datum", "Jahr", "Klärschlamm", "Methode"},
                         {{5, 7, QDate(2006, 3, 1), 2006, "J", "breit"}});
    quelle.tabellesetzen(
        "Saat", {"ID", "Kennung", "Datum", "Jahr", "Eupepgap_Nr", "Beizmittel"},
        {{5, 7, QDate(2006, 4, 1), 2006, "E-1", "B"}, {6, 7, QDate(2006, 4, 2), 2006, Wert(), Wert()}});
    quelle.tabellesetzen("Schlagkosten", {"ID", "Kennung", "Datum", "Jahr", "Ausgleichszahlung"},
                         {{5, 7, QDate(2006, 4, 1), 2006, Wert::waehrung(99)}});
    uebernehmen();

    const QStringList ps = spalte("Pflanzenschutz", "ID");
    ASSERT_EQ(ps.size(), 2);
    EXPECT_EQ(spalte("Pflanzenschutz", "Jahr"), QStringList({"2006", "<Null>"}));
    // Methode is emptied, whether the source held a text or Null.
    EXPECT_EQ(spalte("Pflanzenschutz", "Methode"), QStringList({"", ""}));
    EXPECT_EQ(spalte("PfSchutz_Beobachtungen", "Stadium"), QStringList({"A1", "A2", "A3", "B1"}));
    EXPECT_EQ(spalte("PfSchutz_Beobachtungen", "Kennung"), QStringList({ps[0], ps[0], ps[0], ps[1]}));
    // Klärschlamm J becomes N, Methode is emptied, and the year 2006 moves to 2007.
    EXPECT_EQ(spalte("Düngung", "Klärschlamm"), QStringList({"N"}));
    EXPECT_EQ(spalte("Düngung", "Methode"), QStringList({""}));
    EXPECT_EQ(spalte("Düngung", "Jahr"), QStringList({"2007"}));
    // The source column Eupepgap_Nr feeds the client's Eurepgap_Nr, and Beizmittel is emptied.
    EXPECT_EQ(spalte("Saat", "Eurepgap_Nr"), QStringList({"E-1", "<Null>"}));
    EXPECT_EQ(spalte("Saat", "Beizmittel"), QStringList({"", ""}));
    // The compensation payment of 99 is set to 0.
    EXPECT_EQ(spalte("Schlagkosten", "Ausgleichszahlung"), QStringList({"0"}));
    // Booking tables that have a Jahr column cause no hint.
    EXPECT_EQ(hinweise, 0);
}

// Without a crop year in the old booking tables it comes from the booking date.
TEST_F(Tev6Test, BuchungsjahrAusDemDatumWennEsFehlt) {
    struct Fall {
        int wechsel;  // settings index 12
        QStringList erwartet;
    };
    // With change 0, a date from 1 July on belongs to the next crop year: 30.06.2005 gives 2005,
    // 01.07.2005 gives 2006, 15.09.2006 gives 2007 and 01.07.2007 gives 2008. With change 1 the
    // calendar year counts. A Null date stays Null.
    for (const Fall& fall :
         {Fall{0, {"2005", "2006", "2007", "2008", "<Null>"}}, Fall{1, {"2005", "2005", "2006", "2007", "<Null>"}}}) {
        einstellwerte[einstellung::Wirtschaftsjahrwechsel] = fall.wechsel;
        hinweise = 0;
        // All seven booking tables are reset without a Jahr column, and the run still gives only
        // one hint.
        for (const QString& t : kbuchungen) quelle.tabellesetzen(t, {"ID", "Kennung", "Datum"});
        quelle.tabellesetzen("Ernte", {"ID", "Kennung", "Datum"},
                             {{1, 7, QDate(2005, 6, 30)},
                              {2, 7, QDate(2005, 7, 1)},
                              {3, 7, QDate(2006, 9, 15)},
                              {4, 7, QDate(2007, 7, 1)},
                              {5, 7, Wert()}});
        uebernehmen();
        EXPECT_EQ(hinweise, 1);
        EXPECT_EQ(spalte("Ernte", "Jahr"), fall.erwartet) << fall.wechsel;
    }
}

TEST_F(Tev6Test, ReparaturenUndVerkaeufeBekommenDasJahrIhresDatums) {
    for (int wechsel : {0, 1}) {
        einstellwerte[einstellung::Wirtschaftsjahrwechsel] = wechsel;
        // without a date: the crop year of today (15.08.2006)
        tagesdatum = "15.08.2006";
        // The source Jahr is ignored: row 1 holds 1990 and gets 2004 from its date. Row 4 has no
        // date and takes today's crop year, which is 2007 with change 0 and 2006 with change 1.
        const std::vector<Werte> zeilen = {{1, QDate(2004, 6, 30), 1990},
                                           {2, QDate(2004, 7, 1), Wert()},
                                           {3, QDate(2004, 12, 31), Wert()},
                                           {4, Wert(), 1999}};
        quelle.tabellesetzen("Reperaturkosten", {"ID", "Datum", "Jahr"}, zeilen);
        quelle.tabellesetzen("Ein_Verkauf", {"ID", "Datum", "Jahr"}, zeilen);
        uebernehmen();
        // With change 0, the dates 01.07.2004 and 31.12.2004 fall in 2005; with change 1 they stay
        // in 2004.
        const QStringList erwartet = wechsel == 0 ? QStringList{"2004", "2005", "2005", "2007"}
                                                  : QStringList{"2004", "2004", "2004", "2006"};
        EXPECT_EQ(spalte("Reperaturkosten", "Jahr"), erwartet);
        EXPECT_EQ(spalte("Ein_Verkauf", "Jahr"), erwartet);
    }
}

TEST_F(Tev6Test, StammdatenUndListen) {
    // Source column Eupepgapnr feeds Eurepgapnr. Humusbildung 5 and Jahresmaxmenge 3 are reset to
    // 0, WJ_Wechsel "01.01." becomes "01.07.", and Naturschutz_erlaubt is set to J.
    quelle.tabellesetzen("Stammfrüchte", {"ID", "Art", "Eupepgapnr", "Humusbildung", "WJ_Wechsel"},
                         {{4, "Weizen", "EU-7", 5.0f, "01.01."}});
    quelle.tabellesetzen("StammPfSchutz", {"ID", "Jahresmaxmenge"}, {{4, 3.0f}});
    // The table is named here with a lower-case f and still arrives in StammFahrzeug, with the
    // apostrophe kept.
    quelle.tabellesetzen("Stammfahrzeug", {"ID", "Fahrzeug"}, {{4, "Fenko's"}});
    quelle.tabellesetzen("Liste_Banken", {"Bank", "BLZ", "Ort"}, {{"Sparkasse", "12345678", "X"}});
    // Duplicate entries with surrounding spaces are kept as they are.
    quelle.tabellesetzen("Liste_Stadium", {"Inhalt", "Nr"}, {{" BBCH 12 ", 1}, {" BBCH 12 ", 2}});
    uebernehmen();
    EXPECT_EQ(spalte("Stammfrüchte", "Eurepgapnr"), QStringList({"EU-7"}));
    EXPECT_EQ(spalte("Stammfrüchte", "Humusbildung"), QStringList({"0"}));
    EXPECT_EQ(spalte("Stammfrüchte", "WJ_Wechsel"), QStringList({"01.07."}));
    EXPECT_EQ(spalte("StammPfSchutz", "Naturschutz_erlaubt"), QStringList({"J"}));
    EXPECT_EQ(spalte("StammPfSchutz", "Jahresmaxmenge"), QStringList({"0"}));
    EXPECT_EQ(spalte("StammFahrzeug", "Fahrzeug"), QStringList({"Fenko's"}));
    EXPECT_EQ(spalte("Liste_Banken", "BLZ"), QStringList({"12345678"}));
    EXPECT_EQ(spalte("Liste_Stadium", "Inhalt"), QStringList({" BBCH 12 ", " BBCH 12 "}));
    // The seeded entries are gone, because the source list is empty.
    EXPECT_EQ(anzahl("Liste_Geogr_Lage"), 0);
}

TEST_F(Tev6Test, HoftordateienBekommenDasJahrDesClients) {
    // Year-pair files become their second year: 2005-06 gives 2006 for both .hof and .ho1, 1999-00
    // gives 2000, and 2009-10.HOF gives 2010. 1989-90, 2011-12 and 10.hof are not taken, while
    // 7.hof is copied under its own name. The source's 2006.hof does not replace the file made
    // from 2005-06.
    for (const QString n : {"2005-06.hof", "2005-06.ho1", "1999-00.hof", "7.hof", "1989-90.hof", "2011-12.hof",
                            "10.hof", "2006.hof", "2009-10.HOF"}) {
        QFile f(ablauf.ordner + n);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(n.toUtf8());
    }
    // A file in the program folder with no counterpart in the source stays.
    QFile alt(programmpfad + "2003.hof");
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("bleibt");
    alt.close();
    uebernehmen();
    auto inhalt = [this](const QString& n) {
        QFile f(programmpfad + n);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString("<fehlt>");
    };
    EXPECT_EQ(inhalt("2006.hof"), "2005-06.hof");
    EXPECT_EQ(inhalt("2006.ho1"), "2005-06.ho1");
    EXPECT_EQ(inhalt("2000.hof"), "1999-00.hof");
    EXPECT_EQ(inhalt("7.hof"), "7.hof");
    EXPECT_EQ(inhalt("2010.hof"), "2009-10.HOF");
    EXPECT_EQ(inhalt("2003.hof"), "bleibt");
    EXPECT_EQ(inhalt("1990.hof"), "<fehlt>");
    EXPECT_EQ(inhalt("2012.hof"), "<fehlt>");
    EXPECT_EQ(inhalt("10.hof"), "<fehlt>");
}

TEST_F(Tev6Test, SchlaegeWerdenAufJahreMitBuchungenVerteilt) {
    // The run's crop year is 2008 here, so spreading reaches back to 1998.
    ablauf.wirtschaftsjahr = 2008;
    verteilen = true;
    quelle.tabellesetzen("Schläge", {"ID", "Schlag", "Schlagfläche_ha", "Bodenart", "Aktiv", "Grafikdatei"},
                         {{7, "Acker", 2.5f, "Mittel", "J", Wert()}, {8, "Wiese", 1.0f, "Mittel", "J", Wert()}});
    quelle.tabellesetzen("Flurnummern", {"ID", "Flurnummer", "Kennung"}, {{1, "1/1", 7}, {2, "1/2", 7}});
    // version-6 numbers: one less than the client's
    quelle.tabellesetzen("Saat", {"ID", "Kennung", "Datum", "Jahr", "Eupepgap_Nr"},
                         {{1, 7, Wert(), 2002, Wert()}, {2, 7, Wert(), 2002, Wert()}});
    quelle.tabellesetzen("Schlagkosten", {"ID", "Kennung", "Datum", "Jahr"}, {{1, 7, Wert(), 2004}});
    // In the client, field 7's harvests 2007 and 1996 are 2008 and 1997, and field 8's 2006 is
    // 2007; Saat 2002 and Schlagkosten 2004 are 2003 and 2005.
    quelle.tabellesetzen("Ernte", {"ID", "Kennung", "Datum", "Jahr"},
                         {{1, 7, Wert(), 2007}, {2, 7, Wert(), 1996}, {3, 8, Wert(), 2006}});
    // A note is not a booking, and its date in 2001 adds no year.
    quelle.tabellesetzen("Schlagnotizen", {"ID", "Kennung", "Datum"}, {{1, 8, QDate(2001, 1, 1)}});
    uebernehmen();
    // The run spreads from 1998 to 2007. Field 7 gets 2003 and 2005 beside 2008; its 1997 lies
    // before 1998 and adds no year. Field 8 gets 2007 only.
    EXPECT_EQ(verteilt, QList<int>({1998, 2007}));
    EXPECT_EQ(spalte("Schläge", "Jahr", "where ID = 7"), QStringList({"2008", "2003", "2005"}));
    EXPECT_EQ(spalte("Schläge", "Jahr", "where ID = 8"), QStringList({"2008", "2007"}));
    // Each copy keeps the field's area.
    EXPECT_EQ(spalte("Schläge", "Schlagfläche_ha", "where ID = 7"), QStringList({"2,5", "2,5", "2,5"}));
    // Both parcel numbers of field 7 are copied into each of its years.
    EXPECT_EQ(spalte("Flurnummern", "Jahr"), QStringList({"2008", "2008", "2003", "2003", "2005", "2005"}));
    EXPECT_EQ(spalte("Flurnummern", "Flurnummer", "where Jahr = 2003"), QStringList({"1/1", "1/2"}));
    EXPECT_EQ(spalte("Flurnummern", "Kennung", "where Jahr = 2005"), QStringList({"7", "7"}));
}

TEST_F(Tev6Test, OhneVerteilungBleibtEsBeimGewaehltenJahr) {
    quelle.tabellesetzen("Schläge", {"ID", "Bodenart", "Aktiv", "Grafikdatei"}, {{7, "Mittel", "J", Wert()}});
    quelle.tabellesetzen("Saat", {"ID", "Kennung", "Datum", "Jahr", "Eupepgap_Nr"}, {{1, 7, Wert(), 2002, Wert()}});
    uebernehmen();
    // Without a yes the run does not spread, and the booking in 2003 adds no year.
    EXPECT_TRUE(verteilt.isEmpty());
    EXPECT_EQ(spalte("Schläge", "Jahr"), QStringList({"2007"}));
}

// A failure anywhere leaves the client as it was and the crop-year rule as it was.
TEST_F(Tev6Test, EinFehlerLaesstDenMandantenUnveraendert) {
    struct Fall {
        const char* name;
        std::function<void(Speicherquelle&)> aendern;
        QString meldungsteil;
    };
    const std::vector<Fall> faelle = {
        {"Tabelle fehlt", [](Speicherquelle& q) { q = Speicherquelle(); }, "fehlt die Tabelle"},
        {"Spalte fehlt im Mandanten",
         [](Speicherquelle& q) {
             q.tabellesetzen("Termine", {"ID", "Unbekannt"}, {{1, "x"}});
         },
         "Unbekannt"},
        {"Text zu lang",
         [](Speicherquelle& q) {
             q.tabellesetzen("StammPersonal", {"ID", "Beruf"}, {{1, QString(40, 'x')}});
         },
         "Beruf"},
        {"Eupepgap_Nr fehlt",
         [](Speicherquelle& q) {
             q.tabellesetzen("Saat", {"ID", "Kennung", "Datum", "Jahr"}, {{1, 7, Wert(), 1}});
         },
         "Eupepgap_Nr"},
    };
    datenbank.ausfuehren("insert into Schläge (ID, Jahr, Schlag) values (1, 2007, 'Bleibt')");
    for (const Fall& fall : faelle) {
        // The source is saved and restored after each case.
        Speicherquelle q = quelle;
        // A valid field is added, so each case other than the empty source fails only by its own
        // change.
        quelle.tabellesetzen("Schläge", {"ID", "Bodenart", "Aktiv", "Grafikdatei"}, {{7, "Mittel", "J", Wert()}});
        fall.aendern(quelle);
        // Set to 2, so a run that got through would show up as a changed setting.
        einstellwerte[einstellung::Buchungswirtschaftsjahr] = 2;
        try {
            uebernehmen();
            ADD_FAILURE() << fall.name;
        } catch (const UebernahmeFehler& f) {
            EXPECT_TRUE(f.text().contains(fall.meldungsteil)) << fall.name << ": " << f.text().toStdString();
        }
        EXPECT_EQ(spalte("Schläge", "Schlag"), QStringList({"Bleibt"})) << fall.name;
        // The seeded list is still there, so the emptying of tables was undone as well.
        EXPECT_GT(anzahl("Liste_Geogr_Lage"), 0) << fall.name;
        EXPECT_EQ(einstellwerte[einstellung::Buchungswirtschaftsjahr], 2) << fall.name;
        quelle = q;
    }
}

// The field pictures, farm-gate files and settings of the version-6 folder replace those of the
// program folder only when the client database holds the take-over: a run that fails after
// taking them, by a bad row or just before its commit, leaves the client's own files.
TEST_F(Tev6Test, DateienDesProgrammordnersBleibenBeiEinemFehlerUnveraendert) {
    struct Fall {
        const char* name;
        std::function<void(Speicherquelle&)> aendern;
        QString halt;  // the test point that fails the run
    };
    const std::vector<Fall> faelle = {
        {"Text zu lang",
         [](Speicherquelle& q) {
             q.tabellesetzen("StammPersonal", {"ID", "Beruf"}, {{1, QString(40, 'x')}});
         },
         ""},
        {"Fehler vor dem Speichern", [](Speicherquelle&) {}, "bestaetigen"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        eigenedateien();
        fall.aendern(quelle);
        // The run reports named steps to this hook; throwing at "bestaetigen" fails the run just
        // before its commit.
        uebernahmeschritt = [&](const QString& s) {
            if (s == fall.halt) throw UebernahmeFehler("Der Datenträger ist voll.");
        };
        EXPECT_THROW(uebernehmen(), UebernahmeFehler);
        // The hook is cleared so the next case and later tests run without it.
        uebernahmeschritt = {};
        EXPECT_EQ(spalte("Schläge", "Schlag"), QStringList({"Alt"}));
        EXPECT_EQ(inhalt(programmpfad + "bilder/acker.bmp"), "eigenes Bild");
        EXPECT_EQ(inhalt(programmpfad + "2006.hof"), "eigener Katalog");
        // 2007.hof is still missing, so nothing from the version-6 folder reached the program
        // folder.
        EXPECT_EQ(inhalt(programmpfad + "2007.hof"), "<fehlt>");
        EXPECT_EQ(buchungsjahrindatei(), "0");
        EXPECT_EQ(einstellwerte[einstellung::Buchungswirtschaftsjahr], 0);
        // No working folder is left behind.
        EXPECT_TRUE(arbeitsordner().isEmpty()) << arbeitsordner().join(", ").toStdString();
        quelle = tev6leerequelle();
    }
}

// A take-over that ends before its commit leaves the client as it was, and its files go at the
// next start; one that ends after its commit, before or while its files are put in place, gets
// its picture, farm-gate files and settings put in place by the next start.
TEST_F(Tev6Test, UnterbrocheneUebernahmeWirdBeimNaechstenStartAbgeschlossenOderVerworfen) {
    struct Fall {
        QString halt;
        int ende;
        bool uebernommen;
    };
    // Each case halts at one step and names what abgebrochen must return: 9 for every halted case
    // and 0 for the uninterrupted run. Only the halt at bestaetigen comes before the commit.
    const std::vector<Fall> faelle = {
        {"bestaetigen", 9, false},
        {"einsetzen bilder/acker.bmp", 9, true},
        {"einsetzen 2006.hof", 9, true},  // the picture is in place already
        {"einsetzen TEV7_Einstell.tv7", 9, true},
        {"", 0, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.halt.toStdString());
        eigenedateien();
        ASSERT_EQ(abgebrochen(fall.halt, [&](const Datenbank& db) { tev6uebernehmen(db, quelle, ablauf); }), fall.ende);
        // A halted run leaves exactly one working folder for the next start to act on.
        EXPECT_EQ(arbeitsordner().size(), fall.ende == 9 ? 1 : 0);
        // naechsterstart handles that folder as a program start would and returns its notice.
        const QString hinweis = naechsterstart();
        EXPECT_TRUE(arbeitsordner().isEmpty()) << arbeitsordner().join(", ").toStdString();
        EXPECT_EQ(spalte("Schläge", "Schlag"), QStringList({fall.uebernommen ? "Neu" : "Alt"}));
        EXPECT_EQ(inhalt(programmpfad + "bilder/acker.bmp"), fall.uebernommen ? "BMP" : "eigenes Bild");
        EXPECT_EQ(inhalt(programmpfad + "2006.hof"), fall.uebernommen ? "Katalog aus TEV 6" : "eigener Katalog");
        EXPECT_EQ(inhalt(programmpfad + "2007.hof"), fall.uebernommen ? "neuer Katalog aus TEV 6" : "<fehlt>");
        EXPECT_EQ(buchungsjahrindatei(), fall.uebernommen ? "1" : "0");
        // A notice is expected only when the next start finished an interrupted take-over.
        startmeldungpruefen(hinweis, fall.uebernommen && fall.ende == 9);
    }
}

// A folder of the program folder that is a link to another place is not written through: the
// run stops before its commit, and the file over there stays.
TEST_F(Tev6Test, BildordnerAlsVerweisNachAussenWirdNichtBeschrieben) {
    bildanlegen();
    QTemporaryDir draussen;
    schreiben(draussen.filePath("acker.bmp"), "fremd");
    // The program's bilder folder is a link to an outside folder that already holds an acker.bmp.
    ASSERT_TRUE(QFile::link(draussen.path(), programmpfad + "bilder"));
    const QString bild = ablauf.ordner + "bilder/acker.bmp";
    quelle.tabellesetzen("Schläge", {"ID", "Bodenart", "Aktiv", "Grafikdatei"}, {{7, "Mittel", "J", bild}});
    try {
        uebernehmen();
        ADD_FAILURE() << "kein Fehler";
    } catch (const UebernahmeFehler& e) {
        EXPECT_TRUE(e.text().startsWith("Das Bild " + bild + " konnte nicht nach " + programmpfad + "bilder/acker.bmp"))
            << e.text().toStdString();
    }
    // The file behind the link keeps its content, and no field was written.
    EXPECT_EQ(inhalt(draussen.filePath("acker.bmp")), "fremd");
    EXPECT_EQ(anzahl("Schläge"), 0);
}

TEST_F(Tev6Test, DerJetLeserWeistFehlendeUndFremdeDateienAb) {
    // A missing file is refused.
    EXPECT_THROW(Mdbquelle(pfad("gibtesnicht.mdb")), UebernahmeFehler);
    QFile f(pfad("tev6.mdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Dies ist keine Jet-Datenbank, nur Text.");
    f.close();
    try {
        Mdbquelle m(pfad("tev6.mdb"));
        ADD_FAILURE();
    } catch (const UebernahmeFehler& e) {
        // Text in place of a Jet file is refused with a message saying it is no version-6
        // database.
        EXPECT_TRUE(e.text().contains("keine Datenbank von TEV 6.0")) << e.text().toStdString();
    }
    // the client database itself is no Jet file either
    EXPECT_FALSE(istjetdatei(datenbankpfad));
    // Opening the client database as a source is refused as well.
    EXPECT_THROW(Mdbquelle{datenbankpfad}, UebernahmeFehler);
}

}  // namespace

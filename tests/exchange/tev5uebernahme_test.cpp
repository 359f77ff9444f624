#include <QDir>
#include <QFile>
#include <QMap>

#include "core/einstellung.h"
#include "sicherungstest.h"
#include "tev5test.h"
#include "uebernahmetest.h"

namespace {

using namespace uebernahmetest;

class Tev5LaufTest : public Tev5Test {
protected:
    // A plan's lines (its closing line left out) closed again, as a whole plan is.
    static QByteArray neuversiegelt(const QByteArray& text) {
        QList<QByteArray> zeilen = text.split('\n');
        zeilen.removeLast();  // after the last line end
        zeilen.removeLast();  // the old closing line
        return versiegelt(zeilen.join('\n') + '\n', zeilen.size() - 3);
    }
    // The crop-year start as the settings file for the next start holds it.
    static QByteArray jahreswechselindatei() { return einstellungszeile(einstellung::Wirtschaftsjahrwechsel); }
    // A client with its own content classes, farm-gate catalogue and settings, and a version-5
    // folder whose take-over replaces all three.
    void vorher() {
        datenbank.ausfuehren("delete from Schläge");
        datenbank.ausfuehren("insert into Schläge (ID, Jahr, Schlag) values (1, 2007, 'Alt')");
        schreiben(programmpfad + "Gehaltsklasse_2.tv7", "eigene Klassen");
        schreiben(programmpfad + "3.hof", "alter Katalog");
        einstellwerte[einstellung::Wirtschaftsjahrwechsel] = 0;
        ASSERT_TRUE(einstellungenspeichern().isEmpty());
        alt.roh("TKWERT2.TV5", "Klassen aus TEV 5");
        alt.roh("3.hof", "Katalog aus TEV 5");
        Tev5Einstellungsdatei e;
        e.einstellungen[12] = {1, ""};
        alt.text("EINSTELL.TV5", e.zeilen());
    }
    // The take-over in a process of its own that ends without a word at the step `halt`.
    int abgebrochen(const QString& halt) {
        lauf.reset();
        return uebernahmetest::abgebrochen(halt, [&](const Datenbank& db) {
            Tev5Lauf l(db, alt.pfad(), programmpfad);
            tev5uebernehmen(l);
        });
    }
};

TEST_F(Tev5LaufTest, LeertAlleTabellenUndProtokolliertDieSchritte) {
    datenbank.ausfuehren("insert into Lagersilos (Lager) values ('Silo 1')");
    datenbank.ausfuehren("insert into Lager_Einlagern (Fruchtart) values ('Weizen')");
    datenbank.ausfuehren("insert into Schläge (ID, Jahr, Schlag) values (1, 2007, 'Alt')");
    ASSERT_GT(anzahl("Liste_PfSchutzGruppe"), 0);  // seeded by a new client
    alt.text("EINSTELL.TV5", Tev5Einstellungsdatei().zeilen());
    uebernehmen();
    for (const QString& t : uebernahmetabellen()) EXPECT_EQ(anzahl(t), 0) << t.toStdString();
    ASSERT_GE(protokoll.size(), 3);
    EXPECT_EQ(protokoll[0], "Die Datenübernahme wurde angestartet.");
    EXPECT_EQ(protokoll[1], "Die Tabelleninhalte wurden gelöscht");
    EXPECT_EQ(protokoll[2], "Die Einstellungen werden eingelesen und in verschiedenen Variablen gespeichert.");
    // each step's first and last line, in the order of the step table
    qsizetype ab = 2;
    for (const Tev5Schritt& s : tev5schritte()) {
        const qsizetype a = protokoll.indexOf(s.anfang, ab);
        const qsizetype e = protokoll.indexOf(s.ende, a);
        EXPECT_GE(a, ab) << s.anfang.toStdString();
        EXPECT_GT(e, a) << s.ende.toStdString();
        ab = e + 1;
    }
    EXPECT_EQ(ab, protokoll.size());
}

TEST_F(Tev5LaufTest, FehlerLaesstDatenbankUndEinstellungenUnveraendert) {
    datenbank.ausfuehren("insert into Schläge (ID, Jahr, Schlag) values (1, 2007, 'Alt')");
    einstellwerte[einstellung::Wirtschaftsjahrwechsel] = 0;
    einstelltexte[einstellung::ZeitraumJahrVon] = "2001";
    Tev5Einstellungsdatei e;
    e.einstellungen[12] = {1, ""};
    e.einstellungen[32] = {0, "1999"};
    e.fahrzeuge[0] = "Schlepper";
    QStringList z = e.zeilen();
    z = z.mid(0, z.size() - 20);  // the supplement block cut short
    alt.text("EINSTELL.TV5", z);
    try {
        uebernehmen();
        FAIL() << "kein Fehler";
    } catch (const UebernahmeFehler& f) {
        EXPECT_EQ(f.text(), "Die Datei " + alt.pfad() + "EINSTELL.TV5 endet vorzeitig.");
    }
    EXPECT_EQ(spalte("Schläge", "Schlag"), QStringList{"Alt"});
    EXPECT_GT(anzahl("Liste_PfSchutzGruppe"), 0);
    EXPECT_EQ(anzahl("StammFahrzeug"), 0);
    EXPECT_EQ(einstellwerte[einstellung::Wirtschaftsjahrwechsel], 0);
    EXPECT_EQ(einstelltexte[einstellung::ZeitraumJahrVon], "2001");
}

// The pictures, content classes and farm-gate files of the version-5 folder replace those of
// the program folder only when the database holds the take-over: a run that fails leaves them.
TEST_F(Tev5LaufTest, DateienDesProgrammordnersBleibenBeiEinemFehlerUnveraendert) {
    schreiben(programmpfad + "Gehaltsklasse_2.tv7", "eigene Klassen");
    schreiben(programmpfad + "3.hof", "alter Katalog");
    alt.roh("TKWERT2.TV5", "Klassen aus TEV 5");
    alt.roh("3.hof", "Katalog aus TEV 5");
    alt.text("EINSTELL.TV5", Tev5Einstellungsdatei().zeilen());
    // The run fails after its last step took the files, before the commit.
    const QString letzte = tev5schritte().back().ende;
    lauf->protokollzeile = [&](const QString& z) {
        if (z == letzte) throw UebernahmeFehler(QStringLiteral("abgebrochen"));
    };
    EXPECT_THROW(uebernehmen(), UebernahmeFehler);
    EXPECT_EQ(inhalt(programmpfad + "Gehaltsklasse_2.tv7"), "eigene Klassen");
    EXPECT_EQ(inhalt(programmpfad + "3.hof"), "alter Katalog");
    EXPECT_TRUE(QDir(programmpfad).entryList({".uebernahme-*"}, QDir::Dirs | QDir::Hidden).isEmpty());

    // Without the failure the same run puts them in place.
    lauf->protokollzeile = {};
    uebernehmen();
    EXPECT_EQ(inhalt(programmpfad + "Gehaltsklasse_2.tv7"), "Klassen aus TEV 5");
    EXPECT_EQ(inhalt(programmpfad + "3.hof"), "Katalog aus TEV 5");
    EXPECT_TRUE(QDir(programmpfad).entryList({".uebernahme-*"}, QDir::Dirs | QDir::Hidden).isEmpty());
}

// A take-over that ends before its commit leaves the client as it was, and its files go at the
// next start; one that ends after its commit, before or while its files are put in place, gets
// them put in place by the next start: the database alone decides which.
TEST_F(Tev5LaufTest, UnterbrocheneUebernahmeWirdBeimNaechstenStartAbgeschlossenOderVerworfen) {
    struct Fall {
        QString halt;
        int ende;
        bool uebernommen;
    };
    const std::vector<Fall> faelle = {
        {"bestaetigen", 9, false},
        {"einsetzen Gehaltsklasse_2.tv7", 9, true},
        {"einsetzen 3.hof", 9, true},  // the content classes are in place already
        {"einsetzen TEV7_Einstell.tv7", 9, true},
        {"", 0, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.halt.toStdString());
        vorher();
        ASSERT_EQ(abgebrochen(fall.halt), fall.ende);
        EXPECT_EQ(arbeitsordner().size(), fall.ende == 9 ? 1 : 0);
        const QString hinweis = naechsterstart();
        EXPECT_TRUE(arbeitsordner().isEmpty()) << arbeitsordner().join(", ").toStdString();
        EXPECT_EQ(spalte("Schläge", "Schlag"), fall.uebernommen ? QStringList() : QStringList{"Alt"});
        EXPECT_EQ(inhalt(programmpfad + "Gehaltsklasse_2.tv7"),
                  fall.uebernommen ? "Klassen aus TEV 5" : "eigene Klassen");
        EXPECT_EQ(inhalt(programmpfad + "3.hof"), fall.uebernommen ? "Katalog aus TEV 5" : "alter Katalog");
        EXPECT_EQ(jahreswechselindatei(), fall.uebernommen ? "1" : "0");
        startmeldungpruefen(hinweis, fall.uebernommen && fall.ende == 9);
    }
}

// A file that cannot be put in place keeps the work folder, and the message names it; once the
// way is free the next start finishes the take-over. A plan that names a file it may not
// replace is not followed.
TEST_F(Tev5LaufTest, ArbeitsordnerBleibtWennSeineDateienNichtEingesetztWerdenKoennen) {
    vorher();
    ASSERT_EQ(abgebrochen("einsetzen Gehaltsklasse_2.tv7"), 9);
    ASSERT_TRUE(QFile::remove(programmpfad + "3.hof"));
    ASSERT_TRUE(QDir(programmpfad).mkpath("3.hof"));
    schreiben(programmpfad + "3.hof/innen.txt", "bleibt");
    QString hinweis = naechsterstart();
    ASSERT_EQ(arbeitsordner().size(), 1);
    EXPECT_TRUE(hinweis.contains(QDir::toNativeSeparators(programmpfad + arbeitsordner()[0]))) << hinweis.toStdString();
    EXPECT_TRUE(hinweis.contains("Die Datei " + programmpfad + "3.hof konnte nicht ersetzt werden."))
        << hinweis.toStdString();
    EXPECT_EQ(inhalt(programmpfad + "Gehaltsklasse_2.tv7"), "Klassen aus TEV 5");
    EXPECT_EQ(inhalt(programmpfad + "3.hof/innen.txt"), "bleibt");

    ASSERT_TRUE(QDir(programmpfad + "3.hof").removeRecursively());
    datenbank = Datenbank();
    Datenbank::allesschliessen();
    hinweis = naechsterstart();
    EXPECT_TRUE(hinweis.startsWith("Die Datenübernahme wurde beim letzten Mal")) << hinweis.toStdString();
    EXPECT_TRUE(arbeitsordner().isEmpty());
    EXPECT_EQ(inhalt(programmpfad + "3.hof"), "Katalog aus TEV 5");
    EXPECT_EQ(jahreswechselindatei(), "1");

    // A plan altered to name the client database is refused as a whole.
    vorher();
    ASSERT_EQ(abgebrochen("einsetzen Gehaltsklasse_2.tv7"), 9);
    ASSERT_EQ(arbeitsordner().size(), 1);
    const QString plan = programmpfad + arbeitsordner()[0] + "/plan";
    QByteArray text = inhalt(plan);
    ASSERT_TRUE(text.contains("\t3.hof\n"));
    schreiben(plan, neuversiegelt(text.replace("\t3.hof\n", "\tTEV7.mdb\n")));
    hinweis = naechsterstart();
    EXPECT_TRUE(hinweis.contains("deren Plan unlesbar ist")) << hinweis.toStdString();
    EXPECT_EQ(arbeitsordner().size(), 1);
    EXPECT_EQ(anzahl("Schläge"), 0);  // the taken-over database, still in its place
    EXPECT_EQ(inhalt(programmpfad + "Gehaltsklasse_2.tv7"), "eigene Klassen");
}

// A plan that lost whole lines at its end (or its closing line alone) does not prove itself
// whole: the start puts nothing in place, keeps the work folder with every copy in it and names
// it. The whole plan, put back, finishes the take-over.
TEST_F(Tev5LaufTest, PlanOhneSeineLetztenZeilenWirdNichtBefolgt) {
    vorher();
    ASSERT_EQ(abgebrochen("einsetzen Gehaltsklasse_2.tv7"), 9);
    ASSERT_EQ(arbeitsordner().size(), 1);
    const QString ordner = programmpfad + arbeitsordner()[0];
    const QString plan = ordner + "/plan";
    const QByteArray ganz = inhalt(plan);
    const QList<QByteArray> zeilen = ganz.split('\n');  // the last one empty
    ASSERT_GE(zeilen.size(), 7);
    const QMap<QString, QByteArray> anfang = baum(ordner);
    for (int weg : {1, 2, 3, static_cast<int>(zeilen.size()) - 4}) {
        SCOPED_TRACE(weg);
        schreiben(plan, zeilen.mid(0, zeilen.size() - 1 - weg).join('\n') + '\n');
        const QMap<QString, QByteArray> mitplan = baum(ordner);
        const QString hinweis = naechsterstart();
        EXPECT_TRUE(hinweis.contains("deren Plan unlesbar ist")) << hinweis.toStdString();
        EXPECT_TRUE(hinweis.contains(QDir::toNativeSeparators(ordner))) << hinweis.toStdString();
        EXPECT_EQ(baum(ordner), mitplan);
        EXPECT_EQ(inhalt(programmpfad + "3.hof"), "alter Katalog");
        EXPECT_EQ(jahreswechselindatei(), "0");
        datenbank = Datenbank();
        Datenbank::allesschliessen();
    }
    schreiben(plan, ganz);
    EXPECT_EQ(baum(ordner), anfang);
    startmeldungpruefen(naechsterstart(), true);
    EXPECT_TRUE(arbeitsordner().isEmpty());
    EXPECT_EQ(inhalt(programmpfad + "3.hof"), "Katalog aus TEV 5");
    EXPECT_EQ(jahreswechselindatei(), "1");
}

// Once a take-over's files are in place it waits no more: a copy of its work folder that comes
// back later (from a copy of the program folder taken while it waited) is dropped and puts
// nothing over what the farmer changed since. A database that holds an older take-over's token
// does not make a newer take-over's folder, whose run did not commit, count as committed.
TEST_F(Tev5LaufTest, EingesetzteUebernahmeWartetNichtMehr) {
    const auto kennung = [] { return datenbank.wert("PRAGMA user_version").ganzzahl(); };
    // run through: the token is cleared along with the files put in place
    vorher();
    ASSERT_EQ(abgebrochen(""), 0);
    datenbank = clientdatenbankoeffnen(datenbankpfad);
    EXPECT_EQ(kennung(), 0);
    EXPECT_EQ(inhalt(programmpfad + "3.hof"), "Katalog aus TEV 5");

    // cut off after the commit, its work folder copied aside, then finished by the next start
    vorher();
    ASSERT_EQ(abgebrochen("einsetzen Gehaltsklasse_2.tv7"), 9);
    ASSERT_EQ(arbeitsordner().size(), 1);
    const QString name = arbeitsordner()[0];
    const QMap<QString, QByteArray> kopie = baum(programmpfad + name);
    startmeldungpruefen(naechsterstart(), true);
    EXPECT_EQ(kennung(), 0);
    // the farmer's own changes since, then the copy comes back
    schreiben(programmpfad + "3.hof", "Katalog des Landwirts");
    schreiben(programmpfad + "Gehaltsklasse_2.tv7", "Klassen des Landwirts");
    einstellwerte[einstellung::Wirtschaftsjahrwechsel] = 0;
    ASSERT_TRUE(einstellungenspeichern().isEmpty());
    ASSERT_TRUE(QDir(programmpfad).mkdir(name));
    for (auto it = kopie.cbegin(); it != kopie.cend(); ++it) schreiben(programmpfad + name + "/" + it.key(), it.value());
    datenbank = Datenbank();
    Datenbank::allesschliessen();
    EXPECT_EQ(naechsterstart(), "");
    EXPECT_TRUE(arbeitsordner().isEmpty());
    EXPECT_EQ(inhalt(programmpfad + "3.hof"), "Katalog des Landwirts");
    EXPECT_EQ(inhalt(programmpfad + "Gehaltsklasse_2.tv7"), "Klassen des Landwirts");
    EXPECT_EQ(jahreswechselindatei(), "0");

    // an older take-over's token in the database, a newer run cut off before its commit
    vorher();
    datenbank.ausfuehren("PRAGMA user_version = 4711");
    ASSERT_EQ(abgebrochen("bestaetigen"), 9);
    ASSERT_EQ(arbeitsordner().size(), 1);
    EXPECT_EQ(naechsterstart(), "");
    EXPECT_TRUE(arbeitsordner().isEmpty());
    EXPECT_EQ(spalte("Schläge", "Schlag"), QStringList{"Alt"});
    EXPECT_EQ(inhalt(programmpfad + "3.hof"), "alter Katalog");
    EXPECT_EQ(inhalt(programmpfad + "Gehaltsklasse_2.tv7"), "eigene Klassen");
    EXPECT_EQ(jahreswechselindatei(), "0");
    EXPECT_EQ(kennung(), 4711);
}

// What a run cut off before it wrote its plan leaves goes at the next start; a symbolic link
// goes as a link, and what it points to stays.
TEST_F(Tev5LaufTest, ResteOhnePlanGehenBeimStartOhneVerweiseZuVerfolgen) {
    QTemporaryDir draussen;
    schreiben(draussen.filePath("fremd.txt"), "bleibt");
    QDir(programmpfad).mkpath(".uebernahme-abc123");
    schreiben(programmpfad + ".uebernahme-abc123/0", "halbe Kopie");
    ASSERT_TRUE(QFile::link(draussen.filePath("fremd.txt"), programmpfad + ".uebernahme-abc123/1"));
    ASSERT_TRUE(QFile::link(draussen.path(), programmpfad + ".uebernahme-def456"));
    EXPECT_EQ(uebernahmenabschliessen(programmpfad), "");
    EXPECT_TRUE(arbeitsordner().isEmpty()) << arbeitsordner().join(", ").toStdString();
    EXPECT_EQ(inhalt(draussen.filePath("fremd.txt")), "bleibt");
}

}  // namespace

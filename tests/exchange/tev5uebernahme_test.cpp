#include <QDir>
#include <QFile>

#include "core/einstellung.h"
#include "tev5test.h"

namespace {

class Tev5LaufTest : public Tev5Test {};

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
    const auto inhalt = [](const QString& pfad) {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    };
    const auto schreiben = [](const QString& pfad, const QByteArray& text) {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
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

}  // namespace

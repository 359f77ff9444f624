// The import window: listing a file, marking records and taking them into the master data.
#include <QFile>
#include <QItemSelectionModel>
#include <QRadioButton>
#include <QStorageInfo>
#include <QTableWidget>

#include "kleinerdatentraeger.h"
#include "masterdata/V_Stammdaten_Import.h"
#include "stammfenstertest.h"

namespace {

// Fixture for the import window; it writes import files into pfad and marks list rows.
class Importfenster : public Stammfenstertest {
protected:
    // The ASSERT ends only this helper when the file cannot be opened, not the calling test.
    void datei(const QString& name, const QByteArray& inhalt) {
        QFile f(pfad(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    // Selects whole rows by their index in column 0, after clearing any earlier selection.
    static void markieren(QTableWidget* li, const QList<int>& zeilen) {
        li->clearSelection();
        for (int z : zeilen)
            li->selectionModel()->select(li->model()->index(z, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

const QByteArray fruechte =
    "Art\tEntzug_N\tEntzug_P2O5\tEntzug_K2O\tEntzug_MgO\tEntzug_Kalk\tEntzug_Schwefel\t"
    "Erntemenge_dt_ha\tKategorie\r\n"
    "Winterweizen\t2,1\t0,8\t0,6\t0,2\t0\t0,2\t72,5\tGetreide\r\n"
    "Zuckerr\xfc"
    "ben\t0,18\t0,1\t0,25\t0,08\t0\t0\t600\tHackfr\xfc"
    "chte\r\n"
    "Sommergerste\t1,6\t0,8\t0,6\t0,2\t0\t0,1\t55\tGetreide\r\n";

}  // namespace

// A missing file is reported with its full path, and the list keeps the 9 columns named by the
// header.
TEST_F(Importfenster, FehlendeDateiWirdGemeldetUndDieListeBleibtLeer) {
    V_Stammdaten_Import w;
    dialoge.meldung(QStringLiteral("Die Stammdatendatei ") + pfad(QStringLiteral("Stammdaten_StammFrüchte.txt")) +
                    QStringLiteral(" existiert nicht!"));
    w.laden();
    EXPECT_EQ(dialoge.gezeigt.last().text, QStringLiteral("Die Stammdatendatei ") +
                                               pfad(QStringLiteral("Stammdaten_StammFrüchte.txt")) +
                                               QStringLiteral(" existiert nicht!"));
    auto* li = kind<QTableWidget>(&w, QStringLiteral("li"));
    EXPECT_EQ(li->rowCount(), 0);
    EXPECT_EQ(li->columnCount(), 9);
    EXPECT_EQ(li->horizontalHeaderItem(7)->text(), QStringLiteral("Erntemenge_dt_ha"));
    // Nothing marked: the hint names crops whatever the kind.
    dialoge.meldung(
        QStringLiteral("Bitte markieren Sie zuerst die zu übernahmenden Früchte in die Stammdaten. Bei "
                       "gedrückter STRG-Taste können gleich mehrere Früchte markiert werden!"));
    // Pressing comdta with nothing marked shows only the hint.
    klick(&w, QStringLiteral("comdta"));
}

// A crop counts as existing when its Art is stored, whatever the Sorte. So Sommergerste with Sorte
// Barke blocks one of the three rows. The two new ones are stored with Sorte '?'.
TEST_F(Importfenster, DreiFruechteEineVorhandenZweiNeu) {
    datenbank.ausfuehren("insert into Stammfrüchte (Art, Sorte) values ('Sommergerste', 'Barke')");
    datei(QStringLiteral("Stammdaten_StammFrüchte.txt"), fruechte);
    V_Stammdaten_Import w;
    w.laden();
    auto* li = kind<QTableWidget>(&w, QStringLiteral("li"));
    ASSERT_EQ(li->rowCount(), 3);
    // By Kategorie, and by Art within one.
    EXPECT_EQ(li->item(0, 0)->text(), QStringLiteral("Sommergerste"));
    EXPECT_EQ(li->item(1, 0)->text(), QStringLiteral("Winterweizen"));
    EXPECT_EQ(li->item(2, 0)->text(), QStringLiteral("Zuckerrüben"));
    EXPECT_EQ(li->item(2, 8)->text(), QStringLiteral("Hackfrüchte"));

    markieren(li, {0, 1, 2});
    dialoge.frage(QStringLiteral("Sollen die 3 Früchte wirklich in die Stammdatenverwaltung übertragen werden?"),
                  Antwort::Ja);
    dialoge.meldung(
        QStringLiteral("Es wurden 2 Datensätze in die Stammdaten übernommen.\r\n\r\n1 Datensätze wurden nicht "
                       "übernommen, weil der Datensatz (Fruchtart oder Mittel) bereits existiert hatte!"));
    dialoge.meldung(
        QStringLiteral("Bitte passen Sie in den Stammdaten die übernommenen Daten noch auf Ihren Betrieb an "
                       "(Saat- und Erntemengen, Fahrzeuge, Maschinen, Personal, Zeiten, Kosten etc.)\r\n\r\n"
                       "Beachten Sie unbedingt, daß die Entzüge bei den Früchten sich auf die Frucht und "
                       "Pflanze beziehen."));
    klick(&w, QStringLiteral("comdta"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Stammfrüchte")), 3);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Stammfrüchte where Sorte = '?'")), 2);
    // Kategorie is stored as Saatgutkathegorie, and Erntemenge_dt_ha as Erntemenge_ha_dt.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Stammfrüchte where Art = ? and Saatgutkathegorie = ?"),
                     {QStringLiteral("Zuckerrüben"), QStringLiteral("Hackfrüchte")}),
              1);
    EXPECT_FLOAT_EQ(datenbank.wert("select Erntemenge_ha_dt from Stammfrüchte where Art = 'Winterweizen'").single(),
                    72.5f);

    // A declined question writes nothing.
    datenbank.ausfuehren("delete from Stammfrüchte");
    dialoge.frage(QStringLiteral("Sollen die 3 Früchte"), Antwort::Nein);
    klick(&w, QStringLiteral("comdta"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Stammfrüchte")), 0);
}

// The disk holds the import's rows until its final save, which fails: the box says, as for a
// failure in mid-import, that the import was cancelled and nothing of it saved; nothing is.
TEST_F(Importfenster, VollerDatentraegerBeimSpeichernNenntDenAbbruch) {
    // A 4 MiB file system of its own becomes the program folder; the test is skipped where one
    // cannot be made.
    KleinerDatentraeger platte(4 << 20);
    if (!platte.bereit()) GTEST_SKIP() << "kein eigenes Dateisystem möglich";
    platte.alsprogrammordner();
    // Keeps only the header line of fruechte, then adds 3000 generated rows.
    QByteArray viele = fruechte.left(fruechte.indexOf("\r\n") + 2);
    for (int i = 1; i <= 3000; ++i)
        viele += "Versuchsfrucht " + QByteArray::number(i) + "\t2,1\t0,8\t0,6\t0,2\t0\t0,2\t72,5\tGetreide\r\n";
    datei(QStringLiteral("Stammdaten_StammFrüchte.txt"), viele);
    {
        V_Stammdaten_Import w;
        w.laden();
        auto* li = kind<QTableWidget>(&w, QStringLiteral("li"));
        ASSERT_EQ(li->rowCount(), 3000);
        li->selectAll();
        const qint64 vorher = anzahl(QStringLiteral("select count(*) from Stammfrüchte"));
        // Fills the disk until only 96 KiB stay free before the import starts.
        ASSERT_TRUE(platte.fuellen(QStringLiteral("fuellung.dat"), QStorageInfo(programmpfad).bytesAvailable() - (96 << 10)));
        dialoge.frage(QStringLiteral("Sollen die 3000 Früchte wirklich"), Antwort::Ja);
        dialoge.meldung("Die Datenbank " + datenbankpfad +
                        " kann nicht bearbeitet werden. Der Datenträger ist voll.\r\nDer Vorgang wurde deshalb "
                        "abgebrochen; keine seiner Änderungen wurde gespeichert.");
        klick(&w, QStringLiteral("comdta"));
        // No dialog beyond those queued may have appeared.
        EXPECT_TRUE(dialoge.fehler.isEmpty()) << dialoge.fehler.join("\n").toStdString();
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Stammfrüchte")), vorher);
    }
    // The database is released and all connections closed before platte leaves scope at the end of
    // the test.
    datenbank = Datenbank();
    Datenbank::allesschliessen();
}

// An agent file is read in file order, not sorted. A row without the expected fields is left out
// and counted, and the \x80 byte is expected back as €.
TEST_F(Importfenster, MittelInDateifolgeMitSchlechterZeileUndEurozeichen) {
    datei(QStringLiteral("Stammdaten_StammPfSchutz.txt"),
          "Gruppe\tMittel\tEinheit\tInsektizid\tFungizid\tHerbizid\tKosten_kg\r\n"
          "Herbizid\tZeta \x80\tl\tN\tN\tJ\t21,5\r\n"
          "Fungizid\tkaputt\r\n"
          "Fungizid\tAlpha\tkg\tN\tJ\tN\t8\r\n");
    V_Stammdaten_Import w;
    // laden first looks for the crop file, which is missing here.
    dialoge.meldung(QStringLiteral("Stammdaten_StammFrüchte.txt existiert nicht!"));
    w.laden();
    // opti(2) switches the window to plant-protection agents.
    klick(&w, QStringLiteral("opti(2)"));
    auto* li = kind<QTableWidget>(&w, QStringLiteral("li"));
    ASSERT_EQ(li->rowCount(), 2);
    EXPECT_EQ(li->item(0, 1)->text(), QStringLiteral("Zeta €"));
    EXPECT_EQ(li->item(1, 1)->text(), QStringLiteral("Alpha"));

    markieren(li, {0});
    dialoge.frage(QStringLiteral("Sollen die 1 Pflanzenschutzmittel wirklich"), Antwort::Ja);
    dialoge.meldung(
        QStringLiteral("Es wurden 1 Datensätze in die Stammdaten übernommen.\r\n\r\n1 Zeilen der "
                       "Stammdatendatei wurden nicht übernommen, weil sie nicht die erwarteten Felder enthalten!"));
    dialoge.meldung(
        QStringLiteral("Bitte passen Sie in den Stammdaten die übernommenen Daten noch auf Ihren Betrieb an "
                       "(Mengen und Kosten, Fahrzeuge, Maschinen, Personal, Wartezeiten, Abstände zu Gewässern "
                       "etc.)"));
    klick(&w, QStringLiteral("comdta"));
    EXPECT_EQ(datenbank.wert("select Mittel from StammPfSchutz").text(), QStringLiteral("Zeta €"));
    // The cost "21,5" is stored as 21.5.
    EXPECT_DOUBLE_EQ(datenbank.wert("select Kosten_kg from StammPfSchutz").zahl(), 21.5);
}

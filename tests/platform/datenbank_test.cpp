/*
 * Exercises the database layer through the shared `datenbank` handle. It covers counters on new
 * rows, how added rows read back, visibility between two handles, case-blind German comparison and
 * sorting, nested Transaktion guards after a row error and after a full disk, the assignment rules
 * of column types, editing and deleting the current row only, refusing a foreign file, rewriting
 * date literals, and compacting. Datensatzgruppe sets are filled by abfrage and moved with the
 * Datensatz calls. Every write follows neu or bearbeiten, then setze, then speichern. A guard that
 * is left without bestaetigen takes back what was written inside it.
 */
#include <QFile>
#include <functional>

#include "core/globale.h"
#include "core/routinen.h"
#include "core/schema.h"
#include "tevtest.h"

using DatenbankTest = TevTest;

// IDs come from the engine, so the 99 set on each new row is dropped and the rows get 1, 2 and 3
// as letzteid reports.
TEST_F(DatenbankTest, ZaehlerBeginntBeiEinsUndVergibtNieEineIdZweimal) {
    Datensatzgruppe r = datenbank.abfrage("SELECT * FROM Flurnummern");
    for (int i = 0; i < 3; ++i) {
        r.neu();
        r.setze("Flurnummer", QString::number(i));
        r.setze("ID", 99);  // a counter is the engine's: ignored on a new row
        r.speichern();
        EXPECT_EQ(r.letzteid(), i + 1);
    }
    // Deleting the highest ID, 3, and adding a row gives 4, not 3 again, so a freed counter value
    // is not handed out a second time.
    datenbank.ausfuehren("DELETE FROM Flurnummern WHERE ID = ?", {Wert(3)});
    r.neu();
    r.setze("Flurnummer", "x");
    r.speichern();
    EXPECT_EQ(r.letzteid(), 4);
    EXPECT_EQ(datenbank.wert("SELECT max(ID) FROM Flurnummern").ganzzahl(), 4);
    // the stored rows join the set with their counter and can be edited there
    r.letzterDatensatz();
    EXPECT_EQ(r.feld("ID").ganzzahl(), 4);
    EXPECT_EQ(feldtext(r.feld("Flurnummer")), "x");
    r.bearbeiten();
    // Größe_ha takes a text with a German decimal comma and reads back from the table as "1,5".
    r.setze("Größe_ha", "1,5");
    r.speichern();
    EXPECT_EQ(feldtext(datenbank.wert("SELECT Größe_ha FROM Flurnummern WHERE ID = 4")), "1,5");
}

TEST_F(DatenbankTest, HinzugefuegteZeilenLesenSichWieGespeichert) {
    // The set starts empty (no row has ID 0). The two rows are added with different columns, then
    // compared one by one with a fresh query on their own ID.
    Datensatzgruppe r = datenbank.abfrage("SELECT * FROM Düngung WHERE ID = 0");
    // two rows written by two different column sets, then the first one edited in the set
    const std::vector<std::vector<std::pair<const char*, Wert>>> zeilen = {
        {{"Datum", Wert(QDate(2007, 3, 5))},
         {"Jahr", Wert(2007)},
         {"Fläche_ha", Wert(2.5f)},
         {"Mittel_1", Wert("KAS 27")},
         {"Kosten_1", Wert(12.345678)},
         {"Kennung", Wert(7)}},
        {{"Mittel_1", Wert("Kali 60")}, {"Menge_1_ha", Wert("1,25")}},
    };
    for (const auto& z : zeilen) {
        r.neu();
        for (const auto& [spalte, wert] : z) r.setze(spalte, wert);
        r.speichern();
    }
    // The two added rows are the last two of the set, so one step back from the last lands on the
    // row of zeilen[0].
    r.letzterDatensatz();
    r.vorherigerDatensatz();
    // The set moves on after each check, so k = 0 checks the first row and k = 1 the second.
    for (int k = 0; k < 2; ++k, r.naechsterDatensatz()) {
        const qint64 id = r.feld("ID").ganzzahl();
        const Datensatzgruppe gespeichert = datenbank.abfrage("SELECT * FROM Düngung WHERE ID = ?", {Wert(id)});
        ASSERT_EQ(gespeichert.anzahl(), 1);
        for (const auto& [spalte, wert] : zeilen[static_cast<size_t>(k)]) {
            // Both the kind (art) and the text must match the stored value, so an added row reads
            // exactly as if it had been fetched from the table.
            EXPECT_EQ(r.feld(spalte).art(), gespeichert.feld(spalte).art()) << spalte;
            EXPECT_EQ(r.feld(spalte).text(), gespeichert.feld(spalte).text()) << spalte;
        }
        // Neither row set Mittel_2, so it must read as null, not as an empty text.
        EXPECT_TRUE(r.feld("Mittel_2").istNull());
    }
    r.letzterDatensatz();
    r.vorherigerDatensatz();
    r.bearbeiten();
    r.setze("Mittel_2", "Thomaskali");
    r.speichern();
    EXPECT_EQ(feldtext(r.feld("Mittel_1")), "KAS 27");
    EXPECT_EQ(feldtext(r.feld("Mittel_2")), "Thomaskali");
    // Kosten_1 was given 12.345678; after the edit it reads 12,3457, rounded to four decimals and
    // written with a comma.
    EXPECT_EQ(feldtext(r.feld("Kosten_1")), "12,3457");
    // The edit was written to the table on the row that holds Mittel_1 = 'KAS 27'.
    EXPECT_EQ(feldtext(datenbank.wert("SELECT Mittel_2 FROM Düngung WHERE Mittel_1 = 'KAS 27'")), "Thomaskali");
}

TEST_F(DatenbankTest, SchreibenUeberEinenHandleIstFuerDenAnderenSichtbar) {
    // A second handle on the same database file writes while the first handle still has a set
    // open.
    Datenbank zweiter = clientdatenbankoeffnen(datenbankpfad);
    Datensatzgruppe offen = datenbank.abfrage("SELECT * FROM Schlagnotizen");
    EXPECT_EQ(offen.anzahl(), 0);
    zweiter.ausfuehren("INSERT INTO Schlagnotizen (Stichwort, Kennung) VALUES (?, ?)", {Wert("Drainage"), Wert(1)});
    // the set open before still holds what it read; a set opened afterwards sees the row
    EXPECT_EQ(offen.anzahl(), 0);
    EXPECT_EQ(datenbank.abfrage("SELECT * FROM Schlagnotizen").anzahl(), 1);
}

TEST_F(DatenbankTest, TexteVergleichenOhneGrossKleinUndDeutschSortiert) {
    // Six names with mixed case and umlauts; "apfel" and "Äpfel" differ only by the umlaut.
    for (const char* m : {"KAS", "Birne", "Äpfel", "apfel", "Zucker", "Öl"})
        datenbank.ausfuehren("INSERT INTO StammDüngemittel (Mittel) VALUES (?)", {Wert(m)});
    // "kas" finds "KAS" both as a literal and as a bound parameter, so comparison ignores letter
    // case.
    EXPECT_EQ(feldtext(datenbank.wert("SELECT Mittel FROM StammDüngemittel WHERE Mittel = 'kas'")), "KAS");
    EXPECT_EQ(feldtext(datenbank.wert("SELECT Mittel FROM StammDüngemittel WHERE Mittel = ?", {Wert("kas")})), "KAS");
    QStringList folge;
    Datensatzgruppe r = datenbank.abfrage("SELECT Mittel FROM StammDüngemittel ORDER BY Mittel");
    for (; !r.eof(); r.naechsterDatensatz()) folge << feldtext(r.feld("Mittel"));
    // Umlauts sort with their base letter: "Äpfel" comes after "apfel", and "Öl" comes before
    // "Zucker".
    EXPECT_EQ(folge, QStringList({"apfel", "Äpfel", "Birne", "KAS", "Öl", "Zucker"}));
    // "äp%" matches "Äpfel" but not "apfel", so LIKE ignores case but not the umlaut.
    EXPECT_EQ(datenbank.wert("SELECT count(*) FROM StammDüngemittel WHERE Mittel LIKE 'äp%'").ganzzahl(), 1);
    // Seven rows, with 'kas' folded into KAS, leave six distinct values.
    EXPECT_EQ(
        datenbank
            .wert("SELECT count(DISTINCT Mittel) FROM (SELECT Mittel FROM StammDüngemittel UNION ALL SELECT 'kas')")
            .ganzzahl(),
        6);
}

// A row error inside an outer guard that is never confirmed, with an inner guard that was
// confirmed.
TEST_F(DatenbankTest, EineAbgebrocheneMehrzeiligeAktionHinterlaesstNichts) {
    try {
        Transaktion t(datenbank);
        datenbank.ausfuehren("INSERT INTO Nemathoden (Bemerkung, Kennung) VALUES ('a', 1)");
        {
            // The inner guard is confirmed, yet its row still belongs to the outer guard's
            // transaction.
            Transaktion innen(datenbank);
            datenbank.ausfuehren("INSERT INTO Nemathoden (Bemerkung, Kennung) VALUES ('b', 1)");
            innen.bestaetigen();
        }
        Datensatzgruppe r = datenbank.abfrage("SELECT * FROM Nemathoden");
        r.neu();
        r.setze("Bemerkung", QString(51, 'x'));  // too long: the action fails halfway
        r.speichern();
        t.bestaetigen();
    } catch (const DatenbankFehler& f) {
        // A row error names the too-long value and sets zeilenfehler, but leaves the transaction
        // intact, unlike the full disk below.
        EXPECT_TRUE(f.text().contains("zu lang"));
        EXPECT_TRUE(f.zeilenfehler());
        EXPECT_FALSE(f.transaktionverloren());
    }
    // Leaving the try ended the outer guard unconfirmed, so neither 'a' nor 'b' nor the long row
    // is left.
    EXPECT_EQ(datenbank.wert("SELECT count(*) FROM Nemathoden").ganzzahl(), 0);
}

// A full disk inside nested guards (the page limit makes the engine report it for real): the
// engine rolls the whole transaction back. Every later statement, guard and confirmation of the
// action then fails with the German reason, so an action that goes on after a caught error
// cannot keep a part of itself; once the outermost guard is gone the connection works again.
TEST_F(DatenbankTest, VolleFestplatteVerwirftDieGanzeAktionAuchWennSieWeitermacht) {
    // The page limit is set four pages above the current size, so notes of 3000 characters fill
    // the file after a few rows.
    const qint64 seiten = datenbank.wert("PRAGMA page_count").ganzzahl();
    datenbank.ausfuehren(QStringLiteral("PRAGMA max_page_count = %1").arg(seiten + 4));
    // verloren runs one step and expects a DatenbankFehler marked as a lost transaction and not as
    // a row error. Its text must carry the German reason and must not contain the engine's
    // savepoint wording. A step that does not throw counts as a failure.
    auto verloren = [](const std::function<void()>& schritt, const char* was) {
        try {
            schritt();
            ADD_FAILURE() << was << ": kein Fehler";
        } catch (const DatenbankFehler& f) {
            EXPECT_TRUE(f.transaktionverloren()) << was << ": " << f.text().toStdString();
            EXPECT_FALSE(f.zeilenfehler()) << was;
            EXPECT_TRUE(f.text().contains("Der Datenträger ist voll.")) << was << ": " << f.text().toStdString();
            EXPECT_TRUE(f.text().contains("keine seiner Änderungen wurde gespeichert")) << was;
            EXPECT_FALSE(f.text().contains("savepoint", Qt::CaseInsensitive)) << was;
        }
    };
    auto notiz = [](int i) {
        datenbank.ausfuehren("INSERT INTO Schlagnotizen (Notiz, Kennung) VALUES (?, ?)",
                             {Wert(QString(3000, 'n')), Wert(i)});
    };
    {
        Transaktion aussen(datenbank);
        datenbank.ausfuehren("INSERT INTO Nemathoden (Bemerkung, Kennung) VALUES ('vorher', 1)");
        // The set is opened inside the outer guard, so the later speichern and loeschen steps
        // write through it after the failure.
        Datensatzgruppe nemathoden = datenbank.abfrage("SELECT * FROM Nemathoden");
        verloren(
            [&] {
                Transaktion innen(datenbank);
                // Each row has a guard of its own, as an action that confirms row by row would.
                // The test expects the page limit to be hit inside this loop.
                for (int i = 0; i < 100; ++i) {
                    Transaktion zeile(datenbank);
                    notiz(i);
                    zeile.bestaetigen();
                }
                innen.bestaetigen();
            },
            "die volle Platte");
        // what an action that caught the error per row would do next
        const std::vector<std::pair<const char*, std::function<void()>>> danach = {
            {"ausfuehren", [&] { notiz(100); }},
            {"abfrage", [] { datenbank.abfrage("SELECT * FROM Schlagnotizen"); }},
            {"wert", [] { datenbank.wert("SELECT count(*) FROM Nemathoden"); }},
            {"zeilenweise", [] { datenbank.zeilenweise("SELECT ID FROM Nemathoden", {}, [](const auto&) {}); }},
            {"neuer Wächter",
             [&] {
                 Transaktion noch(datenbank);
                 notiz(101);
                 noch.bestaetigen();
             }},
            {"speichern",
             [&] {
                 nemathoden.neu();
                 nemathoden.setze("Bemerkung", "danach");
                 nemathoden.speichern();
             }},
            {"loeschen",
             [&] {
                 nemathoden.ersterDatensatz();
                 nemathoden.loeschen();
             }},
            {"bestaetigen", [&] { aussen.bestaetigen(); }},
        };
        // Every step must fail the same way while aussen is still alive, including confirming
        // aussen itself.
        for (const auto& [was, schritt] : danach) verloren(schritt, was);
    }
    // aussen has ended here, so the connection takes statements again. The limit is raised to the
    // engine's largest page count before the checks.
    datenbank.ausfuehren("PRAGMA max_page_count = 1073741823");
    EXPECT_EQ(datenbank.wert("SELECT count(*) FROM Schlagnotizen").ganzzahl(), 0);
    // The rollback also took 'vorher', which was written before the disk filled.
    EXPECT_EQ(datenbank.wert("SELECT count(*) FROM Nemathoden").ganzzahl(), 0);
    // A new nested action after the failure confirms normally, and both of its notes are kept.
    Transaktion wieder(datenbank);
    notiz(1);
    {
        Transaktion innen(datenbank);
        notiz(2);
        innen.bestaetigen();
    }
    wieder.bestaetigen();
    EXPECT_EQ(datenbank.wert("SELECT count(*) FROM Schlagnotizen").ganzzahl(), 2);
}

TEST_F(DatenbankTest, ZuweisungsregelnDerSpaltentypen) {
    // One case writes one value into one column. A rejected case expects setze to throw; otherwise
    // the stored text is compared.
    struct Fall {
        const char* spalte;
        Wert wert;
        bool abgelehnt;
        QString gespeichert;
    };
    // Bodenart takes 0 to 255. Jahr takes "2007" as a number but rejects "zwei" and 2147483648,
    // one past the 32-bit int range. Schlagfläche_ha keeps seven significant digits (1/3 gives
    // 0,3333333) and reads an empty text back as empty. L_Saat checks the calendar, so 31.02. is
    // refused, and a QDate stores as the same text.
    const std::vector<Fall> faelle = {
        {"Bodenart", Wert(255), false, "255"},
        {"Bodenart", Wert(256), true, ""},
        {"Bodenart", Wert(-1), true, ""},
        {"Jahr", Wert("2007"), false, "2007"},
        {"Jahr", Wert("zwei"), true, ""},
        {"Jahr", Wert(2147483648.0), true, ""},
        {"Schlagfläche_ha", Wert("2,5"), false, "2,5"},
        {"Schlagfläche_ha", Wert(1.0 / 3.0), false, "0,3333333"},
        {"Schlagfläche_ha", Wert(""), false, ""},
        {"L_Saat", Wert("05.03.2007"), false, "05.03.2007"},
        {"L_Saat", Wert("31.02.2007"), true, ""},
        {"L_Saat", Wert(QDate(2007, 3, 5)), false, "05.03.2007"},
        {"Selektiert", Wert("XX"), true, ""},
    };
    for (const auto& f : faelle) {
        // The table is emptied for each case, so the read-back below finds only this case's row.
        datenbank.ausfuehren("DELETE FROM Schläge");
        Datensatzgruppe r = datenbank.abfrage("SELECT * FROM Schläge");
        r.neu();
        if (f.abgelehnt) {
            // A rejected value throws from setze itself, before speichern, so the case ends here
            // and nothing is saved.
            EXPECT_THROW(r.setze(f.spalte, f.wert), DatenbankFehler) << f.spalte << " " << f.wert.text().toStdString();
            continue;
        }
        r.setze(f.spalte, f.wert);
        r.speichern();
        Datensatzgruppe g = datenbank.abfrage(QStringLiteral("SELECT \"%1\" FROM Schläge").arg(f.spalte));
        EXPECT_EQ(feldtext(g.feld(0)), f.gespeichert) << f.spalte;
    }
    // currency keeps four decimals
    Datensatzgruppe d = datenbank.abfrage("SELECT * FROM Düngung");
    d.neu();
    d.setze("Kosten_1", 12.345678);
    d.speichern();
    EXPECT_EQ(feldtext(datenbank.wert("SELECT Kosten_1 FROM Düngung")), "12,3457");
}

TEST_F(DatenbankTest, BearbeitenUndLoeschenTreffenNurDieAktuelleZeile) {
    // Three 2007 rows, plus a 2008 row that repeats ID 1. The set holds only the 2007 rows.
    for (int i = 1; i <= 3; ++i)
        datenbank.ausfuehren("INSERT INTO Schläge (Schlag, ID, Jahr) VALUES (?, ?, ?)",
                             {Wert("S" + QString::number(i)), Wert(i), Wert(2007)});
    datenbank.ausfuehren("INSERT INTO Schläge (Schlag, ID, Jahr) VALUES ('S1', 1, 2008)");
    Datensatzgruppe r =
        datenbank.abfrage("SELECT Schlag, ID, Jahr FROM Schläge WHERE Jahr = ? ORDER BY ID", {Wert(2007)});
    r.findeErsten("ID", Wert(2));
    ASSERT_FALSE(r.keinTreffer());
    r.bearbeiten();
    r.setze("Schlag", "Acker");
    r.speichern();
    EXPECT_EQ(feldtext(r.feld("Schlag")), "Acker");
    r.findeErsten("ID", Wert(1));
    r.loeschen();
    // Moving on from the deleted ID 1 reaches ID 2, which carries the edit.
    r.naechsterDatensatz();
    EXPECT_EQ(feldtext(r.feld("Schlag")), "Acker");
    // A search without a match sets keinTreffer. The set then holds the two 2007 rows left after
    // the delete.
    r.findeErsten("ID", Wert(9));
    EXPECT_TRUE(r.keinTreffer());
    EXPECT_EQ(r.anzahl(), 2);
    // the field of the other crop year keeps its row
    EXPECT_EQ(datenbank.wert("SELECT count(*) FROM Schläge WHERE ID = 1").ganzzahl(), 1);
    // "acker" finds the edited row through case-blind comparison, and exactly one row was changed.
    EXPECT_EQ(datenbank.wert("SELECT count(*) FROM Schläge WHERE Schlag = 'acker'").ganzzahl(), 1);
}

// A file that is not a database of this program is refused with "keine Datenbank", and its bytes
// are left exactly as they were written.
TEST_F(DatenbankTest, FremdeDateiWirdAbgelehntUndNichtVeraendert) {
    const QString fremd = pfad("alt.mdb");
    QFile f(fremd);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray inhalt = QByteArray("\x00\x01\x00\x00Standard Jet DB", 19) + QByteArray(2000, 'x');
    f.write(inhalt);
    f.close();
    try {
        clientdatenbankoeffnen(fremd);
        ADD_FAILURE() << "nicht abgelehnt";
    } catch (const DatenbankFehler& e) {
        EXPECT_TRUE(e.text().contains("keine Datenbank")) << e.text().toStdString();
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), inhalt);
}

TEST_F(DatenbankTest, DatumsliteraleWerdenUmgeschrieben) {
    // #month/day/year# literals become quoted ISO dates, so #3/5/2007# is the fifth of March.
    // datumsql turns a German day.month.year date back into that form.
    EXPECT_EQ(sqlumschreiben("x = #3/5/2007# or y = #12/31/2006#"), "x = '2007-03-05' or y = '2006-12-31'");
    EXPECT_EQ(datumsql("05.03.2007"), "#03/05/2007#");
}

// 500 notes of 500 characters are written and all with Kennung 10 or more are deleted.
// verdichtenin writes a copy that is smaller than the working file and still holds the 10 rows
// with Kennung 0 to 9.
TEST_F(DatenbankTest, VerdichtenBehaeltJedeZeile) {
    Transaktion t(datenbank);
    for (int i = 0; i < 500; ++i)
        datenbank.ausfuehren("INSERT INTO Schlagnotizen (Notiz, Kennung) VALUES (?, ?)",
                             {Wert(QString(500, 'n')), Wert(i)});
    t.bestaetigen();
    datenbank.ausfuehren("DELETE FROM Schlagnotizen WHERE Kennung >= 10");
    const QString ziel = pfad("verdichtet.mdb");
    datenbank.verdichtenin(ziel);
    EXPECT_LT(QFileInfo(ziel).size(), QFileInfo(datenbankpfad).size());
    Datenbank v = clientdatenbankoeffnen(ziel);
    EXPECT_EQ(v.wert("SELECT count(*) FROM Schlagnotizen").ganzzahl(), 10);
}

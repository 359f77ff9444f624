/*
 * Tests the storage and overview functions of the farm-gate nutrient balance against fixed files.
 * They cover the catalogue files for categories 0 to 9, where category 6 reads the file of
 * category 2. They cover the year file of 83-byte records, the count file holding the count and
 * the area, and the state file. Delete, sort and the error paths must leave readable files or
 * throw `Bilanzfehler` naming the faulty file. The last three tests feed one shared set of
 * bookings through the three overview kinds (0 total, 1 per product, 2 single bookings) and check
 * their rows cell by cell.
 */
#include <QDir>
#include <QFile>

#include "core/globale.h"
#include "fertiliser/hoftorbilanz.h"
#include "fertiliser/hoftoruebersicht.h"
#include "tevtest.h"

namespace {

// Builds a record the way the window stores it: the product is cut or padded to 25 characters and
// the date to 10, so the fixed record width holds, and the category is kept as a float.
Hoftorbuchung buchung(int kategorie, const QString& produkt, const QString& datum, std::array<float, 3> menge,
                      std::array<float, 4> gehalt, std::array<float, 4> summe) {
    Hoftorbuchung b;
    b.kategorie = static_cast<float>(kategorie);
    b.produkt = produkt.left(25).leftJustified(25);
    b.datum = datum.left(10).leftJustified(10);
    b.menge = menge;
    b.gehalt = gehalt;
    b.summe = summe;
    return b;
}

// Gives an empty array both for a file that cannot be opened and for an empty file, so callers
// cannot tell these apart.
QByteArray inhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void schreiben(const QString& pfad, const QByteArray& daten) {
    QFile f(pfad);
    // A failing fatal assertion only leaves this helper, so the calling test carries on with
    // whatever the file holds.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(daten);
}

class HoftorbilanzTest : public TevTest {
protected:
    // Books the list as the window does: each record, then the count.
    void buchen(const QString& jahr, const QList<Hoftorbuchung>& liste, const QString& flaeche = "12,50") {
        // Numbers are 1-based, and the count file is rewritten after each record, so after the
        // loop it holds `liste.size()` and the given area.
        for (int n = 1; n <= liste.size(); ++n) {
            hoftorbuchungschreiben(jahr, n, liste[n - 1]);
            hoftorzaehlungschreiben(jahr, n, flaeche);
        }
    }
    QStringList produkte(const QString& jahr, int anzahl) {
        QStringList p;
        // Reads `anzahl` records and trims the padding, so tests can compare plain product names.
        for (const Hoftorbuchung& b : hoftorbuchungenlesen(jahr, anzahl)) p << b.produkt.trimmed();
        return p;
    }
};

TEST_F(HoftorbilanzTest, StandardkatalogeNeunDateienOhneSechsUndVorhandeneBleiben) {
    // A catalogue that already exists, even an empty one, must not be overwritten by the default
    // set.
    schreiben(pfad("3.hof"), QByteArray());
    hoftorstandardkataloganlegen();
    for (int c : {0, 1, 2, 4, 5, 7, 8, 9})
        vergleichemitreferenz(pfad(QString("%1.hof").arg(c)), QString("Hoftor_%1.hof").arg(c));
    EXPECT_TRUE(inhalt(pfad("3.hof")).isEmpty());
    EXPECT_FALSE(QFile::exists(pfad("6.hof")));
    // Once 3.hof is removed, a second call recreates it, so the defaults are written per missing
    // file.
    QFile::remove(pfad("3.hof"));
    hoftorstandardkataloganlegen();
    vergleichemitreferenz(pfad("3.hof"), "Hoftor_3.hof");
    const QStringList zeilen = hoftorkatalogzeilen(0);
    ASSERT_EQ(zeilen.size(), 14);
    // A catalogue line is the 25-character name, one space, then four 8-wide fields; "Schweine"
    // plus 17 spaces fills the 25.
    EXPECT_EQ(zeilen[0], "Schweine" + QString(17, ' ') + " " + "    2.56    1.17    0.24    0.00");
    // category 6 shares the catalogue of category 2
    EXPECT_EQ(hoftorkatalogdatei(6), pfad("2.hof"));
    EXPECT_EQ(hoftorkatalogzeilen(6), hoftorkatalogzeilen(2));
    // Field 0 is the first 8-character block after the name, and field 3 the last.
    EXPECT_EQ(hoftorkatalogfeld(zeilen[0], 0), "    2.56");
    EXPECT_EQ(hoftorkatalogfeld(zeilen[0], 3), "    0.00");
    // A 30-character name is cut to 25 before the separating space.
    EXPECT_EQ(hoftorkatalogzeile(QString(30, 'x'), {1, 2, 3, 4}).left(26), QString(25, 'x') + " ");
}

TEST_F(HoftorbilanzTest, JahresdateiUndZaehldateiByteGenau) {
    const QList<Hoftorbuchung> liste = {
        buchung(0, "Schweine", "15.03.2007", {10, 2.5f, 25}, {2.56f, 1.17f, 0.24f, 0}, {64, 29.25f, 6, 0}),
        buchung(3, "Mastschweine", "", {100, 10, 20}, {10, 0, 0, 0}, {300, 0, 0, 0}),
        buchung(9, "Kleegrasüberhang ÄÖÜß", "01.07.2007", {2, 40, 80}, {1.4f, 0, 0, 0}, {112, 0, 0, 0})};
    buchen("2007", liste);
    // Both files are compared byte for byte with reference files, including the record with
    // umlauts and the one with an empty date.
    vergleichemitreferenz(pfad("2007.hof"), "Hoftor_2007.hof");
    vergleichemitreferenz(pfad("2007.ho1"), "Hoftor_2007.ho1");
    const Hoftorzaehlung z = hoftorzaehlunglesen("2007");
    EXPECT_EQ(z.anzahl, 3);
    EXPECT_TRUE(z.flaechegelesen);
    EXPECT_EQ(z.flaeche, "12,50");
    const QList<Hoftorbuchung> gelesen = hoftorbuchungenlesen("2007", 3);
    ASSERT_EQ(gelesen.size(), 3);
    EXPECT_EQ(gelesen[2].produkt, QString("Kleegrasüberhang ÄÖÜß").leftJustified(25));
    // An empty date comes back as ten spaces, not as an empty string.
    EXPECT_EQ(gelesen[1].datum, QString(10, ' '));
    EXPECT_EQ(gelesen[1].summe[0], 300.0f);
    EXPECT_EQ(hoftorsatz(gelesen[0]), hoftorsatz(liste[0]));
}

TEST_F(HoftorbilanzTest, LoeschenRueckt_NachUndLaesstLetztenSatzStehen) {
    QList<Hoftorbuchung> liste;
    for (int i = 1; i <= 5; ++i) liste << buchung(7, QString("Dünger %1").arg(i), "", {float(i), 0, 0}, {}, {});
    buchen("2008", liste);
    // Deletes record 3 of 5 and writes the new count with the area "7,00".
    hoftorbuchungloeschen("2008", 3, 5, "7,00");
    EXPECT_EQ(inhalt(pfad("2008.ho1")), QByteArray(" 4 \r\n7,00\r\n"));
    const QByteArray datei = inhalt(pfad("2008.hof"));
    // The year file keeps its five records after a delete, and record 5 is left as a copy at the
    // end. Only the count file shrinks to 4.
    ASSERT_EQ(datei.size(), 5 * 83);
    EXPECT_EQ(datei.mid(3 * 83, 83), datei.mid(4 * 83, 83));
    // Records 4 and 5 moved up one place, so reading four records skips the deleted one.
    EXPECT_EQ(produkte("2008", 4), QStringList({"Dünger 1", "Dünger 2", "Dünger 4", "Dünger 5"}));
}

TEST_F(HoftorbilanzTest, SortierenNachDatumMitVierstelligemJahrUndNachKategorieProdukt) {
    buchen("2008", {buchung(1, "a", "05.01.2008", {}, {}, {}), buchung(1, "b", "20.12.2007", {}, {}, {}),
                    buchung(1, "c", "", {}, {}, {}), buchung(1, "d", "31.12.1999", {}, {}, {}),
                    buchung(1, "e", "01.01.2000", {}, {}, {}), buchung(1, "f", "20.12.2007", {}, {}, {})});
    // Sort kind 0 orders by date. The empty date of "c" comes first, and years are compared with
    // four digits, so 31.12.1999 comes before 01.01.2000. "b" and "f" share 20.12.2007 and keep
    // their order.
    hoftorbuchungensortieren("2008", 6, 0);
    EXPECT_EQ(produkte("2008", 6), QStringList({"c", "d", "e", "b", "f", "a"}));

    buchen("2009", {buchung(5, "Weizen", "", {}, {}, {}), buchung(2, "Zucker", "", {}, {}, {}),
                    buchung(5, "Gerste", "1", {}, {}, {}), buchung(2, "Apfel", "", {}, {}, {}),
                    buchung(5, "Gerste", "2", {}, {}, {}), buchung(5, "gerste", "", {}, {}, {})});
    // Sort kind 1 orders by category, then by product.
    hoftorbuchungensortieren("2009", 6, 1);
    QStringList ist;
    for (const Hoftorbuchung& b : hoftorbuchungenlesen("2009", 6))
        ist << QString("%1 %2 %3").arg(b.kategorienummer()).arg(b.produkt.trimmed(), b.datum.trimmed());
    // by character code: upper case before lower case; equal keys keep their order
    EXPECT_EQ(ist, QStringList({"2 Apfel ", "2 Zucker ", "5 Gerste 1", "5 Gerste 2", "5 Weizen ", "5 gerste "}));
}

TEST_F(HoftorbilanzTest, BeschaedigteDateienWerdenMitDateinamenAbgewiesen) {
    buchen("2010", {buchung(0, "A", "", {}, {}, {}), buchung(0, "B", "", {}, {}, {})});
    const QByteArray satz = inhalt(pfad("2010.hof"));

    // truncated year file
    schreiben(pfad("2010.hof"), satz.left(83 + 40));
    try {
        hoftorzaehlunglesen("2010");
        ADD_FAILURE() << "keine Meldung";
    } catch (const Bilanzfehler& f) {
        // Reading the count already checks the year file, and the message must carry the .hof
        // path.
        EXPECT_TRUE(f.text().contains(pfad("2010.hof"))) << f.text().toStdString();
    }
    EXPECT_THROW(hoftorbuchungenlesen("2010", 2), Bilanzfehler);
    EXPECT_THROW(hoftorbuchungloeschen("2010", 1, 2, "1"), Bilanzfehler);
    // The failed delete must not have touched the damaged file.
    EXPECT_EQ(inhalt(pfad("2010.hof")), satz.left(83 + 40));  // nothing rewritten

    // a count that is no number
    schreiben(pfad("2010.hof"), satz);
    // The year file is sound again, so now the count file is the one named in the message.
    schreiben(pfad("2010.ho1"), "abc\r\n");
    try {
        hoftorzaehlunglesen("2010");
        ADD_FAILURE() << "keine Meldung";
    } catch (const Bilanzfehler& f) {
        EXPECT_TRUE(f.text().contains(pfad("2010.ho1"))) << f.text().toStdString();
    }

    // a category outside 0..9
    Hoftorbuchung b = buchung(0, "C", "", {}, {}, {});
    // A category of 12 is written without complaint, but reading it back fails.
    b.kategorie = 12;
    hoftorbuchungschreiben("2010", 2, b);
    EXPECT_THROW(hoftorbuchungenlesen("2010", 2), Bilanzfehler);
}

TEST_F(HoftorbilanzTest, ZustandsdateiZweiZeilen) {
    Hoftorzustand z;
    // With no state file, reading returns false.
    EXPECT_FALSE(hoftorzustandlesen(z));
    hoftorzustandschreiben({3, 17});
    // Each value is written on its own CRLF line, padded by a space on both sides.
    EXPECT_EQ(inhalt(pfad("VHOFTOR.ST6")), QByteArray(" 3 \r\n 17 \r\n"));
    ASSERT_TRUE(hoftorzustandlesen(z));
    EXPECT_EQ(z.kategorie, 3);
    EXPECT_EQ(z.jahrposition, 17);
}

// ---- overviews ----

QList<Hoftorbuchung> jahresbuchungen() {
    // Six bookings across categories 0, 3, 7 and 9. The category-3 booking and the legume booking
    // carry N only, which the overviews show as N-only rows.
    return {buchung(0, "Schweine", "01.02.2007", {10, 2.5f, 25}, {2.56f, 1.17f, 0.24f, 0}, {64, 29.25f, 6, 0}),
            buchung(0, "Schweine", "02.02.2007", {5, 2, 10}, {2.56f, 1.17f, 0.24f, 0}, {25.6f, 11.7f, 2.4f, 0}),
            buchung(0, "Milch", "", {100, 1, 100}, {0.53f, 0.21f, 0.17f, 0}, {53, 21, 17, 0}),
            buchung(3, "Mastschweine", "", {100, 10, 20}, {10, 0, 0, 0}, {300, 0, 0, 0}),
            buchung(7, "NPK 10+15+20", "03.03.2007", {20, 0, 0}, {10, 15, 20, 0}, {200, 300, 400, 0}),
            buchung(9, "Erbsen", "", {2, 40, 80}, {4.4f, 0, 0, 0}, {352, 0, 0, 0})};
}

TEST_F(HoftorbilanzTest, GesamtuebersichtSechzehnZeilenUndNaehrstoffvergleich) {
    const Bilanzliste l = hoftoruebersicht(0, jahresbuchungen(), "2007", "12,50");
    // The total overview has 16 rows and 9 columns. The first column is the text; then come four
    // per-hectare columns and four total columns, with N total at column 5 and key "N1".
    ASSERT_EQ(l.zeilen.size(), 16);
    ASSERT_EQ(l.spalten.size(), 9);
    EXPECT_EQ(l.spalten[0].titel, "Abfuhr/Zufuhr - Hinweise");
    EXPECT_EQ(l.spalten[5].schluessel, "N1");
    EXPECT_EQ(l.spalten[5].titel, "N Gesamt");
    EXPECT_EQ(l.zeilen[0], "Nährstoffbilanz 2007");
    EXPECT_EQ(l.zeilen[1], "Bew. Fläche 12,50 ha");
    EXPECT_EQ(l.zeilen[2], "");
    // 64 + 25.6 + 53 = 142.6 kg N; per ha / 12.5
    EXPECT_EQ(l.zeilen[3], "Abfuhr Tierische Produkte\t11,41\t4,96\t2,03\t0,00\t142,60\t61,95\t25,40\t0,00\t");
    EXPECT_EQ(l.zeilen[5], "Verkauf Wirtschaftsdünger\t0,00\t0,00\t0,00\t0,00\t0,00\t0,00\t0,00\t0,00\t");
    // The N loss of category 3 counts as a removal: 300 / 12.5 = 24.00 per ha.
    EXPECT_EQ(l.zeilen[6], "N-Verluste (Lager, Haltung)\t24,00\t0,00\t0,00\t0,00\t300,00\t0,00\t0,00\t0,00\t");
    EXPECT_EQ(l.zeilen[7], "");
    EXPECT_EQ(l.zeilen[14], "");
    // inputs 552 N, 300 P, 400 K; removals 442.6 N, 61.95 P, 25.4 K
    EXPECT_EQ(l.zeilen[15], "NÄHRSTOFF-VERGLEICH\t8,75\t19,04\t29,97\t0,00\t109,40\t238,05\t374,60\t0,00\t");

    // the area with a point gives the same values per hectare; half a hectare doubles them
    EXPECT_EQ(hoftoruebersicht(0, jahresbuchungen(), "2007", "  12.50").zeilen.mid(3), l.zeilen.mid(3));
    EXPECT_EQ(hoftorflaeche("0,50"), 0.5f);
    // Text that is not a number, and empty text, give an area of 0.
    EXPECT_EQ(hoftorflaeche("abc"), 0.0f);
    EXPECT_EQ(hoftorflaeche(""), 0.0f);

    const Bilanzliste nurabfuhr = hoftoruebersicht(0, {jahresbuchungen()[3]}, "2007", "10");
    // With only the loss booking on 10 ha, the comparison goes negative: −300 kg N, or −30 per ha.
    EXPECT_EQ(nurabfuhr.zeilen[15], "NÄHRSTOFF-VERGLEICH\t-30,00\t0,00\t0,00\t0,00\t-300,00\t0,00\t0,00\t0,00\t");
}

TEST_F(HoftorbilanzTest, BuchungsuebersichtSummiertJeProduktUndKategorie) {
    QList<Hoftorbuchung> b = jahresbuchungen();
    // sorted as the window sorts before this overview: by category, then product
    std::stable_sort(b.begin(), b.end(), [](const Hoftorbuchung& x, const Hoftorbuchung& y) {
        // Key kind 1 orders by category, then by product.
        return hoftorsortierschluessel(x, 1) < hoftorsortierschluessel(y, 1);
    });
    // the same product name ends one category and starts the next
    b.insert(4, buchung(4, "Schweine", "", {1, 1, 1}, {1, 1, 1, 1}, {1, 2, 3, 4}));
    // Overview kind 1 lists each category that has bookings, in an upper-case heading. Each
    // product is summed within its category, followed by a SUMME row and a blank row. Categories
    // without bookings are left out.
    const Bilanzliste l = hoftoruebersicht(1, b, "2007", "10");
    const QStringList erwartet = {"Nährstoffbilanz 2007",
                                  "Bew. Fläche 10 ha",
                                  "",
                                  "ABFUHR TIERISCHE PRODUKTE",
                                  "Milch\t5,30\t2,10\t1,70\t0,00\t53,00\t21,00\t17,00\t0,00\t",
                                  "Schweine\t8,96\t4,10\t0,84\t0,00\t89,60\t40,95\t8,40\t0,00\t",
                                  "SUMME\t14,26\t6,20\t2,54\t0,00\t142,60\t61,95\t25,40\t0,00\t",
                                  "",
                                  "N-VERLUSTE (TIERART)",
                                  "Mastschweine\t30,00\t\t\t\t300,00\t",
                                  "SUMME\t30,00\t\t\t\t300,00\t",
                                  "",
                                  "ZUFUHR TIERE",
                                  "Schweine\t0,10\t0,20\t0,30\t0,40\t1,00\t2,00\t3,00\t4,00\t",
                                  "SUMME\t0,10\t0,20\t0,30\t0,40\t1,00\t2,00\t3,00\t4,00\t",
                                  "",
                                  "ZUFUHR MINERALDÜNGER",
                                  "NPK 10+15+20\t20,00\t30,00\t40,00\t0,00\t200,00\t300,00\t400,00\t0,00\t",
                                  "SUMME\t20,00\t30,00\t40,00\t0,00\t200,00\t300,00\t400,00\t0,00\t",
                                  "",
                                  "ZUFUHR LEGUMINOSEN",
                                  "Erbsen\t35,20\t\t\t\t352,00\t",
                                  "SUMME\t35,20\t\t\t\t352,00\t",
                                  ""};
    EXPECT_EQ(l.zeilen, erwartet);
}

TEST_F(HoftorbilanzTest, EinzelbuchungenZehnAbschnitteInDateiReihenfolge) {
    const Bilanzliste l = hoftoruebersicht(2, jahresbuchungen(), "2007", "10");
    // The single-booking list has 13 columns. Only column 1, the date, is left-aligned; the
    // numbers are right-aligned.
    ASSERT_EQ(l.spalten.size(), 13);
    EXPECT_EQ(l.spalten[0].titel, "Einzelbuchungs-Liste");
    EXPECT_FALSE(l.spalten[1].rechtsbuendig);
    EXPECT_TRUE(l.spalten[2].rechtsbuendig);
    // Each of the ten sections gives one header row and one closing blank row, even when empty: 3
    // title rows, 10 × 2 = 20 section rows and 6 bookings.
    ASSERT_EQ(l.zeilen.size(), 3 + 20 + 6);
    EXPECT_EQ(l.zeilen[3],
              "ABFUHR TIERISCHE PRODUKTE\tDATUM\tANZAHL TIERE\tGEWICHT(dt)\tGESAMT(dt)\tN/dt\tP2O5/dt\t"
              "K2O/dt\tMgO/dt\tN GESAMT\tP2O5 GESAMT\tK2O GESAMT\tMgO GESAMT\t");
    EXPECT_EQ(l.zeilen[4],
              "Schweine\t01.02.2007\t10,00\t2,50\t25,00\t2,56\t1,17\t0,24\t0,00\t64,00\t29,25\t6,00\t0,00\t");
    // Bookings stay in file order, with no grouping, and an empty date gives an empty cell.
    EXPECT_EQ(l.zeilen[6], "Milch\t\t100,00\t1,00\t100,00\t0,53\t0,21\t0,17\t0,00\t53,00\t21,00\t17,00\t0,00\t");
    EXPECT_EQ(l.zeilen[7], "");
    EXPECT_EQ(l.zeilen[12], "N-VERLUSTE (TIERART)\tDATUM\tANZAHL\tLAGERr\tAUSBR.\tN/ANZAHL\tN GESAMT\t");
    EXPECT_EQ(l.zeilen[13], "Mastschweine\t\t100,00\t10,00\t20,00\t10,00\t300,00\t");
    // The empty feed section still gets its header, at row 17, between the category-3 and
    // category-7 bookings.
    EXPECT_EQ(l.zeilen[17],
              "ZUFUHR FUTTERMITTEL\tDatum\tMENGE(dt)\tN/dt\tP2O5/dt\tK2O/dt\tMgO/dt\tN GESAMT\t"
              "P2O5 GESAMT\tK2O GESAMT\tMgO GESAMT\t");
    EXPECT_EQ(l.zeilen[22],
              "NPK 10+15+20\t03.03.2007\t20,00\t10,00\t15,00\t20,00\t0,00\t200,00\t300,00\t400,00\t0,00\t");
    // The legume header is in mixed case, unlike the other section headers.
    EXPECT_EQ(l.zeilen[26], "Zufuhr Leguminosen\tDATUM\tANBAU(ha)\tERTRAG/ha\tERTRAG\tN/dt\tN GESAMT\t");
    EXPECT_EQ(l.zeilen[27], "Erbsen\t\t2,00\t40,00\t80,00\t4,40\t352,00\t");
    EXPECT_EQ(l.zeilen.last(), "");
}

}  // namespace

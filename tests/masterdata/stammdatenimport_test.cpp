// Reading the master-data import files and taking their records into the master tables.
#include <QFile>

#include "core/globale.h"
#include "core/routinen.h"
#include "masterdata/stammdatenimport.h"
#include "tevtest.h"

namespace {
// Writes an import file byte for byte (the files come in Windows-1252 with CR LF).
void dateischreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile f(pfad);
    // ASSERT_TRUE only leaves this function when the file cannot be opened; the caller carries on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}
}  // namespace

using ImportTest = TevTest;

// Reading checks each line against the header. Lines with too few fields, with an extra non-empty
// field or without a name are counted as malformed; empty trailing fields are accepted, and the
// empty line is not counted at all.
TEST_F(ImportTest, DateiWirdAlsWindows1252GelesenUndSchlechteZeilenGezaehlt) {
    const QString pfad = this->pfad(importdateiname(Importart::PfSchutz));
    dateischreiben(pfad,
                   "Gruppe\tMittel\tEinheit\tInsektizid\tFungizid\tHerbizid\tKosten_kg\r\n"
                   "Fungizid\tGr\xfcn \x80\tl\tN\tJ\tN\t12,5\r\n"
                   "\r\n"
                   "Herbizid\tnur drei\tl\r\n"
                   "Herbizid\tMit Rest\tkg\tN\tN\tJ\t3\t\t\r\n"
                   "Herbizid\tZu viel\tkg\tN\tN\tJ\t3\tx\r\n"
                   "Herbizid\t\tkg\tN\tN\tJ\t3\r\n");
    const Importdatei d = importdateilesen(pfad, Importart::PfSchutz);
    ASSERT_TRUE(d.vorhanden);
    ASSERT_EQ(d.datensaetze.size(), 2);
    // The escaped bytes of the file must arrive as the text compared here, so the file is read as
    // Windows-1252.
    EXPECT_EQ(d.datensaetze[0][1], QString::fromUtf8("Grün €"));
    EXPECT_EQ(d.datensaetze[1][1], "Mit Rest");
    EXPECT_EQ(d.fehlerhaft, 3);  // too few fields, a further field, no name

    // A missing file is reported as absent. A file with only a header is present, with no records
    // and no errors.
    EXPECT_FALSE(importdateilesen(this->pfad("fehlt.txt"), Importart::PfSchutz).vorhanden);
    dateischreiben(this->pfad("kopf.txt"), "Art\tEntzug_N\r\n");
    const Importdatei nurkopf = importdateilesen(this->pfad("kopf.txt"), Importart::Fruechte);
    EXPECT_TRUE(nurkopf.vorhanden);
    EXPECT_TRUE(nurkopf.datensaetze.isEmpty());
    EXPECT_EQ(nurkopf.fehlerhaft, 0);
}

// The fruit import skips 'weizen', because 'Weizen' exists ignoring case. It takes the other two
// and reports both counts in one text; the 0 passed for malformed lines adds no sentence about
// them.
TEST_F(ImportTest, FruechteDreiZeilenEineArtVorhanden) {
    datenbank.ausfuehren("insert into Stammfrüchte (Art, Sorte) values ('Weizen', 'Akteur')");
    // Field order: kind, the six removals, yield and category. Both the comma and the point serve
    // as decimal separator, as 1.8 and 35.5 show.
    const QList<QStringList> saetze = {
        {"Gerste", "1,5", "0,8", "0,6", "0,2", "0", "0", "72,5", "Getreide"},
        {"weizen", "2", "1", "1", "0", "0", "0", "80", "Getreide"},
        {"Raps's ", "3,3", "1.8", "1", "0,5", "0", "0,4", "35.5", "Ölfrüchte mit langem Namen"},
    };
    const Importergebnis e = stammdatenuebernehmen(datenbank, Importart::Fruechte, saetze);
    EXPECT_EQ(e.uebernommen, 2);
    EXPECT_EQ(e.uebersprungen, 1);
    EXPECT_EQ(
        importergebnistext(e, 0),
        "Es wurden 2 Datensätze in die Stammdaten übernommen.\r\n\r\n1 Datensätze wurden nicht übernommen, weil der "
        "Datensatz (Fruchtart oder Mittel) bereits existiert hatte!");

    auto gerste = datenbank.abfrage("select * from Stammfrüchte where Art = 'Gerste'");
    ASSERT_EQ(gerste.anzahl(), 1);
    // The import carries no variety, so Sorte gets '?'. Flags default to 'N', seed cost to 0, and
    // Humusabbau is not left null.
    EXPECT_EQ(feldtext(gerste.feld("Sorte")), "?");
    EXPECT_FLOAT_EQ(gerste.feld("Erntemenge_ha_dt").single(), 72.5f);
    EXPECT_FLOAT_EQ(gerste.feld("Entzug_N").single(), 1.5f);
    EXPECT_EQ(feldtext(gerste.feld("Saatgutkathegorie")), "Getreide");
    EXPECT_EQ(feldtext(gerste.feld("Zwischenfrucht")), "N");
    EXPECT_EQ(feldtext(gerste.feld("Gentechn_verändert")), "N");
    EXPECT_EQ(gerste.feld("Saatkosten_dt").zahl(), 0);
    EXPECT_FALSE(gerste.feld("Humusabbau").istNull());
    EXPECT_EQ(feldtext(gerste.feld("WJ_Wechsel")), "");

    // Stored form: trimmed, backtick, cut to the column.
    auto raps = datenbank.abfrage("select * from Stammfrüchte where Art = 'Raps`s'");
    ASSERT_EQ(raps.anzahl(), 1);
    EXPECT_FLOAT_EQ(raps.feld("Entzug_P2O5").single(), 1.8f);
    EXPECT_FLOAT_EQ(raps.feld("Erntemenge_ha_dt").single(), 35.5f);
    EXPECT_EQ(feldtext(raps.feld("Saatgutkathegorie")), QString::fromUtf8("Ölfrüchte mit langem"));

    // Again: everything present now.
    const Importergebnis wieder = stammdatenuebernehmen(datenbank, Importart::Fruechte, saetze);
    EXPECT_EQ(wieder.uebernommen, 0);
    EXPECT_EQ(wieder.uebersprungen, 3);
}

// Within one import, 'kas' repeats the key 'KAS' ignoring case and is skipped. The fertiliser gets
// the defaults J, J and N, no staff and no cost.
TEST_F(ImportTest, DuengerUndMittelBekommenIhreVorgaben) {
    const Importergebnis d = stammdatenuebernehmen(
        datenbank, Importart::Duengemittel,
        {{"KAS", "M", "27", "0", "0", "0", "12", "0"}, {"kas", "M", "1", "0", "0", "0", "0", "0"}});
    EXPECT_EQ(d.uebernommen, 1);
    EXPECT_EQ(d.uebersprungen, 1);  // the second of one key in the same import
    auto kas = datenbank.abfrage("select * from StammDüngemittel");
    ASSERT_EQ(kas.anzahl(), 1);
    EXPECT_EQ(feldtext(kas.feld("Mineralisch")), "M");
    EXPECT_FLOAT_EQ(kas.feld("Wert_N").single(), 27);
    EXPECT_FLOAT_EQ(kas.feld("Wert_Kalk").single(), 12);
    EXPECT_EQ(feldtext(kas.feld("Wasserschutz_erlaubt")), "J");
    EXPECT_EQ(feldtext(kas.feld("Naturschutz_erlaubt")), "J");
    EXPECT_EQ(feldtext(kas.feld("Klärschlamm")), "N");
    EXPECT_EQ(feldtext(kas.feld("Personal_1")), "");
    EXPECT_EQ(kas.feld("Anzahl_Personal_1").zahl(), 0);
    EXPECT_EQ(kas.feld("Kosten_dt").zahl(), 0);

    // A plant-protection record holds group, name, unit, the three J/N type flags and the cost per
    // unit. Category A, no approval date and 0 waiting days are filled in.
    const Importergebnis p =
        stammdatenuebernehmen(datenbank, Importart::PfSchutz, {{"Fungizid", "Fungola", "l", "N", "J", "N", "34,9"}});
    EXPECT_EQ(p.uebernommen, 1);
    auto mittel = datenbank.abfrage("select * from StammPfSchutz");
    ASSERT_EQ(mittel.anzahl(), 1);
    EXPECT_EQ(feldtext(mittel.feld("Mittel")), "Fungola");
    EXPECT_EQ(feldtext(mittel.feld("Gruppe")), "Fungizid");
    EXPECT_EQ(feldtext(mittel.feld("Einheit")), "l");
    EXPECT_EQ(feldtext(mittel.feld("Fungizid")), "J");
    EXPECT_EQ(feldtext(mittel.feld("Herbizid")), "N");
    EXPECT_EQ(feldtext(mittel.feld("Kategorie")), "A");
    EXPECT_DOUBLE_EQ(mittel.feld("Kosten_kg").zahl(), 34.9);
    EXPECT_TRUE(mittel.feld("Zulassung_bis").istNull());
    EXPECT_EQ(mittel.feld("Wartezeit_bis_Ernte_Tage").zahl(), 0);
}

// Fruits sort by category, then by kind: Gerste and Weizen (Getreide) before Raps (Öl).
// Plant-protection agents keep Z before a here, while fertilisers sort a before Z, ignoring case.
TEST_F(ImportTest, ListenordnungNachArt) {
    QList<QStringList> fruechte = {{"Raps", "", "", "", "", "", "", "", "Öl"},
                                   {"Weizen", "", "", "", "", "", "", "", "Getreide"},
                                   {"Gerste", "", "", "", "", "", "", "", "Getreide"}};
    importsortieren(Importart::Fruechte, fruechte);
    EXPECT_EQ(fruechte[0][0], "Gerste");
    EXPECT_EQ(fruechte[1][0], "Weizen");
    EXPECT_EQ(fruechte[2][0], "Raps");

    QList<QStringList> mittel = {{"Z"}, {"a"}};
    importsortieren(Importart::PfSchutz, mittel);
    EXPECT_EQ(mittel[0][0], "Z");
    importsortieren(Importart::Duengemittel, mittel);
    EXPECT_EQ(mittel[0][0], "a");
}

// A number too large for its column is one malformed line: the others are still taken.
TEST_F(ImportTest, ZahlJenseitsDerSpalteUeberspringtNurIhreZeile) {
    // Each case writes one import file with exactly one bad line, or two for fruits, between good
    // lines.
    struct Fall {
        Importart art;
        QByteArray datei;
    };
    // 1e18 does not fit the currency column, and 4e38 and ±1e39 lie beyond the single-precision
    // range of about 3.4e38.
    const Fall faelle[] = {
        {Importart::PfSchutz,  // Kosten_kg is a currency
         "Gruppe\tMittel\tEinheit\tInsektizid\tFungizid\tHerbizid\tKosten_kg\r\n"
         "Fungizid\tErstes\tl\tN\tJ\tN\t12,5\r\n"
         "Fungizid\tZu teuer\tl\tN\tJ\tN\t1e18\r\n"
         "Fungizid\tDrittes\tl\tN\tJ\tN\t3\r\n"},
        {Importart::Fruechte,  // the removals are singles
         "Art\tEntzug_N\tEntzug_P2O5\tEntzug_K2O\tEntzug_MgO\tEntzug_Kalk\tEntzug_Schwefel\tErntemenge_dt_ha\t"
         "Kategorie\r\n"
         "Gerste\t1,5\t0,8\t0,6\t0,2\t0\t0\t72,5\tGetreide\r\n"
         "Riesig\t1e39\t0,8\t0,6\t0,2\t0\t0\t72,5\tGetreide\r\n"
         "Roggen\t1,5\t0,8\t0,6\t0,2\t0\t0\t-1e39\tGetreide\r\n"
         "Hafer\t1,5\t0,8\t0,6\t0,2\t0\t0\t60\tGetreide\r\n"},
        {Importart::Duengemittel,
         "Mittel\tMineralisch\tWert_N\tWert_P2O5\tWert_K2O\tWert_MgO\tWert_Kalk\tWert_Schwefel\r\n"
         "KAS\tJ\t27\t0\t0\t0\t0\t0\r\n"
         "Wunder\tJ\t27\t0\t0\t0\t0\t4e38\r\n"
         "Harnstoff\tJ\t46\t0\t0\t0\t0\t0\r\n"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(importdateiname(fall.art).toStdString());
        const QString pfad = this->pfad(importdateiname(fall.art));
        dateischreiben(pfad, fall.datei);
        const Importdatei d = importdateilesen(pfad, fall.art);
        // Lines after the header: the fruit file has 5 newlines, so 4 lines, of which 2 are good
        // and 2 are malformed.
        const int zeilen = static_cast<int>(fall.datei.count('\n')) - 1;
        EXPECT_EQ(d.datensaetze.size(), 2);
        EXPECT_EQ(d.fehlerhaft, zeilen - 2);
        const Importergebnis e = stammdatenuebernehmen(datenbank, fall.art, d.datensaetze);
        EXPECT_EQ(e.uebernommen, 2);
        // With malformed lines counted, the result text explains that they lacked the expected
        // fields.
        EXPECT_TRUE(importergebnistext(e, d.fehlerhaft).contains("nicht die erwarteten Felder"));
    }
    // Each kind's table ends with exactly its 2 good rows.
    EXPECT_EQ(datenbank.wert("select count(*) from StammPfSchutz").ganzzahl(), 2);
    EXPECT_EQ(datenbank.wert("select count(*) from Stammfrüchte").ganzzahl(), 2);
    EXPECT_EQ(datenbank.wert("select count(*) from StammDüngemittel").ganzzahl(), 2);
}

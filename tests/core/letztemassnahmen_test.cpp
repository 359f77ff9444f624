/*
 * Tests letztemassnahmen and fruchtfolgeaktualisieren against rows written directly into the test
 * database. The fixture's helpers insert field rows (Schläge), bookings and crop plans, and read
 * one column of one field row back as text. Each test seeds rows, calls the routine, and then
 * checks which columns were written and which kept their seeded values.
 */
#include "core/globale.h"
#include "core/letztemassnahmen.h"
#include "core/routinen.h"
#include "tevtest.h"

namespace {

class LetzteMassnahmenTest : public TevTest {
protected:
    // Seeds old last-measure values (date 01.01.2001, seed 'alt', previous crop 'alt/alt'). A test
    // can then see whether the routine overwrote a column or left it alone.
    void schlag(qint64 id, int jahr) {
        datenbank.ausfuehren(
            "insert into Schläge (Schlag, Parzelle, Jahr, ID, L_Saat, L_Saatgut, Vor_Frucht) "
            "values ('Acker', '1', ?, ?, '2001-01-01', 'alt', 'alt/alt')",
            {Wert(jahr), Wert(id)});
    }
    void buchung(const QString& tabelle, qint64 kennung, const QString& datum, int jahr, const QString& frucht = {}) {
        // Only Saat and Ernte get a crop column and a fourth placeholder. For example, "Saat"
        // builds "insert into Saat (Datum, Jahr, Kennung, Saatgut_Art) values (?, ?, ?, ?)", while
        // "Düngung" keeps three placeholders.
        QString spalte = tabelle == "Saat" ? ", Saatgut_Art" : tabelle == "Ernte" ? ", Erntegut_Art" : "";
        Werte w{Wert::datum(datum), Wert(jahr), Wert(kennung)};
        if (!spalte.isEmpty()) w << Wert(frucht);
        datenbank.ausfuehren(QString("insert into %1 (Datum, Jahr, Kennung%2) values (?, ?, ?%3)")
                                 .arg(tabelle, spalte, spalte.isEmpty() ? "" : ", ?"),
                             w);
    }
    void plan(qint64 kennung, int von, int bis, const QString& art, const QString& sorte, const QString& haupt) {
        datenbank.ausfuehren(
            "insert into Anbauplanung (Kennung, Jahr_von, Jahr_bis, Fruchtart, Fruchtsorte, Hauptfrucht) "
            "values (?, ?, ?, ?, ?, ?)",
            {Wert(kennung), Wert(von), Wert(bis), Wert(art), Wert(sorte), Wert(haupt)});
    }
    QString spalte(const QString& name, qint64 id, int jahr) {
        Datensatzgruppe r = datenbank.abfrage(QString("select %1 from Schläge where ID = ? and Jahr = ?").arg(name),
                                              {Wert(id), Wert(jahr)});
        // Keeps three outcomes apart: no matching row, a null value, and the value's text as
        // feldtext formats it.
        return r.eof() ? QString("<keine Zeile>") : (r.feld(0).istNull() ? QString("<Null>") : feldtext(r.feld(0)));
    }
};

TEST_F(LetzteMassnahmenTest, NeuesteBuchungJederArtUeberAlleJahre) {
    // The chosen crop year decides which row of field 5 receives the results, while bookings from
    // every year are searched.
    gewaehlteswj = "2006";
    schlag(5, 2006);
    schlag(5, 2007);
    schlag(6, 2006);
    buchung("Saat", 5, "12.04.2006", 2006, "Gerste");
    buchung("Saat", 5, "20.03.2007", 2007, "Weizen");  // a later crop year still counts
    buchung("Saat", 6, "01.05.2008", 2008, "Mais");    // another field
    buchung("Ernte", 5, "01.08.2006", 2006, "Gerste");
    buchung("Düngung", 5, "03.03.2006", 2006);
    buchung("Düngung", 5, "04.04.2005", 2005);
    buchung("Pflanzenschutz", 5, "10.05.2006", 2006);
    // A duplicate booking on the same date must still yield a single date.
    buchung("Pflanzenschutz", 5, "10.05.2006", 2006);

    // Each art from 0 to 3 runs with the flag "Ja" and must empty the saved flag. Together the
    // four runs fill the six columns checked below.
    for (int art = 0; art < 4; ++art) {
        buchunggespeichert = "Ja";
        letztemassnahmen(art, buchunggespeichert, "5");
        EXPECT_EQ(buchunggespeichert, "");
    }
    struct Fall {
        const char* spalte;
        const char* soll;
    } faelle[] = {{"L_Saat", "20.03.2007"}, {"L_Saatgut", "Weizen"},     {"L_Ernte", "01.08.2006"},
                  {"L_Erntegut", "Gerste"}, {"L_Düngung", "03.03.2006"}, {"L_PfSchutz", "10.05.2006"}};
    // The seed date comes from 2007 and the harvest from 2006, so the newest booking of each kind
    // wins across years. Field 6's 2008 sowing and the 2005 fertilizing lose.
    for (const auto& f : faelle) EXPECT_EQ(spalte(f.spalte, 5, 2006), f.soll) << f.spalte;
    // Only the row of the chosen crop year is written.
    EXPECT_EQ(spalte("L_Saat", 5, 2007), "01.01.2001");
    EXPECT_EQ(spalte("L_Saatgut", 5, 2007), "alt");
}

TEST_F(LetzteMassnahmenTest, OhneBuchungWirdDatumNullUndFruchtLeer) {
    schlag(5, 2007);
    // With no bookings at all, the date columns become null but the seed text becomes an empty
    // string; the is-null query below confirms it is not null.
    letztemassnahmen(0, "Ja", "5");
    letztemassnahmen(2, "Ja", "5");
    EXPECT_EQ(spalte("L_Saat", 5, 2007), "<Null>");
    EXPECT_EQ(spalte("L_Saatgut", 5, 2007), "");
    EXPECT_EQ(datenbank.wert("select L_Saatgut is null from Schläge where ID = 5").ganzzahl(), 0);
    EXPECT_EQ(spalte("L_Düngung", 5, 2007), "<Null>");
}

TEST_F(LetzteMassnahmenTest, FalscheArgumenteSchreibenNichts) {
    schlag(5, 2007);
    buchung("Saat", 5, "20.03.2007", 2007, "Weizen");
    struct Fall {
        int art;
        const char* flag;
        const char* id;
    } faelle[] = {{0, "ja", "5"},  {0, "", "5"},          {0, "JA", "5"}, {4, "Ja", "5"},
                  {-1, "Ja", "5"}, {0, "Ja", "5 or 1=1"}, {0, "Ja", "99"}};
    for (const auto& f : faelle) {
        buchunggespeichert = "Ja";
        letztemassnahmen(f.art, f.flag, f.id);
        EXPECT_EQ(buchunggespeichert, "") << f.flag;
        EXPECT_EQ(spalte("L_Saat", 5, 2007), "01.01.2001") << f.art << f.flag << f.id;
    }
}

TEST_F(LetzteMassnahmenTest, FruchtfolgeAusDerHauptfruchtDerAnbauplanung) {
    schlag(5, 2007);
    schlag(6, 2007);
    schlag(7, 2007);
    plan(5, 2005, 2007, "Weizen", "Ritmo", "J");
    plan(5, 2008, 2008, "Raps", "", "N");         // not a main crop
    plan(6, 2008, 2008, "Zucker'rübe", "", "J");  // apostrophe and an empty variety
    fruchtfolgeaktualisieren("5", 2007);
    fruchtfolgeaktualisieren("6", 2007);
    fruchtfolgeaktualisieren("7", 2007);
    struct Fall {
        qint64 id;
        const char *vor, *akt, *nach;
    } faelle[] = {{5, "Weizen/Ritmo", "Weizen/Ritmo", ""}, {6, "", "", "Zucker`rübe/"}, {7, "", "", ""}};
    for (const auto& f : faelle) {
        EXPECT_EQ(spalte("Vor_Frucht", f.id, 2007), f.vor) << f.id;
        EXPECT_EQ(spalte("Akt_Frucht", f.id, 2007), f.akt) << f.id;
        EXPECT_EQ(spalte("Nach_Frucht", f.id, 2007), f.nach) << f.id;
    }
    // The seeded rows start with a null Nach_Frucht, so every field row, even one without a plan,
    // is rewritten with a string.
    EXPECT_EQ(datenbank.wert("select count(*) from Schläge where Nach_Frucht is null").ganzzahl(), 0);
}

}  // namespace

/*
 * Tests column choice and filtering in the nutrient-measurement, nematode and plant-protection
 * observation lists. The fixture sets einstellwerte[14] to 3 for each test and adds a helper that
 * inserts a Nährstoffmessung row with P2O5 class C. Tests that need a date range set
 * einstellwerte[14] to 2 and put the bounds in einstelltexte[34] and [35] before laden. Most
 * checks run the dialog through listenlauf and compare '|'-joined rows, while the observation list
 * is also called directly with a Zeitauswahl.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>

#include "berichttest.h"
#include "platform/raster.h"
#include "reports/B_Naehrstoffmessung.h"
#include "reports/B_Nemathoden_listen.h"
#include "reports/B_PfSchutz_Beobachtungen.h"
#include "reports/beobachtungsliste.h"

namespace {

class SpaltenwahlTest : public BerichtTest {
protected:
    void SetUp() override {
        BerichtTest::SetUp();
        // A default for every test, which the date-range tests below replace with 2.
        einstellwerte[14] = 3;
    }
    // The date is given as dd.MM.yyyy and converted by Wert::datum.
    void messung(qint64 kennung, const QString& datum, float nmin) {
        datenbank.ausfuehren("insert into Nährstoffmessung (Datum, Nmin, Klasse_P2O5, Kennung) values (?, ?, 'C', ?)",
                             {Wert::datum(datum), Wert(nmin), Wert(kennung)});
    }
};

TEST_F(SpaltenwahlTest, NichtsAngekreuztListetAlle38Spalten) {
    schlag(1, "Acker", "1", 12.5f);
    messung(1, "01.03.2007", 40.0f);
    B_Naehrstoffmessung d;
    d.laden();
    QList<bool> rechts;
    const QStringList z = listenlauf(&d, "ok", &rechts);
    ASSERT_EQ(z.size(), 2);
    const QStringList kopf = z[0].split('|');
    // Nothing is ticked, so all 38 columns are listed, from the field columns through to Kennung.
    EXPECT_EQ(kopf.size(), 38);
    EXPECT_EQ(kopf.mid(0, 5), QStringList({"Schlag", "Parzelle", "Schlagfläche_ha", "Datum", "Nmin"}));
    EXPECT_EQ(kopf.last(), "Kennung");
    const QStringList zellen = z[1].split('|');
    EXPECT_EQ(zellen[2], "12,5000");
    EXPECT_EQ(zellen[3], "01.03.2007");
    // Nmin has two decimals, and an empty P2O5 also shows as 0,00 rather than blank.
    EXPECT_EQ(zellen[4], "40,00");
    EXPECT_EQ(zellen[5], "0,00");  // an empty P2O5
    EXPECT_EQ(zellen[kopf.indexOf("Klasse_P2O5")], "C");
    EXPECT_TRUE(rechts[kopf.indexOf("Kennung")]);
    EXPECT_FALSE(rechts[kopf.indexOf("Datum")]);
    EXPECT_FALSE(rechts[kopf.indexOf("Klasse_P2O5")]);
    // With nothing ticked, angekreuztespalten also reports all 38.
    EXPECT_EQ(d.angekreuztespalten().size(), 38);
}

TEST_F(SpaltenwahlTest, NurDieLetzteMessungKorrigiertDieWahlEinmal) {
    schlag(1, "Acker", "1");
    schlag(2, "Acker", "2");
    messung(1, "01.03.2007", 10.0f);
    messung(1, "01.05.2007", 30.0f);
    messung(1, "01.04.2007", 20.0f);
    messung(1, "01.05.2008", 99.0f);  // outside the range
    messung(2, "01.02.2007", 5.0f);
    // A date range for 2007 with only Datum and Nmin ticked. einstellwerte[40] is 1 while the
    // "last measurement only" filter is in force, and unticking nurletztemessung below ends that
    // filter.
    einstellwerte[14] = 2;
    einstelltexte[34] = "01.01.2007";
    einstelltexte[35] = "31.12.2007";
    einstelltexte[13] = ";Datum;Nmin;";
    einstellwerte[40] = 1;
    einstellwerte[36] = 1;
    B_Naehrstoffmessung d;
    d.laden();
    // A sort on Nmin conflicts with showing only the last measurement, which triggers the message
    // announced next.
    kind<QComboBox>(&d, "komsort")->setCurrentText("Nmin");
    dialoge.meldung("Sie haben ausgewählt, daß Sie jeweils nur die letzte Messung anzeigen möchten.");
    // Field 1's latest test in 2007 is 01.05.2007 with 30, and the 2008 test lies outside the
    // range. Field 2 has one test. Schlag and Parzelle lead although only Datum and Nmin are
    // ticked.
    EXPECT_EQ(listenlauf(&d),
              QStringList({"Schlag|Parzelle|Datum|Nmin", "Acker|1|01.05.2007|30,00", "Acker|2|01.02.2007|5,00"}));
    // The message resets the sort to index 0 and unticks konsort.
    EXPECT_EQ(kind<QComboBox>(&d, "komsort")->currentIndex(), 0);
    EXPECT_FALSE(kind<QCheckBox>(&d, "konsort")->isChecked());
    // the corrected choice needs no second message; without the option every test is listed
    EXPECT_EQ(listenlauf(&d).size(), 3);
    kind<QCheckBox>(&d, "nurletztemessung")->setChecked(false);
    // Without the filter every 2007 test appears, field 1 in date order.
    EXPECT_EQ(listenlauf(&d),
              QStringList({"Schlag|Parzelle|Datum|Nmin", "Acker|1|01.03.2007|10,00", "Acker|1|01.04.2007|20,00",
                           "Acker|1|01.05.2007|30,00", "Acker|2|01.02.2007|5,00"}));
}

TEST_F(SpaltenwahlTest, NemathodenMitFesterSpaltenlisteUndMeldung) {
    schlag(1, "Acker", "1", 2.5f);
    datenbank.ausfuehren("insert into Nemathoden (Datum, Bemerkung, Kennung) values ('2007-06-01', 'Zysten', 1)");
    einstelltexte[3] = ";Schlag;Fläche_Bew;Bemerkung;";
    // Settings index 3 holds the nematode list's ticked columns.
    einstellwerte[25] = 50;
    B_Nemathoden_listen d;
    d.laden();
    // The nematode list offers a fixed set of 8 columns.
    EXPECT_EQ(kind<QListWidget>(&d, "liste")->count(), 8);
    EXPECT_EQ(kind<QComboBox>(&d, "komsort")->itemText(0), "Schlag, Parzelle");
    EXPECT_EQ(kind<QComboBox>(&d, "komsort")->currentIndex(), 0);
    EXPECT_EQ(listenlauf(&d), QStringList({"Schlag|Fläche_Bew|Bemerkung", "Acker|2,5000|Zysten"}));
    // Scope 2 matches no field here, so ok shows the message and opens no list.
    kind<QComboBox>(&d, "komschlag")->setCurrentIndex(2);  // no field selected
    dialoge.meldung("Es wurden lt. den aktuellen Einstellungen keine Daten gefunden!");
    klick(&d, "ok");
}

TEST_F(SpaltenwahlTest, BeobachtungenUnterIhrenBuchungen) {
    schlag(1, "Acker", "1", 2.5f);
    schlag(2, "Bach", "1");
    // Each booking is for 2.25 ha in 2006. The returned new row ID is what the observations use as
    // their Kennung.
    auto buchung = [](qint64 kennung, const QString& datum) {
        datenbank.ausfuehren("insert into Pflanzenschutz (Datum, Jahr, Fläche_ha, Kennung) values (?, 2006, 2.25, ?)",
                             {Wert::datum(datum), Wert(kennung)});
        return datenbank.letzteid();
    };
    auto beobachtung = [](qint64 pf, const QString& datum, const QString& stadium) {
        datenbank.ausfuehren(
            "insert into PfSchutz_Beobachtungen (Datum, Stadium, Alter_Tage, Temperatur, Kennung) "
            "values (?, ?, 3.5, 12, ?)",
            {Wert::datum(datum), Wert(stadium), Wert(pf)});
    };
    const qint64 a = buchung(1, "01.05.2006"), b = buchung(1, "01.06.2006"), c = buchung(2, "01.05.2006");
    beobachtung(a, "02.05.2006", "EC 30");
    beobachtung(a, "03.05.2006", "EC 31");
    beobachtung(b, "02.06.2006", "EC 50");
    beobachtung(b, "03.06.2006", "EC 51");
    beobachtung(c, "01.01.2005", "alt");  // outside the range
    // Option 2 limits by date, here the whole of 2006.
    Zeitauswahl z;
    z.option = 2;
    z.jahresbeschriftung = false;
    z.von = z.datumvon = "01.01.2006";
    z.bis = z.datumbis = "31.12.2006";
    const auto l = beobachtungsliste(datenbank, {"Stadium", "Alter_Tage", "Temperatur"}, schlagbedingung(1), z);
    ASSERT_TRUE(l);
    // Field columns appear only on the first row of a field, and a booking's date and area only on
    // its first observation. Field 2's single observation is dated 2005 and falls outside the
    // range, so Bach is not listed.
    EXPECT_EQ(l->zeilen,
              QStringList({"Acker\t1\t2,5000\t01.05.2006\t2,2500\tEC 30\t3,5\t12\t", "\t\t\t\t\tEC 31\t3,5\t12\t",
                           "\t\t\t01.06.2006\t2,2500\tEC 50\t3,5\t12\t", "\t\t\t\t\tEC 51\t3,5\t12\t"}));
    // Column 6 (Alter_Tage, shown as 3,5) is left-aligned.
    EXPECT_FALSE(l->spalten[6].rechts);

    // bookings but no observation in the range: the message, then the list window opens empty
    einstellwerte[14] = 2;
    einstelltexte[34] = "01.01.2000";
    einstelltexte[35] = "31.12.2000";
    B_PfSchutz_Beobachtungen d;
    d.laden();
    // Bookings exist but no observation falls in 2000: the message appears and the list window
    // still opens with only its heading.
    kind<QComboBox>(&d, "komschlag")->setCurrentIndex(1);
    dialoge.meldung("Es wurdenkeine Pflanzenschutz-Beobachtungen gefunden.");
    const QStringList leer = listenlauf(&d);
    ASSERT_EQ(leer.size(), 1);
    EXPECT_TRUE(leer[0].startsWith("Schlag|Parzelle|Schlagfläche_ha|PfSchutzMaßnahme|Fläche_ha|Datum|Stadium|"));
    // no booking at all in the scope
    kind<QComboBox>(&d, "komschlag")->setCurrentIndex(8);
    dialoge.meldung("Es wurden lt. den aktuellen Einstellungen keine Pflanzenschutzmaßnahmen gefunden!");
    klick(&d, "ok");
}

}  // namespace

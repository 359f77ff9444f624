// The crop window: defaults, its two-column key, the rename into plans and bookings, the change
// date of the crop year and the recalculation passes started by its save.
#include <QCheckBox>

#include "masterdata/V_Stammdaten_Fruechte.h"
#include "core/routinen.h"
#include "kulturfenstertest.h"

namespace {

// Fixture for the crop window; it fills Stammfrüchte and opens the window for a new crop or for a
// change.
class Fruchtfenster : public Kulturfenstertest {
protected:
    // Inserts a crop with fixed values: no seed-staff count, harvest income 12, yield 70.456 and
    // Zwischenfrucht 'J'. The caller chooses the change date, the seed person and the seed price.
    void frucht(const QString& art, const QString& sorte, const QString& wechsel = QString(),
                const QString& person = QString(), float saatpreis = 30) {
        datenbank.ausfuehren(
            "insert into Stammfrüchte (Art, Sorte, WJ_Wechsel, Saatpersonal_1, Anzahl_Saatpersonal_1, "
            "Saatkosten_dt, Ernteeinnahmen_dt, Erntemenge_ha_dt, Zwischenfrucht) "
            "values (?, ?, ?, ?, 0, ?, 12, 70.456, 'J')",
            {art, sorte, wechsel, person, Wert(saatpreis)});
    }
    // Opens the window to change the crop in row zeile. The rows are addressed by the key columns
    // Art and Sorte.
    std::unique_ptr<V_Stammdaten_Fruechte> aendern(int zeile = 1) {
        return Kulturfenstertest::aendern<V_Stammdaten_Fruechte>(QStringLiteral("Stammfrüchte"),
                                                                 QStringLiteral("Art, Sorte"), zeile);
    }
    std::unique_ptr<V_Stammdaten_Fruechte> neu() { return Kulturfenstertest::neu<V_Stammdaten_Fruechte>(); }
};

}  // namespace

// In "Neu" the number fields tz(6) to tz(9) show "0" and all others show "0,00". ok(1) is hidden
// and ok(2) is shown. A save needs both Art and Sorte, and refuses a pair already stored in other
// letter case.
TEST_F(Fruchtfenster, NeuZeigtNullenUndVerlangtArtUndSorte) {
    frucht(QStringLiteral("Weizen"), QStringLiteral("Akteur"));
    auto w = neu();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Stammdaten Früchte eingeben/ändern"));
    for (int i = 0; i <= 32; ++i)
        EXPECT_EQ(w->tz(i), (i >= 6 && i <= 9) ? QStringLiteral("0") : QStringLiteral("0,00")) << i;
    EXPECT_FALSE(kind<QPushButton>(w.get(), QStringLiteral("ok(1)"))->isVisible());
    EXPECT_TRUE(kind<QPushButton>(w.get(), QStringLiteral("ok(2)"))->isVisible());
    EXPECT_EQ(text(w.get(), QStringLiteral("kom(15)")), QString());

    tippen(kind(w.get(), QStringLiteral("t(0)")), QStringLiteral("Gerste"), kind(w.get(), QStringLiteral("t(1)")));
    dialoge.meldung(QStringLiteral("Die Fruchtart und Fruchtsorte muß eingegeben werden."));
    klick(w.get(), QStringLiteral("ok(0)"));
    w->setzet(0, QStringLiteral("WEIZEN"));
    w->setzet(1, QStringLiteral("akteur"));
    dialoge.meldung(QStringLiteral("Die Fruchtart und Fruchtsorte existieren bereits."));
    klick(w.get(), QStringLiteral("ok(0)"));
    EXPECT_EQ(anzahl("select count(*) from Stammfrüchte"), 1);

    // Another variety of the same kind is another crop; in "Neu" ok(2) clears the window.
    w->setzet(1, QStringLiteral("Bussard's"));
    // A count of 3 in tz(6) is stored as Anzahl_Saatpersonal_1 3.
    tippen(kind(w.get(), QStringLiteral("tz(6)")), QStringLiteral("3"), kind(w.get(), QStringLiteral("tz(7)")));
    klick(w.get(), QStringLiteral("ok(2)"));
    // The apostrophe in the variety is stored as a backtick, and the unset fields are stored as
    // 'N' and an empty date.
    EXPECT_EQ(anzahl("select count(*) from Stammfrüchte where Art = 'WEIZEN' and Sorte = 'Bussard`s' and "
                     "Anzahl_Saatpersonal_1 = 3 and Zwischenfrucht = 'N' and WJ_Wechsel = ''"),
              1);
    EXPECT_EQ(w->t(0), QString());
    EXPECT_TRUE(w->isVisible());
}

// Numbers are shown rounded to two places, so 30.456 becomes "30,46". A named seed person with a
// stored count of 0 shows a count of 1. Saving without edits stores the shown values, 30.46 and 1.
TEST_F(Fruchtfenster, AendernZeigtZahlenMitZweiStellenUndZaehltDiePerson) {
    frucht(QStringLiteral("Weizen"), QStringLiteral("Akteur"), QStringLiteral("01.09."), QStringLiteral("Hans"),
           30.456f);
    auto w = aendern();
    EXPECT_EQ(w->t(0), QStringLiteral("Weizen"));
    EXPECT_EQ(w->tz(0), QStringLiteral("30,46"));
    EXPECT_EQ(w->tz(4), QStringLiteral("70,46"));
    EXPECT_EQ(w->tz(6), QStringLiteral("1"));
    EXPECT_EQ(text(w.get(), QStringLiteral("kom(15)")), QStringLiteral("01.09."));
    EXPECT_TRUE(kind<QCheckBox>(w.get(), QStringLiteral("kon(0)"))->isChecked());
    // Unchanged: no question, no recalculation; the values are stored as shown.
    klick(w.get(), QStringLiteral("ok(0)"));
    // ok(0) closes the window after the save.
    EXPECT_FALSE(w->isVisible());
    EXPECT_DOUBLE_EQ(datenbank.wert("select Saatkosten_dt from Stammfrüchte").zahl(), 30.46);
    EXPECT_EQ(datenbank.wert("select Anzahl_Saatpersonal_1 from Stammfrüchte").zahl(), 1);
}

// In change mode ok(2) saves and moves to the next crop. Each crop shows and keeps its own stored
// change date, even "01.09.". After B the window shows A again.
TEST_F(Fruchtfenster, GespeicherterWechseltagAusserhalbDerListeBleibtErhalten) {
    frucht(QStringLiteral("Mais"), QStringLiteral("A"), QStringLiteral("01.09."));
    frucht(QStringLiteral("Mais"), QStringLiteral("B"), QStringLiteral("01.07."));
    auto w = aendern();
    EXPECT_EQ(text(w.get(), QStringLiteral("kom(15)")), QStringLiteral("01.09."));
    klick(w.get(), QStringLiteral("ok(2)"));
    // The second crop shows its own date, not the first one's, and a save keeps it.
    EXPECT_EQ(text(w.get(), QStringLiteral("kom(15)")), QStringLiteral("01.07."));
    klick(w.get(), QStringLiteral("ok(2)"));
    EXPECT_EQ(anzahl("select count(*) from Stammfrüchte where Sorte = 'B' and WJ_Wechsel = '01.07.'"), 1);
    EXPECT_EQ(anzahl("select count(*) from Stammfrüchte where Sorte = 'A' and WJ_Wechsel = '01.09.'"), 1);
    EXPECT_EQ(text(w.get(), QStringLiteral("kom(15)")), QStringLiteral("01.09."));
}

// Renaming Akteur to AKTEUR with Ja carries the new name into Anbauplanung, Saat and Ernte. The
// new seed price of 35 applies from the date entered, 01.10.2006. The Saat row of 2006-10-01 is
// then priced under the new name: 4 × 35 = 140 and 2 × 35 = 70.
TEST_F(Fruchtfenster, UmbenennungMitJaUndPreisdurchgaengeUnterDemNeuenNamen) {
    frucht(QStringLiteral("Weizen"), QStringLiteral("Akteur"));
    datenbank.ausfuehren("insert into Anbauplanung (Fruchtart, Fruchtsorte) values ('Weizen', 'Akteur')");
    datenbank.ausfuehren(
        "insert into Saat (Datum, Saatgut_Art, Saatgut_Sorte, Saatmenge, Saatmenge_ha) "
        "values ('2006-10-01', 'Weizen', 'Akteur', 4, 2)");
    datenbank.ausfuehren(
        "insert into Ernte (Datum, Erntegut_Art, Erntegut_Sorte) values ('2007-08-01', 'Weizen', 'Akteur')");
    auto w = aendern();
    auto* sorte = kind(w.get(), QStringLiteral("t(1)"));
    auto* saatpreis = kind(w.get(), QStringLiteral("tz(0)"));
    tippen(sorte, QStringLiteral("AKTEUR"), saatpreis);
    tippen(saatpreis, QStringLiteral("35"), kind(w.get(), QStringLiteral("tz(1)")));
    dialoge.frage(
        QStringLiteral("Die Frucht wurde von Weizen Akteur auf Weizen AKTEUR geändert. Soll die Änderung auch auf "
                       "die Maßnahmenbuchungen ausgeführt werden?"),
        Antwort::Ja);
    dialoge.eingabe(QStringLiteral("Der Saatpreis je dt wurde geändert von 30,00 auf 35,00. Falls der neue Kostensatz"),
                    QStringLiteral("01.10.2006"));
    dialoge.meldung(QStringLiteral("Es wurden 1 Datensätze aktualisiert!"));
    klick(w.get(), QStringLiteral("ok(0)"));
    EXPECT_EQ(anzahl("select count(*) from Anbauplanung where Fruchtsorte = 'AKTEUR'"), 1);
    EXPECT_EQ(anzahl("select count(*) from Ernte where Erntegut_Sorte = 'AKTEUR'"), 1);
    Datensatzgruppe saat = datenbank.abfrage("select * from Saat");
    EXPECT_EQ(saat.feld("Saatgut_Sorte").text(), QStringLiteral("AKTEUR"));
    EXPECT_DOUBLE_EQ(saat.feld("Saatgutkosten").zahl(), 140);
    EXPECT_DOUBLE_EQ(saat.feld("Saatgutkosten_ha").zahl(), 70);
}

// The seed-dressing list kom(12) adds a typed value only when no entry matches it exactly.
// "thiram" is new beside "Thiram", and typing "Thiram" adds nothing.
TEST_F(Fruchtfenster, WertelistenNehmenNeueWerteExaktAuf) {
    datenbank.ausfuehren(
        "insert into Stammfrüchte (Art, Sorte, Beizmittel) values ('Raps', 'X', 'Thiram'), ('Raps', 'Y', null)");
    auto w = neu();
    auto* beize = kind<QComboBox>(w.get(), QStringLiteral("kom(12)"));
    // A crop without seed dressing adds an empty entry to the list.
    EXPECT_GE(beize->findText(QString()), 0);  // a crop without seed dressing gives an empty entry
    const int vorher = beize->count();
    tippen(beize, QStringLiteral("thiram"), kind(w.get(), QStringLiteral("t(0)")));
    EXPECT_EQ(beize->count(), vorher + 1);
    tippen(beize, QStringLiteral("Thiram"), kind(w.get(), QStringLiteral("t(0)")));
    EXPECT_EQ(beize->count(), vorher + 1);
}

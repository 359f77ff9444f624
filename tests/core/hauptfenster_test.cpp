#include <gtest/gtest.h>

#include "core/einstellung.h"
#include "core/globale.h"
#include "core/hauptfenster.h"

TEST(HauptfensterSchnittstelle, ErsteZeileNachBedingungUndMarkierteIdsInMarkierreihenfolge) {
    EinfachesHauptfenster h({"ID", "Schlag", "Akt_Frucht"});
    h.zeileanfuegen({"7", "Acker", "Weizen"});
    h.zeileanfuegen({"9", "Bach", "Gerste"});
    h.zeileanfuegen({"4", "Feld", "Weizen"});

    // The start row 2 skips row 1, so the next Weizen row is 3.
    EXPECT_EQ(h.erstezeile("Akt_Frucht", "Weizen"), 1);
    EXPECT_EQ(h.erstezeile("Akt_Frucht", "Weizen", 2), 3);
    EXPECT_EQ(h.erstezeile("Akt_Frucht", "Mais"), 0);
    EXPECT_EQ(h.erstezeile([&](int z) { return h.zelle("ID", z).toInt() < 5; }), 3);

    h.markieren(3, true);
    h.markieren(1, true);
    // Row 3 (ID 4) was marked before row 1 (ID 7), so the list is {4, 7}.
    EXPECT_EQ(h.markierteids(), (QList<qint64>{4, 7}));
    h.setzeaktuellezeile(2);
    EXPECT_EQ(h.aktuelleid(), 9);

    hauptfenstersetzen(&h);
    ASSERT_EQ(hauptfenster(), &h);
    // Calls through hauptfenster() reach h: one re-read, one statistics update and the new info
    // text.
    hauptfenster()->allesneulesen();
    hauptfenster()->informationstextsetzen("Schlag: Bach");
    EXPECT_EQ(h.gelesen, 1);
    EXPECT_EQ(h.statistiken, 1);
    EXPECT_EQ(h.informationstext(), "Schlag: Bach");
    hauptfenstersetzen(nullptr);
}

// Values a window keeps are brought into range when it loads, the others as the file is read.
TEST(EinstellungsBereiche, WerteWerdenNachIhrerTabelleBegrenzt) {
    struct Fall {
        einstellung::Wert index;
        qint16 vorher, nachher;
    };
    const Fall beimlesen[] = {
        {einstellung::Unbenutzt19, 0, 70},       {einstellung::Sicherungsabstand, 2, 14},
        {einstellung::Sicherungsabstand, 3, 3},  {einstellung::Schlagumfang, 8, 8},
        {einstellung::Schlagumfang, 9, 0},       {einstellung::Zeilenjeseite, 5, 30},
        {einstellung::Zeilenjeseite, 1200, 999}, {einstellung::Zeilenjeseite, 999, 999},
    };
    for (const Fall& f : beimlesen) {
        einstellung::grundwertesetzen();
        // Textgroesse is set to 0 to show that bereicheanwenden leaves it alone.
        einstellwerte[einstellung::Textgroesse] = 0;
        einstellwerte[f.index] = f.vorher;
        einstellung::bereicheanwenden();
        EXPECT_EQ(einstellwerte[f.index], f.nachher) << f.index << " " << f.vorher;
        EXPECT_EQ(einstellwerte[einstellung::Textgroesse], 0) << "erst im Textfenster";
    }
    einstellwerte[einstellung::Textgroesse] = 60;
    // A single bereichanwenden does range Textgroesse: 60 becomes 10 and Textrand 25 becomes 20.
    einstellung::bereichanwenden(einstellung::Textgroesse);
    EXPECT_EQ(einstellwerte[einstellung::Textgroesse], 10);
    einstellwerte[einstellung::Textrand] = 25;
    einstellung::bereichanwenden(einstellung::Textrand);
    EXPECT_EQ(einstellwerte[einstellung::Textrand], 20);

    // The bulk pass also repairs texts: an impossible date becomes 01.01.1900, an empty separator
    // " | ", and Bodenklasse3 gets its default.
    einstelltexte[einstellung::SchlaginfoStartdatum] = "31.02.2007";
    einstelltexte[einstellung::Spaltentrenner] = "";
    einstellung::bereicheanwenden();
    EXPECT_EQ(einstelltexte[einstellung::SchlaginfoStartdatum], "01.01.1900");
    EXPECT_EQ(einstelltexte[einstellung::Spaltentrenner], " | ");
    EXPECT_EQ(einstelltexte[einstellung::Bodenklasse3], "Moorboden");
}

// The fertilising booking window on the booking-window base: defaults, checks, the pass over
// marked fields, the sewage-sludge flag and the fertilisers added afterwards.
#include <QDir>

#include "app/fensteroeffner_app.h"
#include "bookings/M_Massnahmen_Duengung.h"
#include "core/einstellung.h"
#include "core/gehaltsklassen.h"
#include "buchungsfenstertest.h"

namespace {

class Duengungsfenster : public Buchungsfenstertest {
protected:
    void SetUp() override {
        Buchungsfenstertest::SetUp();
        // Master data: KAS with a full set of defaults (2 per ha, 25 per dt, 0,5 h/ha, vehicle
        // Schlepper, not allowed in water protection areas, at most 5 a year), Gülle with only
        // quantity and cost, and Schlepper at 10 per ha and 20 per hour.
        datenbank.ausfuehren(
            "insert into StammDüngemittel (Mittel, Menge_ha, Kosten_dt, Ausbringzeit_h_je_ha, Personal_1, "
            "Anzahl_Personal_1, Fahrzeug_1, Stadium, Methode, Anwender, Wasserschutz_erlaubt, Jahresmaxmenge) "
            "values ('KAS', 2, 25, 0.5, 'Hans', 1, 'Schlepper', 'EC 30', 'Streuen', 'Karl', 'N', 5)");
        datenbank.ausfuehren("insert into StammDüngemittel (Mittel, Menge_ha, Kosten_dt) values ('Gülle', 20, 1)");
        datenbank.ausfuehren("insert into StammFahrzeug (Fahrzeug, Kosten_ha, Kosten_h) values ('Schlepper', 10, 20)");
    }
    std::unique_ptr<M_Massnahmen_Duengung> oeffnen(const char* modus = "Neu") {
        // Hides the template, so each test opens the fertilising window by giving only the mode.
        return Buchungsfenstertest::oeffnen<M_Massnahmen_Duengung>(modus);
    }
};

}  // namespace

TEST_F(Duengungsfenster, ErstesDuengemittelBringtDenEinsatzblock) {
    markieren({1});
    auto w = oeffnen();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Maßnahmen Düngung eingeben/ändern"));
    EXPECT_EQ(w->tz(1), QStringLiteral("0,00"));
    tippen(w.get(), "tz(0)", "4");
    // Lower-case "kas" is completed to the master name and pulls in its defaults.
    tippen(w.get(), "kom(0)", "kas");
    EXPECT_EQ(w->kom(0), QStringLiteral("KAS"));
    EXPECT_EQ(w->tz(1), QStringLiteral("2,00"));
    // The total of the first fertiliser: 2 per ha on the 4 ha typed above.
    EXPECT_EQ(w->tz(6), QStringLiteral("8,00"));
    EXPECT_EQ(w->tz(25), QStringLiteral("25,00"));
    EXPECT_EQ(w->tz(12), QStringLiteral("2,00"));  // 0,50 h/ha on 4 ha
    EXPECT_EQ(w->kom(5), QStringLiteral("Schlepper"));
    EXPECT_EQ(w->kom(13), QStringLiteral("Streuen"));
    EXPECT_EQ(w->kom(14), QStringLiteral("Karl"));
    EXPECT_EQ(w->tz(21), QStringLiteral("1"));
    // 2 per ha at 25 per dt.
    EXPECT_EQ(w->kostenha(0), QStringLiteral("50,00"));
    EXPECT_EQ(w->kostenha(1), QStringLiteral("20,00"));  // 10 + 20 × 0,5
    EXPECT_EQ(w->kosten(1), QStringLiteral("80,00"));    // 10 × 4 + 20 × 2
    // A second fertiliser in slot 1 takes its own rate but leaves the vehicle that KAS brought.
    w->setzekom(1, QStringLiteral("Gülle"));
    w->kombiverlassen(1);
    EXPECT_EQ(w->tz(2), QStringLiteral("20,00"));
    EXPECT_EQ(w->kom(5), QStringLiteral("Schlepper"));
    tippen(w.get(), "tz(6)", "15");
    // The per-ha value is derived back from the typed total: 15 / 4 = 3,75.
    EXPECT_EQ(w->tz(1), QStringLiteral("3,75"));
}

TEST_F(Duengungsfenster, EingabepruefungenMitIhrenMeldungen) {
    markieren({1, 2});
    auto w = oeffnen();
    kind(w.get(), "tz(5)")->setFocus();
    QApplication::processEvents();
    // Each expected message is registered before the click that raises it. The five checks come in
    // this order, and each one stops the save.
    dialoge.meldung(QStringLiteral("Mindestens ein Düngemittel muß eingegeben werden."));
    klick(w.get(), "ok(0)");
    w->setzekom(2, QStringLiteral("Gülle"));
    w->setzet(0, QStringLiteral("32.01.2007"));
    dialoge.meldung(QStringLiteral("Das Datum muß eingegeben werden!"));
    klick(w.get(), "ok(0)");
    w->setzet(0, QStringLiteral("15.03.2007"));
    w->setzet(1, QStringLiteral("19"));
    dialoge.meldung(QStringLiteral("Bitte geben Sie das Jahr als Zahl von 1900 bis 2099 ein."));
    klick(w.get(), "ok(0)");
    w->setzet(1, QStringLiteral("2007"));
    dialoge.meldung(
        QStringLiteral("Sie haben mehrere Schläge markiert aber die Verteilung noch nicht festgelegt. "
                       "Bitte legen die Verteilung noch fest (links unten)."));
    klick(w.get(), "ok(0)");
    klick(w.get(), "konverteilen(0)");
    // Field 1 has 3 ha, so 3,0100 is just over.
    w->setzetz(0, QStringLiteral("3,0100"));
    dialoge.meldung(QStringLiteral(
        "Die eingetragene Fläche ist höher als die Schlagfläche. Bitte tragen Sie die korrekte Fläche ein!"));
    klick(w.get(), "ok(0)");
    // None of the five attempts wrote a row.
    EXPECT_EQ(anzahl("select count(*) from Düngung"), 0);
}

TEST_F(Duengungsfenster, DreiSchlaegeEinTonEinJournaleintrag) {
    einstellwerte[15] = 1;
    markieren({1, 2, 3});
    auto w = oeffnen();
    w->setzekom(0, QStringLiteral("Gülle"));
    w->kombiverlassen(0);
    w->setzekom(3, QStringLiteral("Neuer Dünger"));
    w->kombiverlassen(3);
    // Slot 3 gets 1,50 per ha and tz(28) gets 3,00. The saved rows' Kosten_4 come out at three
    // times Menge_4, and the new master row's Kosten_ha at 1,5 × 3 = 4,5.
    w->setzetz(4, QStringLiteral("1,50"));
    w->setzetz(28, QStringLiteral("3,00"));
    klick(w.get(), "konverteilen(0)");
    kind<QCheckBox>(w.get(), "konklärschlamm")->setChecked(true);
    // Three marked fields raise the distribute question; the unknown fertiliser then raises the
    // master-data question and its follow-up note.
    dialoge.frage(QStringLiteral("Soll die Buchung wirklich auf die 3 markierten Schläge verteilt werden?"),
                  Antwort::Ja);
    dialoge.frage(QStringLiteral("Das Düngemittel Neuer Dünger existiert noch nicht in den Stammdaten. Soll dieses "
                                 "jetzt eingetragen werden?\r\n\r\nHinweis: Es werden nur die Hier relevanten Daten "
                                 "(also keine Nährstoffangaben etc.) übernommen."),
                  Antwort::Ja);
    dialoge.meldung(
        QStringLiteral("Das/die Düngemittel wurde in die Stammdaten eingefügt. Bitte tragen Sie dort noch "
                       "die Nährstoffentzüge ein und korrigieren Sie ggf. die Düngemittelart "
                       "(Organisch/Mineralisch)."));
    const int ton = quittungstonanzahl();
    klick(w.get(), "ok(2)");
    EXPECT_EQ(quittungstonanzahl(), ton + 2);  // one for the pass, one for the fertiliser added
    Datensatzgruppe rs = datenbank.abfrage(QStringLiteral("select * from Düngung order by ID"));
    ASSERT_EQ(rs.anzahl(), 3);
    QStringList ids;
    for (int i = 0; i < 3; ++i, rs.naechsterDatensatz()) {
        ids << rs.feld("ID").text();
        EXPECT_EQ(rs.feld("Kennung").ganzzahl(), i + 1);
        EXPECT_EQ(rs.feld("Klärschlamm").text(), QStringLiteral("J"));
        EXPECT_FLOAT_EQ(rs.feld("Menge_1_ha").single(), 20);
        // In every row, slot 4's cost is three times its quantity, which matches the 3,00 typed
        // above.
        EXPECT_NEAR(rs.feld("Kosten_4").zahl(), 3 * rs.feld("Menge_4").zahl(), 0.001);
    }
    // The date is the one the window opened with; the names are joined with blanks, and the three
    // new ids follow.
    EXPECT_EQ(buchungsverlauf[0],
              QStringLiteral("15.03.2007\tDüngung\tGülle   Neuer Dünger \t") + ids.join(QLatin1Char('\t')));
    // Stock: one movement per filled slot of every row.
    EXPECT_EQ(anzahl("select count(*) from Lagerbuchungen"), 6);
    Datensatzgruppe neu =
        datenbank.abfrage(QStringLiteral("select * from StammDüngemittel where Mittel = 'Neuer Dünger'"));
    ASSERT_EQ(neu.anzahl(), 1);
    // Added as mineral with no nutrient values, allowed in water protection areas, with no yearly
    // limit, and carrying the sewage-sludge tick.
    EXPECT_EQ(neu.feld("Mineralisch").text(), QStringLiteral("M"));
    EXPECT_FLOAT_EQ(neu.feld("Menge_ha").single(), 1.5f);
    EXPECT_DOUBLE_EQ(neu.feld("Kosten_ha").zahl(), 4.5);
    EXPECT_EQ(neu.feld("Wert_N").zahl(), 0);
    EXPECT_EQ(neu.feld("Wasserschutz_erlaubt").text(), QStringLiteral("J"));
    EXPECT_EQ(neu.feld("Klärschlamm").text(), QStringLiteral("J"));
    EXPECT_EQ(neu.feld("Jahresmaxmenge").zahl(), 0);
    // Ready for the next pass: the sewage-sludge tick stays.
    EXPECT_TRUE(kind<QCheckBox>(w.get(), "konklärschlamm")->isChecked());
    EXPECT_EQ(w->kom(0), QString());
}

TEST_F(Duengungsfenster, SchutzgebietUndJahresmaximum) {
    datenbank.ausfuehren("insert into Düngung (Jahr, Mittel_3, Menge_3_ha, Kennung) values (2007, 'KAS', 3.5, 2)");
    hauptliste.setzeaktuellezeile(2);  // Berg lies in a water protection area
    markieren({2});
    auto w = oeffnen();
    // KAS is not allowed in Berg's water protection area; the first question is answered Ja.
    tippen(w.get(), "kom(0)", "KAS");
    dialoge.frage(QStringLiteral("Beim aktuellen Schlag handelt es sich um ein Schlag im Wasserschutzgebiet. Folgende "
                                 "Düngemittel sind lt. den Stammdaten im Wasserschutzgebiet nicht erlaubt:\r\n\r\n"
                                 "KAS\r\n\r\nSoll die Buchung trotzdem ausgeführt werden?"),
                  Antwort::Ja);
    // The earlier row's 3,5 plus this booking's 2 per ha come to 5,5 against the limit of 5, hence
    // 0,50 over; answering Nein stops the save.
    dialoge.frage(QStringLiteral("Bei folgenden Düngemittel wurde die max. zulässige Ausbringmenge für das Jahr 2007 "
                                 "überschritten:\r\n\r\nKAS um 0,50 (dt/qbm)\r\n"),
                  Antwort::Nein);
    klick(w.get(), "ok(0)");
    // Only the row inserted at the start remains.
    EXPECT_EQ(anzahl("select count(*) from Düngung"), 1);
}

TEST_F(Duengungsfenster, AendernUndAnbauplan) {
    datenbank.ausfuehren(
        "insert into Düngung (Datum, Jahr, Fläche_ha, Mittel_1, Menge_1_ha, Klärschlamm, Kennung) "
        "values ('2007-03-01', 2007, 2, 'Gülle', 20, 'J', 1)");
    // The open booking list supplies the row id for "Ändern" mode.
    buchungen.setzeids({1});
    markieren({1});
    auto w = oeffnen("Ändern");
    EXPECT_TRUE(kind<QCheckBox>(w.get(), "konklärschlamm")->isChecked());
    // 20 per ha, loaded from Menge_1_ha.
    EXPECT_EQ(w->tz(1), QStringLiteral("20,00"));
    dialoge.meldung(QStringLiteral("Es wurde keine passende Anbauplanung (Hauptfrucht) gefunden."));
    // With no crop plan for field 1, the button only reports.
    klick(w.get(), "cmdanbauplan");
    kind<QCheckBox>(w.get(), "konklärschlamm")->setChecked(false);
    // Saves onto row 1 rather than adding a row; a change writes no journal entry and no stock
    // movements.
    klick(w.get(), "ok(0)");
    Datensatzgruppe rs = datenbank.abfrage(QStringLiteral("select * from Düngung"));
    ASSERT_EQ(rs.anzahl(), 1);
    EXPECT_EQ(rs.feld("ID").ganzzahl(), 1);
    EXPECT_EQ(rs.feld("Klärschlamm").text(), QStringLiteral("N"));
    EXPECT_TRUE(buchungsverlauf[0].isEmpty());
    EXPECT_EQ(anzahl("select count(*) from Lagerbuchungen"), 0);
}

// The panel shows the fertiliser need of the current field that the application hands to the
// window at start: Soll = removal by harvests + need, Ist = return + fertilisings, Rest.
TEST_F(Duengungsfenster, NaehrstofftafelZeigtDenDuengebedarfDesAktuellenSchlages) {
    fensteroeffnerallesregistrieren();
    gehaltsklassenstandard(1);
    gehaltsklassenduengung[0][0][2] = 1;  // class C: the crop's removal, nothing added
    gehaltsklassenduengung[0][1][2] = 0;
    einstellwerte[einstellung::DuengevorschlagNReduzieren] = 1;
    einstellwerte[einstellung::DuengevorschlagNReduktionProzent] = 20;
    datenbank.ausfuehren("update Schläge set DB_Faktor = 1, Bodenart = 1 where ID = 1");
    datenbank.ausfuehren(
        "insert into Nährstoffmessung (Kennung, Datum, Nmin, Schwefel, pH, Klasse_P2O5) "
        "values (1, ?, 40, 0, 6, 'C')",
        {Wert::datum("10.10.2006")});
    datenbank.ausfuehren(
        "insert into Anbauplanung (Kennung, Jahr_von, Jahr_bis, Fruchtart, Fruchtsorte, Hauptfrucht) "
        "values (1, 2007, 2007, 'Mais', 'Silo', 'J')");
    datenbank.ausfuehren(
        "insert into Stammfrüchte (Art, Sorte, Erntemenge_ha_dt, Entzug_N, Entzug_P2O5) "
        "values ('Mais', 'Silo', 80, 1.8, 0.8)");

    auto w = oeffnen();
    // Collects one nutrient across the three columns: labels b, b + 6 and b + 12.
    const auto zeile = [&](int b) {
        return QStringList{beschriftung(w.get(), QString("bezd(%1)").arg(b)),
                           beschriftung(w.get(), QString("bezd(%1)").arg(b + 6)),
                           beschriftung(w.get(), QString("bezd(%1)").arg(b + 12))};
    };
    // The Soll of 104 matches 80 dt × 1,8 = 144 less the measured Nmin of 40, and 104 × 0,8 =
    // 83,20.
    EXPECT_EQ(zeile(0), QStringList({"104,00", "0,00", "83,20"}));  // N, less 20 % reduction
    // 80 dt × 0,8 = 64, at the class-C factor of 1 set above.
    EXPECT_EQ(zeile(1), QStringList({"64,00", "0,00", "64,00"}));   // P2O5
    EXPECT_EQ(zeile(2), QStringList({"0,00", "0,00", "0,00"}));     // K2O: no class
    EXPECT_EQ(zeile(4), QStringList({"2000,00", "0,00", "2000,00"}));
    EXPECT_EQ(beschriftung(w.get(), "bezd(18)"), "Soll");
    EXPECT_EQ(beschriftung(w.get(), "bezd(26)"), "Schwef.");

    // A field without soil test shows zeros everywhere.
    w.reset();
    // The first window is closed before the current row moves, since the panel shows the field
    // that is current when a window opens.
    hauptliste.setzeaktuellezeile(2);
    w = oeffnen();
    // Berg has no soil test, so all 18 values read 0,00.
    for (int i = 0; i < 18; ++i) EXPECT_EQ(beschriftung(w.get(), QString("bezd(%1)").arg(i)), "0,00") << i;
}

// A picture for docs/, taken only when TEV_FOTOS names a folder (run under Xvfb with
// QT_QPA_PLATFORM=xcb).
TEST_F(Duengungsfenster, Bildschirmfoto) {
    if (qEnvironmentVariableIsEmpty("TEV_FOTOS")) GTEST_SKIP() << "TEV_FOTOS nicht gesetzt";
    markieren({1});
    auto w = oeffnen();
    tippen(w.get(), "tz(0)", "2");
    tippen(w.get(), "kom(0)", "KAS");
    // Gives the window time to paint before it is grabbed.
    QTest::qWait(200);
    w->grab().save(QDir(qEnvironmentVariable("TEV_FOTOS")).filePath("M_Massnahmen_Duengung.png"));
}

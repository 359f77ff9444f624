// The crop plan: proposed and completed years, the overlap checks, the save with the crop sequence
// of the fields, and the crop-plan window worked as the user does.
#include <QRadioButton>

#include "bookings/M_Massnahmen_Anbauplanung.h"
#include "bookings/anbauplanung.h"
#include "buchungsfenstertest.h"

namespace {

// The whole text anbauplanpruefen returns, and the window shows, when the same crop already lies
// wholly or partly in the given years on that field. The tests compare full strings, so any change
// to its wording must be made here too.
const QString ueberschneidung =
    QStringLiteral("Diese Anbauplanung ist bereits (zumindest teilweise) im angegebenen Zeitraum enthalten.");
// Returned when a different main crop already lies in overlapping years on the same field. A catch
// crop in those years does not trigger it.
const QString zweihauptfruechte = QStringLiteral(
    "Im Angegebenen Zeitraum existiert auf diesem Schlag bereits eine Hauptfrucht. Innerhalb eines "
    "Wirtschaftsjahres dürfen keine zwei Hauptfrüchte eingetragen werden.");
// Returned for a year of 0 below, and shown by the window for the unreadable "20*7" further down.
const QString jahrmeldung = QStringLiteral("Die Wirtschaftsjahr von.. und bis... muß eingetragen werden.");

TEST(Anbaujahre, VorschlagAbDemErstenJuli) {
    struct Fall {
        const char* heute;
        const char* jahr;
    };
    for (const Fall& f : {Fall{"30.06.2026", "2026"}, Fall{"01.07.2026", "2027"}, Fall{"31.12.2026", "2027"},
                          Fall{"01.01.2026", "2026"}})
        EXPECT_EQ(anbaujahrvorschlag(f.heute), QString(f.jahr)) << f.heute;
}

TEST(Anbaujahre, ErgaenzenLesenUndSchritte) {
    // Short input is completed with the leading digits of the date's year, as many as are missing
    // to make four. With 2026, "8" becomes "202"+"8" = 2028, "15" becomes 2015 and "123" becomes
    // "2"+"123" = 2123. Empty input gives the whole calendar year 2026, not the July-based
    // proposal of 2027.
    for (const auto& [ein, aus] : std::initializer_list<std::pair<const char*, const char*>>{
             {"", "2026"}, {"8", "2028"}, {"15", "2015"}, {"123", "2123"}, {"2031", "2031"}})
        EXPECT_EQ(anbaujahrergaenzen(ein, "10.12.2026"), QString(aus)) << ein;
    // anbaujahrlesen returns a year only for plain text within 1900 to 2099. Anything outside that
    // range, a wildcard, empty text or five digits gives 0.
    for (const auto& [text, jahr] : std::initializer_list<std::pair<const char*, int>>{{"2015", 2015},
                                                                                       {"1900", 1900},
                                                                                       {"2099", 2099},
                                                                                       {"1899", 0},
                                                                                       {"2100", 0},
                                                                                       {"*", 0},
                                                                                       {"20*5", 0},
                                                                                       {"2015*", 0},
                                                                                       {"", 0},
                                                                                       {"12345", 0}})
        EXPECT_EQ(anbaujahrlesen(text), jahr) << text;

    // box 0 is Jahr von and box 1 is Jahr bis; n is the step. Stepping von past bis drags bis
    // along (2024/2024 +1 gives 2025/2025), but a later bis stays (2024/2030 gives 2025/2030).
    // Stepping bis below von pulls von down. Both ends are clamped to 1900 and 2099. An empty box
    // that is stepped starts at 1900 whichever way it goes, and the other box is left as it is.
    struct Schritt {
        const char *von, *bis;
        int box, n;
        const char *vonneu, *bisneu;
    };
    for (const Schritt& s :
         {Schritt{"2024", "2024", 0, 1, "2025", "2025"}, Schritt{"2024", "2024", 1, -1, "2023", "2023"},
          Schritt{"2024", "2030", 0, 1, "2025", "2030"}, Schritt{"2099", "2099", 0, 1, "2099", "2099"},
          Schritt{"1900", "1900", 1, -1, "1900", "1900"}, Schritt{"", "", 1, -1, "", "1900"},
          Schritt{"", "2020", 0, 1, "1900", "2020"}}) {
        const Anbaujahre j = anbaujahrschritt(s.von, s.bis, s.box, s.n);
        EXPECT_EQ(j.von, QString(s.vonneu)) << s.von << " " << s.bis << " " << s.box << " " << s.n;
        EXPECT_EQ(j.bis, QString(s.bisneu)) << s.von << " " << s.bis << " " << s.box << " " << s.n;
    }
}

// The checks and the save are also called as free functions on the fixture's database, apart from
// the window.
class Anbauplanung : public Buchungsfenstertest {
protected:
    // Writes the row straight into Anbauplanung, past all checks, so that the checks can be tried
    // against stored plans. Hauptfrucht is stored as text; "J" is the default, and the change test
    // passes "" and gets a catch crop shown. The ID of the new row is returned.
    qint64 plan(qint64 feld, int von, int bis, const char* art, const char* sorte, const char* haupt = "J") {
        datenbank.ausfuehren(
            "insert into Anbauplanung (Kennung, Jahr_von, Jahr_bis, Fruchtart, Fruchtsorte, Hauptfrucht) values "
            "(?, ?, ?, ?, ?, ?)",
            {Wert(feld), Wert(von), Wert(bis), art, sorte, haupt});
        return datenbank.letzteid();
    }
    // Builds a plan in memory only, by default Weizen/Ares as a main crop, for anbauplanpruefen
    // and anbauplanspeichern.
    static Anbauplan neuerplan(int von, int bis, const char* art = "Weizen", const char* sorte = "Ares",
                               bool haupt = true) {
        Anbauplan p;
        p.jahrvon = von;
        p.jahrbis = bis;
        p.fruchtart = art;
        p.fruchtsorte = sorte;
        p.hauptfrucht = haupt;
        return p;
    }
    // modus is "Neu" or "Ändern", as the window tests below use it.
    std::unique_ptr<M_Massnahmen_Anbauplanung> oeffnen(const char* modus = "Neu") {
        return Buchungsfenstertest::oeffnen<M_Massnahmen_Anbauplanung>(modus);
    }
};

TEST_F(Anbauplanung, UeberschneidungenDerselbenFruchtUndZweiHauptfruechte) {
    // Field 1 holds Weizen/Ares from 2020 to 2025 as a main crop. Every case below is checked
    // against this one row.
    const qint64 bestehend = plan(1, 2020, 2025, "Weizen", "Ares");
    struct Fall {
        int von, bis;
        const char *art, *sorte;
        bool haupt;
        // Bound to one of the message strings; an empty string means the plan passes.
        const QString& meldung;
    };
    const QString ok;
    const QString leer = QStringLiteral("Die Fruchtart und Fruchtsorte muß eingegeben werden.");
    const QString verkehrt =
        QStringLiteral("Das Wirtschaftsjahr von... darf nicht größer sein als das Wirtschaftsjahr bis...");
    // The year ranges are inclusive. 2025–2027 shares 2025 and so overlaps, while 2026–2030 and
    // 2015–2019 only touch the stored range and pass. The same crop is refused whether it is
    // entered as a main crop or a catch crop. A different crop is refused only as a main crop.
    const Fall faelle[] = {
        {2022, 2023, "Weizen", "Ares", true, ueberschneidung},
        {2025, 2027, "Weizen", "Ares", true, ueberschneidung},
        {2019, 2026, "Weizen", "Ares", true, ueberschneidung},   // holds the whole stored range
        {2022, 2023, "Weizen", "Ares", false, ueberschneidung},  // as catch crop too
        {2026, 2030, "Weizen", "Ares", true, ok},
        {2015, 2019, "Weizen", "Ares", true, ok},
        {2024, 2024, "Raps", "Lorenz", true, zweihauptfruechte},
        {2019, 2026, "Raps", "Lorenz", true, zweihauptfruechte},
        {2024, 2024, "Senf", "Gelb", false, ok},  // a catch crop in the years of a main crop
        {2026, 2026, "Raps", "Lorenz", true, ok},
        {2026, 2026, "", "Lorenz", true, leer},
        {0, 2026, "Raps", "Lorenz", true, jahrmeldung},
        {2027, 2026, "Raps", "Lorenz", true, verkehrt},
    };
    // The field is 1 and the plan ID is 0, so every case is checked as a new plan.
    for (const Fall& f : faelle)
        EXPECT_EQ(anbauplanpruefen(datenbank, neuerplan(f.von, f.bis, f.art, f.sorte, f.haupt), 1, 0), f.meldung)
            << f.von << "-" << f.bis << " " << f.art << " " << f.haupt;
    // Another field and the plan itself (when it is being changed) are left out.
    EXPECT_EQ(anbauplanpruefen(datenbank, neuerplan(2022, 2023), 2, 0), QString());
    // Passing the stored row's own ID as the plan being changed lets an identical range pass.
    EXPECT_EQ(anbauplanpruefen(datenbank, neuerplan(2020, 2025), 1, bestehend), QString());
    // A monoculture refuses every later plan of the same crop.
    plan(2, 2024, 2099, "Mais", "Amadeo");
    // The monoculture on field 2 runs to 2099, so 2090–2091 of the same crop overlaps it, even as
    // a catch crop.
    EXPECT_EQ(anbauplanpruefen(datenbank, neuerplan(2090, 2091, "Mais", "Amadeo", false), 2, 0), ueberschneidung);
}

TEST_F(Anbauplanung, SpeichernSchreibtJeSchlagEineZeileUndDieFruchtfolge) {
    // Field 1 gets rows for 2006 and 2008 around the year being planned. The 2006 plan gives the
    // crop before 2007, and 2008 receives the crop after it.
    datenbank.ausfuehren(
        "insert into Schläge (ID, Jahr, Schlag, Parzelle) values (1, 2008, 'Acker', '1'), (1, 2006, 'Acker', '1')");
    plan(1, 2006, 2006, "Gerste", "Xena");
    Anbauplan p = neuerplan(2007, 2007);
    // Only the first of the three plant-protection slots is filled; the test then checks that it
    // reaches every saved row.
    p.pfschutz = {"Fox", "", ""};
    p.pfdurchgaenge = {2, 0, 0};
    // Saving a new plan (ID 0) for fields 1 and 3 writes one row per field and returns one ID
    // each, in field order.
    const QList<qint64> ids = anbauplanspeichern(datenbank, p, {1, 3}, 0);
    ASSERT_EQ(ids.size(), 2);
    EXPECT_EQ(anzahl("select count(*) from Anbauplanung where Fruchtart = 'Weizen' and Erf_PfSchutz_1 = 'Fox' and "
                     "Pf_Durchgänge_1 = 2 and Hauptfrucht = 'J'"),
              2);
    // Reads one crop column of a field's year row. The column name is spliced into the text with
    // arg because a bound parameter cannot name a column.
    auto frucht = [](qint64 id, int jahr, const char* spalte) {
        return datenbank
            .wert(QStringLiteral("select %1 from Schläge where ID = ? and Jahr = ?").arg(spalte),
                  {Wert(id), Wert(jahr)})
            .text();
    };
    // The crop sequence is stored as "Art/Sorte". For 2007 the previous crop comes from the 2006
    // plan, and the new crop becomes the current crop of 2007, the previous crop of 2008 and the
    // next crop of 2006.
    EXPECT_EQ(frucht(1, 2007, "Vor_Frucht"), QStringLiteral("Gerste/Xena"));
    EXPECT_EQ(frucht(1, 2007, "Akt_Frucht"), QStringLiteral("Weizen/Ares"));
    EXPECT_EQ(frucht(1, 2008, "Vor_Frucht"), QStringLiteral("Weizen/Ares"));
    EXPECT_EQ(frucht(1, 2006, "Nach_Frucht"), QStringLiteral("Weizen/Ares"));
    EXPECT_EQ(frucht(3, 2007, "Akt_Frucht"), QStringLiteral("Weizen/Ares"));
    // Field 2 was not in the list, so its 2007 row gets no crop.
    EXPECT_EQ(frucht(2, 2007, "Akt_Frucht"), QString());

    // A change keeps the plan on its own field and its ID; a plan that no longer exists writes nothing.
    Anbauplan q = neuerplan(2007, 2007, "Raps", "Lorenz");
    // ids[1] belongs to field 3. The change keeps it there although field 2 is passed, and returns
    // only that ID.
    EXPECT_EQ(anbauplanspeichern(datenbank, q, {2}, ids[1]), QList<qint64>{ids[1]});
    EXPECT_EQ(datenbank.wert("select Kennung from Anbauplanung where Fruchtart = 'Raps'").ganzzahl(), 3);
    EXPECT_EQ(frucht(3, 2007, "Akt_Frucht"), QStringLiteral("Raps/Lorenz"));
    // Changing ID 999, which has no row, throws DatenbankFehler instead of writing.
    EXPECT_THROW(anbauplanspeichern(datenbank, q, {2}, 999), DatenbankFehler);
    // A text too long for its column refuses the whole batch.
    Anbauplan lang = neuerplan(2030, 2030, "Ein Fruchtname über zwanzig Zeichen");
    EXPECT_THROW(anbauplanspeichern(datenbank, lang, {1, 2, 3}, 0), DatenbankFehler);
    // Three rows remain: the Gerste plan and the two Weizen rows, with the Weizen row on field 3
    // since changed to Raps. No row of the refused batch was written for any of the three fields.
    EXPECT_EQ(anzahl("select count(*) from Anbauplanung"), 3);
}

TEST_F(Anbauplanung, NeuSchlaegtJahreVorUndErgaenztKurzeJahre) {
    // With the date set to 1 July, both years are proposed as the next year, 2027.
    tagesdatum = QStringLiteral("01.07.2026");
    markieren({1});
    auto w = oeffnen();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Maßnahmen Anbauplanung eingeben/ändern"));
    EXPECT_EQ(w->tz(0), QStringLiteral("2027"));
    EXPECT_EQ(w->tz(1), QStringLiteral("2027"));
    EXPECT_EQ(w->tz(4), QStringLiteral("0"));
    EXPECT_TRUE(kind<QRadioButton>(w.get(), "optihauptfrucht(0)")->isChecked());
    // The distribution box stays hidden when only one field is marked, and ok(1) is hidden in
    // "Neu".
    EXPECT_FALSE(kind<QCheckBox>(w.get(), "konverteilen(0)")->isVisible());
    EXPECT_FALSE(kind<QPushButton>(w.get(), "ok(1)")->isVisible());
    // The head shows the current crop of the marked field as the fixture stored it.
    EXPECT_EQ(beschriftung(w.get(), "bezschlag(5)"), QStringLiteral("Aktuelle:_Weizen/Ares"));
    // "15" left becomes 2015, and Jahr bis takes the new Jahr von when it is entered.
    tippen(w.get(), "tz(0)", "15", "tz(1)");
    EXPECT_EQ(w->tz(0), QStringLiteral("2015"));
    EXPECT_EQ(w->tz(1), QStringLiteral("2015"));
    // An emptied Jahr bis is completed to the calendar year of the date, 2026, not to the proposal
    // 2027.
    tippen(w.get(), "tz(1)", "", "tz(2)");
    EXPECT_EQ(w->tz(1), QStringLiteral("2026"));
    // The monoculture button sets Jahr bis to the upper limit 2099 and leaves Jahr von as it is.
    klick(w.get(), "monokultur");
    EXPECT_EQ(w->tz(1), QStringLiteral("2099"));
    EXPECT_EQ(w->tz(0), QStringLiteral("2015"));
    // Box 1 is already at 2099, so a step up keeps it there.
    w->schritt(1, 1);
    EXPECT_EQ(w->tz(1), QStringLiteral("2099"));
    // Box 3 is at 0, and a step down leaves it at 0 instead of going negative.
    w->schritt(3, -1);
    EXPECT_EQ(w->tz(3), QStringLiteral("0"));
    // A window opened on the last day before July proposes the current year.
    tagesdatum = QStringLiteral("30.06.2026");
    auto w2 = oeffnen();
    EXPECT_EQ(w2->tz(0), QStringLiteral("2026"));
}

TEST_F(Anbauplanung, AuswahlFuelltSorteNutzungscodeUndDurchgaenge) {
    // Raps has one variety and Weizen has two. This lets the test show that a single variety is
    // filled in automatically while two are only offered.
    datenbank.ausfuehren(
        "insert into Stammfrüchte (Art, Sorte, Nutzungscode) values ('Raps', 'Lorenz', '311'), ('Weizen', 'Ares', "
        "'115'), ('Weizen', 'Batis', '116')");
    datenbank.ausfuehren("insert into StammPfSchutz (Mittel) values ('Fox')");
    markieren({1});
    auto w = oeffnen();
    // Choosing Raps fills in its only variety, Lorenz, and puts its use code into kom(8).
    tippen(w.get(), "kom(0)", "Raps", "kom(1)");
    EXPECT_EQ(w->kom(1), QStringLiteral("Lorenz"));
    EXPECT_EQ(w->kom(8), QStringLiteral("311"));
    // With two Weizen varieties, none is chosen, but both are offered in kom(1).
    tippen(w.get(), "kom(0)", "Weizen", "kom(2)");
    EXPECT_EQ(w->kom(1), QString());
    EXPECT_EQ(kind<QComboBox>(w.get(), "kom(1)")->count(), 2);
    tippen(w.get(), "kom(1)", "Batis", "kom(2)");
    EXPECT_EQ(w->kom(8), QStringLiteral("116"));
    // Choosing a product that exists in StammPfSchutz sets the number of passes to 1.
    tippen(w.get(), "kom(2)", "Fox", "kom(3)");
    EXPECT_EQ(w->tz(2), QStringLiteral("1"));
    // Once the passes are set by hand to 3, an unknown product name leaves them alone, and an
    // emptied product sets them to 0.
    w->setzetz(2, QStringLiteral("3"));
    tippen(w.get(), "kom(2)", "Fox Neu", "kom(3)");
    EXPECT_EQ(w->tz(2), QStringLiteral("3"));
    tippen(w.get(), "kom(2)", "", "kom(3)");
    EXPECT_EQ(w->tz(2), QStringLiteral("0"));
    tippen(w.get(), "kom(5)", "Ein Duengemittel mit einem langen Namen", "kom(6)");
    // The fertilizer name is cut to 20 characters, which is what the expected text has.
    EXPECT_EQ(w->kom(5), QStringLiteral("Ein Duengemittel mit"));
}

TEST_F(Anbauplanung, FensterPrueftUeberschneidungUndSpeichertZwischenfrucht) {
    // The stored Weizen/Ares of 2007 on field 1 makes each of the three OK clicks below fail, one
    // per check.
    plan(1, 2007, 2007, "Weizen", "Ares");
    datenbank.ausfuehren("insert into Stammfrüchte (Art, Sorte) values ('Raps', 'Lorenz'), ('Senf', 'Gelb')");
    markieren({1});
    auto w = oeffnen();
    w->setzetz(0, QStringLiteral("2007"));
    w->setzetz(1, QStringLiteral("2007"));
    w->setzekom(0, QStringLiteral("Weizen"));
    w->setzekom(1, QStringLiteral("Ares"));
    // Each expected message is queued before the click that should raise it.
    dialoge.meldung(ueberschneidung);
    klick(w.get(), "ok(0)");
    w->setzekom(0, QStringLiteral("Raps"));
    w->setzekom(1, QStringLiteral("Lorenz"));
    dialoge.meldung(zweihauptfruechte);
    klick(w.get(), "ok(0)");
    w->setzetz(1, QStringLiteral("20*7"));
    dialoge.meldung(jahrmeldung);
    klick(w.get(), "ok(0)");
    // None of the three refused clicks wrote a row; only the stored plan is there.
    EXPECT_EQ(anzahl("select count(*) from Anbauplanung"), 1);
    // The catch crop is saved; "Neu" with OK + Nächster starts a fresh entry with the same years.
    w->setzetz(1, QStringLiteral("2007"));
    w->setzekom(0, QStringLiteral("Senf"));
    w->setzekom(1, QStringLiteral("Gelb"));
    kind<QRadioButton>(w.get(), "optihauptfrucht(1)")->setChecked(true);
    // ok(2) saves and stays open in "Neu": the crop type is cleared, while the years and the
    // catch-crop choice are kept.
    klick(w.get(), "ok(2)");
    EXPECT_EQ(anzahl("select count(*) from Anbauplanung where Fruchtart = 'Senf' and Hauptfrucht = 'N' and "
                     "Kennung = 1 and Jahr_von = 2007"),
              1);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->kom(0), QString());
    EXPECT_EQ(w->tz(0), QStringLiteral("2007"));
    EXPECT_TRUE(kind<QRadioButton>(w.get(), "optihauptfrucht(1)")->isChecked());
    // The journal line starts with a tab, "Anbauplanung", a tab and "Art / Sorte"; its first 21
    // characters cover "Senf / ".
    EXPECT_EQ(buchungsverlauf[0].left(21), QStringLiteral("\tAnbauplanung\tSenf / "));
}

TEST_F(Anbauplanung, KopfZeigtDieGespeicherteFruchtfolge) {
    datenbank.ausfuehren("insert into Stammfrüchte (Art, Sorte) values ('Raps', 'Lorenz')");
    markieren({1});
    auto w = oeffnen();
    // Before the save, no later crop is stored for the field, so the next-crop label is empty
    // after its prefix.
    EXPECT_EQ(beschriftung(w.get(), "bezschlag(6)"), QStringLiteral("Nächste:_"));
    w->setzetz(0, QStringLiteral("2008"));
    w->setzetz(1, QStringLiteral("2008"));
    w->setzekom(0, QStringLiteral("Raps"));
    w->setzekom(1, QStringLiteral("Lorenz"));
    klick(w.get(), "ok(2)");
    // The main list is read again only when the booking list closes; the head shows the save now,
    // also in a window opened afterwards.
    EXPECT_EQ(beschriftung(w.get(), "bezschlag(6)"), QStringLiteral("Nächste:_Raps/Lorenz"));
    // A second window opened now shows the saved crop as well.
    auto danach = oeffnen();
    EXPECT_EQ(beschriftung(danach.get(), "bezschlag(6)"), QStringLiteral("Nächste:_Raps/Lorenz"));
}

TEST_F(Anbauplanung, DreiMarkierteSchlaegeHinweisFrageUndEinJournaleintrag) {
    datenbank.ausfuehren("insert into Stammfrüchte (Art, Sorte) values ('Raps', 'Lorenz')");
    markieren({1, 2, 3});
    // The counter starts at 0 so that the one reread of the main list after the save can be
    // counted.
    listenneulesen = 0;
    auto w = oeffnen();
    // With three fields marked, the distribution box is shown but not checked.
    EXPECT_TRUE(kind<QCheckBox>(w.get(), "konverteilen(0)")->isVisible());
    EXPECT_FALSE(kind<QCheckBox>(w.get(), "konverteilen(0)")->isChecked());
    w->setzekom(0, QStringLiteral("Raps"));
    w->setzekom(1, QStringLiteral("Lorenz"));
    w->setzekom(5, QStringLiteral("Neuer Dünger"));
    w->setzetz(5, QStringLiteral("2"));
    // On OK with the box unchecked, the window first says it turns distribution on, then asks for
    // confirmation. Answering No saves nothing, but the box stays checked.
    dialoge.meldung(
        QStringLiteral("Sie haben mehrere Schläge markiert aber die Übertragung auf die markierten "
                       "Schläge noch nicht aktiviert. Diese wird jetzt aktiviert (links unten)."));
    dialoge.frage(QStringLiteral("Soll die Buchung wirklich auf die 3 markierten Schläge übertragen werden?\r\n\r\n"
                                 "Bitte beachten Sie, daß bei einer Verteilung nicht geprüft wird, ob die "
                                 "Anbauplanung in den verschiedenen Schlägen bereits existiert!"),
                  Antwort::Nein);
    klick(w.get(), "ok(0)");
    EXPECT_EQ(anzahl("select count(*) from Anbauplanung"), 0);
    EXPECT_TRUE(kind<QCheckBox>(w.get(), "konverteilen(0)")->isChecked());

    // On the second try the confirmation gives only the start of the question; the full wording
    // was checked above. The fertilizer unknown to the master data is then added.
    dialoge.frage(QStringLiteral("Soll die Buchung wirklich auf die 3 markierten"), Antwort::Ja);
    dialoge.frage(QStringLiteral("Das Düngemittel Neuer Dünger existiert noch nicht in den Stammdaten. Soll dieses "
                                 "jetzt eingetragen werden?"),
                  Antwort::Ja);
    dialoge.meldung(
        QStringLiteral("Das/die Düngemittel wurde in die Stammdaten eingefügt. Bitte tragen Sie dort noch "
                       "die Düngemittel-spezifischen Werte ein."));
    klick(w.get(), "ok(0)");
    EXPECT_FALSE(w->isVisible());
    // Rows ordered by ID hold fields 1, 2 and 3 in turn, so the distribution saves in field order.
    Datensatzgruppe rs = datenbank.abfrage(QStringLiteral("select ID, Kennung from Anbauplanung order by ID"));
    ASSERT_EQ(rs.anzahl(), 3);
    QStringList ids;
    for (int i = 0; i < 3; ++i, rs.naechsterDatensatz()) {
        ids << rs.feld("ID").text();
        EXPECT_EQ(rs.feld("Kennung").ganzzahl(), i + 1);
    }
    // Three fields give one journal line that lists all three IDs, separated by tabs.
    EXPECT_EQ(buchungsverlauf[0], QStringLiteral("\tAnbauplanung\tRaps / Lorenz\t") + ids.join('\t'));
    // The main crop of the chosen year is the fields' current crop; the main window reads its list again.
    EXPECT_EQ(anzahl("select count(*) from Schläge where Jahr = 2007 and Akt_Frucht = 'Raps/Lorenz'"), 3);
    EXPECT_EQ(listenneulesen, 1);
    Datensatzgruppe neu =
        datenbank.abfrage(QStringLiteral("select * from StammDüngemittel where Mittel = 'Neuer Dünger'"));
    ASSERT_EQ(neu.anzahl(), 1);
    // The new fertilizer master row is written with these default flags.
    EXPECT_EQ(neu.feld("Mineralisch").text(), QStringLiteral("M"));
    EXPECT_EQ(neu.feld("Klärschlamm").text(), QStringLiteral("N"));
    EXPECT_EQ(neu.feld("Wasserschutz_erlaubt").text(), QStringLiteral("J"));
}

TEST_F(Anbauplanung, AendernZeigtDieBuchungUndBlaettert) {
    // Plan a is stored with an empty Hauptfrucht and is shown below as a catch crop; plan b is
    // Gerste in 2007.
    const qint64 a = plan(1, 2005, 2006, "Weizen", "Ares", "");
    const qint64 b = plan(1, 2007, 2007, "Gerste", "Xena");
    // Index 1 makes b current, so the window opens on Gerste.
    buchungen.setzeids({a, b}, 1);
    markieren({1});
    // The journal's first line is kept to prove below that a change adds none.
    const QString journal = buchungsverlauf[0];
    auto w = oeffnen("Ändern");
    EXPECT_EQ(w->kom(0), QStringLiteral("Gerste"));
    EXPECT_TRUE(kind<QPushButton>(w.get(), "ok(1)")->isVisible());
    // Unchanged years pass the checks (the plan itself is left out); OK + Nächster wraps to the first.
    dialoge.frage(QStringLiteral("Die Fruchtart existiert noch nicht in den Stammdaten."), Antwort::Nein);
    klick(w.get(), "ok(2)");
    EXPECT_EQ(w->kom(0), QStringLiteral("Weizen"));
    EXPECT_EQ(w->tz(0), QStringLiteral("2005"));
    EXPECT_TRUE(kind<QRadioButton>(w.get(), "optihauptfrucht(1)")->isChecked());
    // Extending a to 2008 as a main crop meets Gerste in 2007 and is refused; the same years as a
    // catch crop pass.
    w->setzetz(1, QStringLiteral("2008"));
    kind<QRadioButton>(w.get(), "optihauptfrucht(0)")->setChecked(true);
    dialoge.meldung(zweihauptfruechte);
    klick(w.get(), "ok(1)");
    kind<QRadioButton>(w.get(), "optihauptfrucht(1)")->setChecked(true);
    dialoge.frage(QStringLiteral("Die Fruchtart existiert noch nicht"), Antwort::Nein);
    klick(w.get(), "ok(1)");
    // ok(1) saved the new Jahr bis of a and stepped back from the first plan to the last.
    EXPECT_EQ(datenbank.wert("select Jahr_bis from Anbauplanung where ID = ?", {Wert(a)}).ganzzahl(), 2008);
    EXPECT_EQ(w->kom(0), QStringLiteral("Gerste"));  // from the first back to the last
    EXPECT_EQ(anzahl("select count(*) from Anbauplanung"), 2);
    EXPECT_EQ(buchungsverlauf[0], journal);  // a change writes no journal entry
}

}  // namespace

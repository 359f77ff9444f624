/*
 * Tests the field split. schlagteilungpruefen checks the two new parts against the old areas and
 * returns one reason line per broken rule. S_Schlag_teilen collects the input, asks for
 * confirmation and then runs schlagteilen. schlagteilen creates two field rows for the crop year,
 * deletes the old field's row of that year and hands the old field's bookings on to the new IDs by
 * share of managed area. Refused, declined or failing splits must change nothing: a snapshot of
 * all tables before and after proves it, and a step hook can throw in the middle of a split.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "fields/S_Schlag_teilen.h"
#include "core/hauptfenster.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "core/schema.h"
#include "fields/schlagteilen.h"
#include "tevtest.h"

namespace {

// Every row of every table, to see that a refused or failed split changed nothing.
QStringList allezeilen() {
    QStringList z;
    for (const auto& t : tevschema()) {
        // Ordering by rowid makes two snapshots of unchanged tables compare line by line. The
        // quotes make any table name an identifier.
        Datensatzgruppe r = datenbank.abfrage(QStringLiteral("select * from \"%1\" order by rowid").arg(t.name));
        for (; !r.eof(); r.naechsterDatensatz()) {
            QStringList werte;
            for (int i = 0; i < r.spaltenanzahl(); ++i) werte << r.feld(i).text();
            z << t.name + ": " + werte.join('|');
        }
    }
    return z;
}

Teilschlag teil(const char* schlag, const char* parzelle, float flaeche, float bew) {
    // The fifth member is 1 in every part built here.
    return {QString::fromUtf8(schlag), QString::fromUtf8(parzelle), flaeche, bew, 1};
}

TEST(SchlagteilungPruefen, JedeVerletzteRegelGibtIhreZeileInDerReihenfolge) {
    const QString name = "...die Schläge und Parzellen 1 und 2 eingegeben werden müssen.";
    const QString summe =
        "...die Fläche der beiden neuen Schläge genau der Fläche des vorherigen Schlags entsprechen müssen.";
    const QString flaeche = "...die neuen Flächen größer als 0 sein müssen.";
    const QString bew = "...die neuen bewirtschafteten Flächen größer als 0 sein müssen.";
    const QString bewsumme =
        "...die bewirtschafteten Flächen der beiden neuen Schläge genau der bewirtschafteten Fläche "
        "des vorherigen Schlags entsprechen müssen.";
    const QString groesser = "...die bewirtschafteten Flächen nicht größer sein dürfen als die tatsächlichen Flächen.";
    struct Fall {
        const char* name;
        Teilschlag eins, zwei;
        float alt, altbew;
        QStringList zeilen;
    } faelle[] = {
        {"passt", teil("A", "1", 3.3333f, 3.3333f), teil("B", "2", 6.6667f, 6.6667f), 10, 10, {}},
        {"Summe knapp daneben", teil("A", "1", 4, 4), teil("B", "2", 5.9999f, 5.9999f), 10, 10, {summe, bewsumme}},
        {"Name fehlt und Summe falsch", teil("A", "", 4, 4), teil("B", "2", 5, 5), 10, 10, {name, summe, bewsumme}},
        {"nur Leerzeichen", teil("A", "1", 5, 5), teil("  ", "2", 5, 5), 10, 10, {name}},
        {"negative Fläche", teil("A", "1", -1, 1), teil("B", "2", 11, 9), 10, 10, {flaeche, groesser}},
        {"negative bew. Fläche", teil("A", "1", 5, -1), teil("B", "2", 5, 11), 10, 10, {bew, groesser}},
        {"bew. Fläche größer", teil("A", "1", 2.5f, 3), teil("B", "2", 7.5f, 7), 10, 10, {groesser}},
        {"alter Schlag ohne bew. Fläche", teil("A", "1", 5, 0), teil("B", "2", 5, 0), 10, 0, {bew}},
    };
    for (const auto& f : faelle) {
        // Each reason line ends with CR LF, and an accepted split gives an empty string.
        const QString soll = f.zeilen.isEmpty() ? QString() : f.zeilen.join("\r\n") + "\r\n";
        EXPECT_EQ(schlagteilungpruefen(f.eins, f.zwei, f.alt, f.altbew), soll) << f.name;
    }
}

class SchlagTeilenTest : public TevTest {
protected:
    void SetUp() override {
        TevTest::SetUp();
        // listenneulesen is reset so that each test can see whether a split asked for a main-list
        // reload.
        listenneulesen = 0;
        liste = std::make_unique<EinfachesHauptfenster>(
            QStringList{"Schlag", "Parzelle", "Schlagfläche_ha", "Fläche_Bew", "DB_Faktor", "ID"});
        hauptfenstersetzen(liste.get());
        // The old field 7 in 2006 and 2007, and field 9, so the new IDs are 10 and 11.
        schlag(7, 2006, "Hofacker");
        schlag(7, 2007, "Hofacker");
        schlag(9, 2006, "Anderer");
        // The list row is the old field 7: 4,5 ha in size, 4 ha managed, factor 1. The window
        // reads it as the field to split.
        liste->zeileanfuegen({"Hofacker", "1", "4,5", "4", "1", "7"});
    }
    void TearDown() override {
        // The window is unregistered before `liste` is destroyed with the fixture, so the
        // registered pointer is never left dangling.
        hauptfenstersetzen(nullptr);
        TevTest::TearDown();
    }
    void schlag(qint64 id, int jahr, const QString& name) {
        // Every field row gets the same Gemarkung, crop and seed date, so the test can see that
        // they are copied to the new fields.
        datenbank.ausfuehren(
            "insert into Schläge (Schlag, Parzelle, Schlagfläche_ha, Fläche_Bew, DB_Faktor, Jahr, ID, "
            "Gemarkung, Akt_Frucht, L_Saat) values (?, '1', 4.5, 4, 1, ?, ?, 'Dorf', 'Weizen/A', '2007-01-02')",
            {Wert(name), Wert(jahr), Wert(id)});
    }
    qint64 einfuegen(const QString& tabelle, const QStringList& spalten, const Werte& werte) {
        QStringList fragen;
        for (int i = 0; i < spalten.size(); ++i) fragen << "?";
        datenbank.ausfuehren(
            QString("insert into %1 (%2) values (%3)").arg(tabelle, spalten.join(','), fragen.join(',')), werte);
        // Returns the new row's ID, which child rows such as observations use as their Kennung.
        return datenbank.letzteid();
    }
    // One set of bookings for field 7. Fertilising: 2 ha, amount 100, 50 per ha, costs 30 and
    // 45.5. Plant protection in 2007 has two observations linked by its own ID, and the one in
    // 2006 has one. Field costs: 4 ha, 300, 40.
    void buchungenanlegen() {
        einfuegen("Flurnummern", {"Jahr", "Flurnummer", "Größe_ha", "Kennung"},
                  {Wert(2007), Wert("12/3"), Wert(4.5f), Wert(7)});
        einfuegen("Flurnummern", {"Jahr", "Flurnummer", "Kennung"}, {Wert(2006), Wert("12/2"), Wert(7)});
        einfuegen("Schlagnotizen", {"Stichwort", "Kennung"}, {Wert("Drainage"), Wert(7)});
        einfuegen("Nemathoden", {"Bemerkung", "Kennung"}, {Wert("Zyste"), Wert(7)});
        for (const char* frucht : {"Weizen", "Gerste", "Raps"})
            einfuegen("Anbauplanung", {"Fruchtart", "Kennung"}, {Wert(frucht), Wert(7)});
        einfuegen("Nährstoffmessung", {"pH", "Kennung"}, {Wert(6.5f), Wert(7)});
        duengung = einfuegen(
            "Düngung",
            {"Datum", "Jahr", "Fläche_ha", "Mittel_1", "Menge_1_ha", "Menge_1", "Kosten_1", "Gesamtkosten", "Kennung"},
            {Wert::datum("01.03.2007"), Wert(2007), Wert(2.0f), Wert("KAS"), Wert(50.0f), Wert(100.0f),
             Wert::waehrung(30), Wert::waehrung(45.5), Wert(7)});
        pflanzenschutz = einfuegen("Pflanzenschutz", {"Datum", "Jahr", "Fläche_ha", "Menge_1", "Kennung"},
                                   {Wert::datum("02.05.2007"), Wert(2007), Wert(4.0f), Wert(2.0f), Wert(7)});
        for (const char* stadium : {"EC 31", "EC 32"})
            einfuegen("PfSchutz_Beobachtungen", {"Stadium", "Kennung"}, {Wert(stadium), Wert(pflanzenschutz)});
        pflanzenschutzalt = einfuegen("Pflanzenschutz", {"Datum", "Jahr", "Fläche_ha", "Kennung"},
                                      {Wert::datum("02.05.2006"), Wert(2006), Wert(4.0f), Wert(7)});
        einfuegen("PfSchutz_Beobachtungen", {"Stadium", "Kennung"}, {Wert("EC 10"), Wert(pflanzenschutzalt)});
        einfuegen(
            "Schlagkosten", {"Datum", "Jahr", "Fläche_ha", "Ausgleichszahlung", "Versicherung", "Kennung"},
            {Wert::datum("03.03.2007"), Wert(2007), Wert(4.0f), Wert::waehrung(300), Wert::waehrung(40), Wert(7)});
    }
    S_Schlag_teilen* fensteroeffnen() {
        auto* f = new S_Schlag_teilen;
        // The window deletes itself when closed, so the tests watch it through a QPointer.
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->laden();
        return f;
    }
    void eingeben(S_Schlag_teilen* f, const QStringList& texte) {
        // The order of the boxes: name, parcel, area, managed area and factor for part 1, then the
        // same for part 2.
        const char* namen[] = {"t(0)", "t(1)", "tz(0)", "tz(1)", "tz(2)", "t(2)", "t(3)", "tz(3)", "tz(4)", "tz(5)"};
        for (int i = 0; i < texte.size(); ++i) f->element<QLineEdit>(namen[i])->setText(texte[i]);
    }
    double zahl(const QString& sql, const Werte& w = {}) { return datenbank.wert(sql, w).zahl(); }

    std::unique_ptr<EinfachesHauptfenster> liste;
    qint64 duengung = 0, pflanzenschutz = 0, pflanzenschutzalt = 0;
};

TEST_F(SchlagTeilenTest, FensterZeigtDenAltenSchlag) {
    QPointer<S_Schlag_teilen> f = fensteroeffnen();
    const QStringList soll = {"Hofacker", "1", "4,5000", "4,0000", "1,00"};
    // Areas are shown with four decimals and the factor with two.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f->element<QLabel>(QString("bez(%1)").arg(i))->text(), soll[i]);
    EXPECT_EQ(f->element<QLineEdit>("tz(2)")->text(), "1,00");
    EXPECT_EQ(f->element<QLineEdit>("tz(5)")->text(), "1,00");
    EXPECT_EQ(f->element<QLineEdit>("t(0)")->maxLength(), 30);
    EXPECT_EQ(f->element<QLineEdit>("tz(0)")->maxLength(), 10);
    delete f;
}

TEST_F(SchlagTeilenTest, AbgelehnteEingabeNenntJedeZeileUndSchreibtNichts) {
    const QStringList vorher = allezeilen();
    QPointer<S_Schlag_teilen> f = fensteroeffnen();
    // The parcel of part 1 is missing, and the areas 1 + 3 = 4 miss the old 4,5. The managed areas
    // 1 + 3 match the old 4, so exactly two reasons follow.
    eingeben(f, {"Nord", "", "1,0000", "1,0000", "1,00", "Süd", "1", "3,0000", "3,0000", "1,00"});
    dialoge.meldung(
        "Die Aktion kann nicht ausgeführt werden, weil...\r\n\r\n"
        "...die Schläge und Parzellen 1 und 2 eingegeben werden müssen.\r\n"
        "...die Fläche der beiden neuen Schläge genau der Fläche des vorherigen Schlags entsprechen müssen.\r\n");
    f->element<QPushButton>("neu")->click();
    ASSERT_TRUE(f);
    // The window is never shown here, so this checks only that it did not end accepted.
    EXPECT_TRUE(f->isVisible() || !f->result());
    EXPECT_EQ(f->element<QLineEdit>("t(2)")->text(), "Süd");
    EXPECT_EQ(allezeilen(), vorher);
    EXPECT_EQ(listenneulesen, 0);
    delete f;
}

TEST_F(SchlagTeilenTest, NeinAufDieFrageAendertNichts) {
    buchungenanlegen();
    const QStringList vorher = allezeilen();
    QPointer<S_Schlag_teilen> f = fensteroeffnen();
    // 1,5 + 3 = 4,5 and 1 + 3 = 4 match the old field, so the input passes and the confirmation
    // question comes.
    eingeben(f, {"Nord", "1", "1,5000", "1,0000", "1,00", "Süd", "2", "3,0000", "3,0000", "1,00"});
    dialoge.frage(
        "Soll der aktuelle Schlag Hofacker / 1 wirklich geteilt werden. Diese Aktion läßt sich nicht mehr "
        "rückgängig machen!",
        Antwort::Nein);
    f->element<QPushButton>("neu")->click();
    EXPECT_EQ(allezeilen(), vorher);
    EXPECT_EQ(listenneulesen, 0);
    delete f;
}

// The managed areas 1 and 3 out of 4 give shares of 0.25 and 0.75. The apostrophe in "Nord's" is
// stored as a backtick. The new IDs follow the highest ID, 9.
TEST_F(SchlagTeilenTest, TeilungVerteiltAllesNachDemAnteilDerBewirtschaftetenFlaeche) {
    buchungenanlegen();
    QPointer<S_Schlag_teilen> f = fensteroeffnen();
    eingeben(f, {"Nord's", "1", "1,5000", "1,0000", "0,80", "Süd", "2", "3,0000", "3,0000", "1,20"});
    dialoge.frage("wirklich geteilt werden", Antwort::Ja);
    dialoge.meldung("Der Schlag wurde erfolgreich geteilt.");
    f->element<QPushButton>("neu")->click();
    EXPECT_FALSE(f && f->isVisible());
    EXPECT_EQ(listenneulesen, 1);

    // The two new fields: IDs max + 1 and + 2, the old row's other columns copied.
    Datensatzgruppe s = datenbank.abfrage(
        "select ID, Schlag, Parzelle, Schlagfläche_ha, Fläche_Bew, DB_Faktor, Gemarkung, Akt_Frucht, L_Saat "
        "from Schläge where Jahr = 2007 order by ID");
    ASSERT_EQ(s.anzahl(), 2);
    EXPECT_EQ(feldtext(s.feld(0)) + " " + feldtext(s.feld(1)) + " " + feldtext(s.feld(3)) + " " + feldtext(s.feld(4)) +
                  " " + feldtext(s.feld(5)) + " " + feldtext(s.feld(6)) + " " + feldtext(s.feld(7)) + " " +
                  feldtext(s.feld(8)),
              "10 Nord`s 1,5 1 0,8 Dorf Weizen/A 02.01.2007");
    s.naechsterDatensatz();
    EXPECT_EQ(feldtext(s.feld(0)) + " " + feldtext(s.feld(1)) + " " + feldtext(s.feld(2)), "11 Süd 2");
    // The old field keeps its row of the other year.
    EXPECT_EQ(zahl("select count(*) from Schläge where ID = 7"), 1);
    EXPECT_EQ(zahl("select count(*) from Schläge where ID = 7 and Jahr = 2006"), 1);

    // The fertilising booking: 2 ha with 100 becomes 0,5 ha / 25 and 1,5 ha / 75, per-ha kept.
    Datensatzgruppe d = datenbank.abfrage(
        "select Kennung, Fläche_ha, Menge_1, Menge_1_ha, Kosten_1, Gesamtkosten, Mittel_1, Datum, Jahr, Menge_2 "
        "from Düngung order by ID");
    ASSERT_EQ(d.anzahl(), 2);
    QStringList duengungen;
    for (; !d.eof(); d.naechsterDatensatz()) {
        QStringList z;
        for (int i = 0; i < d.spaltenanzahl(); ++i) z << feldtext(d.feld(i));
        duengungen << z.join(" ");
    }
    // The 2 ha become 0,5 and 1,5, and the amount of 100 becomes 25 and 75, while 50 per ha stays.
    // The costs 30 and 45,5 become 7,5 / 22,5 and 11,375 / 34,125. The empty Menge_2 becomes 0.
    // The original booking is deleted.
    EXPECT_EQ(duengungen, QStringList({"10 0,5 25 50 7,5 11,375 KAS 01.03.2007 2007 0",
                                       "11 1,5 75 50 22,5 34,125 KAS 01.03.2007 2007 0"}));
    EXPECT_EQ(zahl("select count(*) from Düngung where ID = ?", {Wert(duengung)}), 0);

    // Plant protection: this year's booking gone with its observations; each copy has both.
    EXPECT_EQ(zahl("select count(*) from Pflanzenschutz where Kennung = 7"), 1);  // the 2006 booking stays
    EXPECT_EQ(zahl("select count(*) from PfSchutz_Beobachtungen where Kennung = ?", {Wert(pflanzenschutz)}), 0);
    EXPECT_EQ(zahl("select count(*) from PfSchutz_Beobachtungen where Kennung = ?", {Wert(pflanzenschutzalt)}), 1);
    Datensatzgruppe p = datenbank.abfrage(
        "select p.Kennung, p.Jahr, count(b.ID), group_concat(b.Stadium) from Pflanzenschutz p "
        "left join PfSchutz_Beobachtungen b on b.Kennung = p.ID where p.Kennung <> 7 group by p.ID order by p.ID");
    QStringList ps;
    for (; !p.eof(); p.naechsterDatensatz())
        ps << feldtext(p.feld(0)) + " " + feldtext(p.feld(1)) + " " + feldtext(p.feld(2)) + " " + feldtext(p.feld(3));
    EXPECT_EQ(ps,
              QStringList({"10 2007 2 EC 31,EC 32", "11 2007 2 EC 31,EC 32", "10 2006 1 EC 10", "11 2006 1 EC 10"}));
    // Menge_1 of 2 times 0.75 gives 1.5.
    EXPECT_EQ(zahl("select Menge_1 from Pflanzenschutz where Kennung = 11 and Jahr = 2007"), 1.5);

    // Field costs keep their area and compensation whole; other totals follow the share.
    Datensatzgruppe k = datenbank.abfrage(
        "select Fläche_ha, Ausgleichszahlung, Versicherung, Zinsen from Schlagkosten "
        "where Kennung = 10");
    ASSERT_EQ(k.anzahl(), 1);
    // The area of 4 and the 300 are copied whole. The insurance of 40 times 0.25 gives 10, and the
    // empty Zinsen becomes 0.
    EXPECT_EQ(feldtext(k.feld(0)) + " " + feldtext(k.feld(1)) + " " + feldtext(k.feld(2)) + " " + feldtext(k.feld(3)),
              "4 300 10 0");
    EXPECT_EQ(zahl("select count(*) from Schlagkosten where Kennung = 7"), 0);

    // Parcels, notes and findings to field 1; crop plans and soil tests to both, field 1 first.
    EXPECT_EQ(zahl("select count(*) from Flurnummern where Kennung = 10 and Jahr = 2007"), 1);
    EXPECT_EQ(zahl("select count(*) from Flurnummern where Kennung in (10, 11) and Jahr = 2006"), 0);
    // The crop year's parcel moved: the old field keeps only that of 2006.
    EXPECT_EQ(zahl("select count(*) from Flurnummern where Kennung = 7"), 1);
    EXPECT_EQ(zahl("select count(*) from Schlagnotizen where Kennung = 10"), 1);
    EXPECT_EQ(zahl("select count(*) from Nemathoden where Kennung = 10"), 1);
    EXPECT_EQ(zahl("select count(*) from Schlagnotizen where Kennung = 11") +
                  zahl("select count(*) from Nemathoden where Kennung = 11"),
              0);
    Datensatzgruppe a = datenbank.abfrage("select Kennung, Fruchtart from Anbauplanung where Kennung <> 7 order by ID");
    QStringList plaene;
    for (; !a.eof(); a.naechsterDatensatz()) plaene << feldtext(a.feld(0)) + " " + feldtext(a.feld(1));
    EXPECT_EQ(plaene, QStringList({"10 Weizen", "10 Gerste", "10 Raps", "11 Weizen", "11 Gerste", "11 Raps"}));
    EXPECT_EQ(zahl("select count(*) from Nährstoffmessung where Kennung in (10, 11) and pH > 6.49"), 2);
    // Crop plans are copied to both new fields, and the three originals stay on field 7.
    EXPECT_EQ(zahl("select count(*) from Anbauplanung where Kennung = 7"), 3);
}

TEST_F(SchlagTeilenTest, FehlerNachDenErstenKopienLaesstDieDatenbankUnveraendert) {
    buchungenanlegen();
    const QStringList vorher = allezeilen();
    QPointer<S_Schlag_teilen> f = fensteroeffnen();
    // The hook runs at each numbered step of the split and throws at step 6, after some copies are
    // already made.
    f->teilungsschrittsetzen([](int schritt) {
        if (schritt == 6) throw DatenbankFehler("Platte voll");
    });
    eingeben(f, {"Nord", "1", "1,5000", "1,0000", "1,00", "Süd", "2", "3,0000", "3,0000", "1,00"});
    dialoge.frage("wirklich geteilt werden", Antwort::Ja);
    // The confirmation is answered Yes, the error text is appended to the message, and all tables
    // match the snapshot.
    dialoge.meldung("Der Schlag konnte nicht geteilt werden. Es wurde nichts geändert.\r\n\r\nPlatte voll");
    f->element<QPushButton>("neu")->click();
    EXPECT_EQ(allezeilen(), vorher);
    EXPECT_EQ(listenneulesen, 0);
    ASSERT_TRUE(f);
    delete f;

    // The same split without the fault goes through on the unchanged data.
    const Teilungsergebnis e = schlagteilen(7, teil("Nord", "1", 1.5f, 1), teil("Süd", "2", 3, 3), 4, 2007);
    EXPECT_EQ(e.id1, 10);
    EXPECT_EQ(e.id2, 11);
    EXPECT_EQ(zahl("select count(*) from Düngung"), 2);
}

TEST_F(SchlagTeilenTest, SchlagOhneBuchungenUndNullInSkalierterSpalte) {
    // A booking whose scaled column is Null gives 0 in both copies; other Nulls stay Null.
    einfuegen("Saat", {"Datum", "Jahr", "Kennung"}, {Wert::datum("01.04.2006"), Wert(2006), Wert(7)});
    schlagteilen(7, teil("Nord", "1", 1.5f, 1), teil("Süd", "2", 3, 3), 4, 2007);
    Datensatzgruppe r =
        datenbank.abfrage("select Saatmenge, Fläche_ha, Saatgut_Art is null, Jahr from Saat where Kennung in (10, 11)");
    ASSERT_EQ(r.anzahl(), 2);
    for (; !r.eof(); r.naechsterDatensatz())
        EXPECT_EQ(
            feldtext(r.feld(0)) + " " + feldtext(r.feld(1)) + " " + feldtext(r.feld(2)) + " " + feldtext(r.feld(3)),
            "0 0 1 2006");
    // The 2006 sowing stays on field 7, while its 2007 field row is gone.
    EXPECT_EQ(zahl("select count(*) from Saat where Kennung = 7"), 1);
    EXPECT_EQ(zahl("select count(*) from Schläge where Jahr = 2007 and ID = 7"), 0);
}

TEST_F(SchlagTeilenTest, FelderFormatierenSichBeimVerlassen) {
    QPointer<S_Schlag_teilen> f = fensteroeffnen();
    // The window is shown and made active so that moving the focus really leaves the box and runs
    // its formatting.
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    struct Fall {
        const char* box;
        const char* eingabe;
        const char* soll;
    } faelle[] = {{"tz(0)", "4", "4,0000"},    {"tz(1)", "", "0,0000"},  {"tz(3)", "2.5", "2,5000"},
                  {"tz(2)", "2", "1,50"},      {"tz(5)", "0,2", "0,50"}, {"tz(2)", "1", "1,00"},
                  {"t(0)", "  Nord  ", "Nord"}};
    for (const auto& fall : faelle) {
        QLineEdit* box = f->element<QLineEdit>(fall.box);
        box->setFocus();
        box->setText(fall.eingabe);
        // Focus moves to t(1), or to t(0) when the box itself is t(1), so that the box really
        // loses focus.
        f->element<QLineEdit>(QString(fall.box) == "t(1)" ? "t(0)" : "t(1)")->setFocus();
        EXPECT_EQ(box->text(), fall.soll) << fall.box << " " << fall.eingabe;
    }
    // Letters do not reach a number box.
    QLineEdit* tz = f->element<QLineEdit>("tz(0)");
    tz->setFocus();
    tz->clear();
    QTest::keyClicks(tz, "1a,5");
    // The letter is dropped as it is typed, so "1a,5" arrives as 1,5.
    EXPECT_EQ(tz->text(), "1,5");
    delete f;
}

}  // namespace

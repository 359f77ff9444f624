// The vehicle and machine windows and the master-record pattern they show.
#include <QPlainTextEdit>

#include "masterdata/V_Stammdaten_Fahrzeug.h"
#include "masterdata/V_Stammdaten_Maschine.h"
#include "core/routinen.h"
#include "stammfenstertest.h"
#include "masterdata/stammliste.h"

namespace {

class Fahrzeugfenster : public Stammfenstertest {
protected:
    // Fixed values: Baujahr 2001, Kosten_ha 1, interest 2, depreciation 3 and the note 'alt'. PS,
    // KW and Kosten_h are bound from the arguments and default to 0.
    void fahrzeug(const QString& name, double ps = 0, double kw = 0, double kostenh = 0) {
        datenbank.ausfuehren(
            QStringLiteral("insert into StammFahrzeug (Fahrzeug, Baujahr, PS, KW, Kosten_ha, Kosten_h, "
                           "Zinskosten_Jahr, Abschreibung_Jahr, Hinweise) values (?, '2001', ?, ?, 1, ?, 2, 3, 'alt')"),
            {name, ps, kw, kostenh});
    }
};

TEST_F(Fahrzeugfenster, NeuZeigtLeereFelderUndNullenOhneVorherigen) {
    bearbeitungsmodus = QStringLiteral("Neu");
    V_Stammdaten_Fahrzeug w;
    w.laden();
    zeigen(&w);
    for (int i = 0; i <= 1; ++i) EXPECT_EQ(w.t(i), QString());
    EXPECT_EQ(w.t(2), QString());
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(w.tz(i), QStringLiteral("0,00")) << i;
    // In new mode the back button is hidden and the next button is shown.
    EXPECT_FALSE(kind<QPushButton>(&w, QStringLiteral("ok(1)"))->isVisible());
    EXPECT_TRUE(kind<QPushButton>(&w, QStringLiteral("ok(2)"))->isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Stammdaten Fahrzeuge eingeben/ändern"));
}

TEST_F(Fahrzeugfenster, LeistungWirdZwischenPsUndKwUmgerechnet) {
    bearbeitungsmodus = QStringLiteral("Neu");
    V_Stammdaten_Fahrzeug w;
    w.laden();
    zeigen(&w);
    auto* ps = kind(&w, QStringLiteral("tz(0)"));
    auto* kw = kind(&w, QStringLiteral("tz(1)"));
    auto* ha = kind(&w, QStringLiteral("tz(2)"));
    // The values fit a factor of 1.36: 120 / 1.36 = 88,24, 90 × 1.36 = 122,40 and 100 / 1.36 =
    // 73,53.
    tippen(ps, QStringLiteral("120"), ha);
    EXPECT_EQ(ps->text(), QStringLiteral("120,00"));
    EXPECT_EQ(kw->text(), QStringLiteral("88,24"));
    tippen(kw, QStringLiteral("90"), ha);
    EXPECT_EQ(kw->text(), QStringLiteral("90,00"));
    EXPECT_EQ(ps->text(), QStringLiteral("122,40"));
    tippen(ps, QStringLiteral("100"), ha);
    EXPECT_EQ(kw->text(), QStringLiteral("73,53"));
    // Letters do not get into a number box; a non-number shows 0,00 when left.
    tippen(ha, QStringLiteral("12a,5"), ps);
    // The letter is dropped, so "12,5" is left and shows as 12,50.
    EXPECT_EQ(ha->text(), QStringLiteral("12,50"));
}

TEST_F(Fahrzeugfenster, OkNaechsterSpeichertImNeuModusUndLeertDieFelder) {
    bearbeitungsmodus = QStringLiteral("Neu");
    // Records the count of confirmation sounds so the save can be checked to add exactly one.
    const int ton = quittungstonanzahl();
    V_Stammdaten_Fahrzeug w;
    w.laden();
    zeigen(&w);
    // Leading and trailing spaces are trimmed and the apostrophe becomes a backtick, so " O'Brien
    // " is stored as O`Brien.
    tippen(kind(&w, QStringLiteral("t(0)")), QStringLiteral(" O'Brien "), kind(&w, QStringLiteral("t(1)")));
    tippen(kind(&w, QStringLiteral("t(1)")), QStringLiteral("1998"), kind(&w, QStringLiteral("tz(0)")));
    tippen(kind(&w, QStringLiteral("tz(3)")), QStringLiteral("45,5"), kind(&w, QStringLiteral("tz(4)")));
    klick(&w, QStringLiteral("ok(2)"));
    EXPECT_EQ(quittungstonanzahl(), ton + 1);
    Datensatzgruppe rs = datenbank.abfrage(QStringLiteral("select * from StammFahrzeug"));
    ASSERT_EQ(rs.anzahl(), 1);
    EXPECT_EQ(rs.feld(QStringLiteral("Fahrzeug")).text(), QStringLiteral("O`Brien"));
    EXPECT_EQ(rs.feld(QStringLiteral("Baujahr")).text(), QStringLiteral("1998"));
    EXPECT_FLOAT_EQ(rs.feld(QStringLiteral("Kosten_h")).single(), 45.5f);
    // After ok(2) in new mode the boxes are cleared and the window stays open for the next record.
    EXPECT_EQ(w.t(0), QString());
    EXPECT_EQ(w.tz(3), QStringLiteral("0,00"));
    EXPECT_TRUE(w.isVisible());
}

TEST_F(Fahrzeugfenster, LeererUndDoppelterNameWerdenAbgewiesen) {
    // The stored name is lower case, so the rejection of "Schlepper 2" shows that the duplicate
    // check ignores case.
    fahrzeug(QStringLiteral("schlepper 2"));
    bearbeitungsmodus = QStringLiteral("Neu");
    V_Stammdaten_Fahrzeug w;
    w.laden();
    zeigen(&w);
    dialoge.meldung(QStringLiteral("Das Fahrzeug muß eingegeben werden."));
    klick(&w, QStringLiteral("ok(0)"));
    w.setzet(0, QStringLiteral("Schlepper 2"));
    w.setzetz(2, QStringLiteral("5,00"));
    dialoge.meldung(QStringLiteral("Das Fahrzeug existiert bereits."));
    klick(&w, QStringLiteral("ok(0)"));
    // After a rejection the window stays open, the typed cost remains and no row is added.
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.tz(2), QStringLiteral("5,00"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from StammFahrzeug")), 1);
}

// Every column that names a vehicle, and one that must not change.
struct Spalte2 {
    const char* tabelle;
    const char* spalte;
};
// 22 columns. Each gets a row of its own, so a table listed twice, such as Düngung with Kfz_1 and
// Kfz_2, gets two rows.
const Spalte2 fahrzeugspalten[] = {
    {"Düngung", "Kfz_1"},
    {"Düngung", "Kfz_2"},
    {"Pflanzenschutz", "Kfz_1"},
    {"Pflanzenschutz", "Kfz_2"},
    {"Saat", "Kfz_1"},
    {"Saat", "Kfz_2"},
    {"Ernte", "Kfz_1"},
    {"Ernte", "Kfz_2"},
    {"Bodenbearbeitung", "Kfz_1"},
    {"Bodenbearbeitung", "Kfz_2"},
    {"Reperaturkosten", "Fahrzeug"},
    {"Abschreibungen", "Objekt"},
    {"Stammfrüchte", "Saatfahrzeug_1"},
    {"Stammfrüchte", "Saatfahrzeug_2"},
    {"Stammfrüchte", "Erntefahrzeug_1"},
    {"Stammfrüchte", "Erntefahrzeug_2"},
    {"StammPfSchutz", "Fahrzeug_1"},
    {"StammPfSchutz", "Fahrzeug_2"},
    {"StammDüngemittel", "Fahrzeug_1"},
    {"StammDüngemittel", "Fahrzeug_2"},
    {"StammArbeitsart", "Fahrzeug_1"},
    {"StammArbeitsart", "Fahrzeug_2"},
};

TEST_F(Fahrzeugfenster, UmbenennungMitJaInAlleSpaltenMitNeinNurDerStammsatz) {
    // Each pass starts with only the one vehicle row, and the rows it adds are deleted at its end,
    // so the second pass does not see the first pass's renames.
    for (Antwort antwort : {Antwort::Ja, Antwort::Nein}) {
        SCOPED_TRACE(antwort == Antwort::Ja ? "Ja" : "Nein");
        datenbank.ausfuehren(QStringLiteral("delete from StammFahrzeug"));
        fahrzeug(QStringLiteral("Schlepper 1"));
        // Each insert fills only its own column; the other columns of the row stay empty.
        for (const Spalte2& s : fahrzeugspalten)
            datenbank.ausfuehren(QStringLiteral("insert into \"%1\" (\"%2\") values ('Schlepper 1')")
                                     .arg(QString::fromUtf8(s.tabelle), QString::fromUtf8(s.spalte)));
        // A machine column of the same name is not the vehicle's.
        datenbank.ausfuehren(QStringLiteral("insert into Saat (Maschine_1) values ('Schlepper 1')"));

        // The window is opened in change mode on row 1 of a list over StammFahrzeug keyed by
        // Fahrzeug.
        Tabellenliste liste(datenbank, QStringLiteral("StammFahrzeug"), QStringLiteral("Fahrzeug"));
        liste.setzeaktuellezeile(1);
        bearbeitungsmodus = QStringLiteral("Ändern");
        V_Stammdaten_Fahrzeug w(&liste);
        w.laden();
        zeigen(&w);
        EXPECT_EQ(w.t(0), QStringLiteral("Schlepper 1"));
        tippen(kind(&w, QStringLiteral("t(0)")), QStringLiteral("Traktor A"), kind(&w, QStringLiteral("t(1)")));
        dialoge.frage(
            QStringLiteral("Das Fahrzeug wurde von Schlepper 1 auf Traktor A geändert. Soll die Änderung auch "
                           "auf die Maßnahmenbuchungen ausgeführt werden?"),
            antwort);
        klick(&w, QStringLiteral("ok(0)"));
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(datenbank.wert(QStringLiteral("select Fahrzeug from StammFahrzeug")).text(),
                  QStringLiteral("Traktor A"));
        const QString erwartet = antwort == Antwort::Ja ? QStringLiteral("Traktor A") : QStringLiteral("Schlepper 1");
        // Each listed column must hold exactly one row with the expected name: the new name after
        // "Ja", the old one after "Nein".
        for (const Spalte2& s : fahrzeugspalten) {
            const QString sql = QStringLiteral("select count(*) from \"%1\" where \"%2\" = ?")
                                    .arg(QString::fromUtf8(s.tabelle), QString::fromUtf8(s.spalte));
            EXPECT_EQ(anzahl(sql, {erwartet}), 1) << s.tabelle << "." << s.spalte;
        }
        // The machine column keeps the old name in both passes.
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Saat where Maschine_1 = 'Schlepper 1'")), 1);
        for (const Spalte2& s : fahrzeugspalten)
            datenbank.ausfuehren(QStringLiteral("delete from \"%1\"").arg(QString::fromUtf8(s.tabelle)));
        datenbank.ausfuehren(QStringLiteral("delete from Saat"));
    }
}

TEST_F(Fahrzeugfenster, OhneNamensaenderungKeineFrageAuchNichtBeiGleicherSchreibweise) {
    fahrzeug(QStringLiteral("Schlepper"));
    Tabellenliste liste(datenbank, QStringLiteral("StammFahrzeug"), QStringLiteral("Fahrzeug"));
    liste.setzeaktuellezeile(1);
    bearbeitungsmodus = QStringLiteral("Ändern");
    V_Stammdaten_Fahrzeug w(&liste);
    w.laden();
    zeigen(&w);
    w.setzetz(2, QStringLiteral("9,00"));
    // With a single row, ok(2) saves and wraps back to the same record, so w stays on Schlepper.
    // No rename question is queued for this step.
    klick(&w, QStringLiteral("ok(2)"));
    // Only a change of case is a rename too, and the row's own key is no obstacle.
    w.setzet(0, QStringLiteral("SCHLEPPER"));
    dialoge.frage(QStringLiteral("von Schlepper auf SCHLEPPER"), Antwort::Nein);
    klick(&w, QStringLiteral("ok(0)"));
    EXPECT_EQ(datenbank.wert(QStringLiteral("select Fahrzeug from StammFahrzeug")).text(), QStringLiteral("SCHLEPPER"));
    // The 9,00 saved by the first ok(2) is still stored after the rename.
    EXPECT_FLOAT_EQ(datenbank.wert(QStringLiteral("select Kosten_ha from StammFahrzeug")).single(), 9.0f);
}

TEST_F(Fahrzeugfenster, VorherigerUndNaechsterLaufenRundUndZeigenDasGespeicherte) {
    for (const char* n : {"A", "B", "C"}) fahrzeug(QString::fromUtf8(n), 100, 0);
    Tabellenliste liste(datenbank, QStringLiteral("StammFahrzeug"), QStringLiteral("Fahrzeug"));
    // Starts on the last of the three rows.
    liste.setzeaktuellezeile(3);
    bearbeitungsmodus = QStringLiteral("Ändern");
    V_Stammdaten_Fahrzeug w(&liste);
    w.laden();
    zeigen(&w);
    // PS 100 with KW 0 shows 0,00 in both power boxes: KW is filled last and sets PS.
    EXPECT_EQ(w.tz(0), QStringLiteral("0,00"));
    EXPECT_EQ(w.tz(1), QStringLiteral("0,00"));
    // In change mode the back button is shown too.
    EXPECT_TRUE(kind<QPushButton>(&w, QStringLiteral("ok(1)"))->isVisible());
    w.setzetz(5, QStringLiteral("77,00"));
    // Saves C's 77,00 and wraps from row 3 to row 1.
    klick(&w, QStringLiteral("ok(2)"));
    EXPECT_EQ(liste.aktuellezeile(), 1);
    EXPECT_EQ(w.t(0), QStringLiteral("A"));
    // From row 1, ok(1) wraps back to row 3, which shows what was saved before.
    klick(&w, QStringLiteral("ok(1)"));
    EXPECT_EQ(liste.aktuellezeile(), 3);
    EXPECT_EQ(w.t(0), QStringLiteral("C"));
    EXPECT_EQ(w.tz(5), QStringLiteral("77,00"));
    EXPECT_EQ(w.t(2), QStringLiteral("alt"));
}

TEST_F(Fahrzeugfenster, BaujahrZaehlerBleibtZwischen1900Und2099) {
    bearbeitungsmodus = QStringLiteral("Neu");
    V_Stammdaten_Fahrzeug w;
    w.laden();
    auto* updown = kind<UpDown>(&w, QStringLiteral("UpDown(0)"));
    // Each case gives a starting text, a step up or down, and the expected result.
    struct {
        const char* vorher;
        int schritt;
        const char* nachher;
    } const faelle[] = {{"", 1, "1900"},      {"", -1, "1900"},    {"2099", 1, "2099"},
                        {"2500", -1, "2099"}, {"2000", 1, "2001"}, {"19*5", 1, "1900"}};
    for (const auto& f : faelle) {
        w.setzet(1, QString::fromUtf8(f.vorher));
        if (f.schritt > 0)
            klick(updown, QStringLiteral("hoch"));
        else
            klick(updown, QStringLiteral("runter"));
        EXPECT_EQ(w.t(1), QString::fromUtf8(f.nachher)) << f.vorher << " " << f.schritt;
    }
}

TEST_F(Fahrzeugfenster, KostenrechnerGibtDenStundensatzEinmalInDieseZeile) {
    fahrzeug(QStringLiteral("A"), 0, 0, 5);
    fahrzeug(QStringLiteral("B"), 0, 0, 6);
    Tabellenliste liste(datenbank, QStringLiteral("StammFahrzeug"), QStringLiteral("Fahrzeug"));
    liste.setzeaktuellezeile(1);
    bearbeitungsmodus = QStringLiteral("Ändern");
    // Set before the calculator runs, so the assertion below shows that the calculator clears it.
    uebergabetext = QStringLiteral("alt");
    V_Stammdaten_Fahrzeug w(&liste);
    w.laden();
    zeigen(&w);
    EXPECT_EQ(w.tz(3), QStringLiteral("5,00"));
    w.setzetz(2, QStringLiteral("8,00"));
    // The handler clicks cmdschließen(1) when the calculator opens, which hands its hourly rate
    // back into tz(3) only; tz(2) keeps 8,00.
    fenster.dann(QStringLiteral("E_Maschinenkosten"),
                 [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("cmdschließen(1)"))->click(); });
    klick(&w, QStringLiteral("cmdkosten"));
    EXPECT_EQ(w.tz(3), QStringLiteral("3,86"));
    EXPECT_EQ(w.tz(2), QStringLiteral("8,00"));
    EXPECT_TRUE(uebergabetext.isEmpty());
    // Saves A with the rate from the calculator and moves to B, which shows its own 6,00.
    klick(&w, QStringLiteral("ok(2)"));
    EXPECT_EQ(w.t(0), QStringLiteral("B"));
    EXPECT_EQ(w.tz(3), QStringLiteral("6,00"));
    EXPECT_FLOAT_EQ(datenbank.wert(QStringLiteral("select Kosten_h from StammFahrzeug where Fahrzeug = 'A'")).single(),
                    3.86f);

    // Closed with "Schließen" the calculator hands nothing back.
    fenster.dann(QStringLiteral("E_Maschinenkosten"),
                 [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("cmdschließen(0)"))->click(); });
    // B keeps its 6,00 because this close hands nothing back.
    klick(&w, QStringLiteral("cmdkosten"));
    EXPECT_EQ(w.tz(3), QStringLiteral("6,00"));
}

TEST_F(Fahrzeugfenster, MaschineMitEigenemStundenfeldUndUmbenennungsliste) {
    bearbeitungsmodus = QStringLiteral("Neu");
    V_Stammdaten_Maschine w;
    w.laden();
    zeigen(&w);
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(w.tz(i), QStringLiteral("0,00")) << i;
    // The machine window has no PS/KW pair, so tz(0) does not change tz(1).
    tippen(kind(&w, QStringLiteral("tz(0)")), QStringLiteral("12,5"), kind(&w, QStringLiteral("tz(1)")));
    EXPECT_EQ(w.tz(0), QStringLiteral("12,50"));
    EXPECT_EQ(w.tz(1), QStringLiteral("0,00"));
    fenster.dann(QStringLiteral("E_Maschinenkosten"),
                 [](QDialog* d) { d->findChild<QPushButton*>(QStringLiteral("cmdschließen(1)"))->click(); });
    klick(&w, QStringLiteral("cmdkosten"));
    // Here the calculator fills tz(1), the machine's own hours field.
    EXPECT_EQ(w.tz(1), QStringLiteral("3,86"));
    EXPECT_EQ(w.tz(0), QStringLiteral("12,50"));
    w.setzet(0, QStringLiteral("Egge"));
    w.setzetz(4, QStringLiteral("1,5"));
    klick(&w, QStringLiteral("ok(0)"));
    Datensatzgruppe rs = datenbank.abfrage(QStringLiteral("select * from StammMaschine"));
    ASSERT_EQ(rs.anzahl(), 1);
    // tz(4) is saved as Arbeitsbreite_m.
    EXPECT_FLOAT_EQ(rs.feld(QStringLiteral("Arbeitsbreite_m")).single(), 1.5f);
    EXPECT_FLOAT_EQ(rs.feld(QStringLiteral("Kosten_h")).single(), 3.86f);

    // The rename reaches the machine columns and the depreciation objects, not the vehicles.
    datenbank.ausfuehren(QStringLiteral("insert into Ernte (Maschine_2, Kfz_1) values ('Egge', 'Egge')"));
    datenbank.ausfuehren(QStringLiteral("insert into Abschreibungen (Objekt) values ('Egge')"));
    datenbank.ausfuehren(QStringLiteral("insert into StammArbeitsart (Maschine_1) values ('Egge')"));
    Tabellenliste liste(datenbank, QStringLiteral("StammMaschine"), QStringLiteral("Maschine"));
    liste.setzeaktuellezeile(1);
    bearbeitungsmodus = QStringLiteral("Ändern");
    V_Stammdaten_Maschine a(&liste);
    a.laden();
    a.setzet(0, QStringLiteral("Kreiselegge"));
    dialoge.frage(QStringLiteral("Die Maschine wurde von Egge auf Kreiselegge geändert."), Antwort::Ja);
    klick(&a, QStringLiteral("ok(0)"));
    // After "Ja" only the machine column of the Ernte row is renamed; Kfz_1 keeps Egge.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Ernte where Maschine_2 = 'Kreiselegge' and Kfz_1 = 'Egge'")),
              1);
    // Abschreibungen.Objekt is renamed for a machine too, just as it is in the vehicle column list
    // above.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Abschreibungen where Objekt = 'Kreiselegge'")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from StammArbeitsart where Maschine_1 = 'Kreiselegge'")), 1);
}

}  // namespace

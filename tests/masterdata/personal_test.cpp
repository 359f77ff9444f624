// Staff, kinds of work and lessors.
#include <QCalendarWidget>

#include "masterdata/V_Stammdaten_Arbeitsart.h"
#include "masterdata/V_Stammdaten_Paechter.h"
#include "masterdata/V_Stammdaten_Personal.h"
#include "core/routinen.h"
#include "stammfenstertest.h"
#include "masterdata/stammliste.h"
#include "kalenderpruefung.h"

namespace {

class Personalfenster : public Stammfenstertest {};

// In Neu mode the window opens with an empty name, pay 0,00, one person and Familienmitglied, with
// ok(1) hidden. Saving stores only the first letter of the employment, so Dauer becomes D.
TEST_F(Personalfenster, NeuZeigtDieVorgabenUndSpeichertDieAnstellungAlsBuchstaben) {
    bearbeitungsmodus = QStringLiteral("Neu");
    V_Stammdaten_Personal w;
    w.laden();
    zeigen(&w);
    auto* kom = kind<QComboBox>(&w, QStringLiteral("kom"));
    EXPECT_EQ(w.t(0), QString());
    EXPECT_EQ(w.tz(0), QStringLiteral("0,00"));
    EXPECT_EQ(w.tz(1), QStringLiteral("1"));
    EXPECT_EQ(kom->currentText(), QStringLiteral("Familienmitglied"));
    QStringList eintraege;
    for (int i = 0; i < kom->count(); ++i) eintraege << kom->itemText(i);
    EXPECT_EQ(eintraege,
              (QStringList{QStringLiteral("Aushilfe"), QStringLiteral("Dauer"), QStringLiteral("Familienmitglied")}));
    EXPECT_FALSE(kind<QPushButton>(&w, QStringLiteral("ok(1)"))->isVisible());

    w.setzet(0, QStringLiteral("Hans"));
    kom->setCurrentIndex(1);
    // ok(2) saves the new person and clears the form for the next one, while the employment box
    // keeps its choice.
    klick(&w, QStringLiteral("ok(2)"));
    EXPECT_EQ(datenbank.wert(QStringLiteral("select Anstellung from StammPersonal")).text(), QStringLiteral("D"));
    EXPECT_EQ(datenbank.wert(QStringLiteral("select Anzahl_Personen from StammPersonal")).ganzzahl(), 1);
    // The next new person keeps the employment chosen last.
    EXPECT_EQ(w.t(0), QString());
    EXPECT_EQ(w.tz(1), QStringLiteral("1"));
    EXPECT_EQ(kom->currentText(), QStringLiteral("Dauer"));
}

TEST_F(Personalfenster, AnzahlPersonenZaehlerUndUeberlaufendeAnzahl) {
    bearbeitungsmodus = QStringLiteral("Neu");
    V_Stammdaten_Personal w;
    w.laden();
    auto* updown = kind<UpDown>(&w, QStringLiteral("UpDown(0)"));
    w.setzetz(1, QStringLiteral("0"));
    // The counter stops at 0 going down, and going up from 5000 it lands on 999, not 5001.
    klick(updown, QStringLiteral("runter"));
    EXPECT_EQ(w.tz(1), QStringLiteral("0"));
    w.setzetz(1, QStringLiteral("5000"));
    klick(updown, QStringLiteral("hoch"));
    EXPECT_EQ(w.tz(1), QStringLiteral("999"));
    // A typed number that does not fit the column is refused; nothing is stored.
    w.setzet(0, QStringLiteral("Viele"));
    // 40000 does not fit Anzahl_Personen, so ok(0) shows the Anzahl Personen message, inserts no
    // row and leaves the typed text in the box.
    w.setzetz(1, QStringLiteral("40000"));
    dialoge.meldung(QStringLiteral("Anzahl Personen"));
    klick(&w, QStringLiteral("ok(0)"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from StammPersonal")), 0);
    EXPECT_EQ(w.tz(1), QStringLiteral("40000"));
}

// The seeded rows put Bernd into 20 name columns across nine tables. The checks below sample four
// of them and confirm that Saat holds no Bernd afterwards.
TEST_F(Personalfenster, FremdeAnstellungBleibtErhaltenUndUmbenennungUeberZwanzigSpalten) {
    datenbank.ausfuehren(
        QStringLiteral("insert into StammPersonal (Name_Person, Lohn_h, Anzahl_Personen, Anstellung) "
                       "values ('Anna', 12.5, 2, 'A'), ('Bernd', 10, 1, 'X'), ('Carla', 9, 0, 'D')"));
    for (const char* t : {"Düngung", "Pflanzenschutz", "Saat", "Ernte", "Bodenbearbeitung"})
        datenbank.ausfuehren(
            QStringLiteral("insert into \"%1\" (Arbeitskraft_1, Arbeitskraft_2) values ('Bernd', 'Bernd')")
                .arg(QString::fromUtf8(t)));
    datenbank.ausfuehren(
        QStringLiteral("insert into Stammfrüchte (Saatpersonal_1, Saatpersonal_2, Erntepersonal_1, "
                       "Erntepersonal_2) values ('Bernd', 'Bernd', 'Bernd', 'Bernd')"));
    for (const char* t : {"StammPfSchutz", "StammDüngemittel", "StammArbeitsart"})
        datenbank.ausfuehren(QStringLiteral("insert into \"%1\" (Personal_1, Personal_2) values ('Bernd', 'Bernd')")
                                 .arg(QString::fromUtf8(t)));
    // Ordered by name, the list runs Anna, Bernd, Carla, and row 1 is Anna with A, shown as
    // Aushilfe.
    Tabellenliste liste(datenbank, QStringLiteral("StammPersonal"), QStringLiteral("Name_Person"));
    liste.setzeaktuellezeile(1);
    bearbeitungsmodus = QStringLiteral("Ändern");
    V_Stammdaten_Personal w(&liste);
    w.laden();
    zeigen(&w);
    auto* kom = kind<QComboBox>(&w, QStringLiteral("kom"));
    EXPECT_EQ(kom->currentText(), QStringLiteral("Aushilfe"));
    EXPECT_EQ(w.tz(0), QStringLiteral("12,50"));
    EXPECT_EQ(w.tz(1), QStringLiteral("2"));
    // In Ändern mode, ok(2) steps to the next row, here Bernd.
    klick(&w, QStringLiteral("ok(2)"));
    // Bernd's letter X is none of the entries: it is shown, and saved back unchanged.
    EXPECT_EQ(w.t(0), QStringLiteral("Bernd"));
    // An employment letter that matches no entry is shown as the letter itself.
    EXPECT_EQ(kom->currentText(), QStringLiteral("X"));
    w.setzet(0, QStringLiteral("Bernhard"));
    dialoge.frage(QStringLiteral("Der Name wurde von Bernd auf Bernhard geändert. Soll die Änderung auch auf die "
                                 "Maßnahmenbuchungen ausgeführt werden?"),
                  Antwort::Ja);
    // Answering Ja renames Bernd to Bernhard in the seeded tables, keeps his X, and steps on to
    // Carla, whose D shows as Dauer.
    klick(&w, QStringLiteral("ok(2)"));
    EXPECT_EQ(
        datenbank.wert(QStringLiteral("select Anstellung from StammPersonal where Name_Person = 'Bernhard'")).text(),
        QStringLiteral("X"));
    EXPECT_EQ(w.t(0), QStringLiteral("Carla"));
    EXPECT_EQ(kom->currentText(), QStringLiteral("Dauer"));
    // Showing X did not add it to the list, which still has three entries.
    EXPECT_EQ(kom->count(), 3);
    const int umbenannt =
        anzahl(QStringLiteral(
            "select count(*) from Düngung where Arbeitskraft_1 = 'Bernhard' and Arbeitskraft_2 = 'Bernhard'")) +
        anzahl(QStringLiteral("select count(*) from Bodenbearbeitung where Arbeitskraft_2 = 'Bernhard'")) +
        anzahl(QStringLiteral("select count(*) from Stammfrüchte where Erntepersonal_2 = 'Bernhard'")) +
        anzahl(QStringLiteral("select count(*) from StammArbeitsart where Personal_1 = 'Bernhard'"));
    EXPECT_EQ(umbenannt, 4);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Saat where Arbeitskraft_1 = 'Bernd'")), 0);
}

class Arbeitsartfenster : public Stammfenstertest {};

// A vehicle name that is not in StammFahrzeug is trimmed and offered for creation. On Ja, it is
// stored with zero costs and added to both vehicle boxes, kom(2) and kom(3), while kom(3), which
// got the focus, stays empty.
TEST_F(Arbeitsartfenster, UnbekanntesFahrzeugWirdNachFrageAngelegtUndInBeidenListenGefuehrt) {
    datenbank.ausfuehren(QStringLiteral("insert into StammFahrzeug (Fahrzeug) values ('Fenko')"));
    bearbeitungsmodus = QStringLiteral("Neu");
    V_Stammdaten_Arbeitsart w;
    w.laden();
    zeigen(&w);
    // Cost boxes 0 to 4 start at 0,00, and the whole-number boxes 5 to 7 start at 0.
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(w.tz(i), QStringLiteral("0,00")) << i;
    for (int i = 5; i <= 7; ++i) EXPECT_EQ(w.tz(i), QStringLiteral("0")) << i;
    auto* kfz1 = kind<QComboBox>(&w, QStringLiteral("kom(2)"));
    auto* kfz2 = kind<QComboBox>(&w, QStringLiteral("kom(3)"));
    // Only the one vehicle inserted above is listed.
    EXPECT_EQ(kfz1->count(), 1);
    dialoge
        .frage(QStringLiteral("Das Fahrzeug Hofmax Riese existiert noch nicht in den Stammdaten. Soll dieses jetzt "
                              "eingetragen werden?"),
               Antwort::Ja)
        .meldung(QStringLiteral("Kosten/ha = 0.00 und Kosten/h = 0.00"));
    tippen(kfz1, QStringLiteral("  Hofmax Riese "), kfz2);
    EXPECT_EQ(kfz1->currentText(), QStringLiteral("Hofmax Riese"));
    EXPECT_EQ(
        anzahl(QStringLiteral("select count(*) from StammFahrzeug where Fahrzeug = 'Hofmax Riese' and Kosten_h = 0")),
        1);
    for (QComboBox* k : {kfz1, kfz2}) EXPECT_GE(k->findText(QStringLiteral("Hofmax Riese")), 0);
    EXPECT_EQ(kfz2->currentText(), QString());
    // A known name asks nothing; a long one is cut to 20 characters.
    tippen(kfz2, QStringLiteral("fenko"), kfz1);
    dialoge.frage(QStringLiteral("Die Maschine 12345678901234567890 existiert"), Antwort::Nein);
    // The machine box kom(4) keeps only the first 20 characters, and the question names the cut
    // text. Answering Nein still leaves the cut text in the box.
    tippen(kind<QComboBox>(&w, QStringLiteral("kom(4)")), QStringLiteral("1234567890123456789012345"), kfz1);
    EXPECT_EQ(text(&w, QStringLiteral("kom(4)")), QStringLiteral("12345678901234567890"));
}

// A stored count of 0 next to a named person loads as 1. The count then follows its person box:
// clearing kom(0) sets it to 0, and the first letter typed into kom(1) sets the second count to 1.
TEST_F(Arbeitsartfenster, AnzahlFolgtDemPersonalUndUmbenennungNurInDerBodenbearbeitung) {
    datenbank.ausfuehren(QStringLiteral("insert into StammPersonal (Name_Person) values ('Hans')"));
    datenbank.ausfuehren(
        QStringLiteral("insert into StammArbeitsart (Arbeitsart, Personal_1, Anzahl_Personal_1, "
                       "Anzahl_Personal_2, Arbeitstiefe_cm) values ('Pflügen', 'Hans', 0, 0, 25)"));
    datenbank.ausfuehren(QStringLiteral("insert into Bodenbearbeitung (Arbeitsart) values ('Pflügen')"));
    datenbank.ausfuehren(QStringLiteral("insert into Saat (Arbeitskraft_1) values ('Pflügen')"));
    Tabellenliste liste(datenbank, QStringLiteral("StammArbeitsart"), QStringLiteral("Arbeitsart"));
    liste.setzeaktuellezeile(1);
    bearbeitungsmodus = QStringLiteral("Ändern");
    V_Stammdaten_Arbeitsart w(&liste);
    w.laden();
    zeigen(&w);
    EXPECT_EQ(w.tz(5), QStringLiteral("1"));
    EXPECT_EQ(w.tz(7), QStringLiteral("25"));
    auto* p1 = kind<QComboBox>(&w, QStringLiteral("kom(0)"));
    auto* p2 = kind<QComboBox>(&w, QStringLiteral("kom(1)"));
    tippen(p1, QString(), p2);
    EXPECT_EQ(w.tz(5), QStringLiteral("0"));
    p2->setFocus();
    QTest::keyClicks(p2->lineEdit(), QStringLiteral("H"));
    EXPECT_EQ(w.tz(6), QStringLiteral("1"));
    QTest::keyClicks(p2->lineEdit(), QStringLiteral("ans"));
    p1->setFocus();
    QApplication::processEvents();
    w.setzet(0, QStringLiteral("Pflug"));
    // Renaming the kind of work rewrites it only in Bodenbearbeitung. Saat's Arbeitskraft_1 holds
    // the same text and stays as it was.
    dialoge.frage(QStringLiteral("Die Arbeitsart wurde von Pflügen auf Pflug geändert."), Antwort::Ja);
    klick(&w, QStringLiteral("ok(0)"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Bodenbearbeitung where Arbeitsart = 'Pflug'")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Saat where Arbeitskraft_1 = 'Pflügen'")), 1);
    // The saved row has the cleared first person with count 0, Hans as the second person with
    // count 1, and the depth 25 kept.
    Datensatzgruppe rs = datenbank.abfrage(QStringLiteral("select * from StammArbeitsart"));
    EXPECT_EQ(rs.feld(QStringLiteral("Personal_1")).text(), QString());
    EXPECT_EQ(rs.feld(QStringLiteral("Anzahl_Personal_1")).ganzzahl(), 0);
    EXPECT_EQ(rs.feld(QStringLiteral("Personal_2")).text(), QStringLiteral("Hans"));
    EXPECT_EQ(rs.feld(QStringLiteral("Anzahl_Personal_2")).ganzzahl(), 1);
    EXPECT_EQ(rs.feld(QStringLiteral("Arbeitstiefe_cm")).ganzzahl(), 25);
}

class Paechterfenster : public Stammfenstertest {};

// A bank typed into kom(0) joins Liste_Banken only once its code has eight digits. With seven
// digits the list keeps its single Sparkasse row. The input 1234a5678 loses its letter and becomes
// 12345678, which adds a row and a list entry for Bank Nord.
TEST_F(Paechterfenster, BankMitAchtstelligerBankleitzahlWirdInDieListeAufgenommen) {
    datenbank.ausfuehren(QStringLiteral("insert into Liste_Banken (Bank, BLZ) values ('Sparkasse', '20050550')"));
    bearbeitungsmodus = QStringLiteral("Neu");
    V_Stammdaten_Paechter w;
    w.laden();
    zeigen(&w);
    EXPECT_EQ(w.tz(0), QStringLiteral("0,00"));
    auto* bank = kind<QComboBox>(&w, QStringLiteral("kom(0)"));
    auto* blz = kind(&w, QStringLiteral("t(2)"));
    auto* konto = kind(&w, QStringLiteral("t(3)"));
    tippen(bank, QStringLiteral("Bank Nord"), blz);
    tippen(blz, QStringLiteral("1234567"), konto);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Liste_Banken")), 1);
    tippen(blz, QStringLiteral("1234a5678"), konto);
    EXPECT_EQ(blz->text(), QStringLiteral("12345678"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Liste_Banken where Bank = 'Bank Nord' and BLZ = '12345678'")),
              1);
    EXPECT_GE(bank->findText(QStringLiteral("Bank Nord")), 0);
    // Choosing a bank from the list fills its bank code.
    bank->setCurrentIndex(bank->findText(QStringLiteral("Sparkasse")));
    // Emitting activated stands in for a pick by the user, since setCurrentIndex alone does not
    // emit that signal.
    emit bank->activated(bank->currentIndex());
    EXPECT_EQ(blz->text(), QStringLiteral("20050550"));
    // A remark joins its pick list when the box is left.
    tippen(kind<QComboBox>(&w, QStringLiteral("kom(1)")), QStringLiteral("Hofnah"), konto);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Liste_Bemerkungen where Inhalt = 'Hofnah'")), 1);
}

TEST_F(Paechterfenster, DatumWirdErgaenztUndDerZeitraumGeprueft) {
    bearbeitungsmodus = QStringLiteral("Neu");
    V_Stammdaten_Paechter w;
    w.laden();
    zeigen(&w);
    auto* von = kind(&w, QStringLiteral("t(4)"));
    auto* bis = kind(&w, QStringLiteral("t(5)"));
    // Six digits are read as day, month and two-digit year. Four digits are read as day and month
    // with the year filled in, here 2007.
    tippen(von, QStringLiteral("010706"), bis);
    EXPECT_EQ(von->text(), QStringLiteral("01.07.2006"));
    tippen(bis, QStringLiteral("3006"), von);
    EXPECT_EQ(bis->text(), QStringLiteral("30.06.2007"));
    // 300606 puts the end before the start, so ok(2) shows the period message and stores nothing.
    tippen(bis, QStringLiteral("300606"), von);
    w.setzet(0, QStringLiteral("Meier"));
    dialoge.meldung(QStringLiteral("Der Pachtzeitraum von... nicht später sein darf als der Pachtzeitraum bis..."));
    klick(&w, QStringLiteral("ok(2)"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Pächter")), 0);
    // Equal dates pass; a text that is no date stores no value.
    w.setzet(5, QStringLiteral("01.07.2006"));
    klick(&w, QStringLiteral("ok(2)"));
    w.setzet(0, QStringLiteral("Schulz"));
    tippen(von, QStringLiteral("123"), bis);
    EXPECT_EQ(von->text(), QString());
    klick(&w, QStringLiteral("ok(0)"));
    Datensatzgruppe rs = datenbank.abfrage(QStringLiteral("select * from Pächter order by Pächter"));
    ASSERT_EQ(rs.anzahl(), 2);
    EXPECT_EQ(rs.feld(QStringLiteral("Pachtdauer_von")).datum(), QDate(2006, 7, 1));
    rs.naechsterDatensatz();
    EXPECT_TRUE(rs.feld(QStringLiteral("Pachtdauer_von")).istNull());
}

TEST_F(Paechterfenster, KalenderSetztDasDatumDesGedruecktenKnopfes) {
    bearbeitungsmodus = QStringLiteral("Neu");
    V_Stammdaten_Paechter w;
    w.laden();
    zeigen(&w);
    auto* calend = kind<QCalendarWidget>(&w, QStringLiteral("calend"));
    EXPECT_FALSE(calend->isVisible());
    // calender(1) opens the calendar for the end box t(5). A clicked day is written there as
    // dd.MM.yyyy and the calendar closes.
    klick(&w, QStringLiteral("calender(1)"));
    EXPECT_EQ(kalenderfehler(calend, kind(&w, QStringLiteral("t(5)"))), "");
    emit calend->clicked(QDate(2008, 2, 3));
    EXPECT_EQ(w.t(5), QStringLiteral("03.02.2008"));
    EXPECT_FALSE(calend->isVisible());
}

TEST_F(Paechterfenster, JedeTasteImDatumsfeldSchliesstDenKalender) {
    bearbeitungsmodus = QStringLiteral("Neu");
    V_Stammdaten_Paechter w;
    w.laden();
    zeigen(&w);
    auto* calend = kind<QCalendarWidget>(&w, QStringLiteral("calend"));
    // A refused letter and a digit into a full box change nothing in the box, yet close the calendar.
    // Each box's own button opens the calendar, which gives the box the focus.
    for (int n : {0, 1})
        for (Qt::Key taste : {Qt::Key_X, Qt::Key_7}) {
            SCOPED_TRACE(n);
            auto* datum = kind(&w, QStringLiteral("t(%1)").arg(4 + n));
            datum->setFocus();
            datum->setText(QStringLiteral("01.07.2006"));
            klick(&w, QStringLiteral("calender(%1)").arg(n));
            ASSERT_TRUE(calend->isVisible());
            QTest::keyClick(datum, taste);
            EXPECT_FALSE(calend->isVisible());
            EXPECT_EQ(datum->text(), QStringLiteral("01.07.2006"));
        }
}

// Renaming a lessor rewrites Pacht only, and Flurnummern keeps Meier in Pächter_Flurnr.
TEST_F(Paechterfenster, UmbenennungNurInDerPacht) {
    datenbank.ausfuehren(QStringLiteral("insert into Pächter (Pächter) values ('Meier')"));
    datenbank.ausfuehren(QStringLiteral("insert into Pacht (Pächter) values ('Meier')"));
    datenbank.ausfuehren(QStringLiteral("insert into Flurnummern (Pächter_Flurnr) values ('Meier')"));
    Tabellenliste liste(datenbank, QStringLiteral("Pächter"), QStringLiteral("Pächter"));
    liste.setzeaktuellezeile(1);
    bearbeitungsmodus = QStringLiteral("Ändern");
    V_Stammdaten_Paechter w(&liste);
    w.laden();
    w.setzet(0, QStringLiteral("Meyer"));
    dialoge.frage(QStringLiteral("Der Pächter/Verpächter wurde von Meier auf Meyer geändert."), Antwort::Ja);
    klick(&w, QStringLiteral("ok(0)"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Pacht where Pächter = 'Meyer'")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Flurnummern where Pächter_Flurnr = 'Meier'")), 1);
}

}  // namespace

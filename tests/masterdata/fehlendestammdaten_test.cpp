// Adding missing persons, vehicles, machines, crops, banks and pick-list values.
#include <functional>

#include "masterdata/fehlendestammdaten.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "tevtest.h"

namespace {

// Fixture for the routines that add missing master data; it reuses the database and the queued
// dialogs of TevTest.
class FehlendeStammdaten : public TevTest {
protected:
    // Runs a query that yields one value, with optional bound values, and returns it as int; every
    // count(*) check in this file goes through it.
    int anzahl(const QString& sql, const Werte& werte = {}) {
        return static_cast<int>(datenbank.wert(sql, werte).ganzzahl());
    }
};

// The three routines with a question and rates behave alike; one case per routine.
struct Fall {
    // Passed to SCOPED_TRACE so a failure names the routine.
    const char* name;
    // All three texts are taken by non-const reference so a case can see how the routine changed
    // the rate texts; each lambda only forwards to its routine.
    std::function<int(QString&, QString&, QString&)> routine;
    // Table and key column, which are put into the count query of each case.
    const char* tabelle;
    const char* schluessel;
    // Full question and message texts expected by the queued dialogs; the messages quote the rate
    // as 12.50, the form after conversion.
    const char* frage;
    const char* meldung;
};

const Fall faelle[] = {
    {"Person", [](QString& a, QString& b, QString& c) { return personanlegen(a, b, c); }, "StammPersonal",
     "Name_Person",
     "Die Person Hans Huber existiert noch nicht in den Stammdaten. Soll diese jetzt eingetragen werden?",
     "Die Person wurde in die Stammdaten mit dem Lohn 12.50 und der Anstellung (F)amilienmitglied eingetragen. "
     "Bitte korrigieren Sie die Werte bei Bedarf in den Stammdaten für Personal"},
    {"Fahrzeug", [](QString& a, QString& b, QString& c) { return fahrzeuganlegen(a, b, c); }, "StammFahrzeug",
     "Fahrzeug",
     "Das Fahrzeug Hans Huber existiert noch nicht in den Stammdaten. Soll dieses jetzt eingetragen werden?",
     "Das Fahrzeug wurde in die Stammdaten mit Kosten/ha = 2 und Kosten/h = 12.50 eingetragen. Bitte korrigieren Sie "
     "die Werte bei Bedarf in den Stammdaten für Fahrzeuge"},
    {"Maschine", [](QString& a, QString& b, QString& c) { return maschineanlegen(a, b, c); }, "StammMaschine",
     "Maschine", "Die Maschine Hans Huber existiert noch nicht in den Stammdaten. Soll diese jetzt eingetragen werden?",
     "Die Maschine wurde in die Stammdaten mit Kosten/ha = 2 und Kosten/h = 12.50 eingetragen. Bitte korrigieren Sie "
     "die Werte bei Bedarf in den Stammdaten für Maschinen"},
};

// Runs every case in faelle, and SCOPED_TRACE names the failing one. One question is answered Ja
// and one message is queued. The second call, with the same name in other letter case and zero
// rates, gets no question queued and must return nichtangelegt. The row count stays at 1.
TEST_F(FehlendeStammdaten, FragtEinmalLegtAnUndKenntDenNamenDannInJederSchreibweise) {
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The message is chained after the question, so it is expected only once the question has
        // been answered Ja.
        dialoge.frage(QString::fromUtf8(f.frage), Antwort::Ja).meldung(QString::fromUtf8(f.meldung));
        // The rates come in with a decimal comma, as typed by a user.
        QString name = QStringLiteral("Hans Huber"), erster = QStringLiteral("2"), zweiter = QStringLiteral("12,50");
        EXPECT_EQ(f.routine(name, erster, zweiter), angelegt);
        // The rate texts are changed in place by zahlausstring.
        EXPECT_EQ(zweiter, QStringLiteral("12.50"));
        // Builds, for example, "select count(*) from StammPersonal where Name_Person = 'Hans
        // Huber'".
        const QString sql = QStringLiteral("select count(*) from %1 where %2 = 'Hans Huber'")
                                .arg(QString::fromUtf8(f.tabelle), QString::fromUtf8(f.schluessel));
        EXPECT_EQ(anzahl(sql), 1);
        QString anders = QStringLiteral("HANS huber"), a = QStringLiteral("0"), b = QStringLiteral("0,00");
        EXPECT_EQ(f.routine(anders, a, b), nichtangelegt);
        EXPECT_EQ(anzahl(sql), 1);
    }
}

// Each Nein must leave nothing written, and the next call must ask again. That is why two
// questions are queued for the two calls of each case.
TEST_F(FehlendeStammdaten, NeinSchreibtNichtsUndFragtBeimNaechstenMalWieder) {
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        dialoge.frage(QString::fromUtf8(f.frage), Antwort::Nein).frage(QString::fromUtf8(f.frage), Antwort::Nein);
        for (int i = 0; i < 2; ++i) {
            QString name = QStringLiteral("Hans Huber"), a = QStringLiteral("2"), b = QStringLiteral("12,50");
            EXPECT_EQ(f.routine(name, a, b), nichtangelegt);
            // A declined question leaves the rate text as it came, still with its comma.
            EXPECT_EQ(b, QStringLiteral("12,50"));
        }
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from %1").arg(QString::fromUtf8(f.tabelle))), 0);
    }
}

// Anzahl_Personen takes the number at the start of the count text, as zahlamanfang reads it. "1,5"
// gives 1 because the comma ends the number, and "" and "abc" give 0. The four names are numbered
// so that each call adds a new person.
TEST_F(FehlendeStammdaten, PersonBekommtDieVorgabenUndDieAnzahlAlsZahlAmAnfang) {
    struct {
        const char* anzahltext;
        int anzahl;
    } const anzahlen[] = {{"1,5", 1}, {"", 0}, {"3", 3}, {"abc", 0}};
    int n = 0;
    for (const auto& a : anzahlen) {
        const QString name = QStringLiteral("Person %1").arg(++n);
        // Only the beginnings of the question and message texts are queued here.
        dialoge.frage(QStringLiteral("Die Person ") + name, Antwort::Ja).meldung(QStringLiteral("mit dem Lohn 0.00 "));
        EXPECT_EQ(personanlegen(name, QString::fromUtf8(a.anzahltext), QStringLiteral("0,00")), angelegt);
        Datensatzgruppe rs =
            datenbank.abfrage(QStringLiteral("select * from StammPersonal where Name_Person = ?"), {name});
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.feld(QStringLiteral("Anzahl_Personen")).ganzzahl(), a.anzahl) << a.anzahltext;
        EXPECT_EQ(rs.feld(QStringLiteral("Anstellung")).text(), QStringLiteral("F"));
        // Beruf must be stored as an empty string, not as null, which the next check confirms.
        EXPECT_EQ(rs.feld(QStringLiteral("Beruf")).text(), QString());
        EXPECT_FALSE(rs.feld(QStringLiteral("Beruf")).istNull());
        EXPECT_EQ(rs.feld(QStringLiteral("Lohn_h")).zahl(), 0.0);
    }
}

// Vehicle and machine store the two given rates, and their other numeric columns come out as 0.
// For a vehicle, "3,25" and "7,5" become Kosten_ha 3.25 and Kosten_h 7.5.
TEST_F(FehlendeStammdaten, FahrzeugUndMaschineBekommenIhreSaetzeUndSonstNullen) {
    dialoge.frage(QStringLiteral("Das Fahrzeug"), Antwort::Ja).meldung(QStringLiteral("Kosten/ha = 3.25"));
    dialoge.frage(QStringLiteral("Die Maschine"), Antwort::Ja).meldung(QStringLiteral("Kosten/h = 4"));
    EXPECT_EQ(fahrzeuganlegen(QStringLiteral("Schlepper"), QStringLiteral("3,25"), QStringLiteral("7,5")), angelegt);
    EXPECT_EQ(maschineanlegen(QStringLiteral("Egge"), QStringLiteral("1"), QStringLiteral("4")), angelegt);
    Datensatzgruppe f = datenbank.abfrage(QStringLiteral("select * from StammFahrzeug"));
    // The rates are read as single precision, hence the float comparison.
    EXPECT_FLOAT_EQ(f.feld(QStringLiteral("Kosten_ha")).single(), 3.25f);
    EXPECT_FLOAT_EQ(f.feld(QStringLiteral("Kosten_h")).single(), 7.5f);
    for (const char* s : {"PS", "KW", "Zinskosten_Jahr", "Abschreibung_Jahr"})
        EXPECT_EQ(f.feld(QString::fromUtf8(s)).zahl(), 0.0) << s;
    Datensatzgruppe m = datenbank.abfrage(QStringLiteral("select * from StammMaschine"));
    EXPECT_FLOAT_EQ(m.feld(QStringLiteral("Kosten_h")).single(), 4.0f);
    EXPECT_EQ(m.feld(QStringLiteral("Arbeitsbreite_m")).zahl(), 0.0);
    // Baujahr reads back as empty text.
    EXPECT_EQ(m.feld(QStringLiteral("Baujahr")).text(), QString());
}

// The setting at index 83 is cleared before the call. The question and message must still appear,
// and the acknowledgement-tone count must not rise.
TEST_F(FehlendeStammdaten, OhneQuittungstonDieMeldungTrotzdem) {
    einstellwerte[83] = 0;
    const int vorher = quittungstonanzahl();
    dialoge.frage(QStringLiteral("Die Person"), Antwort::Ja).meldung(QStringLiteral("Die Person wurde"));
    EXPECT_EQ(personanlegen(QStringLiteral("Anna"), QStringLiteral("1"), QStringLiteral("0")), angelegt);
    EXPECT_EQ(quittungstonanzahl(), vorher);
}

TEST_F(FehlendeStammdaten, NamenKommenInDerGespeichertenForm) {
    // An apostrophe becomes a backtick, an over-long name is cut to the column.
    dialoge.frage(QStringLiteral("Die Person O`Neil"), Antwort::Ja).meldung();
    // The question already shows O`Neil, the stored form, and the row holds that form.
    EXPECT_EQ(personanlegen(QStringLiteral("O'Neil"), QStringLiteral("1"), QStringLiteral("0")), angelegt);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from StammPersonal where Name_Person = 'O`Neil'")), 1);
    // Passing the stored form again finds the row and asks nothing.
    EXPECT_EQ(personanlegen(QStringLiteral("O`Neil"), QStringLiteral("1"), QStringLiteral("0")), nichtangelegt);

    // The 23-character name is stored as its first 20 characters, and the question already names
    // the cut form.
    dialoge.frage(QStringLiteral("Das Fahrzeug 12345678901234567890 "), Antwort::Ja).meldung();
    EXPECT_EQ(fahrzeuganlegen(QStringLiteral("12345678901234567890ABC"), QStringLiteral("0"), QStringLiteral("0")),
              angelegt);
    EXPECT_EQ(datenbank.wert(QStringLiteral("select Fahrzeug from StammFahrzeug")).text(),
              QStringLiteral("12345678901234567890"));
}

// fruchtanlegen returns 1 or 0 rather than angelegt or nichtangelegt. A crop is known by the pair
// of Art and Sorte, compared without regard to letter case.
TEST_F(FehlendeStammdaten, FruchtNachArtUndSorteMitWirtschaftsjahrwechselNachEinstellung) {
    const QString frage = QStringLiteral(
        "Die Fruchtart existiert noch nicht in den Stammdaten. Soll diese jetzt eingetragen werden?\r\n\r\n"
        "Hinweis: Es werden nur die Hier relevanten Daten (also keine Nährstoffangaben etc.) übernommen.");
    const QString info = QStringLiteral(
        "Die Frucht wurde in die Stammdaten eingefügt. Bitte tragen Sie dort noch die Saat- und Erntebezogenen Werte "
        "sowie die Nährstoffentzüge ein.");
    dialoge.frage(frage, Antwort::Ja).meldung(info);
    EXPECT_EQ(fruchtanlegen(QStringLiteral("Weizen"), QStringLiteral("Akteur")), 1);
    // The same kind with another variety is a crop of its own; the known pair in other case is not.
    einstellwerte[12] = 1;
    dialoge.frage(frage, Antwort::Ja).meldung(info);
    EXPECT_EQ(fruchtanlegen(QStringLiteral("Weizen"), QStringLiteral("Dekan")), 1);
    // A case-different known pair returns 0, and no question is queued for it.
    EXPECT_EQ(fruchtanlegen(QStringLiteral("WEIZEN"), QStringLiteral("akteur")), 0);
    dialoge.frage(frage, Antwort::Nein);
    // Answering Nein returns 0 and writes no Gerste row, so two rows remain.
    EXPECT_EQ(fruchtanlegen(QStringLiteral("Gerste"), QStringLiteral("Anna")), 0);

    Datensatzgruppe rs = datenbank.abfrage(QStringLiteral("select * from Stammfrüchte order by Sorte"));
    ASSERT_EQ(rs.anzahl(), 2);
    EXPECT_EQ(rs.feld(QStringLiteral("WJ_Wechsel")).text(), QStringLiteral("01.07."));
    EXPECT_EQ(rs.feld(QStringLiteral("Gentechn_verändert")).text(), QStringLiteral("N"));
    EXPECT_EQ(rs.feld(QStringLiteral("Zwischenfrucht")).text(), QString());
    // Zwischenfrucht is stored as an empty string and Entzug_N as 0, neither as null.
    EXPECT_FALSE(rs.feld(QStringLiteral("Zwischenfrucht")).istNull());
    EXPECT_EQ(rs.feld(QStringLiteral("Entzug_N")).zahl(), 0.0);
    EXPECT_FALSE(rs.feld(QStringLiteral("Entzug_N")).istNull());
    rs.naechsterDatensatz();
    EXPECT_EQ(rs.feld(QStringLiteral("WJ_Wechsel")).text(), QStringLiteral("01.01."));
}

// List entries need no question and no message, and make no tone. A value is matched without
// regard to letter case within one list only. The same text in another list is added there, and an
// apostrophe is stored as a backtick.
TEST_F(FehlendeStammdaten, ListeneintragStillUndNurInDerGenanntenListe) {
    const int ton = quittungstonanzahl();
    EXPECT_EQ(listeneintraganlegen(QStringLiteral("Nasser Boden"), QStringLiteral("Liste_Bemerkungen")), angelegt);
    EXPECT_EQ(listeneintraganlegen(QStringLiteral("NASSER boden"), QStringLiteral("Liste_Bemerkungen")), nichtangelegt);
    EXPECT_EQ(listeneintraganlegen(QStringLiteral("Nasser Boden"), QStringLiteral("Liste_Stadium")), angelegt);
    EXPECT_EQ(listeneintraganlegen(QStringLiteral("Dr. Müller's"), QStringLiteral("Liste_Lieferant")), angelegt);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Liste_Lieferant where Inhalt = 'Dr. Müller`s'")), 1);
    EXPECT_EQ(quittungstonanzahl(), ton);
    // Only the pick lists with the column Inhalt take values.
    EXPECT_EQ(listeneintraganlegen(QStringLiteral("x"), QStringLiteral("StammPersonal")), nichtangelegt);
    EXPECT_EQ(listeneintraganlegen(QStringLiteral("x"), QStringLiteral("Liste_Banken")), nichtangelegt);
    // A list name with anything after it is refused as well.
    EXPECT_EQ(listeneintraganlegen(QStringLiteral("x"), QStringLiteral("Liste_Bemerkungen; drop table Saat")),
              nichtangelegt);
    // The refused calls left StammPersonal empty and added nothing to Liste_Bemerkungen.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from StammPersonal")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Liste_Bemerkungen")), 1);
}

// A bank is known by the pair of name and bank code, the name compared without regard to letter
// case. The same name with another code is a second row.
TEST_F(FehlendeStammdaten, BankAlsPaarAusBankUndBankleitzahl) {
    EXPECT_EQ(bankanlegen(QStringLiteral("Bank Nord"), QStringLiteral("12345678")), angelegt);
    EXPECT_EQ(bankanlegen(QStringLiteral("bank nord"), QStringLiteral("12345678")), nichtangelegt);
    EXPECT_EQ(bankanlegen(QStringLiteral("Bank Nord"), QStringLiteral("87654321")), angelegt);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Liste_Banken where Bank = 'Bank Nord'")), 2);
}

// Reads a leading number with a decimal point. A comma or any other character ends it, spaces are
// skipped, so " 1 2" gives 12, and a leading minus counts. Text that starts with no digit gives 0,
// as for "x3" and "".
TEST(Zahlamanfang, LiestDieZahlAmAnfangMitDezimalpunkt) {
    struct {
        const char* text;
        double zahl;
    } const faelle[] = {{"12", 12}, {"1,5", 1},   {"1.5", 1.5}, {"19*5", 19},  {"", 0},
                        {"x3", 0},  {" 1 2", 12}, {"-4", -4},   {"2500", 2500}};
    for (const auto& f : faelle) EXPECT_DOUBLE_EQ(zahlamanfang(QString::fromUtf8(f.text)), f.zahl) << f.text;
}

}  // namespace

/*
 * Tests the shared helper routines. They cover field text and SQL text, number parsing and
 * formatting with a decimal comma, fixed-width columns, date completion, key filters in input
 * fields, and the confirm dialogs and acknowledgement tone. Tests that need tagesdatum, settings
 * or dialogs use the TevTest fixture; the rest run without one.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "core/globale.h"
#include "core/routinen.h"
#include "core/zahlspalten.h"
#include "tevtest.h"

using RoutinenTest = TevTest;

TEST(Routinen, FeldtextUndFeldtextsql) {
    EXPECT_EQ(feldtext(Wert()), "");
    EXPECT_EQ(feldtext(Wert("  Weizen ")), "Weizen");
    EXPECT_EQ(feldtext(Wert(" Zeile 1\r\nZeile 2\r\n ")), "Zeile 1\r\nZeile 2\r\n");  // only blanks go
    EXPECT_EQ(feldtext(Wert(12.5f)), "12,5");
    EXPECT_EQ(feldtext(Wert::datum("5.3.2007")), "05.03.2007");
    // Apostrophes inside the text become backticks, and a null value gives an empty string.
    EXPECT_EQ(feldtextsql(Wert("Bauer's 'Acker'")), "Bauer`s `Acker`");
    EXPECT_EQ(feldtextsql(Wert()), "");
    // Hyphen, dot, slash and exclamation mark are dropped, while letters with umlauts or ß,
    // digits, blanks and underscores stay.
    EXPECT_EQ(zeichenfiltern("Schlag-Nr. 1/ä_ß!"), "SchlagNr 1ä_ß");
}

TEST(Routinen, ZahlausstringLiestBisZumErstenFremdenZeichen) {
    struct Fall {
        const char* ein;
        float zahl;
        const char* danach;
    };
    // The string is rewritten with each comma turned into a dot, and the number is read up to the
    // first character that cannot continue it. "1.234,5" becomes "1.234.5" and reads as 1.234. A
    // blank after the sign, an exponent and a missing leading zero are accepted.
    const Fall faelle[] = {
        {"12,5", 12.5f, "12.5"},
        {"1.234,5", 1.234f, "1.234.5"},
        {"abc", 0.f, "abc"},
        {" - 3,25 kg", -3.25f, " - 3.25 kg"},
        {"", 0.f, ""},
        {"7", 7.f, "7"},
        {"1,5e2", 150.f, "1.5e2"},
        {",5", 0.5f, ".5"},
    };
    for (const auto& f : faelle) {
        QString t = QString::fromUtf8(f.ein);
        EXPECT_FLOAT_EQ(zahlausstring(t), f.zahl) << f.ein;
        EXPECT_EQ(t, QString::fromUtf8(f.danach)) << f.ein;
    }
}

TEST(Routinen, ZahlformatierenSchreibtDenWertZurueck) {
    struct Fall {
        const char* ein;
        int stellen;
        const char* aus;
        const char* danach;
    };
    // The result is rounded half away from zero to the given decimals, and the argument is written
    // back as the parsed number in short form with a comma. "3.5" returns "3,50" and leaves "3,5",
    // while "-0,004" rounds to "0,00" with no minus sign.
    const Fall faelle[] = {
        {"3.5", 2, "3,50", "3,5"},
        {"", 2, "0,00", "0"},
        {"x1", 2, "0,00", "0"},
        {"2,675", 2, "2,68", "2,675"},
        {"-0,004", 2, "0,00", "-0,004"},
        {"-1,005", 2, "-1,01", "-1,005"},
        {"1234,5", 0, "1235", "1234,5"},
        {"0,999", 2, "1,00", "0,999"},
        {"99,996", 2, "100,00", "99,996"},
        {"0,05", 1, "0,1", "0,05"},
    };
    for (const auto& f : faelle) {
        QString t = QString::fromUtf8(f.ein);
        EXPECT_EQ(zahlformatieren(t, f.stellen), QString::fromUtf8(f.aus)) << f.ein;
        EXPECT_EQ(t, QString::fromUtf8(f.danach)) << f.ein;
    }
    // Numbers: singles round by their 7 digits, so 2.675f gives 2,68 although its binary value is below.
    EXPECT_EQ(zahlformatieren(Wert(2.675f), 2), "2,68");
    EXPECT_EQ(zahlformatieren(Wert(0.125), 2), "0,13");
    EXPECT_EQ(zahlformatieren(Wert(1234567.0), 2), "1234567,00");
    EXPECT_EQ(zahlformatieren(Wert(3), 3), "3,000");
    EXPECT_EQ(zahlformatieren(Wert(), 2), "0,00");
    EXPECT_EQ(zahlformatieren(Wert(1e-9), 2), "0,00");
}

// A number column writes every decimal the value was stored with and only then cuts to its
// width: nothing is rounded to seven digits first.
TEST(Routinen, SpaltenSchneidenDieVolleZahl) {
    struct Fall {
        QString ist, soll;
    } faelle[] = {
        {zahlspalte(8, 123456.78f), "123456,7"},
        {zahlspalte(8, 123456.25f), "123456,2"},
        {zahlspalte(10, 123456.25f), " 123456,25"},
        {zahlspalte(9, 2.675f), "     2,68"},  // the digits it was stored with, not its binary tail
        {zahlspalte(12, -98765.43f), "   -98765,43"},
        {zahlpunktspalte(8, 123456.78f), "123456.7"},
        {flaechenspalte(8, 1234.5678f), "1234,567"},
        {flaechenspalte(10, 123.45678f), "  123,4568"},
        // a stored value by its own precision
        {zahlspalte(8, Wert(123456.78)), "123456,7"},
        {zahlspalte(11, Wert::waehrung(12345678.91)), "12345678,91"},
        {zahlspalte(9, Wert::waehrung(1.005)), "     1,01"},
        {zahlspalte(8, Wert(123456.25f)), "123456,2"},
        {zahlspalte(10, Wert(123456.25f)), " 123456,25"},
        {zahlspalte(8, Wert("123456,78")), "123456,7"},
        {zahlspalte(8, Wert(7)), "    7,00"},
        {zahlspalte(6, Wert()), "  0,00"},
        {flaechenspalte(8, Wert(1234.5678f)), "1234,567"},
        {flaechenspalte(12, Wert(1234.56789)), "   1234,5679"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(f.ist, f.soll);
}

TEST(Routinen, Spalten) {
    EXPECT_EQ(zahlpunkt(7), "7.00");
    EXPECT_EQ(zahlpunkt(12.5f), "12.50");
    EXPECT_EQ(zahlpunkt(-0.5f), "-0.50");
    EXPECT_EQ(zahlpunktspalte(6, 1234.5f), "1234.5");
    EXPECT_EQ(zahlpunktspalte(10, 0), "      0.00");
    EXPECT_EQ(zahlspalte(8, 3), "    3,00");
    EXPECT_EQ(zahlspalte(4, 12345.f), "1234");
    EXPECT_EQ(flaechenspalte(9, 1.23456f), "   1,2346");
    // zahltextspalte reads the comma text and writes a dot with two decimals. Text that is no
    // number gives 0.00, and a number that is too wide is cut: "123456,78" at width 6 gives
    // "123456".
    EXPECT_EQ(zahltextspalte(8, Wert("2,5")), "    2.50");
    EXPECT_EQ(zahltextspalte(6, Wert("123456,78")), "123456");
    EXPECT_EQ(zahltextspalte(8, Wert("abc")), "    0.00");
    EXPECT_EQ(zahltextspalte(8, Wert(2.5f)), "    2.50");
    EXPECT_EQ(textrechtsbuendig(" Weizen ", 8), "  Weizen");
    EXPECT_EQ(textrechtsbuendig("Winterweizen", 6), "Winter");
    EXPECT_EQ(textlinksbuendig(" Weizen ", 8), "Weizen  ");
    EXPECT_EQ(textlinksbuendig("Winterweizen", 6), "Winter");
    // Only blanks are trimmed before padding or cutting; the tab stays part of the text.
    EXPECT_EQ(textrechtsbuendig("\tA ", 4), "  \tA");
}

TEST(Routinen, DatumsqlUndDatumsortierbar) {
    EXPECT_EQ(datumsql("05.03.2007"), "#03/05/2007#");
    QString d = "05.03.07";
    EXPECT_EQ(datumsortierbar(d), "20070305");
    EXPECT_EQ(d, "05.03.2007");
    d = "31.12.2006";
    EXPECT_EQ(datumsortierbar(d), "20061231");
    EXPECT_EQ(d, "31.12.2006");
}

TEST_F(RoutinenTest, DatumergaenzenNimmtMonatUndJahrVonHeute) {
    tagesdatum = "15.06.2007";
    // With today 15.06.2007, one or two digits are a day in the current month, and "45" is day 4
    // of month 5. Four, six and eight digits are ddmm, ddmmyy and ddmmyyyy. Impossible dates (31
    // June, 31 February), three digits, blanks and letters give an empty string.
    const std::pair<const char*, const char*> faelle[] = {
        {"5", "05.06.2007"},
        {"25", "25.06.2007"},
        {"45", "04.05.2007"},
        {"0102", "01.02.2007"},
        {"010207", "01.02.2007"},
        {"01022007", "01.02.2007"},
        {"1.2.07", "01.02.2007"},
        {"01.02.2007", "01.02.2007"},
        {"31", ""},
        {"123", ""},
        {"", ""},
        {"  ", ""},
        {"3102", ""},
        {"01.02.", "01.02.2007"},
        {"abc", ""},
        {"1.2", "01.02.2007"},
        {"31.2", ""},
    };
    for (const auto& [ein, aus] : faelle) EXPECT_EQ(datumergaenzen(ein), QString::fromUtf8(aus)) << ein;
}

TEST(Routinen, Tastenfilter) {
    // A filter returns the key code to let it through and 0 to swallow it. Digits, backspace, tab,
    // line feed, carriage return and '*' pass all three filters.
    for (int z : {int('0'), int('9'), 8, 9, 10, 13, int('*')}) {
        EXPECT_EQ(nurziffern(z), z);
        EXPECT_EQ(nurzahlzeichen(z), z);
        EXPECT_EQ(nurbuchstabenziffern(z), z);
    }
    for (int z : {',', '-', '.'}) {
        EXPECT_EQ(nurziffern(z), 0);
        EXPECT_EQ(nurzahlzeichen(z), z);
        EXPECT_EQ(nurbuchstabenziffern(z), 0);
    }
    for (int z : {'a', 'Z'}) {
        EXPECT_EQ(nurzahlzeichen(z), 0);
        EXPECT_EQ(nurbuchstabenziffern(z), z);
    }
    // A letter outside plain ASCII is refused by the letter-and-digit filter.
    EXPECT_EQ(nurbuchstabenziffern(0xE4), 0);  // ä
    EXPECT_EQ(nurbuchstabenziffern(' '), 0);
}

TEST(Routinen, TastenfilterSchlucktZeichenImEingabefeld) {
    QLineEdit zahl, name;
    tastenfiltersetzen(&zahl, Tastenfilter::Zahlzeichen);
    tastenfiltersetzen(&name, Tastenfilter::Buchstabenziffern);
    QTest::keyClicks(&zahl, "1a2,5x-");
    EXPECT_EQ(zahl.text(), "12,5-");
    // Backspace removes the trailing "-", then Left and Delete remove the "5" before the cursor's
    // old place, leaving "12,".
    QTest::keyClick(&zahl, Qt::Key_Backspace);
    QTest::keyClick(&zahl, Qt::Key_Left);
    QTest::keyClick(&zahl, Qt::Key_Delete);
    EXPECT_EQ(zahl.text(), "12,");
    // Keys that type a control character (Delete, Escape on X11) keep their meaning.
    QTest::keyClick(&zahl, Qt::Key_Left);
    // The event carries character 127 as its text and must still delete rather than be swallowed
    // as a non-number character.
    QKeyEvent entf(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(127)));
    QApplication::sendEvent(&zahl, &entf);
    EXPECT_EQ(zahl.text(), "12");
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    QApplication::sendEvent(&zahl, &esc);
    EXPECT_FALSE(esc.isAccepted());  // goes on to the window, which closes
    for (QChar c : QString("Feld ä1")) {
        // Key code 0 with only text, so the filter must decide by the character. The blank and "ä"
        // are dropped.
        QKeyEvent taste(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&name, &taste);
    }
    EXPECT_EQ(name.text(), "Feld1");
}

TEST_F(RoutinenTest, FragenUndQuittungston) {
    // speichernfragen returns the answer given in the queued save question.
    dialoge.frage("Die Daten wurden geändert. Sollen die Änderungen gesichert werden", Antwort::Ja);
    EXPECT_EQ(speichernfragen(), Antwort::Ja);

    // With setting 92 at 0, loeschenbestaetigen returns Ja without showing a box. At 1 it asks and
    // returns the answer.
    einstellwerte[92] = 0;
    EXPECT_EQ(loeschenbestaetigen(), Antwort::Ja);  // no box
    einstellwerte[92] = 1;
    dialoge.frage("Soll der ausgewählte Datensatz wirklich gelöscht werden?", Antwort::Nein);
    EXPECT_EQ(loeschenbestaetigen(), Antwort::Nein);

    dialoge.meldung("zuerst den gewünschten Datensatz.\r\n\r\nBei Änderungen können Sie per Doppelklick");
    bedienhinweis();

    const int vorher = quittungstonanzahl();
    // Setting 83 decides whether quittungston counts a tone: none at 0, one at 1.
    einstellwerte[83] = 0;
    quittungston();
    EXPECT_EQ(quittungstonanzahl(), vorher);
    einstellwerte[83] = 1;
    quittungston();
    EXPECT_EQ(quittungstonanzahl(), vorher + 1);
}

/*
 * Exercises the list file routines on one shared sample list. The list is written as tab text,
 * checked against a reference and read back unchanged. A missing file and a foreign file must each
 * be refused with a German message. The list is also written as HTML, where every cell is escaped.
 * The sample puts a CR LF, a tab, a literal backslash-n, a lone dot row, empty cells and HTML and
 * formula characters into cells, so each separator and escape has something to trip on.
 */
#include "platform/listendatei.h"
#include "tevtest.h"

using ListendateiTest = TevTest;

namespace {
// Column entries are read back as titel, rechtsbuendig and breite in their second to fourth
// fields, and -1 is the width of a column that sets none.
Listeninhalt beispielliste() {
    Listeninhalt l;
    l.titel = QStringLiteral("15.03.2007   Betrieb Müller & Söhne");
    l.zeilenjeseite = 30;
    l.seitenzahlen = true;
    l.spalten = {{QStringLiteral("Schlag"), QStringLiteral("Schlag"), false, -1},
                 {QStringLiteral("Flaeche"), QStringLiteral("Fläche <ha>"), true, 1200},
                 {QStringLiteral("Notiz"), QStringLiteral("Notiz"), false, -1}};
    l.zeilen.append({QStringLiteral("Acker 1"), QStringLiteral("12,50"), QStringLiteral("Zeile eins\r\nZeile zwei")});
    l.zeilen.append({QStringLiteral("Wiese"), QStringLiteral("3,00"), QStringLiteral("mit\tTab und \\n als Text")});
    l.zeilen.append({QStringLiteral("."), QString(), QString()});
    l.zeilen.append({QStringLiteral("=SUMME(A1)"), QString(), QStringLiteral("<b>\"Lee\" & 'Co'</b>")});
    return l;
}
}  // namespace

TEST_F(ListendateiTest, GridliTxtWieReferenzUndZurueckGelesenUnveraendert) {
    const Listeninhalt l = beispielliste();
    ASSERT_TRUE(listeschreiben(pfad("gridli.txt"), l));
    vergleichemitreferenz(pfad("gridli.txt"), "gridli.txt");

    Listeninhalt g;
    ASSERT_TRUE(listelesen(pfad("gridli.txt"), g));
    EXPECT_EQ(g.titel, l.titel);
    EXPECT_EQ(g.zeilenjeseite, 30);
    EXPECT_TRUE(g.seitenzahlen);
    ASSERT_EQ(g.spalten.size(), 3);
    EXPECT_EQ(g.spalten[1].titel, "Fläche <ha>");
    EXPECT_TRUE(g.spalten[1].rechtsbuendig);
    EXPECT_EQ(g.spalten[1].breite, 1200);
    EXPECT_EQ(g.spalten[0].breite, -1);
    // Comparing the whole row lists shows that text resembling the file's own separators survives
    // the round trip inside a cell.
    EXPECT_EQ(g.zeilen, l.zeilen);
    EXPECT_EQ(g.zeilen[0][2], "Zeile eins\r\nZeile zwei");
    EXPECT_EQ(g.zeilen[1][2], "mit\tTab und \\n als Text");
}

TEST_F(ListendateiTest, FehlendeOderFremdeDateiWirdAbgewiesen) {
    Listeninhalt l;
    QString fehler;
    // Nothing has written gridli.txt yet in this test, so the read has to fail with the exact
    // not-found text.
    EXPECT_FALSE(listelesen(pfad("gridli.txt"), l, &fehler));
    EXPECT_EQ(fehler, "Die Datei " + pfad("gridli.txt") + " ist nicht vorhanden.");
    QFile f(pfad("fremd.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A bare header line without the list markers must be refused rather than read as column
    // names.
    f.write("Schlag\tFläche\r\n");
    f.close();
    EXPECT_FALSE(listelesen(pfad("fremd.txt"), l, &fehler));
    EXPECT_TRUE(fehler.contains("enthält keine Liste")) << fehler.toStdString();
}

TEST_F(ListendateiTest, ReportHtmWieReferenzJedeZelleMaskiert) {
    Listeninhalt l = beispielliste();
    l.zeilenjeseite = 2;  // page break after the second row
    ASSERT_TRUE(listehtmlschreiben(pfad("report.htm"), l));
    vergleichemitreferenz(pfad("report.htm"), "report.htm");
    const QString html = listehtml(l);
    EXPECT_TRUE(html.contains("<meta charset=\"utf-8\">"));
    EXPECT_FALSE(html.contains("<b>\"Lee\""));
    // Quotes, apostrophes, ampersand and angle brackets each become their entity, so the cell
    // shows as text and not as markup.
    EXPECT_TRUE(html.contains("&lt;b&gt;&quot;Lee&quot; &amp; &#39;Co&#39;&lt;/b&gt;"));
    // Four rows at two rows per page give exactly one page end, after row 2, and no break after
    // the last row.
    EXPECT_EQ(html.count("class=\"seitenende\""), 1);
}

/*
 * Drives the list window that a grid is handed to and checks each of its outputs: the fixed-width
 * text file with its separator, rule lines and column limit, the xlsx workbook with its head rows
 * and number cells, the three-page print, the HTML report, and the hand-off of exported files to
 * the desktop opener. Each test fills a Raster, registers handlers for the modal windows with
 * fenster.dann and the expected messages with dialoge, and only then calls listenuebergabe, which
 * returns only after the list window has closed. The written files are then read back from the
 * program folder, and geoeffnet and the opener's calls show what was handed on.
 */
#include <QCheckBox>
#include <QElapsedTimer>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "core/A_Zwischenliste.h"
#include "core/globale.h"
#include "platform/listendatei.h"
#include "core/listenuebergabe.h"
#include "desktopoeffner.h"
#include "platform/raster.h"
#include "platform/standardprogramm.h"
#include "tevtest.h"
#include "platform/textdatei.h"
#include "xlsxlesen.h"

namespace {
class ZwischenlisteTest : public TevTest {
protected:
    void SetUp() override {
        TevTest::SetUp();
        einstellwerte[21] = 30;
        // The text list puts this string between its columns; expected rows such as "A       |
        // 1" rely on it.
        einstelltexte[44] = QStringLiteral(" | ");
    }
    // The example list: Schlag left-aligned, Fläche right-aligned.
    void beispiel(Raster& g) {
        // Cells of a row are separated by tabs. The widest cells give the text list its widths: 7
        // for "Acker 1" and 6 for the heading "Fläche".
        g.spalteanfuegen("Schlag", "Schlag", Qt::AlignLeft);
        g.spalteanfuegen("Fläche", "Fläche", Qt::AlignRight);
        g.zeileanfuegen("Acker 1\t12,50\t");
        g.zeileanfuegen("Wiese\t3,00\t");
    }
    // Hands the grid over and works the list window with `aktion`, then closes it; `danach`
    // expects the windows the action opens.
    void uebergeben(Raster& g, std::function<void(A_Zwischenliste*)> aktion, std::function<void()> danach = {}) {
        listendruckeinstellen(g);
        // Handlers must be in place before listenuebergabe, because that call blocks while the
        // modal list window is open.
        fenster.dann("A_Zwischenliste", [aktion](QDialog* d) {
            aktion(static_cast<A_Zwischenliste*>(d));
            // An action may already have closed the window, so the close button is clicked only
            // while the window still shows.
            if (d->isVisible()) d->findChild<QPushButton*>("cmdschließen")->click();
        });
        // danach registers handlers for windows the action opens, also before the blocking call.
        if (danach) danach();
        ASSERT_TRUE(listenuebergabe(g, nullptr));
    }
    // ASSERT_TRUE leaves only klick, not the calling test, and the button's name goes into the
    // failure text.
    static void klick(QDialog* d, const char* name) {
        auto* k = d->findChild<QPushButton*>(name);
        ASSERT_TRUE(k) << name;
        k->click();
    }
};
}  // namespace

TEST_F(ZwischenlisteTest, TextAuswertungSchreibtListeTxtWieImBeispielUndZeigtSie) {
    Raster g;
    beispiel(g);
    QString gezeigt;
    uebergeben(
        g, [](A_Zwischenliste* d) { klick(d, "comtext"); },
        [&] {
            // The text window is rejected so that control returns to the list window.
            fenster.dann("A_Textausgabe", [&](QDialog* d) {
                gezeigt = d->windowTitle();
                d->reject();
            });
        });
    vergleichemitreferenz(pfad("LISTE.TXT"), "LISTE.TXT");
    EXPECT_EQ(gezeigt, "Listen-Ausgabe " + pfad("LISTE.TXT"));
    EXPECT_EQ(ausgabedatei, pfad("LISTE.TXT"));
}

TEST_F(ZwischenlisteTest, ListeTxtKopfTrennzeilenUndHoechstens52Spalten) {
    struct Fall {
        const char* name;
        QList<QStringList> zeilen;
        QStringList erwartet;  // the lines after the rule line
    };
    // The width of the table is 7 + 3 + 6 = 16: the widest left cell "Acker 1", the separator " |
    // " and the width of "Fläche". A single rule line is that many dashes.
    const QString strich(7 + 3 + 6, '-');
    // A row whose first cell is "." and whose other cells are empty is a separator row. Alone it
    // becomes a dash line. Two in a row become two blank lines, and one at the end also becomes
    // two blank lines.
    const QList<Fall> faelle = {
        {"einzelne Trennzeile", {{"A", "1"}, {".", ""}, {"B", "2"}}, {"A       |      1", strich, "B       |      2"}},
        {"zwei Trennzeilen",
         {{"A", "1"}, {".", ""}, {".", ""}, {"B", "2"}},
         {"A       |      1", "", "", "B       |      2"}},
        {"Trennzeile am Ende", {{"A", "1"}, {".", ""}}, {"A       |      1", "", ""}},
    };
    for (const auto& f : faelle) {
        Listeninhalt l;
        l.spalten = {{"a", "Schlag", false, -1}, {"b", "Fläche", true, -1}};
        l.zeilen = f.zeilen;
        // The prepended row fixes column a at 7 characters in every case.
        l.zeilen.prepend({"Acker 1", "12,50"});
        QStringList z = listentextzeilen(l);
        ASSERT_GE(z.size(), 3) << f.name;
        // mid(3) drops the heading, the rule line under it and the prepended row, which leaves
        // only the case's own rows.
        EXPECT_EQ(z.mid(3), f.erwartet) << f.name;
    }

    // Setting 1 at 1, with a head text, puts a date line, that text and a blank line ahead of the
    // heading, as z[0] to z[2] show.
    einstellwerte[1] = 1;
    einstelltexte[1] = "Betrieb Müller";
    einstelltexte[44] = ";";
    Listeninhalt breit;
    QStringList zelle;
    // The list has sixty columns and one row of "x". Only the first 52 reach the file: the heading
    // ends with S52 and holds 51 separators, and the rule line under it is just as long.
    for (int c = 1; c <= 60; ++c) {
        breit.spalten.append({QString::number(c), QStringLiteral("S%1").arg(c), false, -1});
        zelle << "x";
    }
    breit.zeilen.append(zelle);
    const QStringList z = listentextzeilen(breit);
    ASSERT_EQ(z.size(), 6);
    EXPECT_EQ(z[0], "Datum: 15.03.2007");
    EXPECT_EQ(z[1], "Betrieb Müller");
    EXPECT_EQ(z[2], "");
    EXPECT_TRUE(z[3].endsWith(";S52")) << z[3].toStdString();
    EXPECT_EQ(z[3].count(';'), 51);
    EXPECT_EQ(z[4].size(), z[3].size());
}

TEST_F(ZwischenlisteTest, LeereListeUndLeererTrenner) {
    Raster g;
    g.spalteanfuegen("Schlag", "Schlag");
    // The separator is empty. One "no data" message is expected for the text export and one for
    // the xlsx export; neither writes a file for an empty list.
    einstelltexte[44].clear();
    dialoge.meldung("Es sind keine Daten in der Liste.").meldung("Es sind keine Daten in der Liste.");
    uebergeben(g, [](A_Zwischenliste* d) {
        klick(d, "comtext");
        klick(d, "comexcel");
        klick(d, "roexplorer(0)");  // the HTML export writes the empty list
    });
    EXPECT_FALSE(QFile::exists(pfad("LISTE.TXT")));
    EXPECT_FALSE(QFile::exists(pfad("Liste.xlsx")));
    EXPECT_EQ(geoeffnet, QStringList{pfad("report.htm")});
    EXPECT_TRUE(einstelltexte[44].isEmpty());

    Raster voll;
    beispiel(voll);
    uebergeben(
        voll, [](A_Zwischenliste* d) { klick(d, "comtext"); },
        [&] { fenster.dann("A_Textausgabe", [](QDialog* d) { d->reject(); }); });
    // With nothing written the separator stayed empty. The text export of a list with rows stores
    // " | " again.
    EXPECT_EQ(einstelltexte[44], " | ");
}

TEST_F(ZwischenlisteTest, ExcelZahlenTexteFormateUndKopfzeilen) {
    struct Fall {
        int s1;
        const char* t1;
        int kopfzeile;  // the row of the headings
    };
    // The head rows come before the heading: a date row when s1 is 1, a text row when t1 is set,
    // then a blank row when either is on. {1, text} puts the heading on row 4, either one alone on
    // row 3, and neither on row 1.
    const Fall faelle[] = {{1, "Betrieb Müller", 4}, {1, "", 3}, {0, "Betrieb Müller", 3}, {0, "", 1}};
    for (const auto& f : faelle) {
        einstellwerte[1] = f.s1;
        einstelltexte[1] = f.t1;
        Raster g;
        beispiel(g);
        // A grouped number and a negative decimal, then a formula-like text and a date.
        g.zeileanfuegen("1.234,56\t-3,2\t");
        g.zeileanfuegen("=SUMME(B1)\t01.02.2007\t");
        geoeffnet.clear();
        // The first entry of the list's pop-up menu exports the workbook and hands Liste.xlsx to
        // the opener.
        uebergeben(g, [](A_Zwischenliste* d) { d->popupliste()->findChild<QAction*>("popzeile(1)")->trigger(); });
        ASSERT_EQ(geoeffnet, QStringList{pfad("Liste.xlsx")});
        const QList<Xlsxblatt> b = xlsxlesen(pfad("Liste.xlsx"));
        ASSERT_EQ(b.size(), 1);
        const Xlsxblatt& s = b[0];
        const QString k = QString::number(f.kopfzeile);
        const QString d1 = QString::number(f.kopfzeile + 1);
        SCOPED_TRACE(k.toStdString());
        EXPECT_EQ(s.zelle("A" + k).text, "Schlag");
        EXPECT_TRUE(s.zelle("A" + k).fett);
        EXPECT_EQ(s.zelle("B" + k).text, "Fläche");
        EXPECT_TRUE(s.zelle("B" + k).fett);
        EXPECT_EQ(s.zelle("A" + d1).text, "Acker 1");
        // A right-aligned cell "12,50" becomes the number 12.5, with format #,##0.00 and right
        // alignment. Left column A keeps the default alignment.
        EXPECT_TRUE(s.zelle("B" + d1).istzahl);
        EXPECT_DOUBLE_EQ(s.zelle("B" + d1).zahl, 12.5);
        EXPECT_EQ(s.zelle("B" + d1).zahlenformat, "#,##0.00");
        EXPECT_EQ(s.zelle("B" + d1).waagerecht, "right");
        EXPECT_EQ(s.zelle("A" + d1).waagerecht, "");
        const QString d3 = QString::number(f.kopfzeile + 3), d4 = QString::number(f.kopfzeile + 4);
        // "1.234,56" in left column A stays text, while "-3,2" in right column B is read as -3.2.
        // The formula-like text and the date stay text.
        EXPECT_FALSE(s.zelle("A" + d3).istzahl);
        EXPECT_EQ(s.zelle("A" + d3).text, "1.234,56");
        EXPECT_DOUBLE_EQ(s.zelle("B" + d3).zahl, -3.2);
        EXPECT_EQ(s.zelle("A" + d4).text, "=SUMME(B1)");
        EXPECT_EQ(s.zelle("B" + d4).text, "01.02.2007");
        if (f.s1 == 1) {
            EXPECT_EQ(s.zelle("A1").text, "15.03.2007");
        }
        if (*f.t1) {
            EXPECT_EQ(s.zelle(f.s1 == 1 ? "A2" : "A1").text, "Betrieb Müller");
        }
        // The head rows do not widen column A: "1.234,56" and "=SUMME(B1)" are its widest cells.
        EXPECT_LT(s.breiten.value(1), 13.0);
    }
}

TEST_F(ZwischenlisteTest, DruckAufDreiSeitenMitSeitenzahlUndAnzahlAufDerLetzten) {
    // Setting 8 turns the record-count footer on, as the check with it at 0 at the end shows.
    einstellwerte[8] = 1;
    einstellwerte[9] = 1;
    Raster g;
    g.spalteanfuegen("Schlag", "Schlag");
    g.spalteanfuegen("Fläche", "Fläche", Qt::AlignRight);
    // 70 rows fill three pages. Every page is numbered in its header, and only the last one
    // carries the count.
    for (int i = 1; i <= 70; ++i) g.zeileanfuegen(QStringLiteral("Acker %1\t%1,00").arg(i));
    // Ctrl+P in the list prints it.
    uebergeben(g, [](A_Zwischenliste* d) {
        // The window is activated first so that the key press reaches the grid.
        d->activateWindow();
        QTest::keyClick(d->findChild<Raster*>("gridli"), Qt::Key_P, Qt::ControlModifier);
    });
    const QStringList seiten = pdfseiten(drucke.value(0));
    ASSERT_EQ(seiten.size(), 3);
    EXPECT_TRUE(seiten[0].contains("Seite 1 von 3"));
    EXPECT_TRUE(seiten[1].contains("Seite 2 von 3"));
    EXPECT_TRUE(seiten[2].contains("Seite 3 von 3"));
    const QRegularExpression anzahl("Anzahl Datensätze:\\s+70");
    EXPECT_FALSE(seiten[0].contains(anzahl));
    EXPECT_FALSE(seiten[1].contains(anzahl));
    EXPECT_TRUE(seiten[2].contains(anzahl));
    // fusszeileanzahl(page, pages, count) gives the count line for page 3 of 3. seitenzahlkopf
    // leaves a single page unnumbered.
    EXPECT_EQ(fusszeileanzahl(3, 3, 37), "Anzahl Datensätze:  37");
    EXPECT_EQ(seitenzahlkopf(2, 5), "Seite 2 von 5");
    EXPECT_EQ(seitenzahlkopf(1, 1), "");
    einstellwerte[8] = 0;
    EXPECT_EQ(fusszeileanzahl(3, 3, 37), "");
}

TEST_F(ZwischenlisteTest, HtmlMitListenkopfUndSpaltenbreiteUndSchliessen) {
    einstellwerte[1] = 1;
    einstelltexte[1] = "Betrieb <Müller>";
    // Setting 91 ticks the kon box when the window opens. Unticking the box writes 0 back, which
    // is checked after the window is gone.
    einstellwerte[91] = 1;
    Raster g;
    beispiel(g);
    g.spalteanfuegen("K", "K");
    uebergeben(g, [](A_Zwischenliste* d) {
        auto* raster = d->findChild<Raster*>("gridli");
        // The added column K is expected to be 400 twips wide, converted to pixels.
        EXPECT_EQ(raster->spaltenbreite(3), twipsinpixel(400));
        EXPECT_TRUE(d->findChild<QCheckBox*>("kon")->isChecked());
        d->findChild<QCheckBox*>("kon")->setChecked(false);
        // A left click in the list opens the pop-up menu, as a right click does.
        for (auto knopf : {Qt::LeftButton, Qt::RightButton}) {
            QTest::mouseClick(raster->viewport(), knopf, {}, QPoint(5, 5));
            EXPECT_TRUE(d->popupliste()->isVisible());
            d->popupliste()->hide();
        }
        // This export writes report.htm with the date and head text as its heading, escaping < and
        // > of the text, and marks right-aligned cells with class r.
        klick(d, "roexplorer(1)");
    });
    EXPECT_EQ(einstellwerte[91], 0);
    EXPECT_EQ(geoeffnet, QStringList{pfad("report.htm")});
    QFile f(pfad("report.htm"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(html.contains("<h1>15.03.2007   Betrieb &lt;Müller&gt;</h1>"));
    EXPECT_TRUE(html.contains("<td class=\"r\">12,50</td>"));
}

TEST_F(ZwischenlisteTest, FehlendeUebergabedateiMeldetUndLaesstDasFensterOffen) {
    dialoge.meldung("gridli.txt ist nicht vorhanden");
    fenster.dann("A_Zwischenliste", [](QDialog* d) {
        EXPECT_EQ(d->findChild<Raster*>("gridli")->zeilenanzahl(), 0);
        d->findChild<QPushButton*>("cmdschließen")->click();
    });
    // Loaded without a hand-over file, laden reports the missing gridli.txt. The window still
    // opens with an empty grid and is closed by the handler.
    A_Zwischenliste w;
    w.laden();
    zeigemodal(&w, nullptr);
}

// The exports are handed to the desktop's opener, and the window goes on at once: an opener
// without a program for the kind tries browser after browser and fails only after seconds, one
// with a launcher runs as long as that program. Whenever it ends with an error, also after the
// list window is closed, the user learns where the file was written, its full path on a line of
// its own; one that keeps running and then ends well says nothing.
TEST_F(ZwischenlisteTest, ExportOhneAnzeigeprogrammNenntDenPfad) {
    // The full path stands on a line of its own after two CRLF breaks.
    const QString excel =
        "Excel konnte nicht geöffnet werden!\r\n\r\nDie Datei wurde gespeichert unter:\r\n" + pfad("Liste.xlsx");
    const QString browser =
        "Es konnte kein Browser geöffnet werden!\r\n\r\nDie Datei wurde gespeichert unter:\r\n" + pfad("report.htm");
    struct Fall {
        int rueckgabe;
        double sekunden;  // 3,2 s lie beyond any wait the window could afford
        bool gezeigt;
    };
    // A fake opener: setzen sets the exit code and the delay in seconds for the next runs, and
    // abwarten waits for the runs before the messages are checked.
    Desktopoeffner oeffner(3);
    // The cases are exit 3 at once, exit 3 after the delay, and exit 0 after the delay. Only the
    // two failing cases produce both messages.
    for (const Fall f : {Fall{3, 0, false}, Fall{3, 3.2, false}, Fall{0, 3.2, true}}) {
        SCOPED_TRACE(testing::Message() << "Rückgabe " << f.rueckgabe << " nach " << f.sekunden << " s");
        oeffner.setzen(f.rueckgabe, f.sekunden);
        dialoge.gezeigt.clear();
        // Two messages are announced only for the failing cases; their texts are compared after
        // abwarten.
        if (!f.gezeigt) dialoge.meldung().meldung();
        // uebergabetext is set beforehand so that the test can see the window clear it.
        uebergabetext = "Kfz-Kosten";
        Raster g;
        beispiel(g);
        QElapsedTimer uhr;
        uhr.start();
        uebergeben(g, [](A_Zwischenliste* d) {
            klick(d, "comexcel");
            klick(d, "roexplorer(0)");
        });
        // The window returns within 1.5 s even with the delayed opener, so the exports are not
        // waited on.
        EXPECT_LT(uhr.elapsed(), 1500) << "das Fenster wartet auf den Öffner";
        oeffner.abwarten();
        QStringList meldungen;
        for (const Dialogaufruf& a : dialoge.gezeigt) meldungen << a.text;
        meldungen.sort();  // the two openers end in either order
        EXPECT_EQ(meldungen, f.gezeigt ? QStringList{} : QStringList({browser, excel}));
        EXPECT_EQ(uebergabetext, "");
        // The opener is reused across the loop, so only its last two calls belong to this case.
        // The calls are sorted because their order is not fixed.
        QStringList aufrufe = oeffner.aufrufe().mid(oeffner.aufrufe().size() - 2);
        aufrufe.sort();
        EXPECT_EQ(aufrufe, QStringList({pfad("Liste.xlsx"), pfad("report.htm")}));
        EXPECT_TRUE(QFile::exists(pfad("Liste.xlsx")));
        EXPECT_TRUE(QFile::exists(pfad("report.htm")));
    }
}

// No opener to be started at all: the window says so at once and marks the failed start.
TEST_F(ZwischenlisteTest, ExportOhneOeffner) {
    // Every start of the default program fails, so both messages come at once.
    standardprogrammsetzen([](const QString&) { return false; });
    dialoge.meldung("Excel konnte nicht geöffnet werden!").meldung("Es konnte kein Browser geöffnet werden!");
    Raster g;
    beispiel(g);
    uebergeben(g, [](A_Zwischenliste* d) {
        klick(d, "comexcel");
        // Right after the failed start, uebergabetext reads "xyz".
        EXPECT_EQ(uebergabetext, "xyz");
        klick(d, "roexplorer(0)");
    });
}

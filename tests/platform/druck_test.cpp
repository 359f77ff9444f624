#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include "platform/druck.h"
#include "platform/listendatei.h"
#include "tevtest.h"

using DruckTest = TevTest;

namespace {
Listeninhalt zeilenliste(int zeilen, int jeseite) {
    Listeninhalt l;
    l.titel = "Schlagliste 2007";
    l.zeilenjeseite = jeseite;
    l.seitenzahlen = true;
    l.spalten = {{"Schlag", "Schlag", false, -1}, {"Fläche", "Fläche", true, -1}};
    for (int i = 1; i <= zeilen; ++i)
        l.zeilen.append({QStringLiteral("Acker %1").arg(i), QStringLiteral("%1,50").arg(i)});
    return l;
}
}  // namespace

TEST_F(DruckTest, ListeAufDreiSeitenMitKopfUndFuss) {
    QPrinter drucker;
    ASSERT_TRUE(druckerwaehlen(drucker, nullptr));
    Listendruckhaken haken;
    haken.kopfzeile = [](int seite, int seiten) { return QStringLiteral("Kopf %1/%2").arg(seite).arg(seiten); };
    haken.fusszeile = [](int seite, int seiten, int zeilen) {
        return seite == seiten ? QStringLiteral("Fuss %1").arg(zeilen) : QString();
    };
    ASSERT_TRUE(listedrucken(drucker, zeilenliste(70, 30), haken));
    const QStringList seiten = pdfseiten(drucke.value(0));
    ASSERT_EQ(seiten.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(seiten[i].contains(QStringLiteral("Kopf %1/3").arg(i + 1))) << i;
        EXPECT_TRUE(seiten[i].contains("Schlagliste 2007")) << i;
        EXPECT_TRUE(seiten[i].contains("Fläche")) << i;
    }
    EXPECT_TRUE(seiten[0].contains("Acker 30")) << seiten[0].toStdString();
    EXPECT_FALSE(seiten[0].contains("Acker 31"));
    EXPECT_TRUE(seiten[2].contains("Acker 70"));
    EXPECT_TRUE(seiten[2].contains("70,50"));
    EXPECT_FALSE(seiten[0].contains("Fuss"));
    EXPECT_FALSE(seiten[1].contains("Fuss"));
    EXPECT_TRUE(seiten[2].contains("Fuss 70"));
}

TEST_F(DruckTest, OhneKopfhakenNummeriertDieListeSelbstAbZweiSeiten) {
    QPrinter drucker;
    ASSERT_TRUE(druckerwaehlen(drucker, nullptr));
    ASSERT_TRUE(listedrucken(drucker, zeilenliste(40, 30)));
    QStringList seiten = pdfseiten(drucke.value(0));
    ASSERT_EQ(seiten.size(), 2);
    EXPECT_TRUE(seiten[1].contains("Seite 2 von 2"));

    QPrinter zweiter;
    ASSERT_TRUE(druckerwaehlen(zweiter, nullptr));
    ASSERT_TRUE(listedrucken(zweiter, zeilenliste(5, 30)));
    seiten = pdfseiten(drucke.value(1));
    ASSERT_EQ(seiten.size(), 1);
    EXPECT_FALSE(seiten[0].contains("Seite"));
}

TEST_F(DruckTest, ZeilenMitSeitenumbruch) {
    QPrinter drucker;
    ASSERT_TRUE(druckerwaehlen(drucker, nullptr));
    QFont schrift(QStringLiteral("Courier New"), 10);
    ASSERT_TRUE(zeilendrucken(drucker, {"", "erste Seite", "#", "zweite Seite", "  #  ", "noch zwei"}, schrift,
                              [](const QString& z) { return z == QLatin1String("#"); }));
    const QStringList seiten = pdfseiten(drucke.value(0));
    ASSERT_EQ(seiten.size(), 2);
    EXPECT_TRUE(seiten[0].contains("erste Seite"));
    EXPECT_TRUE(seiten[1].contains("zweite Seite"));
    EXPECT_TRUE(seiten[1].contains("#"));
    EXPECT_TRUE(seiten[1].contains("noch zwei"));
}

TEST_F(DruckTest, VolleSeiteGehtAufDerNaechstenWeiter) {
    QPrinter drucker;
    ASSERT_TRUE(druckerwaehlen(drucker, nullptr));
    QStringList zeilen;
    for (int i = 1; i <= 150; ++i) zeilen << QStringLiteral("Zeile %1").arg(i);
    ASSERT_TRUE(zeilendrucken(drucker, zeilen, QFont(QStringLiteral("Courier New"), 10), {}));
    const QStringList seiten = pdfseiten(drucke.value(0));
    ASSERT_GE(seiten.size(), 2);
    EXPECT_TRUE(seiten.last().contains("Zeile 150"));
}

namespace {
// The words of a PDF with their boxes in points, through `pdftotext -bbox`, page by page.
struct Pdfwort {
    QString text;
    double links, rechts;
};
struct Pdfseite {
    double breite = 0;
    QList<Pdfwort> woerter;
};
QList<Pdfseite> pdfwoerter(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext scheitert an " << pdf.toStdString();
        return {};
    }
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression seite(QStringLiteral("<page width=\"([0-9.]+)\""));
    static const QRegularExpression wort(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    QList<Pdfseite> seiten;
    for (const QString& teil : html.split(QStringLiteral("<page ")).mid(1)) {
        Pdfseite s;
        s.breite = seite.match(QStringLiteral("<page ") + teil).captured(1).toDouble();
        for (auto it = wort.globalMatch(teil); it.hasNext();) {
            const auto m = it.next();
            s.woerter.append({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
        }
        seiten << s;
    }
    return seiten;
}
}  // namespace

// A text line is never cut at the page's edge: wider text turns the page across, then takes a
// smaller font down to a readable size, and only beyond that goes on in the next line; the
// page keeps a left margin of 10 mm (28.35 points). Every word comes out whole and in order.
TEST_F(DruckTest, TextzeilenWerdenNieAbgeschnitten) {
    struct Fall {
        int woerter;  // words "W001 " of five characters in one line
        QPageLayout::Orientation gewaehlt, erwartet;
        double groesse, erwartetegroesse;
        int zeilen;  // printed lines of the long line
    };
    const Fall faelle[] = {
        {8, QPageLayout::Portrait, QPageLayout::Portrait, 10, 10, 1},    // fits as chosen
        {20, QPageLayout::Portrait, QPageLayout::Landscape, 10, 10, 1},  // 600 points: across
        {32, QPageLayout::Portrait, QPageLayout::Landscape, 10, 8, 1},   // 960 points: smaller
        {32, QPageLayout::Landscape, QPageLayout::Landscape, 10, 8, 1},  // chosen across already
        {60, QPageLayout::Portrait, QPageLayout::Landscape, 10, 7, 2},   // wrapped at 7 points
        {40, QPageLayout::Portrait, QPageLayout::Landscape, 5, 5, 1},    // a small size stays
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.woerter << " Wörter in " << f.groesse << " Punkt");
        QStringList woerter;
        for (int i = 1; i <= f.woerter; ++i) woerter << QStringLiteral("W%1").arg(i, 3, 10, QLatin1Char('0'));
        QPrinter drucker(QPrinter::HighResolution);  // glyph advances without rounding to pixels
        drucker.setPageOrientation(f.gewaehlt);
        ASSERT_TRUE(druckerwaehlen(drucker, nullptr));
        QFont schrift(QStringLiteral("Courier New"));
        schrift.setPointSizeF(f.groesse);
        ASSERT_TRUE(zeilendrucken(drucker, {"", "kurz", woerter.join(' '), "Ende"}, schrift, {}, "  "));
        EXPECT_EQ(drucker.pageLayout().orientation(), f.erwartet);
        EXPECT_GE(drucker.pageLayout().margins(QPageLayout::Millimeter).left(), 10.0);
        const QList<Pdfseite> seiten = pdfwoerter(drucke.last());
        ASSERT_EQ(seiten.size(), 1);
        QStringList gedruckt;
        for (const Pdfwort& w : seiten[0].woerter) {
            gedruckt << w.text;
            EXPECT_GE(w.links, 28.3) << w.text.toStdString();
            EXPECT_LE(w.rechts, seiten[0].breite - 28.3) << w.text.toStdString();
        }
        EXPECT_EQ(gedruckt, QStringList{"kurz"} + woerter + QStringList{"Ende"});
        // the font size: five characters of a fixed-pitch font take three times its size
        const Pdfwort& erstes = seiten[0].woerter[1];
        EXPECT_NEAR((erstes.rechts - erstes.links) / 4 * 5 / 3, f.erwartetegroesse, 0.3);
        // the long line's words start one line only, or two when it is wrapped
        int anfaenge = 0;
        for (qsizetype i = 2; i < seiten[0].woerter.size() - 1; ++i)
            if (seiten[0].woerter[i].links < seiten[0].woerter[i - 1].links) ++anfaenge;
        EXPECT_EQ(anfaenge + 1, f.zeilen);
    }
}

// A wide list (29 columns, like the fertiliser master list) prints across the page in a
// smaller font, its columns split over sets of pages when they still do not fit; no cell is
// cut short, every set repeats the first column.
TEST_F(DruckTest, BreiteListeQuerUndOhneAbgeschnitteneZellen) {
    Listeninhalt l;
    l.titel = "Düngemittel";
    l.seitenzahlen = true;
    for (int c = 1; c <= 29; ++c) l.spalten.append({QString("S%1").arg(c), QString("Spalte%1").arg(c), c > 1, -1});
    for (int r = 1; r <= 3; ++r) {
        QStringList z{QString("Kalkammonsalpeter%1").arg(r)};
        for (int c = 2; c <= 29; ++c) z << QString("%1,%2").arg(1000 * c + r).arg(c % 10) + "5";
        l.zeilen.append(z);
    }
    QPrinter drucker;
    ASSERT_TRUE(druckerwaehlen(drucker, nullptr));
    ASSERT_TRUE(listedrucken(drucker, l));
    EXPECT_EQ(drucker.pageLayout().orientation(), QPageLayout::Landscape);
    const QStringList seiten = pdfseiten(drucke.value(0));
    ASSERT_GE(seiten.size(), 1);
    const QString alles = seiten.join("\n");
    EXPECT_FALSE(alles.contains(QChar(0x2026))) << alles.toStdString();
    for (int c = 1; c <= 29; ++c) EXPECT_TRUE(alles.contains(QString("Spalte%1").arg(c))) << c;
    for (int c = 2; c <= 29; ++c)
        EXPECT_TRUE(alles.contains(QString("%1,%2").arg(1000 * c + 3).arg(c % 10) + "5")) << c;
    for (const QString& s : seiten) EXPECT_TRUE(s.contains("Kalkammonsalpeter1")) << s.toStdString();

    // A narrow list stays upright in its usual font.
    QPrinter schmal;
    ASSERT_TRUE(druckerwaehlen(schmal, nullptr));
    ASSERT_TRUE(listedrucken(schmal, zeilenliste(5, 30)));
    EXPECT_EQ(schmal.pageLayout().orientation(), QPageLayout::Portrait);
}

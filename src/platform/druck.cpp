#include "platform/druck.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMarginsF>
#include <QtMath>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>
#include <numeric>

#include "platform/listendatei.h"

namespace {
std::function<bool(QPrinter&)> g_wahl;

QRect druckflaeche(const QPrinter& drucker) {
    QRect r = drucker.pageLayout().paintRectPixels(drucker.resolution());
    return QRect(0, 0, r.width(), r.height());
}

// What a list print needs to know before the first page: fonts, column widths, the groups of
// columns printed side by side, pages.
struct Listensatz {
    QFont schrift, fett, titelschrift;
    int zeilenhoehe = 0;
    int titelhoehe = 0;
    QList<int> breiten;
    QList<QList<int>> gruppen;  // the columns of each set of pages; one group when all fit
    int zeilenjeseite = 1;
    int seitenjegruppe = 1;
    int seiten = 1;
    QRect flaeche;
};

constexpr int abstand = 6;             // points between a column's text and the next column
constexpr double grundgroesse = 9;     // the list font
constexpr double kleinstegroesse = 7;  // the smallest that stays readable on paper

// The natural widths of the columns in `groesse` points on the printer.
QList<int> spaltenbreiten(const QPrinter& drucker, const Listeninhalt& liste, double groesse) {
    QFont schrift(QStringLiteral("DejaVu Sans"));
    schrift.setPointSizeF(groesse);
    QFont fett = schrift;
    fett.setBold(true);
    const QFontMetrics fm(schrift, &drucker), fmf(fett, &drucker);
    // Advances are rounded; a little more room keeps a text of exactly the widest width whole.
    const int lueck = abstand * drucker.resolution() / 72 + std::max(2, drucker.resolution() / 48);
    QList<int> breiten;
    for (int c = 0; c < liste.spalten.size(); ++c) {
        int b = fmf.horizontalAdvance(liste.spalten[c].titel);
        for (const auto& z : liste.zeilen) b = std::max(b, fm.horizontalAdvance(z.value(c)));
        breiten << b + lueck;
    }
    return breiten;
}

int summe(const QList<int>& breiten) { return std::accumulate(breiten.begin(), breiten.end(), 0); }

// A list wider than a portrait page is printed across the page, in a smaller font down to a
// readable size; what still does not fit is split into groups of columns printed one after
// the other, each starting with the first column. No cell is ever cut short.
Listensatz listensatz(QPrinter& drucker, const Listeninhalt& liste) {
    Listensatz s;
    double groesse = grundgroesse;
    s.breiten = spaltenbreiten(drucker, liste, groesse);
    if (summe(s.breiten) > druckflaeche(drucker).width()) {
        drucker.setPageOrientation(QPageLayout::Landscape);
        const int w = druckflaeche(drucker).width();
        while (summe(s.breiten) > w && groesse > kleinstegroesse) {
            groesse = std::max(kleinstegroesse, groesse - 0.5);
            s.breiten = spaltenbreiten(drucker, liste, groesse);
        }
    }
    s.flaeche = druckflaeche(drucker);
    s.schrift = QFont(QStringLiteral("DejaVu Sans"));
    s.schrift.setPointSizeF(groesse);
    s.fett = s.schrift;
    s.fett.setBold(true);
    s.titelschrift = QFont(QStringLiteral("DejaVu Sans"), 12);
    s.titelschrift.setBold(true);
    const QFontMetrics fm(s.schrift, &drucker), fmt(s.titelschrift, &drucker);
    s.zeilenhoehe = fm.lineSpacing();
    s.titelhoehe = liste.titel.isEmpty() ? 0 : fmt.lineSpacing() + s.zeilenhoehe / 2;

    const int w = s.flaeche.width();
    QList<int> gruppe;
    int breite = 0;
    for (int c = 0; c < s.breiten.size(); ++c) {
        if (!gruppe.isEmpty() && breite + s.breiten[c] > w) {
            s.gruppen << gruppe;
            gruppe = {};
            breite = 0;
            // The first column names the row on every set of pages.
            if (c > 0 && s.breiten[0] + s.breiten[c] <= w) {
                gruppe << 0;
                breite = s.breiten[0];
            }
        }
        gruppe << c;
        breite += s.breiten[c];
    }
    if (!gruppe.isEmpty() || s.gruppen.isEmpty()) s.gruppen << gruppe;

    // Header line, headings with their rule, footer line: the rest of the page takes rows.
    const int rest = s.flaeche.height() - s.titelhoehe - 4 * s.zeilenhoehe;
    const int passen = std::max(1, rest / std::max(1, s.zeilenhoehe));
    s.zeilenjeseite = liste.zeilenjeseite > 0 ? std::min(liste.zeilenjeseite, passen) : passen;
    s.seitenjegruppe = std::max<int>(1, (liste.zeilen.size() + s.zeilenjeseite - 1) / s.zeilenjeseite);
    s.seiten = s.seitenjegruppe * static_cast<int>(s.gruppen.size());
    return s;
}
}  // namespace

bool druckerwaehlen(QPrinter& drucker, QWidget* eltern) {
    if (g_wahl) return g_wahl(drucker);
    QPrintDialog dialog(&drucker, eltern);
    return dialog.exec() == QDialog::Accepted;
}

void druckerwahlsetzen(std::function<bool(QPrinter&)> wahl) { g_wahl = std::move(wahl); }

QStringList druckerschriften() {
    QStringList l = QFontDatabase::families();
    const QString courier = QStringLiteral("Courier New");
    if (!l.contains(courier) && QFontInfo(QFont(courier)).fixedPitch()) {
        l << courier;
        l.sort(Qt::CaseInsensitive);
    }
    return l;
}

namespace {
constexpr double mindestrand_mm = 10;  // room left free on each side of a text print

// The page keeps at least the least margin on every side (a printer's own larger margins stay).
void raenderwahren(QPrinter& drucker) {
    QMarginsF m = drucker.pageLayout().margins(QPageLayout::Millimeter);
    const QMarginsF vorher = m;
    m.setLeft(std::max(m.left(), mindestrand_mm));
    m.setTop(std::max(m.top(), mindestrand_mm));
    m.setRight(std::max(m.right(), mindestrand_mm));
    m.setBottom(std::max(m.bottom(), mindestrand_mm));
    if (m != vorher) drucker.setPageMargins(m, QPageLayout::Millimeter);
}

// The lines that are printed (page-break lines are not), each with the margin before it.
QStringList gedrucktezeilen(const QStringList& zeilen, const std::function<bool(const QString&)>& seitenumbruch,
                            const QString& vorsatz) {
    QStringList l;
    for (const QString& z : zeilen)
        if (!(seitenumbruch && seitenumbruch(z))) l << vorsatz + z;
    return l;
}

// The lines of `zeilen` wider than `breite` in `schrift` on the printer.
QStringList zubreit(const QStringList& zeilen, const QFont& schrift, QPrinter& drucker, double breite) {
    const QFontMetricsF fm(schrift, &drucker);
    QStringList l;
    for (const QString& z : zeilen)
        if (fm.horizontalAdvance(z) > breite) l << z;
    return l;
}

// A line wider than the page goes on in further lines, broken after a blank where one lies in
// the second half of the part that fits, else after the last character that fits; each further
// line starts with the margin too.
QStringList umbrechen(const QString& zeile, const QString& vorsatz, const QFontMetricsF& fm, double breite) {
    QStringList teile;
    QString rest = zeile;
    bool erste = true;
    while (true) {
        const QString vorn = erste ? QString() : vorsatz;
        if (fm.horizontalAdvance(vorn + rest) <= breite) break;
        int passt = 0, bis = static_cast<int>(rest.size());
        while (passt < bis) {  // the longest start of `rest` that fits
            const int mitte = (passt + bis + 1) / 2;
            if (fm.horizontalAdvance(vorn + rest.left(mitte)) <= breite)
                passt = mitte;
            else
                bis = mitte - 1;
        }
        int n = std::max(1, passt);
        const qsizetype blank = rest.lastIndexOf(QLatin1Char(' '), n - 1);
        if (blank >= n / 2 && blank + 1 < rest.size()) n = static_cast<int>(blank) + 1;
        teile << vorn + rest.left(n);
        rest = rest.mid(n);
        erste = false;
    }
    teile << (erste ? rest : vorsatz + rest);
    return teile;
}
}  // namespace

bool zeilendrucken(QPrinter& drucker, const QStringList& zeilen, const QFont& schrift,
                   const std::function<bool(const QString&)>& seitenumbruch, const QString& vorsatz) {
    raenderwahren(drucker);
    // No line is cut: a text wider than the page is printed across it, then in a smaller font
    // down to a size that stays readable (or the chosen one when that is smaller already).
    QFont f = schrift;
    QStringList breit =
        zubreit(gedrucktezeilen(zeilen, seitenumbruch, vorsatz), f, drucker, druckflaeche(drucker).width());
    if (!breit.isEmpty() && drucker.pageLayout().orientation() == QPageLayout::Portrait) {
        drucker.setPageOrientation(QPageLayout::Landscape);
        breit = zubreit(breit, f, drucker, druckflaeche(drucker).width());
    }
    const double untergrenze = std::min(f.pointSizeF(), kleinstegroesse);
    while (!breit.isEmpty() && f.pointSizeF() > 0 && f.pointSizeF() > untergrenze) {
        f.setPointSizeF(std::max(untergrenze, f.pointSizeF() - 0.5));
        breit = zubreit(breit, f, drucker, druckflaeche(drucker).width());
    }

    QPainter p;
    if (!p.begin(&drucker)) return false;
    p.setFont(f);
    const QRect flaeche = druckflaeche(drucker);
    const QFontMetricsF fm(f, &drucker);
    const int hoehe = std::max(1, qCeil(fm.lineSpacing()));
    int y = 0;
    for (const QString& z : zeilen) {
        if (seitenumbruch && seitenumbruch(z)) {
            drucker.newPage();
            y = 0;
            continue;
        }
        // What is still too wide in the smallest font goes on in the next lines.
        for (const QString& teil : umbrechen(vorsatz + z, vorsatz, fm, flaeche.width())) {
            if (y + hoehe > flaeche.height() && y > 0) {
                drucker.newPage();
                y = 0;
            }
            p.drawText(QRect(0, y, flaeche.width(), hoehe),
                       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, teil);
            y += hoehe;
        }
    }
    return p.end();
}

bool listedrucken(QPrinter& drucker, const Listeninhalt& liste, const Listendruckhaken& haken) {
    const Listensatz s = listensatz(drucker, liste);
    QPainter p;
    if (!p.begin(&drucker)) return false;
    const int w = s.flaeche.width();
    const int h = s.zeilenhoehe;
    const int lueck = abstand * drucker.resolution() / 72 / 2;

    auto zeichnezeile = [&](int y, const QList<int>& spalten, const QStringList& zellen, const QFont& f) {
        p.setFont(f);
        int x = 0;
        for (int c : spalten) {
            const int b = s.breiten[c];
            const auto ausr = liste.spalten[c].rechtsbuendig ? Qt::AlignRight : Qt::AlignLeft;
            p.drawText(QRect(x + lueck, y, std::max(0, b - 2 * lueck), h),
                       ausr | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, zellen.value(c));
            x += b;
        }
    };

    QStringList titel;
    for (const auto& sp : liste.spalten) titel << sp.titel;
    const int anzahl = liste.zeilen.size();
    for (int seite = 1; seite <= s.seiten; ++seite) {
        if (seite > 1) drucker.newPage();
        const QList<int>& spalten = s.gruppen[(seite - 1) / s.seitenjegruppe];
        const int teil = (seite - 1) % s.seitenjegruppe;
        int y = 0;
        QString kopf;
        if (haken.kopfzeile)
            kopf = haken.kopfzeile(seite, s.seiten);
        else if (liste.seitenzahlen && s.seiten > 1)
            kopf = QStringLiteral("Seite %1 von %2").arg(seite).arg(s.seiten);
        p.setFont(s.schrift);
        p.drawText(QRect(0, y, w, h), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, kopf);
        y += h;
        if (!liste.titel.isEmpty()) {
            p.setFont(s.titelschrift);
            p.drawText(QRect(0, y, w, s.titelhoehe), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, liste.titel);
            y += s.titelhoehe;
        }
        zeichnezeile(y, spalten, titel, s.fett);
        y += h;
        p.drawLine(0, y, w, y);
        y += h / 4;
        const int von = teil * s.zeilenjeseite;
        const int bis = std::min(anzahl, von + s.zeilenjeseite);
        for (int r = von; r < bis; ++r) {
            zeichnezeile(y, spalten, liste.zeilen[r], s.schrift);
            y += h;
        }
        const QString fuss = haken.fusszeile ? haken.fusszeile(seite, s.seiten, anzahl) : QString();
        if (!fuss.isEmpty()) {
            p.setFont(s.schrift);
            p.drawText(QRect(0, s.flaeche.height() - h, w, h), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       fuss);
        }
    }
    return p.end();
}

bool fensterbilddrucken(QWidget* fenster) {
    const QPixmap bild = fenster->grab();
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setPageOrientation(QPageLayout::Landscape);
    if (!druckerwaehlen(drucker, fenster)) return false;
    // The window image is always printed across the page.
    drucker.setPageOrientation(QPageLayout::Landscape);
    QPainter maler;
    if (!maler.begin(&drucker)) return false;
    const QRect seite = maler.viewport();
    QSize groesse = bild.size();
    groesse.scale(seite.size(), Qt::KeepAspectRatio);
    maler.drawPixmap(QRect(seite.topLeft(), groesse), bild);
    return maler.end();
}

#include "platform/druck.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/listendatei.h"

namespace {
std::function<bool(QPrinter&)> g_wahl;

QRect druckflaeche(const QPrinter& drucker) {
    QRect r = drucker.pageLayout().paintRectPixels(drucker.resolution());
    return QRect(0, 0, r.width(), r.height());
}

// What a list print needs to know before the first page: fonts, column widths, pages.
struct Listensatz {
    QFont schrift, fett, titelschrift;
    int zeilenhoehe = 0;
    int titelhoehe = 0;
    QList<int> breiten;
    int zeilenjeseite = 1;
    int seiten = 1;
    QRect flaeche;
};

constexpr int abstand = 6;  // points between a column's text and the next column

// Measured with the painter that prints, whose resolution is the printer's once it has begun.
Listensatz listensatz(QPainter& p, QPrinter& drucker, const Listeninhalt& liste) {
    Listensatz s;
    s.flaeche = druckflaeche(drucker);
    s.schrift = QFont(QStringLiteral("DejaVu Sans"), 9);
    s.fett = s.schrift;
    s.fett.setBold(true);
    s.titelschrift = QFont(QStringLiteral("DejaVu Sans"), 12);
    s.titelschrift.setBold(true);
    p.setFont(s.schrift);
    const QFontMetrics fm = p.fontMetrics();
    p.setFont(s.fett);
    const QFontMetrics fmf = p.fontMetrics();
    p.setFont(s.titelschrift);
    const QFontMetrics fmt = p.fontMetrics();
    s.zeilenhoehe = fm.lineSpacing();
    s.titelhoehe = liste.titel.isEmpty() ? 0 : fmt.lineSpacing() + s.zeilenhoehe / 2;

    // Advances are rounded; a little more room keeps a text of exactly the widest width whole.
    const int lueck = abstand * drucker.resolution() / 72 + std::max(2, drucker.resolution() / 48);
    int summe = 0;
    for (int c = 0; c < liste.spalten.size(); ++c) {
        int b = fmf.horizontalAdvance(liste.spalten[c].titel);
        for (const auto& z : liste.zeilen) b = std::max(b, fm.horizontalAdvance(z.value(c)));
        s.breiten << b + lueck;
        summe += b + lueck;
    }
    // A list wider than the page is narrowed evenly; cells that no longer fit are cut short.
    if (summe > s.flaeche.width() && summe > 0)
        for (int& b : s.breiten) b = b * s.flaeche.width() / summe;

    // Header line, headings with their rule, footer line: the rest of the page takes rows.
    const int rest = s.flaeche.height() - s.titelhoehe - 4 * s.zeilenhoehe;
    const int passen = std::max(1, rest / std::max(1, s.zeilenhoehe));
    s.zeilenjeseite = liste.zeilenjeseite > 0 ? std::min(liste.zeilenjeseite, passen) : passen;
    s.seiten = std::max<int>(1, (liste.zeilen.size() + s.zeilenjeseite - 1) / s.zeilenjeseite);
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

bool zeilendrucken(QPrinter& drucker, const QStringList& zeilen, const QFont& schrift,
                   const std::function<bool(const QString&)>& seitenumbruch, const QString& vorsatz) {
    QPainter p;
    if (!p.begin(&drucker)) return false;
    p.setFont(schrift);
    const QRect flaeche = druckflaeche(drucker);
    const QFontMetrics fm = p.fontMetrics();
    const int hoehe = std::max(1, fm.lineSpacing());
    int y = 0;
    for (const QString& z : zeilen) {
        if (seitenumbruch && seitenumbruch(z)) {
            drucker.newPage();
            y = 0;
            continue;
        }
        if (y + hoehe > flaeche.height() && y > 0) {
            drucker.newPage();
            y = 0;
        }
        p.drawText(QRect(0, y, flaeche.width(), hoehe), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   vorsatz + z);
        y += hoehe;
    }
    return p.end();
}

bool listedrucken(QPrinter& drucker, const Listeninhalt& liste, const Listendruckhaken& haken) {
    QPainter p;
    if (!p.begin(&drucker)) return false;
    const Listensatz s = listensatz(p, drucker, liste);
    const int w = s.flaeche.width();
    const int h = s.zeilenhoehe;
    const int lueck = abstand * drucker.resolution() / 72 / 2;

    auto zeichnezeile = [&](int y, const QStringList& zellen, const QFont& f) {
        p.setFont(f);
        int x = 0;
        for (int c = 0; c < s.breiten.size(); ++c) {
            const int b = s.breiten[c];
            const auto ausr = liste.spalten[c].rechtsbuendig ? Qt::AlignRight : Qt::AlignLeft;
            const QString t = p.fontMetrics().elidedText(zellen.value(c), Qt::ElideRight, std::max(0, b - 2 * lueck));
            p.drawText(QRect(x + lueck, y, std::max(0, b - 2 * lueck), h), ausr | Qt::AlignVCenter | Qt::TextSingleLine,
                       t);
            x += b;
        }
    };

    QStringList titel;
    for (const auto& sp : liste.spalten) titel << sp.titel;
    const int anzahl = liste.zeilen.size();
    for (int seite = 1; seite <= s.seiten; ++seite) {
        if (seite > 1) drucker.newPage();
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
        zeichnezeile(y, titel, s.fett);
        y += h;
        p.drawLine(0, y, w, y);
        y += h / 4;
        const int von = (seite - 1) * s.zeilenjeseite;
        const int bis = std::min(anzahl, von + s.zeilenjeseite);
        for (int r = von; r < bis; ++r) {
            zeichnezeile(y, liste.zeilen[r], s.schrift);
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

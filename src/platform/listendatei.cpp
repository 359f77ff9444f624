/*
 * Turns a Listeninhalt into the tab-separated hand-over file and back, and renders it as an HTML
 * page. Writing builds each line with zeile, which escapes every field with maskieren, and hands
 * the UTF-8 text to dateiganzschreiben. Reading splits the text on CR LF and TAB first and only
 * then unescapes each field with demaskieren, so escaped tabs and breaks never split anything. The
 * HTML output shares only the list structure with the file and escapes its texts separately
 * through htmltext.
 */
#include "platform/listendatei.h"

#include <QFile>

#include "platform/dateien.h"

namespace {
const QString kennung = QStringLiteral("TEV-Liste");

// The backslash is escaped too, so every backslash in the output starts an escape: a cell holding
// a, TAB, b is written as a, backslash, t, b.
QString maskieren(const QString& t) {
    QString e;
    e.reserve(t.size());
    for (QChar c : t) {
        switch (c.unicode()) {
            case '\\':
                e += QStringLiteral("\\\\");
                break;
            case '\t':
                e += QStringLiteral("\\t");
                break;
            case '\r':
                e += QStringLiteral("\\r");
                break;
            case '\n':
                e += QStringLiteral("\\n");
                break;
            default:
                e += c;
        }
    }
    return e;
}

QString demaskieren(const QString& t) {
    QString e;
    e.reserve(t.size());
    for (int i = 0; i < t.size(); ++i) {
        QChar c = t.at(i);
        // A backslash as the last character has nothing to escape and is kept as it is.
        if (c == QLatin1Char('\\') && i + 1 < t.size()) {
            QChar n = t.at(++i);
            switch (n.unicode()) {
                case 't':
                    e += QLatin1Char('\t');
                    break;
                case 'r':
                    e += QLatin1Char('\r');
                    break;
                case 'n':
                    e += QLatin1Char('\n');
                    break;
                default:
                    e += n;  // "\\" and anything unknown: the character itself
            }
        } else {
            e += c;
        }
    }
    return e;
}

QString zeile(const QStringList& felder) {
    QStringList m;
    m.reserve(felder.size());
    for (const auto& f : felder) m << maskieren(f);
    return m.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
}
}  // namespace

bool listeschreiben(const QString& pfad, const Listeninhalt& liste, QString* fehler) {
    QString t;
    // The version field is written, but listelesen checks only the tag before it.
    t += zeile({kennung, QStringLiteral("1")});
    t += zeile({QStringLiteral("Titel"), liste.titel});
    t += zeile({QStringLiteral("Zeilen je Seite"), QString::number(liste.zeilenjeseite)});
    t += zeile({QStringLiteral("Seitenzahlen"), liste.seitenzahlen ? QStringLiteral("J") : QStringLiteral("N")});
    for (const auto& s : liste.spalten)
        t += zeile({QStringLiteral("Spalte"), s.schluessel, s.titel,
                    s.rechtsbuendig ? QStringLiteral("R") : QStringLiteral("L"),
                    s.breite >= 0 ? QString::number(s.breite) : QString()});
    for (const auto& z : liste.zeilen) t += zeile(QStringList{QStringLiteral("Zeile")} + z);
    return dateiganzschreiben(pfad, t.toUtf8(), fehler);
}

bool listelesen(const QString& pfad, Listeninhalt& liste, QString* fehler) {
    auto melde = [&](const QString& text) {
        if (fehler) *fehler = text;
        return false;
    };
    QFile f(pfad);
    if (!f.exists()) return melde(QStringLiteral("Die Datei %1 ist nicht vorhanden.").arg(pfad));
    if (!f.open(QIODevice::ReadOnly)) return melde(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(pfad));
    QString text = QString::fromUtf8(f.readAll());
    QStringList zeilen = text.split(QStringLiteral("\r\n"));
    if (zeilen.isEmpty() || zeilen.first().section(QLatin1Char('\t'), 0, 0) != kennung)
        return melde(QStringLiteral("Die Datei %1 enthält keine Liste.").arg(pfad));
    // Parsed into a fresh list so anything the file does not name keeps its default instead of an
    // old value of `liste`; `liste` is replaced only at the end.
    Listeninhalt l;
    for (int i = 1; i < zeilen.size(); ++i) {
        // Skips blank lines, among them the empty piece after the final CR LF.
        if (zeilen[i].isEmpty()) continue;
        QStringList felder = zeilen[i].split(QLatin1Char('\t'));
        for (auto& x : felder) x = demaskieren(x);
        const QString art = felder.takeFirst();
        if (art == QLatin1String("Titel")) {
            l.titel = felder.value(0);
        } else if (art == QLatin1String("Zeilen je Seite")) {
            // A missing or non-numeric count gives 0, which means as many rows as fit.
            l.zeilenjeseite = felder.value(0).toInt();
        } else if (art == QLatin1String("Seitenzahlen")) {
            l.seitenzahlen = felder.value(0) == QLatin1String("J");
        } else if (art == QLatin1String("Spalte")) {
            bool ok = false;
            // An empty width fails toInt and becomes -1; any alignment but R reads as left.
            int breite = felder.value(3).toInt(&ok);
            l.spalten.append(
                {felder.value(0), felder.value(1), felder.value(2) == QLatin1String("R"), ok ? breite : -1});
        } else if (art == QLatin1String("Zeile")) {
            // The cells after the kind, however many; their count may differ from the number of
            // columns.
            l.zeilen.append(felder);
        }
    }
    liste = std::move(l);
    return true;
}

namespace {
QString htmltext(const QString& t) {
    QString e = t.toHtmlEscaped();
    // toHtmlEscaped leaves the apostrophe alone. CR LF is replaced before the single characters so
    // that it yields one <br>, not two.
    e.replace(QLatin1Char('\''), QStringLiteral("&#39;"));
    e.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    e.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    e.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
    e.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return e;
}
}  // namespace

QString listehtml(const Listeninhalt& liste) {
    const QString nl = QStringLiteral("\r\n");
    QString h;
    h += QStringLiteral("<!DOCTYPE html>") + nl;
    h += QStringLiteral("<html lang=\"de\">") + nl + QStringLiteral("<head>") + nl;
    h += QStringLiteral("<meta charset=\"utf-8\">") + nl;
    h += QStringLiteral("<title>%1</title>")
             .arg(htmltext(liste.titel.isEmpty() ? QStringLiteral("Liste") : liste.titel)) +
         nl;
    h += QStringLiteral("<style>") + nl;
    h += QStringLiteral("body { font-family: sans-serif; font-size: 10pt; }") + nl;
    h += QStringLiteral("table { border-collapse: collapse; }") + nl;
    h += QStringLiteral("th, td { border: 1px solid #999; padding: 2px 6px; white-space: nowrap; }") + nl;
    h += QStringLiteral("th { background: #eee; text-align: left; }") + nl;
    h += QStringLiteral(".r { text-align: right; }") + nl;
    h += QStringLiteral("tr.seitenende { break-after: page; page-break-after: always; }") + nl;
    h += QStringLiteral("</style>") + nl + QStringLiteral("</head>") + nl + QStringLiteral("<body>") + nl;
    if (!liste.titel.isEmpty()) h += QStringLiteral("<h1>%1</h1>").arg(htmltext(liste.titel)) + nl;
    h += QStringLiteral("<table>") + nl + QStringLiteral("<thead><tr>");
    for (const auto& s : liste.spalten)
        h += (s.rechtsbuendig ? QStringLiteral("<th class=\"r\">") : QStringLiteral("<th>")) + htmltext(s.titel) +
             QStringLiteral("</th>");
    h += QStringLiteral("</tr></thead>") + nl + QStringLiteral("<tbody>") + nl;
    const int n = liste.zeilen.size();
    for (int r = 0; r < n; ++r) {
        // Marks the last row of each full page except the list's last row, so no empty page
        // follows. Example: 3 rows a page and 7 rows mark r = 2 and r = 5; with 6 rows only r = 2.
        const bool ende = liste.zeilenjeseite > 0 && (r + 1) % liste.zeilenjeseite == 0 && r + 1 < n;
        h += ende ? QStringLiteral("<tr class=\"seitenende\">") : QStringLiteral("<tr>");
        // Rows with more cells than columns print the extra cells left-aligned; shorter rows get
        // empty cells up to the column count.
        const int spalten = std::max<int>(liste.spalten.size(), liste.zeilen[r].size());
        for (int c = 0; c < spalten; ++c) {
            const bool rechts = c < liste.spalten.size() && liste.spalten[c].rechtsbuendig;
            h += (rechts ? QStringLiteral("<td class=\"r\">") : QStringLiteral("<td>")) +
                 htmltext(liste.zeilen[r].value(c)) + QStringLiteral("</td>");
        }
        h += QStringLiteral("</tr>") + nl;
    }
    h += QStringLiteral("</tbody>") + nl + QStringLiteral("</table>") + nl + QStringLiteral("</body>") + nl +
         QStringLiteral("</html>") + nl;
    return h;
}

bool listehtmlschreiben(const QString& pfad, const Listeninhalt& liste, QString* fehler) {
    return dateiganzschreiben(pfad, listehtml(liste).toUtf8(), fehler);
}

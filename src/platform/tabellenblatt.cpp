/*
 * Keeps a workbook in memory and writes it with libxlsxwriter. Each sheet holds its cells sparsely
 * in a map keyed by (row, column), counted from 1. Beside the cells it holds row and column
 * formats, column widths and merged ranges. A cell's effective format layers the column format,
 * then the row format, then its own, and each layer overrides only the properties it sets.
 * speichern writes every sheet to a temporary file beside the target, puts it on disk and renames
 * it into place; any failure is turned into a German message.
 */
#include "platform/tabellenblatt.h"

#include "platform/dateien.h"

#include <xlsxwriter.h>

#include <QDir>
#include <cerrno>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <cstdio>

// ---- addresses -------------------------------------------------------------------------------

QString spaltenbuchstaben(int spalte) {
    // Bijective base 26: 28 gives r=1 ('B') and spalte=1, then r=0 ('A') and spalte=0, so the
    // result is "AB". Zero or a negative number gives an empty string.
    QString s;
    while (spalte > 0) {
        const int r = (spalte - 1) % 26;
        s.prepend(QChar('A' + r));
        spalte = (spalte - 1) / 26;
    }
    return s;
}

namespace {
// Surrounding blanks are trimmed. A '$' may stand before the letters and before the digits, and
// letters are case-blind, so "$b$12" yields column 2, row 12. Row 0 is rejected.
bool zelladresse(const QString& a, int& zeile, int& spalte) {
    static const QRegularExpression re(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?([0-9]{1,7})$"));
    const auto m = re.match(a.trimmed());
    if (!m.hasMatch()) return false;
    spalte = 0;
    // Each letter adds 1 to 26 after the shift, so "AA" is 1*26+1 = 27 and "ZZZ" is 18278.
    for (QChar c : m.captured(1).toUpper()) spalte = spalte * 26 + (c.unicode() - 'A' + 1);
    zeile = m.captured(2).toInt();
    return zeile >= 1;
}
}  // namespace

// Accepts one address or two joined by a colon; anything else gives a default-constructed Bereich.
// A single address becomes a one-cell range. Corners are swapped per axis, so "C5:A1" covers rows
// 1–5 and columns 1–3.
Bereich Bereich::adresse(const QString& a) {
    Bereich b;
    const QStringList teile = a.split(QLatin1Char(':'));
    // An empty text splits into one empty part, which zelladresse rejects; "A1:B2:C3" has three
    // parts.
    if (teile.isEmpty() || teile.size() > 2 || !zelladresse(teile[0], b.zeile1, b.spalte1)) return {};
    b.zeile2 = b.zeile1;
    b.spalte2 = b.spalte1;
    if (teile.size() == 2 && !zelladresse(teile[1], b.zeile2, b.spalte2)) return {};
    if (b.zeile2 < b.zeile1) std::swap(b.zeile1, b.zeile2);
    if (b.spalte2 < b.spalte1) std::swap(b.spalte1, b.spalte2);
    return b;
}

// ---- formats ---------------------------------------------------------------------------------

void Zellformat::uebernehmen(const Zellformat& o) {
    // Every property of o that holds a value overwrites this one, including an explicit false or
    // Rand::Keiner; unset properties leave this object's value as it is.
    if (o.fett) fett = o.fett;
    if (o.schriftgroesse) schriftgroesse = o.schriftgroesse;
    if (o.zahlenformat) zahlenformat = o.zahlenformat;
    if (o.waagerecht) waagerecht = o.waagerecht;
    if (o.senkrecht) senkrecht = o.senkrecht;
    if (o.grau) grau = o.grau;
    if (o.links) links = o.links;
    if (o.oben) oben = o.oben;
    if (o.unten) unten = o.unten;
    if (o.rechts) rechts = o.rechts;
}

std::optional<double> zellzahl(const QString& text) {
    // Any period makes the text stay text, so "1.5" is not a number. Only the first comma becomes
    // the decimal point: "3,25" becomes 3.25. Results that are infinite or NaN stay text as well.
    if (text.isEmpty() || text.contains(QLatin1Char('.'))) return std::nullopt;
    QString t = text;
    const int komma = t.indexOf(QLatin1Char(','));
    if (komma >= 0) t[komma] = QLatin1Char('.');
    bool ok = false;
    const double z = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(z)) return std::nullopt;
    return z;
}

// ---- sheet -----------------------------------------------------------------------------------

void Tabellenblatt::text(int zeile, int spalte, const QString& text) {
    // operator[] creates the cell if needed; its format is kept and only the kind and text change.
    Zelle& z = zellen_[{zeile, spalte}];
    z.art = Zelle::Art::Text;
    z.text = text;
}

void Tabellenblatt::zahl(int zeile, int spalte, double zahl) {
    Zelle& z = zellen_[{zeile, spalte}];
    z.art = Zelle::Art::Zahl;
    z.zahl = zahl;
    // The text is cleared so a cell turned from text into a number keeps no old text.
    z.text.clear();
}

void Tabellenblatt::eingabe(int zeile, int spalte, const QString& t) {
    if (auto z = zellzahl(t))
        zahl(zeile, spalte, *z);
    else
        text(zeile, spalte, t);
}

// A position without an entry yields a default-constructed Zelle.
Tabellenblatt::Zelle Tabellenblatt::zelle(int zeile, int spalte) const { return zellen_.value({zeile, spalte}); }

// Example: with a bold column, a row of size 14 and a cell with no own format, the result is bold
// at size 14. A cell's own bold=false would win over both.
Zellformat Tabellenblatt::wirksamesformat(int zeile, int spalte) const {
    Zellformat f = spaltenformat_.value(spalte);
    f.uebernehmen(zeilenformat_.value(zeile));
    f.uebernehmen(zellen_.value({zeile, spalte}).format);
    return f;
}

// Entries whose kind is Leer are skipped, for example those created only by formatting. The result
// is 0 when no cell has content.
int Tabellenblatt::letztezeile() const {
    int m = 0;
    for (auto it = zellen_.cbegin(); it != zellen_.cend(); ++it)
        if (it.value().art != Zelle::Art::Leer) m = std::max(m, it.key().first);
    return m;
}

int Tabellenblatt::letztespalte() const {
    int m = 0;
    for (auto it = zellen_.cbegin(); it != zellen_.cend(); ++it)
        if (it.value().art != Zelle::Art::Leer) m = std::max(m, it.key().second);
    return m;
}

// Every position of the inclusive range gets a map entry, content or not; when zeile1 > zeile2
// nothing is touched.
void Tabellenblatt::formatieren(const Bereich& b, const Zellformat& f) {
    for (int r = b.zeile1; r <= b.zeile2; ++r)
        for (int c = b.spalte1; c <= b.spalte2; ++c) zellen_[{r, c}].format.uebernehmen(f);
}

void Tabellenblatt::zeileformatieren(int zeile, const Zellformat& f) {
    // Later cells get the row format through wirksamesformat. Because a cell's own format is
    // layered last, this loop is what lets the new row format win over what existing cells already
    // set.
    zeilenformat_[zeile].uebernehmen(f);
    // As in Excel, the cells already there take the new properties too.
    for (auto it = zellen_.begin(); it != zellen_.end(); ++it)
        if (it.key().first == zeile) it.value().format.uebernehmen(f);
}

void Tabellenblatt::spalteformatieren(int spalte, const Zellformat& f) {
    spaltenformat_[spalte].uebernehmen(f);
    for (auto it = zellen_.begin(); it != zellen_.end(); ++it)
        if (it.key().second == spalte) it.value().format.uebernehmen(f);
}

// Medium edges go on the outline only. Inner cells get an explicit Keiner on the left and right,
// which clears vertical edges set earlier. Top and bottom are set only on the first and last row,
// so earlier horizontal edges inside remain. For A1:B2, A1 gets left and top medium and right
// none.
void Tabellenblatt::umrahmen(const Bereich& b) {
    for (int r = b.zeile1; r <= b.zeile2; ++r)
        for (int c = b.spalte1; c <= b.spalte2; ++c) {
            Zellformat f;
            f.links = c == b.spalte1 ? Rand::Mittel : Rand::Keiner;
            f.rechts = c == b.spalte2 ? Rand::Mittel : Rand::Keiner;
            if (r == b.zeile1) f.oben = Rand::Mittel;
            if (r == b.zeile2) f.unten = Rand::Mittel;
            zellen_[{r, c}].format.uebernehmen(f);
        }
}

// Ranges are kept as given; one-cell ranges are skipped when widths are fitted and when saving.
void Tabellenblatt::verbinden(const Bereich& b) { verbunden_.append(b); }

namespace {
// The text Excel shows for a number under a number format (German separators; only the
// width matters here).
QString zahlanzeige(double z, const std::optional<QString>& format) {
    // An empty format, "General", or one with neither '.' nor '0' shows up to 10 significant
    // digits with a comma. Otherwise the number of decimals is the count of zeros right after the
    // first '.'. So "#,##0.00" shows 2 decimals with group separators, and "0" shows none without
    // them.
    const QString f = format.value_or(QString());
    const int punkt = f.indexOf(QLatin1Char('.'));
    if (f.isEmpty() || f == QLatin1String("General") || (punkt < 0 && !f.contains(QLatin1Char('0')))) {
        QString s = QString::number(z, 'g', 10);
        return s.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    int stellen = 0;
    for (int i = punkt + 1; punkt >= 0 && i < f.size() && f.at(i) == QLatin1Char('0'); ++i) ++stellen;
    QLocale de(QLocale::German, QLocale::Germany);
    if (!f.contains(QLatin1Char(','))) de.setNumberOptions(QLocale::OmitGroupSeparator);
    return de.toString(z, 'f', stellen);
}
}  // namespace

// Cells inside a real merge are skipped. A cell's width is characters times 1.1 if bold, times
// size/11, plus 1, capped at 255. Text counts its longest line. So "Summe", bold at size 11, needs
// 5*1.1+1 = 6.5. Each column takes the largest width of its cells. Measured columns overwrite any
// width set before; columns with no measured cell keep theirs.
void Tabellenblatt::spaltenbreitenanpassen() {
    QMap<int, double> neu;
    for (auto it = zellen_.cbegin(); it != zellen_.cend(); ++it) {
        const Zelle& z = it.value();
        if (z.art == Zelle::Art::Leer) continue;
        const int r = it.key().first, c = it.key().second;
        bool inverbindung = false;
        for (const auto& v : verbunden_)
            if (v.enthaelt(r, c) && (v.zeile1 != v.zeile2 || v.spalte1 != v.spalte2)) inverbindung = true;
        if (inverbindung) continue;
        const Zellformat f = wirksamesformat(r, c);
        int zeichen = 0;
        if (z.art == Zelle::Art::Zahl) {
            zeichen = zahlanzeige(z.zahl, f.zahlenformat).size();
        } else {
            for (const auto& teil : z.text.split(QLatin1Char('\n'))) zeichen = std::max<int>(zeichen, teil.size());
        }
        // Calibri 11 takes about one unit per character; bold and larger type need more.
        double b = zeichen * (f.fett.value_or(false) ? 1.1 : 1.0) * f.schriftgroesse.value_or(11.0) / 11.0 + 1.0;
        neu[c] = std::max(neu.value(c), std::min(b, 255.0));
    }
    for (auto it = neu.cbegin(); it != neu.cend(); ++it) breiten_[it.key()] = it.value();
}

void Tabellenblatt::spaltenbreite(int spalte, double breite) { breiten_[spalte] = breite; }

// Without a width set by spaltenbreite or the fitting, the result is empty.
std::optional<double> Tabellenblatt::breite(int spalte) const {
    auto it = breiten_.find(spalte);
    if (it == breiten_.end()) return std::nullopt;
    return it.value();
}

// ---- workbook --------------------------------------------------------------------------------

Arbeitsmappe::Arbeitsmappe() { blatthinten(); }

// Sheets count from 1; at() throws std::out_of_range for a number outside the list.
Tabellenblatt& Arbeitsmappe::blatt(int nummer) { return *blaetter_.at(nummer - 1); }
const Tabellenblatt& Arbeitsmappe::blatt(int nummer) const { return *blaetter_.at(nummer - 1); }

// Names come from a counter shared with blatthinten, so a sheet put in front never reuses a
// number.
Tabellenblatt& Arbeitsmappe::blattvorne() {
    auto b = std::make_unique<Tabellenblatt>();
    b->name = QStringLiteral("Tabelle%1").arg(neuername_++);
    blaetter_.insert(blaetter_.begin(), std::move(b));
    return *blaetter_.front();
}

Tabellenblatt& Arbeitsmappe::blatthinten() {
    auto b = std::make_unique<Tabellenblatt>();
    b->name = QStringLiteral("Tabelle%1").arg(neuername_++);
    blaetter_.push_back(std::move(b));
    return *blaetter_.back();
}

namespace {
// Gives one library format per distinct Zellformat in one workbook, cached by a text key so equal
// formats share it. The default Zellformat maps to nullptr, the library's default.
class Formate {
public:
    explicit Formate(lxw_workbook* wb) : wb_(wb) {}
    lxw_format* format(const Zellformat& f) {
        if (f == Zellformat{}) return nullptr;
        const QString k = schluessel(f);
        if (auto it = cache_.find(k); it != cache_.end()) return it.value();
        lxw_format* x = workbook_add_format(wb_);
        if (f.fett.value_or(false)) format_set_bold(x);
        if (f.schriftgroesse) format_set_font_size(x, *f.schriftgroesse);
        if (f.zahlenformat) format_set_num_format(x, f.zahlenformat->toUtf8().constData());
        if (f.waagerecht)
            format_set_align(x, *f.waagerecht == Waagerecht::Links   ? LXW_ALIGN_LEFT
                                : *f.waagerecht == Waagerecht::Mitte ? LXW_ALIGN_CENTER
                                                                     : LXW_ALIGN_RIGHT);
        if (f.senkrecht)
            format_set_align(x, *f.senkrecht == Senkrecht::Oben    ? LXW_ALIGN_VERTICAL_TOP
                                : *f.senkrecht == Senkrecht::Mitte ? LXW_ALIGN_VERTICAL_CENTER
                                                                   : LXW_ALIGN_VERTICAL_BOTTOM);
        if (f.grau.value_or(false)) {
            format_set_pattern(x, LXW_PATTERN_SOLID);
            format_set_bg_color(x, 0xC0C0C0);
        }
        // Only Rand::Mittel gives a medium edge; a set Rand::Keiner writes an explicit no-border.
        auto rand = [](const std::optional<Rand>& r) {
            return r.value_or(Rand::Keiner) == Rand::Mittel ? LXW_BORDER_MEDIUM : LXW_BORDER_NONE;
        };
        if (f.links) format_set_left(x, rand(f.links));
        if (f.oben) format_set_top(x, rand(f.oben));
        if (f.unten) format_set_bottom(x, rand(f.unten));
        if (f.rechts) format_set_right(x, rand(f.rechts));
        cache_.insert(k, x);
        return x;
    }

private:
    // Each property is written as its number, or as "-" when unset. An unset number format has its
    // own marker, so it keys differently from an empty format text.
    static QString schluessel(const Zellformat& f) {
        auto o = [](const auto& v) { return v ? QString::number(static_cast<double>(*v)) : QStringLiteral("-"); };
        return QStringList{
            o(f.fett),       o(f.schriftgroesse), f.zahlenformat ? *f.zahlenformat : QStringLiteral("\x01"),
            o(f.waagerecht), o(f.senkrecht),      o(f.grau),
            o(f.links),      o(f.oben),           o(f.unten),
            o(f.rechts)}
            .join(QLatin1Char('\x02'));
    }
    lxw_workbook* wb_;
    QHash<QString, lxw_format*> cache_;
};

// Forbidden characters become '_' and the name is trimmed. A leading or trailing apostrophe also
// becomes '_'. An empty name becomes Tabelle<nummer>, and the name is cut to 31 characters. A
// duplicate, compared case-blind, gets " (2)", " (3)" and so on, with the base shortened to stay
// within 31; two sheets named "Daten" give "Daten" and "Daten (2)".
QString blattname(const QString& gewuenscht, int nummer, QSet<QString>& vergeben) {
    QString n = gewuenscht;
    static const QRegularExpression verboten(QStringLiteral("[\\[\\]:*?/\\\\]"));
    n.replace(verboten, QStringLiteral("_"));
    n = n.trimmed();
    if (n.startsWith(QLatin1Char('\''))) n[0] = QLatin1Char('_');
    if (n.endsWith(QLatin1Char('\''))) n[n.size() - 1] = QLatin1Char('_');
    if (n.isEmpty()) n = QStringLiteral("Tabelle%1").arg(nummer);
    n = n.left(31);
    QString kandidat = n;
    for (int i = 2; vergeben.contains(kandidat.toLower()); ++i) {
        const QString anhang = QStringLiteral(" (%1)").arg(i);
        kandidat = n.left(31 - anhang.size()) + anhang;
    }
    vergeben.insert(kandidat.toLower());
    return kandidat;
}

// left() counts UTF-16 units before the conversion to UTF-8.
QByteArray zelltext(const QString& t) {
    // Excel holds at most 32767 characters in a cell.
    return t.left(32767).toUtf8();
}
}  // namespace

// The workbook is written to ".~" plus the file name in the target's folder and then renamed. The
// target therefore either keeps its old content or gets the complete new file. Keeping the
// temporary file in the same folder keeps the rename on one file system.
bool Arbeitsmappe::speichern(const QString& pfad, QString* fehler) const {
    const QFileInfo ziel(pfad);
    const QString temp = ziel.absolutePath() + QStringLiteral("/.~") + ziel.fileName();
    // A temporary file left over from an earlier attempt is removed first.
    QFile::remove(temp);
    lxw_workbook* wb = workbook_new(QFile::encodeName(temp).constData());
    if (!wb) {
        if (fehler) *fehler = QStringLiteral("Die Datei %1 konnte nicht angelegt werden.").arg(pfad);
        return false;
    }
    Formate formate(wb);
    QSet<QString> namen;
    int nummer = 1;
    for (const auto& bp : blaetter_) {
        const Tabellenblatt& b = *bp;
        lxw_worksheet* ws = workbook_add_worksheet(wb, blattname(b.name, nummer++, namen).toUtf8().constData());
        // A sheet the library refuses is skipped; its number has still been used up for naming.
        if (!ws) continue;
        QSet<int> spalten;
        for (auto it = b.breiten_.cbegin(); it != b.breiten_.cend(); ++it) spalten.insert(it.key());
        for (auto it = b.spaltenformat_.cbegin(); it != b.spaltenformat_.cend(); ++it) spalten.insert(it.key());
        // Columns with a width, a format or both are set. A column with only a format gets the
        // library's default width, and numbers shift to count from 0.
        for (int c : spalten)
            worksheet_set_column(ws, c - 1, c - 1, b.breiten_.value(c, LXW_DEF_COL_WIDTH),
                                 formate.format(b.spaltenformat_.value(c)));
        for (auto it = b.zeilenformat_.cbegin(); it != b.zeilenformat_.cend(); ++it)
            worksheet_set_row(ws, it.key() - 1, LXW_DEF_ROW_HEIGHT, formate.format(it.value()));

        // A number is always written. Text is written only when it is not empty. Otherwise a blank
        // cell is written only when a format applies, so empty framed or shaded cells keep their
        // look.
        auto schreibe = [&](int r, int c) {
            const Tabellenblatt::Zelle z = b.zelle(r, c);
            lxw_format* f = formate.format(b.wirksamesformat(r, c));
            if (z.art == Tabellenblatt::Zelle::Art::Zahl)
                worksheet_write_number(ws, r - 1, c - 1, z.zahl, f);
            else if (z.art == Tabellenblatt::Zelle::Art::Text && !z.text.isEmpty())
                worksheet_write_string(ws, r - 1, c - 1, zelltext(z.text).constData(), f);
            else if (f)
                worksheet_write_blank(ws, r - 1, c - 1, f);
        };
        // Merges come before the cells. The range gets an empty string with its top-left cell's
        // effective format. Positions in it without a map entry are written blank here; those with
        // one are written by the general loop below.
        for (const auto& v : b.verbunden_) {
            if (v.zeile1 == v.zeile2 && v.spalte1 == v.spalte2) continue;
            worksheet_merge_range(ws, v.zeile1 - 1, v.spalte1 - 1, v.zeile2 - 1, v.spalte2 - 1, "",
                                  formate.format(b.wirksamesformat(v.zeile1, v.spalte1)));
            // Each cell of the merge keeps its own frame edges.
            for (int r = v.zeile1; r <= v.zeile2; ++r)
                for (int c = v.spalte1; c <= v.spalte2; ++c)
                    if (!b.zellen_.contains({r, c})) schreibe(r, c);
        }
        for (auto it = b.zellen_.cbegin(); it != b.zellen_.cend(); ++it) schreibe(it.key().first, it.key().second);
        if (b.querformat) worksheet_set_landscape(ws);
        if (b.seitenbreit > 0 || b.seitenhoch > 0) worksheet_fit_to_pages(ws, b.seitenbreit, b.seitenhoch);
    }
    // errno is reset so a value from an earlier call is not taken as the close's cause.
    errno = 0;
    const lxw_error e = workbook_close(wb);
    int nr = errno;
    // The file reaches the disk before it takes the place of the old one.
    bool ok = e == LXW_NO_ERROR;
    // If putting the file on disk fails, the errno of that step replaces the close's.
    if (ok && !dateiaufplatte(temp)) {
        ok = false;
        nr = errno;
    }
    if (ok && std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(pfad).constData()) != 0) {
        ok = false;
        // A folder at the target path is reported as EISDIR, whatever errno the rename left.
        nr = QFileInfo(pfad).isDir() ? EISDIR : errno;
    }
    if (ok) return true;
    QFile::remove(temp);
    if (e != LXW_NO_ERROR) qWarning("Arbeitsmappe %s: %s", qUtf8Printable(pfad), lxw_strerror(e));
    if (fehler) {
        // The cause in German; the library's own text goes to the log only.
        QString ursache;
        // The cause is chosen in this order: lack of memory, a folder in the way, a known system
        // error, a cause found by checking the folder, and finally a general text.
        if (e == LXW_ERROR_MEMORY_MALLOC_FAILED)
            ursache = QStringLiteral("Der Arbeitsspeicher reicht nicht aus.");
        else if (nr == EISDIR)
            ursache = QStringLiteral("An ihrer Stelle steht ein Ordner.");
        else if (nr != 0 && fehlerursache(nr) != Fehlerursache::Sonstige)
            ursache = systemfehlertext(nr);
        else if (const Fehlerursache u = ursacheimordner(ziel.absolutePath()); u != Fehlerursache::Sonstige)
            ursache = fehlerursachentext(u);
        else
            ursache = QStringLiteral("Die Datei konnte nicht vollständig geschrieben werden.");
        *fehler = QStringLiteral("Die Datei %1 konnte nicht geschrieben werden. %2").arg(pfad, ursache);
    }
    return false;
}

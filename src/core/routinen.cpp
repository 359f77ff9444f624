#include "core/routinen.h"
#include "core/zahlspalten.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "core/einstellung.h"
#include "core/globale.h"
#include "platform/textdatei.h"

namespace {
// Leading and trailing blanks removed; tabs and line breaks of a text stay, as the old Trim kept them.
QString ohneblanks(const QString& t) {
    qsizetype a = 0, e = t.size();
    while (a < e && t.at(a) == QLatin1Char(' ')) ++a;
    while (e > a && t.at(e - 1) == QLatin1Char(' ')) --e;
    return t.mid(a, e - a);
}
}  // namespace

QString feldtext(const Wert& w) { return ohneblanks(w.text()); }

QString feldtextsql(const Wert& w) {
    QString t = feldtext(w);
    t.replace(QLatin1Char('\''), QLatin1Char('`'));
    return t;
}

QString zeichenfiltern(const QString& text) {
    static const QString erlaubt =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzäöüABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ_ 1234567890ß");
    QString aus;
    for (QChar c : text)
        if (erlaubt.contains(c)) aus += c;
    return aus;
}

// ---- numbers ----

namespace {

// The value given by the decimal digits of `e` ("d.ddddde+XX", without sign) rounded half away
// from zero to `stellen` decimals, with the decimal comma.
QString festkommaausziffern(const QString& e, bool negativ, int stellen) {
    if (stellen < 0) stellen = 0;
    const qsizetype epos = e.indexOf(QLatin1Char('e'));
    std::string mantisse;
    mantisse.reserve(static_cast<size_t>(epos));
    for (qsizetype i = 0; i < epos; ++i)
        if (e.at(i) != QLatin1Char('.')) mantisse.push_back(static_cast<char>(e.at(i).unicode()));
    int exponent = 0;
    for (qsizetype i = epos + 2; i < e.size(); ++i) exponent = exponent * 10 + (e.at(i).unicode() - '0');
    if (e.at(epos + 1) == QLatin1Char('-')) exponent = -exponent;
    const int vorkomma = exponent + 1;  // digits of the mantissa before the point
    const int behalten = vorkomma + stellen;

    std::string ganz;  // the value times 10^stellen, as digits
    bool aufrunden = false;
    if (behalten <= 0) {
        aufrunden = behalten == 0 && mantisse.at(0) >= '5';
    } else if (behalten >= static_cast<int>(mantisse.size())) {
        ganz = mantisse;
        ganz.append(static_cast<size_t>(behalten) - mantisse.size(), '0');
    } else {
        ganz = mantisse.substr(0, static_cast<size_t>(behalten));
        aufrunden = mantisse.at(static_cast<size_t>(behalten)) >= '5';
    }
    if (aufrunden) {
        int i = static_cast<int>(ganz.size()) - 1;
        for (; i >= 0 && ganz[static_cast<size_t>(i)] == '9'; --i) ganz[static_cast<size_t>(i)] = '0';
        if (i >= 0)
            ++ganz[static_cast<size_t>(i)];
        else
            ganz.insert(ganz.begin(), '1');
    }
    const size_t mindestens = static_cast<size_t>(stellen) + 1;
    if (ganz.size() < mindestens) ganz.insert(0, mindestens - ganz.size(), '0');
    size_t fuehrend = 0;
    while (ganz.size() - fuehrend > mindestens && ganz[fuehrend] == '0') ++fuehrend;
    ganz.erase(0, fuehrend);

    const bool null = ganz.find_first_of("123456789") == std::string::npos;
    std::string aus;
    aus.reserve(ganz.size() + 2);
    if (negativ && !null) aus.push_back('-');
    aus.append(ganz, 0, ganz.size() - static_cast<size_t>(stellen));
    if (stellen > 0) {
        aus.push_back(',');
        aus.append(ganz, ganz.size() - static_cast<size_t>(stellen), std::string::npos);
    }
    return QString::fromLatin1(aus.data(), static_cast<qsizetype>(aus.size()));
}

// The value rounded half away from zero to `stellen` decimals, taken from its first
// `ziffern` significant decimal digits (7 for singles, 15 for doubles), so a single 2.675
// gives 2,68 as the old formatting did, not 2,67 from its binary value.
QString festkomma(double v, int ziffern, int stellen) {
    if (!std::isfinite(v)) v = 0;
    return festkommaausziffern(QString::number(std::fabs(v), 'e', ziffern - 1), v < 0, stellen);
}

// A single from the shortest decimal digits that read back as the same single: the decimals the
// value was stored with (123456.78 keeps its 78, 2.675 rounds to 2,68), no seven-digit cut.
QString festkommakurz(float v, int stellen) {
    if (!std::isfinite(v)) v = 0;
    char puffer[32];
    const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, std::fabs(v), std::chars_format::scientific);
    if (fehler != std::errc()) return festkomma(v, 9, stellen);
    return festkommaausziffern(QString::fromLatin1(puffer, ende - puffer), v < 0, stellen);
}

// A value with its own precision: singles by 7 digits, everything else by 15.
QString festkommawert(const Wert& w, int stellen) {
    if (w.art() == Wert::Art::Single) return festkomma(static_cast<float>(w.zahl()), 7, stellen);
    return festkomma(w.zahl(), 15, stellen);
}

// The number at the start of a text read with the decimal point; blanks anywhere are ignored.
double zahlamanfang(const QString& text) {
    // Only ASCII characters can be part of the number; any other stands as a character that
    // ends it.
    std::string t;
    t.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == ' ' || u == '\t' || u == '\n' || u == '\r') continue;
        t.push_back(u < 128 ? static_cast<char>(u) : '\x7f');
    }
    size_t i = 0;
    const size_t n = t.size();
    auto ziffer = [&](size_t k) { return k < n && t[k] >= '0' && t[k] <= '9'; };
    if (i < n && (t[i] == '-' || t[i] == '+')) ++i;
    int ziffern = 0;
    while (ziffer(i)) ++i, ++ziffern;
    if (i < n && t[i] == '.') {
        ++i;
        while (ziffer(i)) ++i, ++ziffern;
    }
    if (ziffern == 0) return 0;
    size_t ende = i;
    if (i < n && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
        size_t k = i + 1;
        if (k < n && (t[k] == '-' || t[k] == '+')) ++k;
        if (ziffer(k)) {
            while (ziffer(k)) ++k;
            ende = k;
        }
    }
    t.resize(ende);
    for (char& c : t)
        if (c == 'd' || c == 'D') c = 'e';
    // The common forms are read directly (correctly rounded, as the string conversion reads
    // them); an unusual one ("5.", ".5", "+5", out of range) the slow way.
    const size_t anfang = t[0] == '-' ? 1 : 0;
    if (ziffer(anfang)) {
        const size_t punkt = t.find('.');
        if (punkt == std::string::npos || ziffer(punkt + 1)) {
            double d = 0;
            const auto [ptr, fehler] = std::from_chars(t.data(), t.data() + t.size(), d);
            if (fehler == std::errc() && ptr == t.data() + t.size()) return std::isfinite(d) ? d : 0.0;
        }
    }
    bool ok = false;
    const double d = QString::fromLatin1(t.data(), static_cast<qsizetype>(t.size())).toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0.0;
}

// Padded by the characters that reach the text file.
QString rechtsbuendig(const QString& text, int breite) {
    return dateitext(text).left(std::max(breite, 0)).rightJustified(breite, QLatin1Char(' '));
}

}  // namespace

float zahlausstring(QString& text) {
    const int p = text.indexOf(QLatin1Char(','));
    if (p >= 0) text[p] = QLatin1Char('.');
    const double d = zahlamanfang(text);
    return std::fabs(d) <= std::numeric_limits<float>::max() ? static_cast<float>(d) : 0.0f;
}

bool zahlausstringpasst(const QString& text) {
    QString t = text;
    const int p = t.indexOf(QLatin1Char(','));
    if (p >= 0) t[p] = QLatin1Char('.');
    return std::fabs(zahlamanfang(t)) <= std::numeric_limits<float>::max();
}

float zahlausstring(const QString& text) {
    QString t = text;
    return zahlausstring(t);
}

QString zahlformatieren(QString& wert, int stellen) {
    if (wert.isEmpty()) wert = QStringLiteral("0");
    const int p = wert.indexOf(QLatin1Char('.'));
    if (p >= 0) wert[p] = QLatin1Char(',');
    double d = 0;
    if (!deutschezahl(wert, d)) {
        wert = QStringLiteral("0");
        d = 0;
    }
    return festkomma(d, 15, stellen);
}

QString zahlformatieren(const Wert& wert, int stellen) {
    if (wert.art() == Wert::Art::Text || wert.istNull()) {
        QString t = wert.text();
        return zahlformatieren(t, stellen);
    }
    return festkommawert(wert, stellen);
}

QString ganzzahlzeile(qint64 wert) {
    return (wert < 0 ? QString() : QStringLiteral(" ")) + QString::number(wert) + QLatin1Char(' ');
}

QString zahlpunkt(float zahl) {
    QString t = festkomma(zahl, 7, 2);
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t;
}

// ---- dates ----

QString datumsql(const QString& datum) {
    QDate d = datumausText(datum);
    if (!d.isValid()) return QStringLiteral("#01/01/1900#");
    return QStringLiteral("#%1/%2/%3#")
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

QString datumsortierbar(QString& datum) {
    if (datum.size() == 8) datum = datum.left(6) + QStringLiteral("20") + datum.right(2);
    return datum.mid(6, 4) + datum.mid(3, 2) + datum.mid(0, 2);
}

QString gueltigesdatum(const QString& text) {
    QDate d = datumausText(text);
    if (!d.isValid()) {
        static const QRegularExpression tagmonat(QStringLiteral("^\\s*(\\d{1,2})\\.(\\d{1,2})\\.?\\s*$"));
        const auto m = tagmonat.match(text);
        if (m.hasMatch()) d = QDate(tagesdatum.mid(6, 4).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    }
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString datumergaenzen(const QString& eingabe) {
    const auto gueltig = gueltigesdatum;
    const QString fertig = gueltig(eingabe);
    if (!fertig.isEmpty()) return fertig;

    QString d = eingabe;
    d.remove(QLatin1Char('.'));
    d = ohneblanks(d);
    if (d.isEmpty()) return {};
    const QString monat = tagesdatum.mid(3, 2);
    const QString jahr = tagesdatum.mid(6, 4);
    const QString punkt = QStringLiteral(".");
    QString t;
    switch (d.size()) {
        case 1:
            t = QLatin1Char('0') + d + punkt + monat + punkt + jahr;
            break;
        case 2:
            if (d.toInt() > 31)
                t = QLatin1Char('0') + d.left(1) + QStringLiteral(".0") + d.mid(1, 1) + punkt + jahr;
            else
                t = d + punkt + monat + punkt + jahr;
            break;
        case 4:
            t = d.left(2) + punkt + d.right(2) + punkt + jahr;
            break;
        case 6:
            t = d.left(2) + punkt + d.mid(2, 2) + punkt + jahr.left(2) + d.right(2);
            break;
        case 8:
            t = d.left(2) + punkt + d.mid(2, 2) + punkt + d.right(4);
            break;
        default:
            t = d;
            break;
    }
    return gueltig(t);
}

// ---- fixed-width columns ----

// The columns format a number with all the decimals it was stored with and only then cut the
// text to the column: 123456,78 in eight characters is "123456,7".
namespace {
// A stored value as the columns read it: a single by its own digits, any other number by fifteen,
// a text as zahlausstring reads it, Null as 0.
QString spaltenzahl(const Wert& w, int stellen) {
    switch (w.art()) {
        case Wert::Art::Single:
            return festkommakurz(static_cast<float>(w.zahl()), stellen);
        case Wert::Art::Ganzzahl:
        case Wert::Art::Double:
        case Wert::Art::Waehrung:
            return festkomma(w.zahl(), 15, stellen);
        default:
            return festkommakurz(zahlausstring(w.text()), stellen);
    }
}
}  // namespace

QString zahlspalte(int breite, float zahl) { return rechtsbuendig(festkommakurz(zahl, 2), breite); }
QString zahlspalte(int breite, const Wert& wert) { return rechtsbuendig(spaltenzahl(wert, 2), breite); }

QString zahlpunktspalte(int breite, float zahl) {
    QString t = festkommakurz(zahl, 2);
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return rechtsbuendig(t, breite);
}

QString flaechenspalte(int breite, float zahl) { return rechtsbuendig(festkommakurz(zahl, 4), breite); }
QString flaechenspalte(int breite, const Wert& wert) { return rechtsbuendig(spaltenzahl(wert, 4), breite); }

QString zahltextspalte(int breite, const Wert& wert) {
    QString t = wert.text();
    const int p = t.indexOf(QLatin1Char(','));
    if (p >= 0) t[p] = QLatin1Char('.');
    t = festkomma(zahlamanfang(ohneblanks(t)), 15, 2);
    t[t.size() - 3] = QLatin1Char('.');
    return rechtsbuendig(t, breite);
}

QString textrechtsbuendig(const QString& text, int breite) { return rechtsbuendig(ohneblanks(text), breite); }

QString textlinksbuendig(const QString& text, int breite) {
    return dateitext(ohneblanks(text)).left(std::max(breite, 0)).leftJustified(breite, QLatin1Char(' '));
}

// ---- key filters ----

int nurziffern(int z) {
    if ((z >= '0' && z <= '9') || z == 8 || z == 9 || z == 10 || z == 13 || z == '*') return z;
    return 0;
}

int nurzahlzeichen(int z) {
    if (z == ',' || z == '-' || z == '.') return z;
    return nurziffern(z);
}

int nurbuchstabenziffern(int z) {
    if ((z >= 'A' && z <= 'Z') || (z >= 'a' && z <= 'z')) return z;
    return nurziffern(z);
}

namespace {
class Tastenfilterobjekt : public QObject {
public:
    Tastenfilterobjekt(QObject* eltern, Tastenfilter art) : QObject(eltern), art_(art) {}

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (ereignis->type() != QEvent::KeyPress) return QObject::eventFilter(objekt, ereignis);
        auto* taste = static_cast<QKeyEvent*>(ereignis);
        const QString text = taste->text();
        if (text.isEmpty() || (taste->modifiers() & Qt::ControlModifier)) return false;
        for (QChar c : text) {
            const int z = c.unicode();
            // Escape, Delete and the like type nothing: they keep their meaning for the box and its window.
            if (z < 32 || z == 127) continue;
            int erlaubt = 0;
            switch (art_) {
                case Tastenfilter::Ziffern:
                    erlaubt = nurziffern(z);
                    break;
                case Tastenfilter::Zahlzeichen:
                    erlaubt = nurzahlzeichen(z);
                    break;
                case Tastenfilter::Buchstabenziffern:
                    erlaubt = nurbuchstabenziffern(z);
                    break;
            }
            if (erlaubt == 0) return true;  // swallowed
        }
        return false;
    }

private:
    Tastenfilter art_;
};
}  // namespace

void tastenfiltersetzen(QWidget* box, Tastenfilter filter) {
    if (box) box->installEventFilter(new Tastenfilterobjekt(box, filter));
}

// ---- signals ----

namespace {
int g_quittungstoene = 0;
}

void quittungston() {
    if (einstellwerte[einstellung::Quittungston] != 1) return;
    ++g_quittungstoene;
    if (QCoreApplication::instance()) QApplication::beep();
}

int quittungstonanzahl() { return g_quittungstoene; }

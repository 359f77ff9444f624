/*
 * Implements the conversions of Wert and the two German parsers it relies on. A short text from
 * ausansicht or ausutf8 is stored in the value's own union (zeichen_, with its length in kurz_)
 * instead of a QString. The readers text(), zahl(), datum() and the rest turn any kind into the
 * one wanted, reading texts through deutschezahl and datumausText. operator== compares by kind
 * before it falls back to text().
 */
#include "platform/wert.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <QRegularExpression>

// An invalid date-time stays Null. Otherwise the day is kept as a Julian day number and the time
// as whole seconds, with the milliseconds dropped.
Wert::Wert(const QDateTime& v) : s_() {
    if (!v.isValid()) return;
    art_ = Art::Datumzeit;
    i_ = v.date().toJulianDay();
    sek_ = v.time().msecsSinceStartOfDay() / 1000;
}

// Rounds to four decimals, half away from zero: 1.23456 → 12345.6 → 12346 → 1.2346.
Wert Wert::waehrung(double v) {
    Wert w;
    w.art_ = Art::Waehrung;
    w.d_ = std::round(v * 10000.0) / 10000.0;
    return w;
}

Wert Wert::datum(const QString& text) { return Wert(datumausText(text)); }

Wert Wert::ausansicht(QStringView v) {
    if (v.isEmpty() || v.size() > kKurz) return Wert(v.toString());
    Wert w;
    // The QString the default constructor placed in the union is destroyed before its storage is
    // reused for zeichen_. kurz_ holds length + 1 ("abc" → 4), so 0 still means a QString. The
    // unused units are zeroed because uebernehmen copies all twelve.
    w.s_.~QString();
    w.art_ = Art::Text;
    w.kurz_ = static_cast<quint8>(v.size() + 1);
    std::fill(std::copy(v.utf16(), v.utf16() + v.size(), w.zeichen_), w.zeichen_ + kKurz, u'\0');
    return w;
}

Wert Wert::ausutf8(const char* p, qsizetype n) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    char16_t z[kKurz];
    int k = 0;
    // Twelve units take at most 36 bytes of UTF-8, so a text longer than 48 bytes is never tried,
    // and an empty one stays a QString as well.
    bool kurz = n > 0 && n <= 4 * kKurz;
    // A byte order mark is left to Qt's own reading, as is anything that is not plain UTF-8.
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) kurz = false;
    // Only strict UTF-8 is kept inside. Overlong forms (lead 0xC0 or 0xC1, 0xE0 followed by less
    // than 0xA0, 0xF0 followed by less than 0x90), surrogates (0xED followed by 0xA0 or more) and
    // code points past 0x10FFFF end the attempt, and QString::fromUtf8 then takes the whole text.
    for (qsizetype i = 0; kurz && i < n;) {
        const unsigned c = b[i];
        auto folge = [&](qsizetype j) { return j < n && (b[j] & 0xC0) == 0x80; };
        char32_t u;
        if (c < 0x80) {
            u = c;
            i += 1;
        } else if (c >= 0xC2 && c <= 0xDF && folge(i + 1)) {
            u = ((c & 0x1F) << 6) | (b[i + 1] & 0x3F);
            i += 2;
        } else if (c >= 0xE0 && c <= 0xEF && folge(i + 1) && folge(i + 2) && !(c == 0xE0 && b[i + 1] < 0xA0) &&
                   !(c == 0xED && b[i + 1] >= 0xA0)) {
            u = ((c & 0x0F) << 12) | ((b[i + 1] & 0x3F) << 6) | (b[i + 2] & 0x3F);
            i += 3;
        } else if (c >= 0xF0 && c <= 0xF4 && folge(i + 1) && folge(i + 2) && folge(i + 3) &&
                   !(c == 0xF0 && b[i + 1] < 0x90) && !(c == 0xF4 && b[i + 1] >= 0x90)) {
            u = ((c & 0x07) << 18) | ((b[i + 1] & 0x3F) << 12) | ((b[i + 2] & 0x3F) << 6) | (b[i + 3] & 0x3F);
            i += 4;
        } else {
            kurz = false;
            break;
        }
        if (u >= 0x10000) {
            if (k + 2 > kKurz) {
                kurz = false;
                break;
            }
            // A code point past the basic plane becomes a surrogate pair, for example U+1F600 →
            // 0xF600 → 0xD83D and 0xDE00.
            z[k++] = static_cast<char16_t>(0xD800 + ((u - 0x10000) >> 10));
            z[k++] = static_cast<char16_t>(0xDC00 + ((u - 0x10000) & 0x3FF));
        } else {
            if (k + 1 > kKurz) {
                kurz = false;
                break;
            }
            z[k++] = static_cast<char16_t>(u);
        }
    }
    if (!kurz) return Wert(QString::fromUtf8(p, n));
    Wert w;
    w.s_.~QString();
    w.art_ = Art::Text;
    w.kurz_ = static_cast<quint8>(k + 1);
    std::fill(std::copy(z, z + k, w.zeichen_), w.zeichen_ + kKurz, u'\0');
    return w;
}

static QString mitkomma(QString s) {
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

static QString gleitzahltext(double v, int stellen) {
    // Zero is written "0" directly, negative zero included, since -0.0 == 0.
    if (v == 0) return QStringLiteral("0");
    QString s = QString::number(v, 'g', stellen);
    int e = s.indexOf(QLatin1Char('e'));
    // The exponent gets a capital E and keeps its sign and at least two digits, so 1.5e-5 gives
    // "1,5E-05".
    if (e >= 0) {
        // 1.234568e+07 -> 1,234568E+07 as the old conversion wrote it
        QString mant = s.left(e), exp = s.mid(e + 1);
        QChar vz = exp.at(0);
        exp = exp.mid(1);
        while (exp.size() < 2) exp.prepend(QLatin1Char('0'));
        return mitkomma(mant) + QLatin1Char('E') + vz + exp;
    }
    return mitkomma(s);
}

QString Wert::text() const {
    switch (art_) {
        case Art::Null:
            return {};
        case Art::Ganzzahl:
            return QString::number(i_);
        case Art::Single:
            // A Single is narrowed to float first, so 0.1f shows as "0,1" at 7 digits rather than
            // with the float's error at 15.
            return gleitzahltext(static_cast<float>(d_), 7);
        case Art::Double:
            return gleitzahltext(d_, 15);
        case Art::Waehrung: {
            // Four fixed decimals, then trailing zeros and a bare point are cut: 2.5 → "2.5000" →
            // "2,5", 3 → "3.0000" → "3", and a negative zero becomes "0".
            QString s = QString::number(d_, 'f', 4);
            while (s.endsWith(QLatin1Char('0'))) s.chop(1);
            if (s.endsWith(QLatin1Char('.'))) s.chop(1);
            if (s == QLatin1String("-0")) s = QStringLiteral("0");
            return mitkomma(s);
        }
        case Art::Text:
            return kurz_ ? textsicht().toString() : s_;
        case Art::Datum:
            return QDate::fromJulianDay(i_).toString(QStringLiteral("dd.MM.yyyy"));
        case Art::Datumzeit: {
            QString d = QDate::fromJulianDay(i_).toString(QStringLiteral("dd.MM.yyyy"));
            if (sek_ == 0) return d;
            return d + QLatin1Char(' ') + QTime(0, 0).addSecs(sek_).toString(QStringLiteral("HH:mm:ss"));
        }
    }
    return {};
}

double Wert::zahl() const {
    switch (art_) {
        case Art::Ganzzahl:
            return static_cast<double>(i_);
        case Art::Single:
        case Art::Double:
        case Art::Waehrung:
            return d_;
        case Art::Text: {
            double d = 0;
            return deutschezahl(text(), d) ? d : 0.0;
        }
        case Art::Datum:
        case Art::Datumzeit:
            // Days since 30.12.1899 plus the fraction of the day, so 01.01.1900 12:00 gives 2 +
            // 43200 / 86400 = 2.5.
            return static_cast<double>(i_ - QDate(1899, 12, 30).toJulianDay()) + sek_ / 86400.0;
        case Art::Null:
            break;
    }
    return 0.0;
}

qint64 Wert::ganzzahl() const {
    if (art_ == Art::Ganzzahl) return i_;
    // std::nearbyint rounds in the current mode, which is half to even by default: 2.5 → 2, 3.5 →
    // 4. A NaN fails both comparisons below and so gives 0.
    const double d = std::nearbyint(zahl());
    // Beyond the 64-bit range (or not finite) the conversion would be undefined.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return 0;
    return static_cast<qint64>(d);
}

float Wert::single() const {
    const double d = zahl();
    if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return 0.0f;
    return static_cast<float>(d);
}

QDate Wert::datum() const {
    if (istDatum()) return QDate::fromJulianDay(i_);
    if (art_ == Art::Text) return datumausText(text());
    return {};
}

QString Wert::isodatum() const {
    QDate d = datum();
    if (!d.isValid()) return {};
    char puffer[16];
    std::snprintf(puffer, sizeof puffer, "%04d-%02d-%02d", d.year(), d.month(), d.day());
    QString s = QString::fromLatin1(puffer);
    if (art_ == Art::Datumzeit && sek_ != 0)
        s += QLatin1Char(' ') + QTime(0, 0).addSecs(sek_).toString(QStringLiteral("HH:mm:ss"));
    return s;
}

bool Wert::operator==(const Wert& o) const {
    if (art_ == Art::Null || o.art_ == Art::Null) return art_ == o.art_;
    // Numbers compare by value across kinds, so Wert(2) == Wert(2.0). Dates compare by day and
    // seconds, so a Datum equals a Datumzeit at midnight. Texts compare by their characters
    // wherever they are stored. Any other pair compares by text(), so Text "2,5" equals Double
    // 2.5.
    if (istZahl() && o.istZahl()) return zahl() == o.zahl();
    if (istDatum() && o.istDatum()) return i_ == o.i_ && sek_ == o.sek_;
    if (art_ == Art::Text && o.art_ == Art::Text) return textsicht() == o.textsicht();
    return text() == o.text();
}

bool deutschezahl(const QString& text, double& ergebnis) {
    QString t = text.trimmed();
    if (t.isEmpty()) return false;
    // The point groups thousands, the comma separates the decimals.
    if (t.contains(QLatin1Char(',')))
        t.remove(QLatin1Char('.'));
    else if (static const QRegularExpression tausender(QStringLiteral("\\.\\d{3}$"));
             t.count(QLatin1Char('.')) > 1 || tausender.match(t).hasMatch())
        t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    double d = t.toDouble(&ok);
    // A result that is not finite is refused, and `ergebnis` is left untouched on every false.
    if (!ok || !std::isfinite(d)) return false;
    ergebnis = d;
    return true;
}

QDate datumausText(const QString& text) {
    const QString t = text.trimmed();
    static const QRegularExpression de(
        QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})(?:\\s+\\d{1,2}:\\d{2}(?::\\d{2})?)?$"));
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[ T]\\d{2}:\\d{2}(?::\\d{2})?)?$"));
    auto m = de.match(t);
    if (m.hasMatch()) {
        int j = m.captured(3).toInt();
        // A two-digit year below 30 lies in the 2000s and any other in the 1900s: "07" → 2007,
        // "85" → 1985. An impossible day such as 31.02. gives an invalid QDate. A time after the
        // date is matched but not used.
        if (m.captured(3).size() == 2) j += (j < 30) ? 2000 : 1900;
        return QDate(j, m.captured(2).toInt(), m.captured(1).toInt());
    }
    m = iso.match(t);
    if (m.hasMatch()) return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return {};
}

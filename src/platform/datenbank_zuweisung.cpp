// The old engine's assignment rules: a value checked against its catalog column (text sizes,
// integer ranges, single precision, currency, dates typed "dd.mm.yyyy") and refused with a
// German error text. Used by the record sets when a column is set (datenbank_datensaetze.cpp).
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "platform/datenbank.h"
#include "platform/katalog.h"

// Gives the value in the form the column stores. It returns an empty Wert for null input, and for
// blank text in a number or date column. A refused value raises a DatenbankFehler of Art::Zeile.
Wert wertfuerspalte(const Spalte& s, const Wert& wert) {
    if (wert.istNull()) return {};
    // A refused value concerns its row alone.
    constexpr auto zeile = DatenbankFehler::Art::Zeile;
    auto bereichsfehler = [&](const QString& t) {
        return DatenbankFehler(
            QStringLiteral("Der Wert '%1' passt nicht in das Feld '%2' (%3).").arg(t, s.name, typname(s)), zeile);
    };
    // Numbers and dates pass on their numeric value. Text is trimmed: blank text returns false and
    // leads to an empty value, and text deutschezahl cannot read is refused with its own message.
    auto alszahl = [&](double& d) -> bool {
        if (wert.istZahl()) {
            d = wert.zahl();
            return true;
        }
        if (wert.istDatum()) {
            d = wert.zahl();
            return true;
        }
        const QString t = wert.text().trimmed();
        if (t.isEmpty()) return false;
        if (!deutschezahl(t, d))
            throw DatenbankFehler(QStringLiteral("'%1' ist keine Zahl (Feld '%2').").arg(t, s.name), zeile);
        return true;
    };
    switch (s.typ) {
        case Spaltentyp::Text: {
            QString t = wert.text();
            // The length is counted in QString units, so a character outside the Basic
            // Multilingual Plane counts twice.
            if (t.size() > s.groesse)
                throw DatenbankFehler(
                    QStringLiteral("Der Text '%1' ist zu lang für das Feld '%2' (höchstens %3 Zeichen).")
                        .arg(t, s.name)
                        .arg(s.groesse),
                    zeile);
            return Wert(t);
        }
        case Spaltentyp::Memo:
            return Wert(wert.text());
        case Spaltentyp::Byte:
        case Spaltentyp::Short:
        case Spaltentyp::Long:
        case Spaltentyp::Integer:
        case Spaltentyp::Counter:
        case Spaltentyp::Bit: {
            double d = 0;
            if (!alszahl(d)) return {};
            // Rounds in the current rounding mode, which by default sends halves to even: 2.5
            // becomes 2 and 3.5 becomes 4. For Byte, 255.4 becomes 255 and is accepted, while
            // 255.6 becomes 256 and is refused.
            double g = std::nearbyint(d);
            double lo = -2147483648.0, hi = 2147483647.0;
            if (s.typ == Spaltentyp::Byte) lo = 0, hi = 255;
            if (s.typ == Spaltentyp::Short) lo = -32768, hi = 32767;
            if (s.typ == Spaltentyp::Bit) lo = -1, hi = 1;
            // Written as a negated range test so that NaN, which fails every comparison, is
            // refused too. The message quotes the value as it was given, not the rounded one.
            if (!(g >= lo && g <= hi)) throw bereichsfehler(wert.text());
            return Wert(static_cast<qint64>(g));
        }
        case Spaltentyp::Single: {
            double d = 0;
            if (!alszahl(d)) return {};
            // Any magnitude that float can hold is kept, rounded to single precision.
            if (std::fabs(d) > std::numeric_limits<float>::max()) throw bereichsfehler(wert.text());
            return Wert(static_cast<float>(d));
        }
        case Spaltentyp::Double: {
            double d = 0;
            if (!alszahl(d)) return {};
            return Wert(d);
        }
        case Spaltentyp::Currency: {
            double d = 0;
            if (!alszahl(d)) return {};
            if (std::fabs(d) > 922337203685477.0) throw bereichsfehler(wert.text());
            return Wert::waehrung(d);
        }
        case Spaltentyp::Datetime: {
            // A date value is kept as it is. Text goes through datumausText, and an optional time
            // "h:mm" or "h:mm:ss" at its end is added, so "dd.mm.yyyy 14:30" becomes that date at
            // 14:30:00.
            if (wert.istDatum()) return wert;
            if (wert.art() == Wert::Art::Text) {
                const QString t = wert.text().trimmed();
                if (t.isEmpty()) return {};
                QDate dd = datumausText(t);
                if (!dd.isValid())
                    throw DatenbankFehler(QStringLiteral("'%1' ist kein gültiges Datum (Feld '%2').").arg(t, s.name),
                                          zeile);
                static const QRegularExpression zeit(QStringLiteral("(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
                auto m = zeit.match(t);
                // Without seconds the third group is empty, and its toInt gives 0.
                if (m.hasMatch())
                    return Wert(
                        QDateTime(dd, QTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt())));
                return Wert(dd);
            }
            // A number or any other value that is neither a date nor text is refused in a date
            // column.
            throw DatenbankFehler(QStringLiteral("'%1' ist kein gültiges Datum (Feld '%2').").arg(wert.text(), s.name),
                                  zeile);
        }
    }
    // Reached only for a column type the switch does not list, which keeps the value unchanged.
    return wert;
}

#pragma once
// A database value that may be Null, with the old engine's kinds of numbers.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

class Wert {
public:
    enum class Art { Null, Ganzzahl, Single, Double, Waehrung, Text, Datum, Datumzeit };

    Wert() = default;
    Wert(int v) : art_(Art::Ganzzahl), i_(v) {}
    Wert(qint64 v) : art_(Art::Ganzzahl), i_(v) {}
    Wert(float v) : art_(Art::Single), d_(v) {}
    Wert(double v) : art_(Art::Double), d_(v) {}
    Wert(const QString& v) : art_(Art::Text), s_(v) {}
    Wert(const char* v) : art_(Art::Text), s_(QString::fromUtf8(v)) {}
    Wert(const QDate& v) : art_(v.isValid() ? Art::Datum : Art::Null), i_(v.isValid() ? v.toJulianDay() : 0) {}
    Wert(const QDateTime& v);
    static Wert waehrung(double v);
    // A "dd.mm.yyyy" text (or an ISO date) as a date value; an unreadable text stays Null.
    static Wert datum(const QString& text);

    Art art() const { return art_; }
    bool istNull() const { return art_ == Art::Null; }
    bool istZahl() const {
        return art_ == Art::Ganzzahl || art_ == Art::Single || art_ == Art::Double || art_ == Art::Waehrung;
    }
    bool istDatum() const { return art_ == Art::Datum || art_ == Art::Datumzeit; }

    // The value as the old program's string conversion gave it under German settings:
    // decimal comma, singles with 7 significant digits, dates "dd.mm.yyyy"; Null gives "".
    QString text() const;
    double zahl() const;      // 0 for Null; a text is read with the decimal comma
    float single() const;     // 0 for a finite number beyond the single range
    qint64 ganzzahl() const;  // rounded half to even like the old conversion; 0 beyond 64 bits or not finite
    QDate datum() const;      // invalid for Null and non-dates

    // The text SQLite stores for a date: "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS".
    QString isodatum() const;

    bool operator==(const Wert& o) const;
    bool operator!=(const Wert& o) const { return !(*this == o); }

private:
    Art art_ = Art::Null;
    union {
        qint64 i_ = 0;
        double d_;
    };
    qint32 sek_ = 0;  // seconds of the day for Datumzeit
    QString s_;
};

// Reads a number typed with the decimal comma ("1.234,5" and "12,5"); false when it is none.
bool deutschezahl(const QString& text, double& ergebnis);
// Reads "d.m.yyyy", "dd.mm.yyyy", "dd.mm.yy" or "yyyy-mm-dd"; invalid date when it is none.
QDate datumausText(const QString& text);

#pragma once
// A database value that may be Null, with the old engine's kinds of numbers.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <new>
#include <utility>

class Wert {
public:
    enum class Art : quint8 { Null, Ganzzahl, Single, Double, Waehrung, Text, Datum, Datumzeit };

    Wert() : s_() {}
    Wert(int v) : art_(Art::Ganzzahl), i_(v), s_() {}
    Wert(qint64 v) : art_(Art::Ganzzahl), i_(v), s_() {}
    Wert(float v) : art_(Art::Single), d_(v), s_() {}
    Wert(double v) : art_(Art::Double), d_(v), s_() {}
    Wert(const QString& v) : art_(Art::Text), s_(v) {}
    Wert(const char* v) : art_(Art::Text), s_(QString::fromUtf8(v)) {}
    // A text given as UTF-8 (as the database hands it out); a short one is kept in the value
    // itself, so reading a table's texts allocates nothing for them.
    static Wert ausutf8(const char* p, qsizetype n);
    // A text given as a part of another (a cell of a TAB-joined row), kept inside when short.
    static Wert ausansicht(QStringView v);
    Wert(const Wert& o) { uebernehmen(o); }
    Wert(Wert&& o) noexcept { uebernehmen(std::move(o)); }
    Wert& operator=(const Wert& o) {
        if (this != &o) {
            freigeben();
            uebernehmen(o);
        }
        return *this;
    }
    Wert& operator=(Wert&& o) noexcept {
        if (this != &o) {
            freigeben();
            uebernehmen(std::move(o));
        }
        return *this;
    }
    ~Wert() { freigeben(); }
    Wert(const QDate& v)
        : art_(v.isValid() ? Art::Datum : Art::Null), i_(v.isValid() ? v.toJulianDay() : 0), s_() {}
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
    static constexpr int kKurz = 12;  // UTF-16 units a text keeps in the value itself
    QStringView textsicht() const {
        return kurz_ ? QStringView(zeichen_, kurz_ - 1) : QStringView(s_);
    }
    // Takes o's value: its text shared (or moved) when it has one of its own, copied when short.
    template <typename W>
    void uebernehmen(W&& o) {
        art_ = o.art_;
        kurz_ = o.kurz_;
        sek_ = o.sek_;
        i_ = o.i_;
        if (kurz_)
            std::copy(o.zeichen_, o.zeichen_ + kKurz, zeichen_);
        else
            new (&s_) QString(std::forward<W>(o).s_);
    }
    void freigeben() {
        if (!kurz_) s_.~QString();
    }

    Art art_ = Art::Null;
    quint8 kurz_ = 0;  // a short text's length + 1 in zeichen_; 0: the text (if any) is s_
    qint32 sek_ = 0;   // seconds of the day for Datumzeit
    union {
        qint64 i_ = 0;
        double d_;
    };
    union {
        QString s_;
        char16_t zeichen_[kKurz];
    };
};

// Reads a number typed with the decimal comma ("1.234,5" and "12,5"); false when it is none.
bool deutschezahl(const QString& text, double& ergebnis);
// Reads "d.m.yyyy", "dd.mm.yyyy", "dd.mm.yy" or "yyyy-mm-dd"; invalid date when it is none.
QDate datumausText(const QString& text);

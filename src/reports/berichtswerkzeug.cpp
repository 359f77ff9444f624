/*
 * Builds the pieces a report assembles its output from: the column and row list, cell texts for
 * text, numbers and money, per-hectare values, and query conditions with bound values for the time
 * range and the field scope. Rows are added to a Berichtsliste as TAB-joined strings, and
 * rasterfuellen copies the columns and rows into a Raster. The conditions are appended to a query
 * text, and schlaegeimumfang counts the fields a scope condition selects.
 */
#include "reports/berichtswerkzeug.h"

#include "core/routinen.h"
#include "platform/raster.h"

void Berichtsliste::spalte(const QString& ueberschrift, const QString& schluessel, bool rechts) {
    // An empty key takes the caption, so every column has a key.
    spalten.append({ueberschrift, schluessel.isEmpty() ? ueberschrift : schluessel, rechts});
}

// Each cell is followed by a TAB, so {"a", "b"} gives "a\tb\t", where zeile gives "a\tb". The
// reserve is the total cell length plus one per cell.
void Berichtsliste::zeilemittab(const QStringList& zellen) {
    qsizetype laenge = 0;
    for (const QString& c : zellen) laenge += c.size() + 1;
    QString z;
    z.reserve(laenge);
    for (const QString& c : zellen) {
        z += c;
        z += QLatin1Char('\t');
    }
    zeilen << z;
}

void rasterfuellen(Raster& gridli, const Berichtsliste& liste) {
    // Drawing stays suspended while the columns and rows are added, and resumes once all are in.
    gridli.leeren(true);
    gridli.zeichnenaussetzen();
    for (const Berichtsspalte& s : liste.spalten)
        gridli.spalteanfuegen(s.schluessel, s.ueberschrift, s.rechts ? Qt::AlignRight : Qt::AlignLeft);
    for (const QString& z : liste.zeilen) gridli.zeileanfuegen(z);
    gridli.zeichnenfortsetzen();
}

QString zelletext(const Wert& w) { return feldtext(w); }

QString zellezahl(const Wert& w, int stellen) {
    // The cell is read as text first, so the number comes from feldtext's form of the value, with
    // Null as an empty text.
    QString t = feldtext(w);
    // the number read is a single: written from its own seven digits
    return zahlformatieren(Wert(zahlausstring(t)), stellen);
}

QString zellezahl(double zahl, int stellen) { return zahlformatieren(Wert(zahl), stellen); }

namespace {
// A number written with the decimal comma ("-1234567,50") given its thousands points and the
// currency sign: "-1.234.567,50 €".
QString alswaehrung(const QString& zahl) {
    const qsizetype komma = zahl.indexOf(QLatin1Char(','));
    const qsizetype ende = komma < 0 ? zahl.size() : komma;
    const qsizetype anfang = zahl.startsWith(QLatin1Char('-')) ? 1 : 0;
    // The point count only sizes the reserve: 7 digits give (7 - 1) / 3 = 2 points, and
    // "-1234567,50" becomes "-1.234.567,50 €"; 6 digits give 1 point, so "123456" becomes
    // "123.456".
    const qsizetype punkte = ende - anfang > 3 ? (ende - anfang - 1) / 3 : 0;
    QString t;
    t.reserve(zahl.size() + punkte + 2);
    t += QStringView(zahl).left(anfang);
    // the points fall every third digit counted back from the comma (or the end)
    for (qsizetype i = anfang; i < ende; ++i) {
        if (i > anfang && (ende - i) % 3 == 0) t += QLatin1Char('.');
        t += zahl[i];
    }
    t += QStringView(zahl).mid(ende);
    t += QStringLiteral(" €");
    return t;
}
}  // namespace

// The value is rounded as it is written (a double by fifteen digits, a single by seven), so an
// amount of 2,675 shows 2,68 € although its binary value lies just below.
QString zellewaehrung(double betrag) { return alswaehrung(zahlformatieren(Wert(betrag), 2)); }
QString zellewaehrung(float betrag) { return alswaehrung(zahlformatieren(Wert(betrag), 2)); }

float jeha(float betrag, float flaeche) { return flaeche == 0.0f ? 0.0f : betrag / flaeche; }

// The text is trimmed first, and a minus is allowed only at the front and not on its own. At most
// six characters count, minus included: " 2024 " and "-99999" pass, while "1234567" and "20*5"
// fail.
bool ganzzahltext(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('-') && i == 0 && t.size() > 1) continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    }
    return t.size() <= 6;
}

Sqlbedingung zeitbedingung(const Zeitauswahl& zeit, const QString& jahrspalte, const QString& datumspalte) {
    // Outside year captions, for example option 2 of a year-caption frame, the captions hold dates
    // and bound the date column. arg fills both %1, giving " and Ernte.Datum >= ? and Ernte.Datum
    // <= ?".
    if (!zeit.jahre()) {
        Sqlbedingung b;
        b.text = QStringLiteral(" and %1 >= ? and %1 <= ?").arg(datumspalte);
        b.werte << Wert::datum(zeit.von) << Wert::datum(zeit.bis);
        return b;
    }
    Sqlbedingung b;
    b.text = QStringLiteral(" and %1 >= ? and %1 <= ?").arg(jahrspalte);
    // The year captions are bound as integers, and a caption that is not a number binds as 0.
    b.werte << Wert(zeit.von.trimmed().toInt()) << Wert(zeit.bis.trimmed().toInt());
    return b;
}

// Always bounds by berechnungszeitraum's dates, whatever option is ticked.
Sqlbedingung datumsbedingung(const Zeitauswahl& zeit, const QString& datumspalte) {
    Sqlbedingung b;
    b.text = QStringLiteral(" and %1 >= ? and %1 <= ?").arg(datumspalte);
    b.werte << Wert::datum(zeit.datumvon) << Wert::datum(zeit.datumbis);
    return b;
}

Sqlbedingung schlagbedingung(int umfang) {
    const Schlagbedingung f = schlagfilter(umfang);
    return {f.bedingung, f.werte};
}

// The scope text is appended directly after "from Schläge", so it must begin with its own "
// where".
int schlaegeimumfang(const Datenbank& db, const Sqlbedingung& umfang) {
    return static_cast<int>(
        db.wert(QStringLiteral("select count(*) from Schläge") + umfang.text, umfang.werte).ganzzahl());
}

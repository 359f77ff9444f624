/*
 * Runs the entry window for one depreciation object. The constructor lays out the boxes;
 * fuellenneu or fuellenaendern fill them for a new row or from the current list row. While the
 * user edits, datumabgeleitet and zahlabgeleitet keep the rate, period, yearly amount and last
 * year in step. eingabenpruefen checks the boxes before schreiben puts them into the record. The
 * arithmetic comes from the abschreibung functions; this class only decides which box drives
 * which.
 */
#include "farm/V_Abschreibungen_Buchen.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QLineEdit>

#include "core/globale.h"
#include "core/routinen.h"
#include "farm/abschreibung.h"

V_Abschreibungen_Buchen::V_Abschreibungen_Buchen(Stammliste* liste, QWidget* parent)
    : Betriebssatzfenster(QStringLiteral("V_Abschreibungen_Buchen"), QStringLiteral("Abschreibungs-Objekte eingeben"),
                          QStringLiteral("Abschreibungs-Objekt"), QStringLiteral("Abschreibungen"), liste, parent) {
    // Text box 1 holds the object's name and date box 0 the purchase date; the number boxes are 0
    // price, 1 rate, 2 period, 3 amount per year, 4 first year and 5 last year.
    textfeld(1, QStringLiteral("Abschreibungs-Objekt:"), 30)->setMinimumWidth(260);
    datumfeld(0, QStringLiteral("Kaufdatum:"));
    // The rate, the period, the amount and the last year are worked out from one another and
    // may come out longer than the user could type them.
    nurtippenbegrenzt(zahlfeld(0, QStringLiteral("Kaufpreis:")));
    nurtippenbegrenzt(zahlfeld(1, QStringLiteral("Abschreibung in %:"), 1, 5));
    nurtippenbegrenzt(ganzzahlfeld(2, QStringLiteral("Abschreibungsdauer (Jahre):"), 2));
    nurtippenbegrenzt(zahlfeld(3, QStringLiteral("Abschreibung je Jahr:")));
    ganzzahlfeld(4, QStringLiteral("Erstes Abschreibungsjahr:"), 4);
    nurtippenbegrenzt(ganzzahlfeld(5, QStringLiteral("Letztes Abschreibungsjahr:"), 4));
    auto* hinweis = new QLabel(
        QStringLiteral("Hinweise: Die Abschreibungsobjekte werden separat verwaltet. Falls die Abschreibungen in den "
                       "Deckungsbeiträgen mit berücksichtigt werden sollen, dann buchen Sie diese unter den "
                       "Reperaturen oder den Ein-/Verkäufen ein."),
        this);
    hinweis->setObjectName(QStringLiteral("bez(8)"));
    hinweis->setWordWrap(true);
    hinweis->setMaximumWidth(420);
    // Between the frame and the buttons.
    auto* haupt = static_cast<QVBoxLayout*>(layout());
    // The static_cast relies on the window's layout being a QVBoxLayout; indexOf(rahmen()) + 1
    // places the note directly after the frame.
    haupt->insertWidget(haupt->indexOf(rahmen()) + 1, hinweis);
}

// Focus starts on the object name, t(1), not on the date box t(0).
QWidget* V_Abschreibungen_Buchen::erstesfeld() const { return element(QStringLiteral("t(1)")); }

// A date already in box 0 stays and only an empty one gets today's date, while the name is always
// cleared. Rate 100,0 with period 1 means written off in one year, so the last year equals the
// first; for a date written as 15.03.2024, mid(6, 4) gives 2024 for both.
void V_Abschreibungen_Buchen::fuellenneu() {
    setzet(1, QString());
    if (t(0).isEmpty()) setzet(0, tagesdatum);
    setzetz(0, QStringLiteral("0,00"));
    setzetz(1, QStringLiteral("100,0"));
    setzetz(2, QStringLiteral("1"));
    setzetz(3, QStringLiteral("0,00"));
    setzetz(4, tagesdatum.mid(6, 4));
    setzetz(5, tz(4));
}

// Amounts are formatted to 2 places and the rate to 1, the same shape as the defaults "0,00" and
// "100,0", which eingabenpruefen compares as text.
void V_Abschreibungen_Buchen::fuellenaendern(int) {
    setzet(0, zelle(QStringLiteral("Kaufdatum")));
    setzet(1, zelle(QStringLiteral("Objekt")));
    setzetz(0, zahlformatieren(Wert(zelle(QStringLiteral("Kaufpreis"))), 2));
    setzetz(1, zahlformatieren(Wert(zelle(QStringLiteral("Abschreibung_P"))), 1));
    setzetz(2, zelle(QStringLiteral("Abschreibung_Jahre")));
    setzetz(3, zahlformatieren(Wert(zelle(QStringLiteral("Abschreibung_je_Jahr"))), 2));
    setzetz(4, zelle(QStringLiteral("Erstes_Abschreibungsjahr")));
    setzetz(5, zelle(QStringLiteral("Letztes_Abschreibungsjahr")));
}

// The period in whole years, read from number box 2; every derivation and the year check use it.
int V_Abschreibungen_Buchen::dauer() const { return fuehrendezahl(tz(2)); }

void V_Abschreibungen_Buchen::jahrbetragsetzen() { setzetz(3, abschreibungjejahr(tzzahl(0), dauer())); }

// The last year follows from the first-year box and the period, e.g. 2004 and 6 years give 2009,
// which is what eingabenpruefen demands.
void V_Abschreibungen_Buchen::letztesjahrsetzen() { setzetz(5, letztesabschreibungsjahr(tz(4), dauer())); }

// A new purchase date moves the first year to the date's year part and the last year with it; the
// yearly amount does not depend on the date and is left alone.
void V_Abschreibungen_Buchen::datumabgeleitet(int) {
    setzetz(4, t(0).mid(6, 4));
    letztesjahrsetzen();
}

// The price changes only the yearly amount; the rate gives the period and then amount and last
// year; the period gives back the rate and then amount and last year. A changed yearly amount or
// first year drives nothing here, so a hand-typed yearly amount stays.
void V_Abschreibungen_Buchen::zahlabgeleitet(int index) {
    switch (index) {
        case 0:
            jahrbetragsetzen();
            break;
        case 1: {
            // A rate above 100 is set back to "100,0" first, so the period is derived from 100% at
            // most.
            if (tzzahl(1) > 100) setzetz(1, QStringLiteral("100,0"));
            // A rate of 0 or less gives no period; the other boxes stay as they are.
            const int d = abschreibungsdauer(tzzahl(1));
            if (d <= 0) break;
            setzetz(2, QString::number(d));
            jahrbetragsetzen();
            letztesjahrsetzen();
            break;
        }
        case 2:
            // A period below 1 is raised to 1 first, so dauer() and abschreibungsrate never get 0
            // or less.
            if (dauer() < 1) setzetz(2, QStringLiteral("1"));
            setzetz(1, abschreibungsrate(dauer()));
            jahrbetragsetzen();
            letztesjahrsetzen();
            break;
        default:
            break;
    }
}

bool V_Abschreibungen_Buchen::eingabenpruefen() {
    if (t(0).trimmed().isEmpty() || t(1).trimmed().isEmpty() || tz(0) == QStringLiteral("0,00") ||
        tz(2) == QStringLiteral("0") || tz(3) == QStringLiteral("0,00")) {
        meldung(
            QStringLiteral("Das Abschreibungsobjekt, das Datum, der Kaufpreis, die Abschreibungsdauer und der "
                           "Abschreibungswert je Jahr muß angegeben werden."));
        return false;
    }
    // The years must fit the period: last = first + period - 1, so with period 1 the first and
    // last year must be the same.
    if (fuehrendezahl(tz(5)) != fuehrendezahl(tz(4)) + dauer() - 1) {
        meldung(QStringLiteral("Das Erste Abschreibungsjahr und das letzte Abschreibungsjahr muß bezogen auf die "
                               "Abschreibungsdauer logisch sein.") +
                zeilenumbruch + zeilenumbruch +
                QStringLiteral("Beispiel: Wenn im Jahr 2004 etwas eingekauft wurde und die Abschreibungsdauer "
                               "beträgt 6 Jahre, dann endet die Abschreibung im Jahr 2009."));
        return false;
    }
    return true;
}

// The period is written as a double of dauer(); the two years go in as SQL field text of the
// boxes' text, not as numbers.
void V_Abschreibungen_Buchen::schreiben(Datensatzgruppe& rs) {
    rs.setze(QStringLiteral("Objekt"), tstamm(1));
    rs.setze(QStringLiteral("Kaufdatum"), tstamm(0));
    rs.setze(QStringLiteral("Kaufpreis"), tzzahl(0));
    rs.setze(QStringLiteral("Abschreibung_P"), tzzahl(1));
    rs.setze(QStringLiteral("Abschreibung_Jahre"), static_cast<double>(dauer()));
    rs.setze(QStringLiteral("Abschreibung_je_Jahr"), tzzahl(3));
    rs.setze(QStringLiteral("Erstes_Abschreibungsjahr"), feldtextsql(Wert(tz(4))));
    rs.setze(QStringLiteral("Letztes_Abschreibungsjahr"), feldtextsql(Wert(tz(5))));
}

/*
 * Derives crop years and report ranges from dates and settings. wirtschaftsjahr normalises a
 * booking's date and year box in place and returns its crop year. zeitraumermitteln fills the
 * global berechnungszeitraum that reports read afterwards. schlagfilter builds a condition with
 * bound values on Schläge for the chosen crop year gewaehlteswj. With Wirtschaftsjahrwechsel 0, a
 * crop year runs from 1 July to 30 June and is named by the year it ends in; otherwise it is the
 * calendar year.
 */
#include "core/zeitraum.h"

#include <cmath>

#include "core/hauptfenster.h"
#include "core/einstellung.h"
#include "core/globale.h"
#include "core/routinen.h"

namespace {

// Month and day of a "dd.mm.yyyy" text as "mmdd", comparable as text.
QString monattag(const QString& datum) { return datum.mid(3, 2) + datum.mid(0, 2); }

// The change date "dd.mm." of a crop as "mmdd"; "" when it is no such date.
QString wechselmonattag(const QString& wechsel) {
    // '15.9.' splits into '15', '9' and an empty rest, giving '0915'; a text with no dot gives ''.
    const QStringList teile = wechsel.trimmed().split(QLatin1Char('.'));
    if (teile.size() < 2) return {};
    bool ok1 = false, ok2 = false;
    const int tag = teile[0].toInt(&ok1), monat = teile[1].toInt(&ok2);
    // '0.9.' or '15.13.' give '', so the caller sees no change date.
    if (!ok1 || !ok2 || tag < 1 || tag > 31 || monat < 1 || monat > 12) return {};
    return QStringLiteral("%1%2").arg(monat, 2, 10, QLatin1Char('0')).arg(tag, 2, 10, QLatin1Char('0'));
}

// The planned main crop of the field may hold a booking made between 1 July and its change date
// in the crop year that ends that summer: true when it does.
bool vordemfruchtwechsel(const Datenbank& db, qint64 id, const QString& datum) {
    // Id 0, meaning no current field, looks up nothing.
    if (id == 0) return false;
    const int kalenderjahr = datum.mid(6, 4).toInt();
    Datensatzgruppe plan = db.abfrage(
        QStringLiteral("select Fruchtart, Fruchtsorte from Anbauplanung where Hauptfrucht = 'J' and Kennung = ? "
                       "and Jahr_von <= ? and Jahr_bis >= ?"),
        {Wert(id), Wert(kalenderjahr), Wert(kalenderjahr)});
    // When no main crop is planned for the booking's calendar year, there is no shift.
    if (plan.eof()) return false;
    const Wert wechsel = db.wert(QStringLiteral("select WJ_Wechsel from Stammfrüchte where Art = ? and Sorte = ?"),
                                 {Wert(feldtextsql(plan.feld(QStringLiteral("Fruchtart")))),
                                  Wert(feldtextsql(plan.feld(QStringLiteral("Fruchtsorte"))))});
    const QString w = wechselmonattag(feldtext(wechsel));
    if (w.isEmpty()) return false;
    const QString md = monattag(datum);
    // A booking on 20.08.2007 with change date '15.9.' gives '0820', which lies from '0701' up to
    // before '0915', so the result is true; a booking from 15.09. on gives false.
    return md >= QLatin1String("0701") && md < w;
}

}  // namespace

QString wirtschaftsjahr(QString& datum, QString& jahr, QString& modus) {
    Feldliste* liste = hauptfenster();
    // Uses the main window's current field, or 0 when there is no main window.
    return wirtschaftsjahr(datenbank, liste ? liste->aktuelleid() : 0, datum, jahr, modus);
}

QString wirtschaftsjahr(const Datenbank& db, qint64 schlagid, QString& datum, QString& jahr, QString& modus) {
    const int wechsel = einstellwerte[einstellung::Wirtschaftsjahrwechsel];
    const int vorschlag = einstellwerte[einstellung::Buchungswirtschaftsjahr];
    // An empty year box takes the chosen crop year only when Buchungswirtschaftsjahr is 0.
    if (jahr.trimmed().isEmpty() && vorschlag == 0) jahr = gewaehlteswj;
    if (!jahr.isEmpty()) {
        // Keeps only digits: 'WJ 2007/08' becomes '200708', which is returned below as '2007'.
        QString ziffern;
        for (QChar c : jahr)
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ziffern += c;
        jahr = ziffern;
    }
    if (datum.isEmpty() && jahr.isEmpty()) datum = tagesdatum;

    datum = gueltigesdatum(datum);
    if (!datum.isEmpty()) {
        // A modus that reads as a valid date is stored in that form and replaces datum when it is
        // later: datum 01.03.2007 with modus 15.03.2007 gives 15.03.2007.
        const QString spaeter = gueltigesdatum(modus);
        if (!spaeter.isEmpty()) {
            modus = spaeter;
            QString a = spaeter, b = datum;
            if (datumsortierbar(a) > datumsortierbar(b)) datum = spaeter;
        }
    }

    if (!jahr.isEmpty()) {
        // A shorter year is filled from the left with today's year: '9' with today in 2008 gives
        // '200' + '9' = '2009'.
        if (jahr.size() >= 4) return jahr.left(4);
        return tagesdatum.mid(6, 4).left(4 - jahr.size()) + jahr;
    }
    if (datum.isEmpty()) return {};

    int y = datum.mid(6, 4).toInt();
    // From 1 July on, a booking counts to the next crop year: 15.08.2007 gives 2008.
    if (wechsel == 0 && vorschlag >= 1 && monattag(datum) >= QLatin1String("0701")) ++y;
    // Then, with setting 2, a booking before the crop's change date goes back a year: 15.08.2007
    // with change date '15.9.' gives 2007 again.
    if (modus == QLatin1String("X") && vorschlag == 2 && wechsel == 0 && vordemfruchtwechsel(db, schlagid, datum)) --y;
    return QString::number(y);
}

void zeitraumermitteln(int modus, const QString& jahrvon, const QString& jahrbis, const QString& datumvon,
                       const QString& datumbis) {
    Berechnungszeitraum& z = berechnungszeitraum;
    // All three are cleared first, so nothing of an earlier range survives a failed one.
    z.datumvon.clear();
    z.datumbis.clear();
    z.fehlertext.clear();
    const bool abjuli = einstellwerte[einstellung::Wirtschaftsjahrwechsel] == 0;
    const QString anfang = abjuli ? QStringLiteral("01.07.") : QStringLiteral("01.01.");
    const QString ende = abjuli ? QStringLiteral("30.06.") : QStringLiteral("31.12.");

    QString von, bis;
    switch (modus) {
        case 0: {
            // Today 10.03.2008 in a July year gives a = 2007 and b = 2008, so the range is
            // 01.07.2007 to 30.06.2008 and the crop year is 2008; from 1 July on, b becomes the
            // next year instead.
            int a = tagesdatum.mid(6, 4).toInt(), b = a;
            if (abjuli) {
                if (monattag(tagesdatum) < QLatin1String("0701"))
                    --a;
                else
                    ++b;
            }
            von = anfang + QString::number(a);
            bis = ende + QString::number(b);
            z.jahrvon = z.jahrbis = QString::number(b);
            break;
        }
        case 1: {
            // A typed year far beyond any date gives no range rather than an overflow.
            auto jahrlesen = [](const QString& t, int& jahr) {
                QString s = t;
                // A value of a million or more fails the read and so leaves von and bis empty.
                const double d = std::nearbyint(zahlausstring(s));
                jahr = std::fabs(d) < 1e6 ? static_cast<int>(d) : 0;
                return std::fabs(d) < 1e6;
            };
            int a = 0, b = 0;
            const bool lesbar = jahrlesen(jahrvon, a) && jahrlesen(jahrbis, b);
            // Crop year 2008 starts on 01.07.2007, so the start year goes back one; the end year
            // stays.
            if (abjuli) --a;
            if (lesbar) {
                von = anfang + QString::number(a);
                bis = ende + QString::number(b);
            }
            // The crop years are kept as typed, not as read.
            z.jahrvon = jahrvon;
            z.jahrbis = jahrbis;
            break;
        }
        case 2:
            von = datumvon;
            bis = datumbis;
            break;
        case 3:
            von = QStringLiteral("01.01.1900");
            bis = QStringLiteral("31.12.2099");
            break;
        // An unknown option leaves both dates empty and so ends in the second message below.
        default:
            break;
    }

    // Valid dates are kept as "dd.mm.yyyy", so the check below and every caller compare alike.
    z.datumvon = gueltigesdatum(von);
    z.datumbis = gueltigesdatum(bis);
    if (!z.datumvon.isEmpty() && !z.datumbis.isEmpty()) {
        QString a = z.datumvon, b = z.datumbis;
        // Compared in sortable form, since 'dd.mm.yyyy' does not order correctly as text.
        if (datumsortierbar(a) > datumsortierbar(b))
            z.fehlertext =
                QStringLiteral("Der Berechnungszeitraum von... ist höher ist als der Berechnungszeitraum bis...!");
    } else {
        z.fehlertext = QStringLiteral("Der Berechnungszeitraum von... bis... ist nicht korrekt.");
    }
}

// Index i is the scope number i of schlagfilter.
const QStringList schlagauswahltexte = {
    QStringLiteral("Alle bewirtschafteten Schläge"),
    QStringLiteral("Alle Schläge"),
    QStringLiteral("Alle selektierten Schläge"),
    QStringLiteral("Aktueller Schlag"),
    QStringLiteral("Eigene Schläge"),
    QStringLiteral("Gepachtete Schläge"),
    QStringLiteral("Verpachtete Schläge"),
    QStringLiteral("Fremde Schläge"),
    QStringLiteral("Getauschte Schläge"),
};

Schlagbedingung schlagfilter(int umfang) {
    Schlagbedingung f;
    // Every condition starts with the crop year; each later part adds its '?' values in the same
    // order.
    f.bedingung = QStringLiteral(" where Schläge.Jahr = ?");
    f.werte << Wert(gewaehlteswj.toInt());
    auto eigentum = [&f](const char* art) {
        f.bedingung += QStringLiteral(" and Schläge.Eigentum = ?");
        f.werte << Wert(QString::fromUtf8(art));
    };
    switch (umfang) {
        case 0:
            f.bedingung += QStringLiteral(" and Bewirtschaftet = 'J'");
            break;
        case 2:
            f.bedingung += QStringLiteral(" and Selektiert = 'X'");
            break;
        case 3: {
            Feldliste* liste = hauptfenster();
            const qint64 id = liste ? liste->aktuelleid() : 0;
            if (id == 0) {
                // '1 = 0' matches no row while keeping the query well formed.
                f.bedingung += QStringLiteral(" and 1 = 0");
            } else {
                f.bedingung += QStringLiteral(" and Schläge.ID = ?");
                f.werte << Wert(id);
            }
            break;
        }
        case 4:
            eigentum("eigen");
            break;
        case 5:
            eigentum("gepachtet");
            break;
        case 6:
            eigentum("verpachtet");
            break;
        case 7:
            eigentum("fremd");
            break;
        case 8:
            eigentum("getauscht");
            break;
        default:
            break;  // 1: every field of the year
    }
    return f;
}

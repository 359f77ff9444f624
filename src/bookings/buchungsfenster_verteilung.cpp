// The booking window's checks and the distribution over the marked fields of the main window:
// date and crop year, the chosen distribution, the area, and the fields that receive a row with
// their shares. Called by the windows' own checks (pruefen) and by the save.
#include "bookings/buchungsfenster.h"

#include <QLineEdit>

#include "core/globale.h"
#include "core/hauptfenster.h"
#include "core/routinen.h"
#include "masterdata/fehlendestammdaten.h"
#include "platform/katalog.h"

int Buchungsfenster::verteilung() const {
    if (!neumodus()) return -1;
    if (konverteilen_[0]->isChecked()) return 0;
    if (konverteilen_[1]->isChecked()) return 1;
    return -1;
}

bool Buchungsfenster::listenfrage(const QString& kopf, const QString& liste) {
    return frage(kopf + zeilenumbruch + zeilenumbruch + liste + zeilenumbruch +
                     QStringLiteral("Soll die Buchung trotzdem ausgeführt werden?"),
                 Knoepfe::JaNein, Antwort::Ja) == Antwort::Ja;
}

bool Buchungsfenster::datumpruefen(const QString& meldungstext) {
    if (gueltigesdatum(t(0)).isEmpty()) {
        meldung(meldungstext);
        return false;
    }
    // A box takes ten characters, so a fifth digit of the year is cut off as it is typed and
    // "01.01.10000" would be booked on 01.01.1000: a date box holds a year of the year box's range.
    for (QWidget* w : std::as_const(datumsfelder_)) {
        auto* e = qobject_cast<QLineEdit*>(w);
        const QDate d = e ? datumausText(gueltigesdatum(e->text())) : QDate();
        if (!d.isValid() || (d.year() >= 1900 && d.year() <= 2099)) continue;
        meldung(QStringLiteral("Bitte geben Sie das Datum mit einem Jahr von 1900 bis 2099 ein."));
        e->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool Buchungsfenster::jahrpruefen() {
    if (t(b_.jahrfeld).trimmed().isEmpty()) jahrverlassen();
    const QString jahr = t(b_.jahrfeld).trimmed();
    bool ok = false;
    const int j = jahr.toInt(&ok);
    if (ok && j >= 1900 && j <= 2099) return true;
    meldung(QStringLiteral("Bitte geben Sie das Jahr als Zahl von 1900 bis 2099 ein."));
    return false;
}

bool Buchungsfenster::verteilungpruefen() {
    Feldliste* fl = hauptfenster();
    if (fl && fl->markiertanzahl() > 1 && neumodus() && verteilung() < 0) {
        meldung(
            QStringLiteral("Sie haben mehrere Schläge markiert aber die Verteilung noch nicht festgelegt. "
                           "Bitte legen die Verteilung noch fest (links unten)."));
        return false;
    }
    if (verteilung() < 0) return true;
    // Spreading by area needs an area on every field it reaches.
    for (const Zielfeld& z : ziele_) {
        QString bew = z.zelle(QStringLiteral("Fläche_Bew"));
        if (zahlausstring(bew) > 0) continue;
        meldung(QStringLiteral("Der Schlag %1 / %2 hat keine bewirtschaftete Fläche. Die Buchung kann nicht nach "
                               "den bewirtschafteten Flächen verteilt werden.")
                    .arg(z.schlag, z.parzelle));
        return false;
    }
    return true;
}

bool Buchungsfenster::flaechepruefen() {
    QString flaeche = tz(0), groesse = bezschlag_[2]->text();
    // The quantities are the area times the rates: a negative area would book negative amounts.
    QString punkt = flaeche;
    punkt.replace(QLatin1Char(','), QLatin1Char('.'));
    if (zahlamanfang(punkt) < 0) {
        meldung(QStringLiteral("Die Fläche darf nicht negativ sein. Bitte tragen Sie die korrekte Fläche ein!"));
        return false;
    }
    if (zahlausstring(flaeche) <= zahlausstring(groesse)) return true;
    meldung(QStringLiteral(
        "Die eingetragene Fläche ist höher als die Schlagfläche. Bitte tragen Sie die korrekte Fläche ein!"));
    return false;
}

bool Buchungsfenster::verteilungbestaetigen() {
    if (verteilung() < 0) return true;
    Feldliste* fl = hauptfenster();
    const int n = fl ? fl->markiertanzahl() : 0;
    return frage(QStringLiteral("Soll die Buchung wirklich auf die ") + QString::number(n) +
                     QStringLiteral(" markierten Schläge verteilt werden?") + zeilenumbruch + zeilenumbruch +
                     b_.verteilungstext + zeilenumbruch + zeilenumbruch +
                     QStringLiteral("Bei jeder Buchung wird die bewirtschaftete Fläche eingetragen."),
                 Knoepfe::JaNein, Antwort::Ja) == Antwort::Ja;
}

bool Buchungsfenster::zieleermitteln() {
    ziele_.clear();
    Feldliste* fl = hauptfenster();
    if (neumodus()) {
        const int n = fl ? fl->markiertanzahl() : 0;
        ziele_.reserve(n);
        for (int i = 0; i < n; ++i) {
            Zielfeld z;
            z.zeile = fl->markiertezeile(i);
            z.id = fl->zelle(QStringLiteral("ID"), z.zeile).toLongLong();
            z.schlag = fl->zelle(QStringLiteral("Schlag"), z.zeile);
            z.parzelle = fl->zelle(QStringLiteral("Parzelle"), z.zeile);
            ziele_ << z;
        }
        if (ziele_.isEmpty()) {
            meldung(QStringLiteral("Bitte markieren Sie zuerst einen Schlag."));
            return false;
        }
        return true;
    }
    // "Ändern": the booking stays on its own field.
    const Tabelle* tab = Katalog::tabelle(b_.tabelle);
    const Wert kennung =
        db_.wert(QStringLiteral("select Kennung from \"%1\" where ID = ?").arg(tab->name), {Wert(aenderungsid_)});
    if (aenderungsid_ == 0 || kennung.istNull()) {
        meldung(QStringLiteral("Die Buchung ist nicht mehr vorhanden und wird deshalb nicht gespeichert."));
        return false;
    }
    Zielfeld z;
    z.id = kennung.ganzzahl();
    for (int r = 1; fl && r <= fl->zeilenanzahl(); ++r)
        if (fl->zelle(QStringLiteral("ID"), r).toLongLong() == z.id) {
            z.zeile = r;
            z.schlag = fl->zelle(QStringLiteral("Schlag"), r);
            z.parzelle = fl->zelle(QStringLiteral("Parzelle"), r);
            break;
        }
    ziele_ << z;
    return true;
}

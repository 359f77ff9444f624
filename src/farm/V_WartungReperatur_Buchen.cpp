/*
 * Entry window for one Reperaturkosten row, with the kind of repair, date and year, vehicle,
 * machine, income, expenses and remark. Picking a kind fills the other boxes from the latest row
 * of that kind. eingabenpruefen requires a kind and a date, refuses vehicle and machine together,
 * checks the year, and asks before saving a row without an object or an amount. schreiben copies
 * the boxes into the record, and nachspeichern adds a new kind to its list.
 */
#include "farm/V_WartungReperatur_Buchen.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/globale.h"
#include "core/routinen.h"
#include "platform/dialoge.h"

V_WartungReperatur_Buchen::V_WartungReperatur_Buchen(Stammliste* liste, QWidget* parent)
    : Betriebssatzfenster(QStringLiteral("V_WartungReperatur_Buchen"),
                          QStringLiteral("Wartungs- und Reparaturkosteneingabe"),
                          QStringLiteral("Wartung / Reperaturen"), QStringLiteral("Reperaturkosten"), liste, parent) {
    // The kind box is built first and kept in art_, which erstesfeld returns.
    art_ = auswahlfeld(3, QStringLiteral("Art der Reparatur:"), 30);
    beiauswahl(3, [this] { artgewaehlt(); });
    datumundjahr();
    auswahlfeld(0, QStringLiteral("Fahrzeug:"), 20, stammanlegen(0, Stamm::Fahrzeug));
    auswahlfeld(1, QStringLiteral("Maschine:"), 20, stammanlegen(1, Stamm::Maschine));
    zahlfeld(0, QStringLiteral("Einnahmen:"));
    zahlfeld(1, QStringLiteral("Ausgaben:"));
    auswahlfeld(2, QStringLiteral("Bemerkungen:"), 30, stammanlegen(2, Stamm::Bemerkung));
}

void V_WartungReperatur_Buchen::ladenzusatz() {
    auswahlfuellen(3, QStringLiteral("select distinct Art_der_Reperatur from Reperaturkosten"));
    auswahlfuellen(0, QStringLiteral("select Fahrzeug from StammFahrzeug"));
    auswahlfuellen(1, QStringLiteral("select Maschine from StammMaschine"));
    auswahlfuellen(2, QStringLiteral("select Inhalt from Liste_Bemerkungen"));
}

QWidget* V_WartungReperatur_Buchen::erstesfeld() const { return art_; }

// A date already in the box is kept, while the year is emptied so that eingabenpruefen derives it
// from the date. Both amounts are reset to 0,00 and all four choice boxes are emptied.
void V_WartungReperatur_Buchen::fuellenneu() {
    if (t(0).isEmpty()) setzet(0, tagesdatum);
    setzet(1, QString());
    setzetz(0, QStringLiteral("0,00"));
    setzetz(1, QStringLiteral("0,00"));
    for (int i = 0; i < 4; ++i) setzekom(i, QString());
}

void V_WartungReperatur_Buchen::fuellenaendern(int) {
    setzet(0, zelle(QStringLiteral("Datum")));
    setzet(1, zelle(QStringLiteral("Jahr")));
    setzetz(0, zahlformatieren(Wert(zelle(QStringLiteral("Einnahmen"))), 2));
    setzetz(1, zahlformatieren(Wert(zelle(QStringLiteral("Ausgaben"))), 2));
    setzekom(0, zelle(QStringLiteral("Fahrzeug")));
    setzekom(1, zelle(QStringLiteral("Maschine")));
    setzekom(2, zelle(QStringLiteral("Bemerkung")));
    setzekom(3, zelle(QStringLiteral("Art_der_Reperatur")));
}

// Sorting by descending ID makes the first record the one with the highest ID; if no row has that
// kind, nothing changes. Date, year and the kind itself are left as they are, and a database error
// is shown as a message.
void V_WartungReperatur_Buchen::artgewaehlt() {
    const QString art = kom(3);
    if (art.isEmpty()) return;
    try {
        // The newest row of the kind, the kind in its stored form.
        Datensatzgruppe rs = verbindung().abfrage(
            QStringLiteral("select * from Reperaturkosten where Art_der_Reperatur = ? order by ID desc"),
            {Wert(feldtextsql(Wert(art)))});
        if (rs.eof()) return;
        setzetz(0, zahlformatieren(Wert(feldtextsql(rs.feld(QStringLiteral("Einnahmen")))), 2));
        setzetz(1, zahlformatieren(Wert(feldtextsql(rs.feld(QStringLiteral("Ausgaben")))), 2));
        setzekom(0, feldtextsql(rs.feld(QStringLiteral("Fahrzeug"))));
        setzekom(1, feldtextsql(rs.feld(QStringLiteral("Maschine"))));
        setzekom(2, feldtextsql(rs.feld(QStringLiteral("Bemerkung"))));
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
    }
}

// The checks run in order, and the first one that fails shows its message and stops: kind, then
// date, then vehicle and machine both set. Next the year must read as a whole number from 1900 to
// 2099, so "1899" or "20x5" is refused.
bool V_WartungReperatur_Buchen::eingabenpruefen() {
    if (kom(3).trimmed().isEmpty()) {
        meldung(QStringLiteral("Die Art der Reperatur muß eingegeben werden."));
        return false;
    }
    if (t(0).trimmed().isEmpty()) {
        meldung(QStringLiteral("Das Datum muß eingegeben werden."));
        return false;
    }
    const bool fahrzeug = !kom(0).trimmed().isEmpty(), maschine = !kom(1).trimmed().isEmpty();
    if (fahrzeug && maschine) {
        meldung(
            QStringLiteral("Die Reperaturkosten dürfen nur auf ein Fahrzeug oder eine Maschine (nicht zusammen) "
                           "verbucht werden."));
        return false;
    }
    // A year box left empty takes the year of the date, as leaving the box would.
    if (t(1).trimmed().isEmpty()) datumabgeleitet(0);
    bool ok = false;
    const int jahr = t(1).trimmed().toInt(&ok);
    if (!ok || jahr < 1900 || jahr > 2099) {
        meldung(QStringLiteral("Bitte geben Sie das Jahr als Zahl von 1900 bis 2099 ein."));
        return false;
    }
    // This covers a row without vehicle and machine, and also a row with a vehicle whose income
    // and expenses are both 0. Only Ja lets the save proceed.
    if ((!fahrzeug && !maschine) || (tzzahl(0) == 0 && tzzahl(1) == 0)) {
        if (frage(QStringLiteral("Eine Buchung ohne Fahrzeug/Maschineneingabe bzw. ohne Kostenangabe macht "
                                 "theoretisch keinen Sinn.") +
                      zeilenumbruch + zeilenumbruch + QStringLiteral("Soll die Buchung trotzdem ausgeführt werden?"),
                  Knoepfe::JaNein) != Antwort::Ja)
            return false;
    }
    return true;
}

void V_WartungReperatur_Buchen::schreiben(Datensatzgruppe& rs) {
    rs.setze(QStringLiteral("Datum"), tstamm(0));
    // The year is stored as the integer that eingabenpruefen already checked, and the amounts are
    // stored as numbers through tzzahl.
    rs.setze(QStringLiteral("Jahr"), t(1).trimmed().toInt());
    rs.setze(QStringLiteral("Einnahmen"), tzzahl(0));
    rs.setze(QStringLiteral("Ausgaben"), tzzahl(1));
    rs.setze(QStringLiteral("Fahrzeug"), feldtextsql(Wert(kom(0))));
    rs.setze(QStringLiteral("Maschine"), feldtextsql(Wert(kom(1))));
    rs.setze(QStringLiteral("Bemerkung"), feldtextsql(Wert(kom(2))));
    rs.setze(QStringLiteral("Art_der_Reperatur"), feldtextsql(Wert(kom(3))));
}

// A kind typed anew joins its list once it is stored.
void V_WartungReperatur_Buchen::nachspeichern() {
    if (!kom(3).isEmpty()) auswahlergaenzen(3);
}

/*
 * Links the master windows to the booking recalculation: after a price or yield change they ask
 * for a start date, recompute from that date and report how many rows changed.
 * Kulturstammsatzfenster builds rows of combo boxes for persons, vehicles and machines, and gives
 * each box a Kombiregel through kombiregelsetzen. When the user leaves a box, its text is trimmed
 * and the named master data are added if missing; only a newly added entry spreads to the rule's
 * group of boxes. Person boxes are tied to a count field through anzahl_, and both text edits and
 * kombifuellen apply the count rule. Flags are stored as J or N.
 */
#include "masterdata/kulturstammsatzfenster.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "core/routinen.h"
#include "masterdata/fehlendestammdaten.h"
#include "masterdata/kulturenlogik.h"

namespace {
// Asks for the start date of a recalculation; an invalid QDate when the answer gives none.
QDate neuberechnungfragen(const QString& frage) { return neuberechnungab(eingabefeld(frage)); }

// Reports how many rows a recalculation rewrote, naming them with was.
void anzahlmelden(int n, const char* was) {
    meldung(QStringLiteral("Es wurden ") + QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(was) +
            QStringLiteral(" aktualisiert!"));
}
}  // namespace

// Asks for the start date with the old and new price shown. Without a date, nothing is
// recalculated and no message follows.
void pfschutzpreisneuberechnen(const Datenbank& db, const QString& mittel, float altpreis, float neupreis) {
    const QDate ab = neuberechnungfragen(preisaenderungsfrage(altpreis, neupreis));
    if (!ab.isValid()) return;
    anzahlmelden(pfschutzkostenneuberechnen(db, mittel, neupreis, ab), "Buchungen");
}

void duengekostenneuberechnen(const Datenbank& db, const QString& mittel, float altpreis, float neupreis) {
    const QDate ab = neuberechnungfragen(preisaenderungsfrage(altpreis, neupreis));
    if (!ab.isValid()) return;
    anzahlmelden(duengekostenab(db, mittel, neupreis, ab), "Datensätze");
}

// Does the same for one crop pass, with the crop's kind and variety selecting the bookings.
void fruchtbuchungenneuberechnen(const Datenbank& db, Fruchtdurchgang durchgang, const QString& art,
                                 const QString& sorte, float alt, float neu) {
    const QDate ab = neuberechnungfragen(fruchtaenderungsfrage(durchgang, alt, neu));
    if (!ab.isValid()) return;
    anzahlmelden(fruchtbuchungenrechnen(db, durchgang, art, sorte, neu, ab), "Datensätze");
}

// A rule with a count index keeps that index in anzahl_ for kombifuellen, and every text edit then
// applies personenfolgen. Every box, counted or not, runs verlassen with its own copy of the rule
// when it is left.
void Kulturstammsatzfenster::kombiregelsetzen(QComboBox* kom, const Kombiregel& regel) {
    if (regel.anzahl >= 0) {
        const int anzahl = regel.anzahl;
        anzahl_.insert(kom, anzahl);
        connect(kom, &QComboBox::editTextChanged, this, [this, kom, anzahl] { personenfolgen(kom, anzahl); });
    }
    beimverlassen(kom, [this, kom, regel] { verlassen(kom, regel); });
}

// Creates a free combo box at the given index, at least 150 pixels wide.
QComboBox* Kulturstammsatzfenster::freiekombi(int index) {
    QComboBox* k = kombifeld(index, QString(), false, true);
    k->setMinimumWidth(150);
    return k;
}

// Fills kom[1] to kom[6] and leaves kom[0] to the caller. It builds two person rows, each with a
// count field at anzahl and at anzahl + 1 and a counter from 0 to 999, then a vehicle row and a
// machine row of two boxes each.
void Kulturstammsatzfenster::einsatzzeilen(QComboBox** kom, int anzahl, const QString& fahrzeugsatz) {
    for (int p = 0; p < 2; ++p) {
        kom[1 + p] = freiekombi(1 + p);
        QLineEdit* zahl = ganzzahlfeld(anzahl + p, QString(), 3);
        zahl->setMaximumWidth(50);
        zeile(QStringLiteral("Personaleinsatz:"), kom[1 + p],
              {new QLabel(QStringLiteral("Anzahl Personen:"), rahmen()), zahl, zaehler(p, zahl, 0, 999)});
    }
    kom[3] = freiekombi(3);
    kom[4] = freiekombi(4);
    zeile(QStringLiteral("Fahrzeugeinsatz:"), kom[3], {kom[4]});
    kom[5] = freiekombi(5);
    kom[6] = freiekombi(6);
    zeile(QStringLiteral("Maschineneinsatz:"), kom[5], {kom[6]});

    const QString nullkomma = QStringLiteral("0,00");
    // The person rules point at the count fields built above: anzahl + p - 1 gives anzahl for p =
    // 1 and anzahl + 1 for p = 2. Each pair of boxes forms one group, so a name added from one box
    // appears in both.
    for (int p : {1, 2})
        kombiregelsetzen(kom[p],
                         {Quelle::Person, {kom[1], kom[2]}, anzahl + p - 1, QStringLiteral("0"), nullkomma, {}});
    for (int f : {3, 4})
        kombiregelsetzen(kom[f], {Quelle::Fahrzeug, {kom[3], kom[4]}, -1, fahrzeugsatz, fahrzeugsatz, {}});
    for (int m : {5, 6}) kombiregelsetzen(kom[m], {Quelle::Maschine, {kom[5], kom[6]}, -1, nullkomma, nullkomma, {}});
}

void Kulturstammsatzfenster::personenfolgen(QComboBox* kom, int anzahl) {
    // Naming a person where no one is counted counts one.
    if (!kom->currentText().isEmpty() && tz(anzahl) == QStringLiteral("0")) setzetz(anzahl, QStringLiteral("1"));
}

// Trims the text, cuts it to 20 characters and writes it back, so "  Traktor 1 " becomes "Traktor
// 1". An emptied box resets its count to 0 and goes no further.
void Kulturstammsatzfenster::verlassen(QComboBox* kom, const Kombiregel& regel) {
    const QString text = kom->currentText().trimmed().left(20);
    kombitextsetzen(kom, text);
    if (regel.anzahl >= 0 && text.isEmpty()) setzetz(regel.anzahl, QStringLiteral("0"));
    if (text.isEmpty()) return;
    const QString wert = feldtextsql(Wert(text));
    // Stays "not added" unless one of the routines reports a new row.
    int ergebnis = nichtangelegt;
    switch (regel.quelle) {
        case Quelle::Person:
            ergebnis = personanlegen(wert, regel.satz1, regel.satz2);
            break;
        case Quelle::Fahrzeug:
            ergebnis = fahrzeuganlegen(wert, regel.satz1, regel.satz2);
            break;
        case Quelle::Maschine:
            ergebnis = maschineanlegen(wert, regel.satz1, regel.satz2);
            break;
        case Quelle::Pickliste:
            ergebnis = listeneintraganlegen(wert, regel.tabelle);
            break;
        case Quelle::Eigen:
            // Letter case counts here: the list is the box's own.
            for (int i = 0; i < kom->count(); ++i)
                if (kom->itemText(i) == wert) return;
            eintraghinzufuegen(kom, wert);
            return;
    }
    // Only a new row spreads the name to every box of the group. An existing or declined one
    // leaves the lists as they are.
    if (ergebnis == angelegt)
        for (QComboBox* k : regel.gruppe) eintraghinzufuegen(k, wert);
}

void Kulturstammsatzfenster::listefuellen(const QString& sql, const QList<QComboBox*>& boxen) {
    // Adds the first column of each result row to every given box, in query order.
    for (Datensatzgruppe rs = verbindung().abfrage(sql); !rs.eof(); rs.naechsterDatensatz()) {
        const QString w = feldtextsql(rs.feld(0));
        for (QComboBox* k : boxen) eintraghinzufuegen(k, w);
    }
}

void Kulturstammsatzfenster::kombifuellen(QComboBox* kom, const QString& text) {
    kombitextsetzen(kom, text);
    // kombitextsetzen sends no change when the text stood there from the row before; the count
    // rule applies all the same.
    if (anzahl_.contains(kom)) personenfolgen(kom, anzahl_.value(kom));
}

// Stores the box's state as J or N.
QString Kulturstammsatzfenster::flagge(const QCheckBox* k) {
    return k->isChecked() ? QStringLiteral("J") : QStringLiteral("N");
}

// Only exactly "J" checks the box; "N", an empty text or any other text clears it.
void Kulturstammsatzfenster::flaggesetzen(QCheckBox* k, const QString& zelle) {
    k->setChecked(zelle == QStringLiteral("J"));
}

// Passes the box's current text through feldtextsql, as verlassen does before it adds master data.
QString Kulturstammsatzfenster::kombistamm(const QComboBox* kom) { return feldtextsql(Wert(kom->currentText())); }

// Creates a checkbox parented to rahmen() and findable by its object name.
QCheckBox* Kulturstammsatzfenster::haken(const QString& name, const QString& text) {
    auto* k = new QCheckBox(text, rahmen());
    k->setObjectName(name);
    return k;
}

// Lists the columns where a renamed agent must change: three plan columns in Anbauplanung
// (planspalte carries %1 for the digit), the five Mittel_ slots of the booking table, and Artikel
// in Lagerartikel and Lagerbuchungen, limited to the goods group. That makes ten entries, the
// first eight without a condition.
std::vector<Umbenennung> Kulturstammsatzfenster::mittelumbenennungen(const char* planspalte,
                                                                     const char* buchungstabelle,
                                                                     const char* warengruppe) {
    std::vector<Umbenennung> liste;
    for (int i = 1; i <= 3; ++i)
        liste.push_back({QStringLiteral("Anbauplanung"), QString::fromUtf8(planspalte).arg(i), {}});
    for (int i = 1; i <= 5; ++i)
        liste.push_back({QString::fromUtf8(buchungstabelle), QStringLiteral("Mittel_%1").arg(i), {}});
    // The group is a literal of our own code.
    const QString gruppe = QStringLiteral("Warengruppe = '%1'").arg(QString::fromUtf8(warengruppe));
    liste.push_back({QStringLiteral("Lagerartikel"), QStringLiteral("Artikel"), gruppe});
    liste.push_back({QStringLiteral("Lagerbuchungen"), QStringLiteral("Artikel"), gruppe});
    return liste;
}

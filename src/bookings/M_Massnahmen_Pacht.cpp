/*
 * Builds the lease booking window: a Beschreibung ties the boxes to columns of table Pacht, the
 * constructor lays them out, and the overrides fill the lists, the cost panel and the checks.
 * Choosing a known tenant copies his rates, lease period and remark from Pächter and recomputes
 * the costs. pachtkosten turns the four money boxes into three cost rows; aendernfuellen shows
 * rows 0 and 1 of them, and kostentafelberechnen returns all three. A tenant missing from Pächter
 * is offered for the master data.
 */
#include "bookings/M_Massnahmen_Pacht.h"

#include <QComboBox>
#include <QLineEdit>

#include "bookings/pachtundkosten.h"
#include "core/globale.h"
#include "core/routinen.h"

namespace {

// Used as the distribution text, explaining the two choices named by verteilen0 and verteilen1.
const QString kostenhinweis = QStringLiteral(
    "Bei Verteilung nach Kosten/ha werden überall die gleiche Kosten/ha und Arbeitszeit/ha eingetragen. Bei "
    "Verteilung nach Kosten werden die eingetragenen Gesamtkosten und Arbeitszeiten entsprechend der "
    "bewirtschafteten Flächen auf die markierten Schläge verteilt.");

Buchungsfenster::Beschreibung pachtbeschreibung() {
    using F = Buchungsfenster::Feld::Art;
    Buchungsfenster::Beschreibung b;
    b.name = QStringLiteral("M_Maßnahmen_Pacht");
    b.titel = QStringLiteral("Maßnahmen Pacht eingeben/ändern");
    b.tabelle = QStringLiteral("Pacht");
    b.rahmentitel = QStringLiteral(" Daten / Pachteingabe");
    // Text box 3 is the year, as felder maps it; text boxes 1 and 2 hold the lease period.
    b.jahrfeld = 3;
    b.zahlfelder = 5;
    b.kombifelder = 2;
    b.kombilaenge = {{0, 30}, {1, 30}};
    // Number boxes 1 and 2 pair expense per ha with total expense; boxes 3 and 4 pair revenue per
    // ha with total revenue.
    b.paare = {{1, 2}, {3, 4}};
    b.verteilen0 = QStringLiteral("Maßnahme verteilen nach Kosten/ha");
    b.verteilen1 = QStringLiteral("Maßnahme verteilen nach Kosten");
    b.verteilungstext = kostenhinweis;
    b.kostenzeilen = 3;
    // There is no resource block: the constructor adds no einsatzblock, and felder has no resource
    // columns.
    b.miteinsatz = false;
    b.tonjezeile = false;
    b.buchungmerken = false;
    b.picklisten = {{1, QStringLiteral("Liste_Bemerkungen")}};
    b.felder = {{F::Text, 0, QStringLiteral("Datum")},
                {F::Zahl, 0, QStringLiteral("Fläche_ha")},
                {F::Text, 3, QStringLiteral("Jahr")},
                {F::Kombi, 0, QStringLiteral("Pächter")},
                {F::Zahl, 1, QStringLiteral("Pachtausgaben_ha")},
                {F::Zahl, 2, QStringLiteral("Pachtausgaben")},
                {F::Zahl, 3, QStringLiteral("Pachteinnahmen_ha")},
                {F::Zahl, 4, QStringLiteral("Pachteinnahmen")},
                {F::Text, 1, QStringLiteral("Pachtdauer_von")},
                {F::Text, 2, QStringLiteral("Pachtdauer_bis")},
                {F::Kombi, 1, QStringLiteral("Bemerkung")}};
    // Only cost row 2 is stored, in these two columns; rows 0 and 1 get no column here.
    b.kostenspaltenha[2] = QStringLiteral("Kosten_ha");
    b.kostenspalten[2] = QStringLiteral("Kosten_G");
    return b;
}

}  // namespace

M_Massnahmen_Pacht::M_Massnahmen_Pacht(QWidget* parent) : Buchungsfenster(pachtbeschreibung(), parent) {
    datumszeile();
    QComboBox* paechter = kombi(0);
    paechter->setMinimumWidth(220);
    breitezeile({ueberschrift(QStringLiteral("Pächter/Verpächter:")), paechter});
    QLineEdit* ausgabenha = zahlfeld(1);
    zeilehinzu({ueberschrift(QStringLiteral("Pachtausgaben/ha:")), ausgabenha,
                ueberschrift(QStringLiteral("Pachtausgaben:")), zahlfeld(2)});
    QLineEdit* einnahmenha = zahlfeld(3);
    zeilehinzu({ueberschrift(QStringLiteral("Pachteinnahmen/ha:")), einnahmenha,
                ueberschrift(QStringLiteral("Pachteinnahmen:")), zahlfeld(4)});
    // The lease period uses date boxes built on text boxes 1 and 2.
    QWidget* von = datumsfeld(1);
    zeilehinzu({ueberschrift(QStringLiteral("Pachtdauer von:")), von, ueberschrift(QStringLiteral("Pachtdauer bis:")),
                datumsfeld(2)});
    QComboBox* bemerkung = kombi(1);
    bemerkung->setMinimumWidth(220);
    breitezeile({ueberschrift(QStringLiteral("Bemerkung:")), bemerkung});
}

void M_Massnahmen_Pacht::listenfuellen() {
    // Tenant names come from the Pächter master table, which kombigeaendert and
    // stammproduktanlegen also use.
    listefuellen(QStringLiteral("select Pächter from Pächter"), {0});
    listefuellen(QStringLiteral("select Inhalt from Liste_Bemerkungen"), {1});
}

// A new booking clears the lease period, while the tenant and the rates stay.
void M_Massnahmen_Pacht::neuleeren() {
    setzet(1, QString());
    setzet(2, QString());
}

void M_Massnahmen_Pacht::aendernfuellen(const Datensatzgruppe& /*rs*/) {
    // Rows 0 and 1 from the boxes; row 2 shows the stored sums as they are.
    const auto z = pachtkosten(tzzahl(1), tzzahl(2), tzzahl(3), tzzahl(4));
    for (int i = 0; i < 2; ++i)
        kostenzeigen(i, zahlformatieren(Wert(z[i].jeha), 2), zahlformatieren(Wert(z[i].gesamt), 2));
    faerben();
}

// All three rows come from pachtkosten, fed with expense per ha, expense, revenue per ha and
// revenue.
Kostentafel M_Massnahmen_Pacht::kostentafelberechnen() const {
    Kostentafel k;
    const auto z = pachtkosten(tzzahl(1), tzzahl(2), tzzahl(3), tzzahl(4));
    for (int i = 0; i < 3; ++i) k.zeilen[i] = z[i];
    return k;
}

void M_Massnahmen_Pacht::kombigeaendert(int index) {
    // Only the tenant box (index 0) reacts; a change of the remark does nothing here.
    if (index != 0) return;
    // A known tenant brings his rates, lease period and remark.
    const QString name = kom(0);
    if (!name.isEmpty()) {
        Datensatzgruppe rs = verbindung().abfrage(QStringLiteral("select * from Pächter where Pächter = ?"),
                                                  {Wert(feldtextsql(Wert(name)))});
        if (!rs.eof()) {
            setzetz(1, zahlformatieren(rs.feld(QStringLiteral("Ausgaben_ha")), 2));
            // After each rate, the box's leave handling runs as if the user had left it.
            zahlverlassen(1);
            setzetz(3, zahlformatieren(rs.feld(QStringLiteral("Einnahmen_ha")), 2));
            zahlverlassen(3);
            setzet(1, feldtextsql(rs.feld(QStringLiteral("Pachtdauer_von"))));
            setzet(2, feldtextsql(rs.feld(QStringLiteral("Pachtdauer_bis"))));
            setzekom(1, feldtextsql(rs.feld(QStringLiteral("Bemerkung"))));
        }
    }
    // This also runs for an empty or unknown tenant, so the panel always follows the current
    // boxes.
    kostenberechnen();
}

// The checks run in order, and the first failure ends the save.
bool M_Massnahmen_Pacht::pruefen() {
    if (kom(0).isEmpty()) {
        meldung(QStringLiteral("Der Pächter/Verpächter muß eingegeben werden."));
        return false;
    }
    return datumpruefen(QStringLiteral("Das Datum muß eingegeben werden!")) && jahrpruefen() && verteilungpruefen() &&
           flaechepruefen() && verteilungbestaetigen();
}

QString M_Massnahmen_Pacht::journalbeschreibung() const { return kom(0); }

void M_Massnahmen_Pacht::stammproduktanlegen() {
    Paechterstamm p;
    p.name = feldtextsql(Wert(kom(0)));
    // Nothing happens for an empty name or for a tenant already in Pächter.
    if (p.name.isEmpty() || paechtervorhanden(verbindung(), p.name)) return;
    if (frage(QStringLiteral("Der Pächter/Verpächter existiert noch nicht in den Stammdaten. Soll dieser jetzt "
                             "eingetragen werden?"),
              Knoepfe::JaNein, Antwort::Ja) != Antwort::Ja)
        return;
    // The rates, period and remark are taken from this booking's boxes.
    p.bemerkung = feldtextsql(Wert(kom(1)));
    p.von = t(1);
    p.bis = t(2);
    p.einnahmenha = tzzahl(3);
    p.ausgabenha = tzzahl(1);
    try {
        paechteranlegen(verbindung(), p);
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
        return;
    }
    quittungston();
    // After the tone, the name joins the tenant list as the box shows it, not in its SQL-prepared
    // form.
    eintraghinzufuegen(kombibox(0), kom(0));
}

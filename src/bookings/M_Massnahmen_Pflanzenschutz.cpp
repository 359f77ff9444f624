/*
 * Sets up the shared booking window for plant-protection bookings in the Pflanzenschutz table and
 * adds what is specific to them. A description built before the base class is constructed names
 * the table, field indices, master table StammPfSchutz and cost columns. The constructor then adds
 * the rows in display order. The overrides fill the lists and recompute the waiting-time end
 * whenever an agent is taken over or the date is left. They also run the chain of checks before a
 * save, book the stock issue and supply the column values for an agent newly put into the master
 * data.
 */
#include "bookings/M_Massnahmen_Pflanzenschutz.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <functional>

#include "bookings/buchungsjournal.h"
#include "bookings/lagerabgang.h"
#include "bookings/pfschutzpruefungen.h"
#include "core/hauptfenster.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "masterdata/fehlendestammdaten.h"

namespace {

// The base class is built from this description, so its indices must match the fields the
// constructor asks for: text 2 is Wartezeit_bis, lists 13 to 15 are Methode, Ausbring_Grund and
// Anwender.
Buchungsfenster::Beschreibung pfschutzbeschreibung() {
    using F = Buchungsfenster::Feld;
    Buchungsfenster::Beschreibung b;
    b.name = QStringLiteral("M_Maßnahmen_Pflanzenschutz");
    b.titel = QStringLiteral("Maßnahmen Pflanzenschutz eingeben/ändern");
    b.tabelle = QStringLiteral("Pflanzenschutz");
    b.kombifelder = 16;
    for (int i = 1; i <= 10; ++i) b.stellen.insert(i, 3);  // agent quantities
    Buchungsfenster::fuenfproduktesetzen(b);
    b.felder.push_back({F::Art::Text, 2, QStringLiteral("Wartezeit_bis")});
    b.felder.push_back({F::Art::Kombi, 13, QStringLiteral("Methode")});
    b.felder.push_back({F::Art::Kombi, 14, QStringLiteral("Ausbring_Grund")});
    b.felder.push_back({F::Art::Kombi, 15, QStringLiteral("Anwender")});
    // Prices are read from Kosten_kg of StammPfSchutz, and quantities keep 3 decimals.
    b.stammtabelle = QStringLiteral("StammPfSchutz");
    b.preisspalte = QStringLiteral("Kosten_kg");
    b.mengenstellen = 3;
    b.erstes = {{12, QStringLiteral("Stadium")},
                {13, QStringLiteral("Ausbringmethode")},
                {14, QStringLiteral("Anwendung_bei")},
                {15, QStringLiteral("Anwender")}};
    b.produktname = QStringLiteral("Pflanzenschutzmittel");
    b.eingefuegtmeldung = QStringLiteral(
        "Das/die Pflanzenschutzmittel wurde in die Stammdaten eingefügt. Bitte tragen Sie dort ggf. noch die "
        "Anwendungen etc. ein.");
    // Lists 13 to 15 are filled from the booking table itself in listenfuellen rather than from a
    // list table.
    b.eigenelisten = {13, 14, 15};
    // Per-agent cost columns follow the pattern Kosten_%1_kg.
    Buchungsfenster::produktspaltensetzen(b, QStringLiteral("Kosten_%1_kg"));
    Buchungsfenster::einsatzspaltensetzen(b);
    b.kostenspaltenha[0] = QStringLiteral("PfSchutzKosten_ha");
    b.kostenspalten[0] = QStringLiteral("PfSchutzKosten_G");
    return b;
}

}  // namespace

M_Massnahmen_Pflanzenschutz::M_Massnahmen_Pflanzenschutz(QWidget* parent)
    : Buchungsfenster(pfschutzbeschreibung(), parent) {
    // The take-over button gets the Erf_PfSchutz_%1 pattern and the message for when the planning
    // holds no mandatory measures; it sits in the date row.
    QPushButton* abp =
        anbauplanknopf(QStringLiteral("Pflanzenschutzmittel lt. Anbauplan übernehmen"),
                       QStringLiteral("Erf_PfSchutz_%1"), QStringLiteral("Pflanzenschutzmittel"),
                       QStringLiteral("Es wurden in der Anbauplanung keine Pflicht-Pflanzenschutzmaßnahmen gefunden."));
    datumszeile(abp);
    produktblock({QStringLiteral("Pflanzenschutzmittel:"), QStringLiteral("Menge/ha (kg/l):"),
                  QStringLiteral("Menge (kg/l):"), QStringLiteral("Kosten/kg/l:")});
    // Numeric fields 11 and 12 hold working time per hectare and in total; text field 2 is the
    // waiting-time end.
    QLineEdit* zeitha = zahlfeld(11);
    QLineEdit* zeit = zahlfeld(12);
    QLineEdit* wartezeit = textfeld(2, 10);
    // The end of the waiting time is the window's: grey and not typed into.
    wartezeit->setReadOnly(true);
    QPalette p = wartezeit->palette();
    p.setColor(QPalette::Base, QColor(224, 224, 224));
    wartezeit->setPalette(p);
    breitezeile({ueberschrift(QStringLiteral("Arbeitszeit/ha:")), zeitha, ueberschrift(QStringLiteral("Arbeitszeit:")),
                 zeit, ueberschrift(QStringLiteral("Wartezeit bis:")), wartezeit});
    einsatzblock();
    QComboBox* bemerkung = kombi(11);
    bemerkung->setMinimumWidth(220);
    breitezeile(
        {ueberschrift(QStringLiteral("Bemerkung:")), bemerkung, ueberschrift(QStringLiteral("Stadium:")), kombi(12)});
    breitezeile(
        {ueberschrift(QStringLiteral("Methode:")), kombi(13), ueberschrift(QStringLiteral("Begründung:")), kombi(14)});
    breitezeile({ueberschrift(QStringLiteral("Anwender:")), kombi(15)});
}

// The five agent lists in order, with empty text for unused slots; checks and waiting time work on
// all five.
std::array<QString, 5> M_Massnahmen_Pflanzenschutz::mittel() const { return {kom(0), kom(1), kom(2), kom(3), kom(4)}; }

void M_Massnahmen_Pflanzenschutz::listenfuellen() {
    listefuellen(QStringLiteral("select Mittel from StammPfSchutz"), {0, 1, 2, 3, 4});
    einsatzlistenfuellen();
    listefuellen(QStringLiteral("select Inhalt from Liste_Bemerkungen"), {11});
    listefuellen(QStringLiteral("select Inhalt from Liste_Stadium"), {12});
    // Method, reason and user offer the values already booked.
    listefuellen(QStringLiteral("select distinct Methode from Pflanzenschutz"), {13});
    listefuellen(QStringLiteral("select distinct Ausbring_Grund from Pflanzenschutz"), {14});
    listefuellen(QStringLiteral("select distinct Anwender from Pflanzenschutz"), {15});
}

// A new booking starts with no waiting-time end.
void M_Massnahmen_Pflanzenschutz::neuleeren() { setzet(2, QString()); }

void M_Massnahmen_Pflanzenschutz::produktuebernehmen(int i) {
    // The base takes the agent over first, so the waiting time is computed with the changed agent.
    Buchungsfenster::produktuebernehmen(i);
    wartezeitberechnen();
}

void M_Massnahmen_Pflanzenschutz::wartezeitberechnen() {
    setzet(2, QString());
    // An unreadable date is replaced by today's date before the waiting time is computed from it.
    if (gueltigesdatum(t(0)).isEmpty()) setzet(0, tagesdatum);
    setzet(2, wartezeitende(verbindung(), mittel(), t(0)));
}

// Checks run in a fixed order, and the first failure or declined question stops the save: agents,
// date and year, distribution and area, water distance per field, distribution confirmation, crop
// approval per field, protected areas, expired approvals, yearly maximum.
bool M_Massnahmen_Pflanzenschutz::pruefen() {
    const auto m = mittel();
    // With all five agent slots empty there is nothing to book.
    if (std::all_of(m.begin(), m.end(), [](const QString& s) { return s.isEmpty(); })) {
        meldung(QStringLiteral("Mindestens ein Pflanzenschutzmittel muß eingegeben werden."));
        return false;
    }
    if (!datumpruefen(QStringLiteral("Das Datum muß eingegeben werden!")) || !jahrpruefen()) return false;
    if (!verteilungpruefen() || !flaechepruefen()) return false;

    const Datenbank& db = verbindung();
    if (!jeschlagfragen(
            [&](const Zielfeld& z) {
                const QString abstand = z.zelle(QStringLiteral("Gewässerabstand_m"));
                return Feldbefund{
                    QStringLiteral("Der Schlag hat einen Abstand von ") + abstand +
                        QStringLiteral(" Metern zum nächsten Gewässer. Lt. der aktuellen Buchung muß bei "
                                       "folgenden Mittel ein höherer Abstand eingehalten werden:"),
                    wasserabstandliste(db, m, abstand),
                    QStringLiteral("Schlag %1 / %2 (Abstand %3 Meter):").arg(z.schlag, z.parzelle, abstand)};
            },
            QStringLiteral("Folgende Schläge haben einen zu geringen Abstand zum nächsten Gewässer. Lt. der "
                           "aktuellen Buchung muß bei folgenden Mittel ein höherer Abstand eingehalten "
                           "werden:")))
        return false;
    if (!verteilungbestaetigen()) return false;
    if (!jeschlagfragen(
            [&](const Zielfeld& z) {
                QString frucht;
                // Fields where letztesaat finds no crop give an empty finding.
                if (!letztesaat(db, z.id, frucht)) return Feldbefund{};
                return Feldbefund{
                    QStringLiteral("Folgende Pflanzenschutzmittel wurden zwar in den Stammdaten gefunden. "
                                   "Aber ist ist kein Vermerk, daß die Pflanzenschutzmittel für die Fruchtart ") +
                        frucht + QStringLiteral(" (diese Frucht wurde zuletzt gesäät) zugelassen sind."),
                    fruchtzulassungliste(db, m, frucht),
                    QStringLiteral("Schlag %1 / %2 (zuletzt gesäät: %3):").arg(z.schlag, z.parzelle, frucht)};
            },
            QStringLiteral("Folgende Pflanzenschutzmittel wurden zwar in den Stammdaten gefunden. Aber es "
                           "ist kein Vermerk, daß die Pflanzenschutzmittel für die Fruchtart zugelassen "
                           "sind, die auf dem Schlag zuletzt gesäät wurde:")))
        return false;
    if (!schutzgebietefragen()) return false;
    // Agents whose approval has run out by the booking date; an empty result needs no question.
    const QString abgelaufen = zulassungliste(db, m, t(0));
    if (!abgelaufen.isEmpty() &&
        !listenfrage(QStringLiteral("Bei folgenden Pflanzenschutzmittel wurde das Zulassungsdatum überschritten:"),
                     abgelaufen))
        return false;
    // The unit text shown with the yearly maximum amounts.
    if (!jahresmaxfragen(QStringLiteral(" (kg/l)"))) return false;
    return true;
}

// The count is handed on narrowed to qint16.
void M_Massnahmen_Pflanzenschutz::lagerabgang(int anzahl) { lagerabgangpfschutz(qint16(anzahl)); }

// Builds the master record for an agent typed into slot n that is not yet in StammPfSchutz. Amount
// per hectare comes from field n and price from field n + 24, so 2.5 per ha at 8 gives Kosten_ha
// 20. Staff, vehicles, machines, use, method and user come from the booking's fields. All other
// columns get neutral defaults, such as N for the three agent kinds, category A and J for both
// protection areas.
Spaltenwerte M_Massnahmen_Pflanzenschutz::neuesprodukt(int n, const QString& name) {
    auto stamm = [this](int i) { return stammtext(i); };
    auto anzahl = [this](int i) { return ganzzahlwert(i); };
    const Wert leer{QString()}, nein{QStringLiteral("N")}, ja{QStringLiteral("J")};
    Spaltenwerte werte;
    // Pairs are appended in the order written here.
    auto setze = [&werte](const char* spalte, const Wert& w) { werte.append(qMakePair(QString::fromUtf8(spalte), w)); };
    setze("Mittel", name);
    setze("Menge_ha", Wert(tzzahl(n)));
    setze("Einheit", Wert(QStringLiteral("kg")));
    setze("Kosten_kg", Wert(tzzahl(n + 24)));
    setze("Kosten_ha", Wert(tzzahl(n + 24) * tzzahl(n)));
    setze("Ausbringzeit_h_je_ha", Wert(tzzahl(11)));
    setze("Personal_1", stamm(9));
    setze("Anzahl_Personal_1", anzahl(21));
    setze("Personal_2", stamm(10));
    setze("Anzahl_Personal_2", anzahl(22));
    setze("Fahrzeug_1", stamm(5));
    setze("Fahrzeug_2", stamm(6));
    setze("Maschine_1", stamm(7));
    setze("Maschine_2", stamm(8));
    setze("Gruppe", leer);
    setze("Anwendung_bei", stamm(14));
    setze("Anwendung_Frucht_1", leer);
    setze("Anwendung_Frucht_2", leer);
    setze("Anwendung_Frucht_3", leer);
    setze("Wirkstoff_1", leer);
    setze("Wirkstoff_2", leer);
    setze("Wirkstoff_3", leer);
    setze("Zulassung_bis", Wert());
    setze("Wartezeit_bis_Ernte_Tage", Wert(0));
    setze("Herbizid", nein);
    setze("Fungizid", nein);
    setze("Insektizid", nein);
    setze("Kategorie", Wert(QStringLiteral("A")));
    setze("Jahresmaxmenge", Wert(0.0f));
    setze("Wasserabstand_m", Wert(0));
    setze("Ausbringmethode", stamm(13));
    setze("Wasserschutz_erlaubt", ja);
    setze("Naturschutz_erlaubt", ja);
    setze("Anwender", stamm(15));
    return werte;
}

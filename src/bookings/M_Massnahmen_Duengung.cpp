/*
 * Builds the fertilising booking window on the shared Buchungsfenster base. The description sets
 * five fertiliser products priced per dt from StammDüngemittel, plus Methode and Anwender combos.
 * The constructor adds a button that takes fertilisers from the crop plan, a sewage-sludge check
 * box and a grid of 6 nutrients by Soll, Ist and Rest. Each activation refreshes that grid from
 * the main window's current row for the selected crop year. The overrides check the input,
 * including protected-area and annual-maximum questions, store the check box as J or N, book the
 * stock issue, and build the master row for a fertiliser the master data lack.
 */
#include "bookings/M_Massnahmen_Duengung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "bookings/buchungsjournal.h"
#include "bookings/lagerabgang.h"
#include "core/globale.h"
#include "core/hauptfenster.h"
#include "core/naehrstoffanzeige.h"
#include "core/routinen.h"

namespace {

Buchungsfenster::Beschreibung duengungbeschreibung() {
    using F = Buchungsfenster::Feld;
    Buchungsfenster::Beschreibung b;
    b.name = QStringLiteral("M_Maßnahmen_Düngung");
    b.titel = QStringLiteral("Maßnahmen Düngung eingeben/ändern");
    b.tabelle = QStringLiteral("Düngung");
    b.kombifelder = 15;
    b.tonjezeile = false;         // one tone for the whole pass
    // Methode and Anwender are appended with push_back after the five-product setup, so they
    // follow whatever fields that setup puts in felder.
    Buchungsfenster::fuenfproduktesetzen(b);
    b.felder.push_back({F::Art::Kombi, 13, QStringLiteral("Methode")});
    b.felder.push_back({F::Art::Kombi, 14, QStringLiteral("Anwender")});
    b.stammtabelle = QStringLiteral("StammDüngemittel");
    b.preisspalte = QStringLiteral("Kosten_dt");
    b.mengenstellen = 2;
    // Combos 12, 13 and 14 are tied to the Stadium, Methode and Anwender columns.
    b.erstes = {{12, QStringLiteral("Stadium")}, {13, QStringLiteral("Methode")}, {14, QStringLiteral("Anwender")}};
    b.produktname = QStringLiteral("Düngemittel");
    b.eingefuegtmeldung = QStringLiteral(
        "Das/die Düngemittel wurde in die Stammdaten eingefügt. Bitte tragen Sie dort noch die Nährstoffentzüge ein "
        "und korrigieren Sie ggf. die Düngemittelart (Organisch/Mineralisch).");
    // Combos 13 and 14 have their own lists, filled in listenfuellen from distinct values rather
    // than from a pick-list table.
    b.eigenelisten = {13, 14};
    // The pattern gives one cost-per-dt column for each product number.
    Buchungsfenster::produktspaltensetzen(b, QStringLiteral("Kosten_%1_dt"));
    Buchungsfenster::einsatzspaltensetzen(b);
    b.kostenspaltenha[0] = QStringLiteral("Düngekosten_ha");
    b.kostenspalten[0] = QStringLiteral("Düngekosten_G");
    return b;
}

}  // namespace

M_Massnahmen_Duengung::M_Massnahmen_Duengung(QWidget* parent) : Buchungsfenster(duengungbeschreibung(), parent) {
    // The button reads the crop plan's Erf_Düngemittel_%1 columns. When none are found, it shows
    // the given message.
    QPushButton* abp =
        anbauplanknopf(QStringLiteral("Düngemittel lt. Anbauplanung übernehmen"), QStringLiteral("Erf_Düngemittel_%1"),
                       QStringLiteral("Düngemittel"),
                       QStringLiteral("Es wurden in der Anbauplanung keine Pflicht-Düngungen gefunden."));
    datumszeile(abp);
    produktblock({QStringLiteral("Düngemittel:"), QStringLiteral("Menge/ha (dt/m3):"), QStringLiteral("Menge (dt/m3):"),
                  QStringLiteral("Kosten/dt/m3:")});
    QLineEdit* zeitha = zahlfeld(11);
    QLineEdit* zeit = zahlfeld(12);
    // The object name is set explicitly so the check box can be found by that name.
    klaerschlamm_ = new QCheckBox(QStringLiteral("Klärschlamm/Bioabfall-Düngung"), rahmen());
    klaerschlamm_->setObjectName(QStringLiteral("konklärschlamm"));
    nachdenknoepfen(klaerschlamm_);  // reached after "OK + Nächster"
    breitezeile({ueberschrift(QStringLiteral("Arbeitszeit/ha:")), zeitha, ueberschrift(QStringLiteral("Arbeitszeit:")),
                 zeit, klaerschlamm_});
    einsatzblock();
    QComboBox* bemerkung = kombi(11);
    bemerkung->setMinimumWidth(220);
    breitezeile(
        {ueberschrift(QStringLiteral("Bemerkung:")), bemerkung, ueberschrift(QStringLiteral("Stadium:")), kombi(12)});
    breitezeile(
        {ueberschrift(QStringLiteral("Methode:")), kombi(13), ueberschrift(QStringLiteral("Anwender:")), kombi(14)});

    // The nutrient panel: bezd(0..5) Soll, (6..11) Ist, (12..17) Rest, one row per nutrient;
    // (18..20) the column heads, (21..26) the row heads.
    auto* panel = new QGroupBox(QStringLiteral("Düngeberechnung für aktuelles WJ in kg/ha"), this);
    panel->setObjectName(QStringLiteral("Frame2"));
    auto* g = new QGridLayout(panel);
    g->setVerticalSpacing(1);
    // The style hint lets Qt fall back to some fixed-width font when Courier New is missing, so
    // the numbers still line up in columns.
    QFont fest(QStringLiteral("Courier New"));
    fest.setStyleHint(QFont::TypeWriter);
    // Only number labels get right alignment, the fixed font and a minimum width. Every label is
    // stored in bezd_ at index i.
    const auto label = [&](int i, const QString& text, int zeile, int spalte, bool zahl) {
        auto* l = new QLabel(text, panel);
        l->setObjectName(QStringLiteral("bezd(%1)").arg(i));
        if (zahl) {
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            l->setFont(fest);
            l->setMinimumWidth(62);
        }
        g->addWidget(l, zeile, spalte);
        bezd_[i] = l;
    };
    const QStringList spalten = {QStringLiteral("Soll"), QStringLiteral("Ist"), QStringLiteral("Rest")};
    const QStringList zeilen = {QStringLiteral("N"),   QStringLiteral("P2O5"), QStringLiteral("K2O"),
                                QStringLiteral("MgO"), QStringLiteral("Kalk"), QStringLiteral("Schwef.")};
    for (int s = 0; s < 3; ++s) {
        label(18 + s, spalten[s], 0, s + 1, false);
        // The column heads are right-aligned by hand so that they sit over the right-aligned
        // numbers, since the lambda aligns only number labels.
        bezd_[18 + s]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int b = 0; b < 6; ++b) {
        label(21 + b, zeilen[b], b + 1, 0, false);
        // A value label's index is s*6+b. For example, Ist for K2O (s=1, b=2) is bezd_[8], placed
        // at grid row 3, column 2.
        for (int s = 0; s < 3; ++s) label(s * 6 + b, QStringLiteral("0,00"), b + 1, s + 1, true);
    }
    ueberdenkosten(panel);
}

// The base activation runs first, then the nutrient grid is refreshed.
void M_Massnahmen_Duengung::aktivieren() {
    Buchungsfenster::aktivieren();
    duengebedarfanzeigen();
}

void M_Massnahmen_Duengung::duengebedarfanzeigen() {
    Hauptfenster* h = hauptfenster();
    // Without a main window, the id is 0. Otherwise it is the ID cell of the main window's current
    // row.
    const qint64 id = h ? h->zelle(QStringLiteral("ID"), h->aktuellezeile()).toLongLong() : 0;
    const Naehrstoffanzeige a = naehrstoffanzeigeberechnen(verbindung(), id, gewaehlteswj);
    // The offsets 0, 6 and 12 match the Soll, Ist and Rest index ranges set up in the constructor.
    for (int b = 0; b < 6; ++b) {
        bezd_[b]->setText(zahlformatieren(Wert(a.soll[b]), 2));
        bezd_[b + 6]->setText(zahlformatieren(Wert(a.ist[b]), 2));
        bezd_[b + 12]->setText(zahlformatieren(Wert(a.rest[b]), 2));
    }
}

void M_Massnahmen_Duengung::listenfuellen() {
    // All five product combos share the fertiliser list.
    listefuellen(QStringLiteral("select Mittel from StammDüngemittel"), {0, 1, 2, 3, 4});
    einsatzlistenfuellen();
    listefuellen(QStringLiteral("select Inhalt from Liste_Bemerkungen"), {11});
    listefuellen(QStringLiteral("select Inhalt from Liste_Stadium"), {12});
    listefuellen(QStringLiteral("select distinct Methode from StammDüngemittel"), {13});
    // Anwender offers the distinct users of past Düngung bookings, not values from a master table.
    listefuellen(QStringLiteral("select distinct Anwender from Düngung"), {14});
}

void M_Massnahmen_Duengung::aendernfuellen(const Datensatzgruppe& rs) {
    // The box is checked only when a row exists and its Klärschlamm column holds J. An empty
    // result unchecks it.
    klaerschlamm_->setChecked(!rs.eof() && feldtext(rs.feld(QStringLiteral("Klärschlamm"))) == QStringLiteral("J"));
}

bool M_Massnahmen_Duengung::pruefen() {
    const std::array<QString, 5> m = {kom(0), kom(1), kom(2), kom(3), kom(4)};
    // The booking fails only when all five product combos are empty.
    if (std::all_of(m.begin(), m.end(), [](const QString& s) { return s.isEmpty(); })) {
        meldung(QStringLiteral("Mindestens ein Düngemittel muß eingegeben werden."));
        return false;
    }
    if (!datumpruefen(QStringLiteral("Das Datum muß eingegeben werden!")) || !jahrpruefen()) return false;
    if (!verteilungpruefen() || !flaechepruefen() || !verteilungbestaetigen()) return false;
    // The protected-area and annual-maximum questions come last, so they appear only once every
    // earlier check has passed.
    return schutzgebietefragen() && jahresmaxfragen(QStringLiteral(" (dt/qbm)"));
}

// The base values come first, and the sewage-sludge flag is appended to them as J or N.
void M_Massnahmen_Duengung::zusatzwerte(Spaltenwerte& werte) {
    Buchungsfenster::zusatzwerte(werte);
    werte.append({QStringLiteral("Klärschlamm"), Wert(klaerschlamm_->isChecked() ? "J" : "N")});
}

// The count is narrowed to qint16 before the stock issue is booked.
void M_Massnahmen_Duengung::lagerabgang(int anzahl) { lagerabgangduengung(qint16(anzahl)); }

// For product n, the amount per ha comes from box n and the price per dt from box n+24. For n=2 at
// 3 dt/ha and 12.5 per dt, Kosten_ha is 37.5. The nutrient values start at 0 and the type at M,
// which the insertion message asks the user to correct.
Spaltenwerte M_Massnahmen_Duengung::neuesprodukt(int n, const QString& name) {
    Spaltenwerte werte;
    auto setze = [&werte](const char* spalte, const Wert& w) { werte.append(qMakePair(QString::fromUtf8(spalte), w)); };
    setze("Mittel", name);
    setze("Mineralisch", Wert("M"));
    setze("Menge_ha", Wert(tzzahl(n)));
    setze("Kosten_dt", Wert(tzzahl(n + 24)));
    setze("Kosten_ha", Wert(tzzahl(n + 24) * tzzahl(n)));
    for (const char* naehrstoff :
         {"Wert_N", "Wert_P2O5", "Wert_K2O", "Wert_MgO", "Wert_Kalk", "Wert_Schwefel", "Humusbildung"})
        setze(naehrstoff, Wert(0.0f));
    setze("Ausbringzeit_h_je_ha", Wert(tzzahl(11)));
    setze("Personal_1", stammtext(9));
    setze("Anzahl_Personal_1", ganzzahlwert(21));
    setze("Personal_2", stammtext(10));
    setze("Anzahl_Personal_2", ganzzahlwert(22));
    setze("Fahrzeug_1", stammtext(5));
    setze("Fahrzeug_2", stammtext(6));
    setze("Maschine_1", stammtext(7));
    setze("Maschine_2", stammtext(8));
    setze("Wasserschutz_erlaubt", Wert("J"));
    setze("Naturschutz_erlaubt", Wert("J"));
    setze("Jahresmaxmenge", Wert(0.0f));
    setze("Klärschlamm", Wert(klaerschlamm_->isChecked() ? "J" : "N"));
    setze("Methode", stammtext(13));
    setze("Anwender", stammtext(14));
    return werte;
}

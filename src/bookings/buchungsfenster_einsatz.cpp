// The booking window's work block and cost panel: the work block's boxes and columns, its pick
// lists, the rates a vehicle, machine or person brings, and the cost rows computed and coloured
// from the products and the work block. Called by the windows that have a work block and by
// every change of a box that enters the costs.
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "bookings/buchungsfenster.h"
#include "bookings/buchungsfensterteile.h"
#include "core/routinen.h"
#include "masterdata/stammsatzfenster.h"

namespace {

// Colour for a row whose total is 0 or more, and for revenue below 0.
const QColor dunkelrot(128, 0, 0);

// Colour for a row whose total is below 0, and for revenue of 0 or more.
const QColor marineblau(0, 0, 128);

}  // namespace

// Appends the work block's column bindings to the description: the two work-time number boxes,
// then for each of the two slots a vehicle, machine and person combo with their rate boxes, each
// column name carrying the slot number n + 1. It also names the cost columns for rows 1 to 4;
// entry 0 of both cost arrays is left as it is.
void Buchungsfenster::einsatzspaltensetzen(Beschreibung& b) {
    using F = Feld::Art;
    const Einsatzindizes& e = b.einsatz;
    b.felder.push_back({F::Zahl, e.arbeitszeitha, QStringLiteral("Arbeitszeit_ha")});
    b.felder.push_back({F::Zahl, e.arbeitszeit, QStringLiteral("Arbeitszeit")});
    for (int n = 0; n < 2; ++n) {
        const QString nr = QString::number(n + 1);
        b.felder.push_back({F::Kombi, e.fahrzeug[n], QStringLiteral("Kfz_") + nr});
        b.felder.push_back({F::Zahl, e.fahrzeugha[n], QStringLiteral("Kfz_%1_Kost_je_ha").arg(nr)});
        b.felder.push_back({F::Zahl, e.fahrzeugh[n], QStringLiteral("Kfz_%1_Kost_je_h").arg(nr)});
        b.felder.push_back({F::Kombi, e.maschine[n], QStringLiteral("Maschine_") + nr});
        b.felder.push_back({F::Zahl, e.maschineha[n], QStringLiteral("Masch_%1_Kost_je_ha").arg(nr)});
        b.felder.push_back({F::Zahl, e.maschineh[n], QStringLiteral("Masch_%1_Kost_je_h").arg(nr)});
        b.felder.push_back({F::Kombi, e.person[n], QStringLiteral("Arbeitskraft_") + nr});
        b.felder.push_back({F::Zahl, e.anzahl[n], QStringLiteral("Anzahl_") + nr});
        b.felder.push_back({F::Zahl, e.lohn[n], QStringLiteral("Lohn_%1_je_h").arg(nr)});
    }
    const QStringList jeha = {"KfzKosten_ha", "MaschKosten_ha", "Arbeitskosten_ha", "Gesamtkosten_ha"};
    const QStringList gesamt = {"KfzKosten_G", "Maschkosten_G", "Arbeitskosten_G", "Gesamtkosten"};
    // z runs 1..4 and reads name z - 1: row 1 takes "KfzKosten_ha" and "KfzKosten_G", and row 4
    // takes the overall totals.
    for (int z = 1; z < 5; ++z) {
        b.kostenspaltenha[z] = jeha[z - 1];
        b.kostenspalten[z] = gesamt[z - 1];
    }
}

// Lays out three headed groups of two rows each in the current grid. kombi and zahlfeld append to
// the tab order as they are created, so each row is built combo first, then the first rate box,
// then the second.
void Buchungsfenster::einsatzblock() {
    const Einsatzindizes& e = b_.einsatz;
    zeilehinzu({ueberschrift(QStringLiteral("Fahrzeuge:")), ueberschrift(QStringLiteral("Kosten/ha:")),
                ueberschrift(QStringLiteral("Kosten/h:"))});
    for (int n = 0; n < 2; ++n) {
        QComboBox* k = kombi(e.fahrzeug[n]);
        QLineEdit* ha = zahlfeld(e.fahrzeugha[n]);
        zeilehinzu({k, ha, zahlfeld(e.fahrzeugh[n])});
    }
    zeilehinzu({ueberschrift(QStringLiteral("Maschinen:")), ueberschrift(QStringLiteral("Kosten/ha:")),
                ueberschrift(QStringLiteral("Kosten/h:"))});
    for (int n = 0; n < 2; ++n) {
        QComboBox* k = kombi(e.maschine[n]);
        QLineEdit* ha = zahlfeld(e.maschineha[n]);
        zeilehinzu({k, ha, zahlfeld(e.maschineh[n])});
    }
    zeilehinzu({ueberschrift(QStringLiteral("Personen:")), ueberschrift(QStringLiteral("Anzahl:")),
                ueberschrift(QStringLiteral("Lohn/h:"))});
    for (int n = 0; n < 2; ++n) {
        QComboBox* k = kombi(e.person[n]);
        QLineEdit* anzahl = zahlfeld(e.anzahl[n]);
        // The count box and its spinner share one grid cell through this nested widget, which has
        // no margins so it lines up with the plain boxes.
        auto* h = new QWidget(rahmen_);
        auto* hl = new QHBoxLayout(h);
        hl->setContentsMargins(0, 0, 0, 0);
        hl->addWidget(anzahl);
        // The spinner is tied to the count box and kept to the range 0 to 999.
        hl->addWidget(new UpDown(n + 1, anzahl, 0, 999, h));
        hl->addStretch();
        zeilehinzu({k, h, zahlfeld(e.lohn[n])});
    }
}

// Each master name is added sorted into both combos of its kind, so both slots offer the same
// list.
void Buchungsfenster::einsatzlistenfuellen() {
    const Einsatzindizes& e = b_.einsatz;
    listefuellen(QStringLiteral("select Name_Person from StammPersonal"), {e.person[0], e.person[1]});
    listefuellen(QStringLiteral("select Fahrzeug from StammFahrzeug"), {e.fahrzeug[0], e.fahrzeug[1]});
    listefuellen(QStringLiteral("select Maschine from StammMaschine"), {e.maschine[0], e.maschine[1]});
}

QString Buchungsfenster::kostenha(int zeile) const {
    // Rows 0 to 5 exist; an index outside that range, or a row without a label, gives an empty
    // string.
    const QLabel* l = zeile >= 0 && zeile < 6 ? bezkostenha_[zeile] : nullptr;
    return l ? l->text() : QString();
}

QString Buchungsfenster::kosten(int zeile) const {
    const QLabel* l = zeile >= 0 && zeile < 6 ? bezkosten_[zeile] : nullptr;
    return l ? l->text() : QString();
}

QString Buchungsfenster::einnahmeha() const { return bezeinnahmeha_ ? bezeinnahmeha_->text() : QString(); }

QString Buchungsfenster::einnahme() const { return bezeinnahme_ ? bezeinnahme_->text() : QString(); }

// The column-name arguments contain %1, which is replaced by 1 and 2. For example, a personal of
// "X_%1" reads X_1 and X_2 from the record.
void Buchungsfenster::ressourcenuebernehmen(const Datensatzgruppe& rs, const QString& personal, const QString& anzahl,
                                            const QString& fahrzeug, const QString& maschine) {
    const Einsatzindizes& e = b_.einsatz;
    // The counts are read now but written only after the rates are fetched. Fetching a person's
    // rates overwrites the count box with the master-data count, so the record's own counts must
    // come last to win.
    std::array<QString, 2> anzahlen;
    for (int n = 0; n < 2; ++n) {
        setzekom(e.person[n], feldtextsql(rs.feld(personal.arg(n + 1))));
        anzahlen[n] = feldtext(rs.feld(anzahl.arg(n + 1)));
        setzekom(e.fahrzeug[n], feldtextsql(rs.feld(fahrzeug.arg(n + 1))));
        setzekom(e.maschine[n], feldtextsql(rs.feld(maschine.arg(n + 1))));
    }
    for (int k : {e.fahrzeug[0], e.fahrzeug[1], e.maschine[0], e.maschine[1], e.person[0], e.person[1]})
        kostensaetzeholen(k);
    for (int n = 0; n < 2; ++n) setzetz(e.anzahl[n], anzahlen[n]);
    kostenberechnen();
}

// Finds which kind and slot owns the combo index and refreshes that slot's two rate boxes. An
// empty name resets them to zero, and a person count is reset as "0" without decimals. A name
// missing from the master table leaves the boxes untouched. An index that belongs to no combo
// changes nothing.
void Buchungsfenster::kostensaetzeholen(int index) {
    const Einsatzindizes& e = b_.einsatz;
    struct Art {
        const std::array<int, 2>& kombis;
        const std::array<int, 2>& erstes;
        const std::array<int, 2>& zweites;
        const char* sql;
        bool person;
    };
    // Each query must return name, first rate, second rate in that order, because feld(1) and
    // feld(2) are read by position.
    const Art arten[] = {
        {e.fahrzeug, e.fahrzeugha, e.fahrzeugh,
         "select Fahrzeug, Kosten_ha, Kosten_h from StammFahrzeug where Fahrzeug = ?", false},
        {e.maschine, e.maschineha, e.maschineh,
         "select Maschine, Kosten_ha, Kosten_h from StammMaschine where Maschine = ?", false},
        {e.person, e.anzahl, e.lohn,
         "select Name_Person, Anzahl_Personen, Lohn_h from StammPersonal where Name_Person = ?", true},
    };
    for (const Art& a : arten)
        for (int n = 0; n < 2; ++n) {
            if (a.kombis[n] != index) continue;
            const QString name = kom(index);
            if (name.isEmpty()) {
                setzetz(a.erstes[n], a.person ? QStringLiteral("0") : QStringLiteral("0,00"));
                setzetz(a.zweites[n], QStringLiteral("0,00"));
                return;
            }
            Datensatzgruppe rs = db_.abfrage(QString::fromUtf8(a.sql), {feldtextsql(Wert(name))});
            if (rs.eof()) return;  // not in the master data: the rates stay
            setzetz(a.erstes[n], a.person ? feldtextsql(rs.feld(1)) : zahlformatieren(rs.feld(1), 2));
            setzetz(a.zweites[n], zahlformatieren(rs.feld(2), 2));
            return;
        }
}

// Snapshot of the work block as numbers; the area comes from number box 0.
Einsatzwerte Buchungsfenster::einsatzwerte() const {
    const Einsatzindizes& i = b_.einsatz;
    Einsatzwerte e;
    e.flaeche = tzzahl(0);
    e.arbeitszeitha = tzzahl(i.arbeitszeitha);
    e.arbeitszeit = tzzahl(i.arbeitszeit);
    for (int n = 0; n < 2; ++n) {
        e.fahrzeugha[n] = tzzahl(i.fahrzeugha[n]);
        e.fahrzeugh[n] = tzzahl(i.fahrzeugh[n]);
        e.maschineha[n] = tzzahl(i.maschineha[n]);
        e.maschineh[n] = tzzahl(i.maschineh[n]);
        e.anzahl[n] = tzzahl(i.anzahl[n]);
        e.lohn[n] = tzzahl(i.lohn[n]);
    }
    return e;
}

// Both labels of the row must exist; there is no null check here, unlike kostenha and kosten.
void Buchungsfenster::kostenzeigen(int zeile, const QString& jeha, const QString& gesamt) {
    bezkostenha_[zeile]->setText(jeha);
    bezkosten_[zeile]->setText(gesamt);
}

Kostentafel Buchungsfenster::kostentafelberechnen() const { return kostentafel(produktkosten(), einsatzwerte()); }

// Row 5 exists only in windows that created its label. Its deviation is computed once, passed into
// the table, and shown from that same value. Rows 0 to 4 always come from the table, and colouring
// runs last on the new texts.
void Buchungsfenster::kostenberechnen() {
    const bool zeile5 = bezkosten_[5] != nullptr;
    const Kostenzeile abweichung = zeile5 ? zeile5kosten() : Kostenzeile{};
    const Kostentafel k = zeile5 ? kostentafel(produktkosten(), einsatzwerte(), {abweichung}) : kostentafelberechnen();
    for (int z = 0; z < 5; ++z)
        kostenzeigen(z, zahlformatieren(Wert(k.zeilen[z].jeha), 2), zahlformatieren(Wert(k.zeilen[z].gesamt), 2));
    if (zeile5) kostenzeigen(5, zahlformatieren(Wert(abweichung.jeha), 2), zahlformatieren(Wert(abweichung.gesamt), 2));
    faerben();
}

void Buchungsfenster::faerben() {
    // Each row takes the colour its total decides: income (below 0) navy, else dark red.
    for (int z = 0; z < 6; ++z) {
        if (!bezkosten_[z]) continue;
        QString g = bezkosten_[z]->text();
        // For example, "-12,50" is below 0 and turns navy, while "0,00" stays dark red.
        const QColor& farbe = zahlausstring(g) < 0 ? marineblau : dunkelrot;
        farbesetzen(bezkosten_[z], QPalette::WindowText, farbe);
        farbesetzen(bezkostenha_[z], QPalette::WindowText, farbe);
    }
    // The revenue is the total turned round, and so are its colours.
    for (auto [einnahme, gesamt] :
         {std::pair{bezeinnahmeha_, bezkostenha_[4]}, std::pair{bezeinnahme_, bezkosten_[4]}}) {
        if (!einnahme) continue;
        QString g = gesamt->text();
        // Row 4 holds the overall totals. A total of 35,00 shows a revenue of -35,00, which is
        // coloured dark red by the line below.
        einnahme->setText(zahlformatieren(Wert(zahlausstring(g) * -1.0f), 2));
        QString e = einnahme->text();
        farbesetzen(einnahme, QPalette::WindowText, zahlausstring(e) < 0 ? dunkelrot : marineblau);
    }
}

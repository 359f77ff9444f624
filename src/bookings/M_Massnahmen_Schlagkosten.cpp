/*
 * Builds the field-cost booking window from six per-ha/total pairs of number boxes, one remark
 * combo and a single cost row, with no resource block. kostentafelberechnen passes the twelve pair
 * values to schlagkosten for that one row. The plan button fills the per-ha compensation payment
 * from the current field's main-crop plan. pruefen keeps the total-cost text shown at OK time, and
 * journalbeschreibung returns it.
 */
#include "bookings/M_Massnahmen_Schlagkosten.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "bookings/pachtundkosten.h"
#include "core/globale.h"
#include "core/hauptfenster.h"
#include "core/routinen.h"

namespace {

// The six pairs: captions and columns, per ha in tz(2k - 1), the total in tz(2k).
struct Paar {
    const char* beschriftung;
    const char* spalte;
};
const Paar paare[6] = {{"Versicherungskosten", "Versicherung"},
                       {"Trocknungskosten", "Trocknung"},
                       {"Zinskosten", "Zinsen"},
                       {"Sonstige Ausgaben", "Sonstige_Ausgaben"},
                       {"Sonstige Einnahmen", "Sonstige_Einnahmen"},
                       {"Ausgleichszahlungen", "Ausgleichszahlung"}};

Buchungsfenster::Beschreibung schlagkostenbeschreibung() {
    using F = Buchungsfenster::Feld::Art;
    Buchungsfenster::Beschreibung b;
    b.name = QStringLiteral("M_Maßnahmen_Schlagkosten");
    b.titel = QStringLiteral("Maßnahmen Schlagbezogene Kosten eingeben/ändern");
    b.tabelle = QStringLiteral("Schlagkosten");
    b.jahrfeld = 1;
    b.zahlfelder = 13;
    b.kombifelder = 1;
    b.kombilaenge = {{0, 30}};
    b.verteilen0 = QStringLiteral("Maßnahme verteilen nach Kosten/ha");
    b.verteilen1 = QStringLiteral("Maßnahme verteilen nach Kosten");
    b.verteilungstext = QStringLiteral(
        "Bei Verteilung nach Kosten/ha werden überall die gleiche Kosten/ha und Arbeitszeit/ha eingetragen. Bei "
        "Verteilung nach Kosten werden die eingetragenen Gesamtkosten und Arbeitszeiten entsprechend der "
        "bewirtschafteten Flächen auf die markierten Schläge verteilt.");
    b.kostenzeilen = 1;
    b.miteinsatz = false;
    b.tonjezeile = false;
    b.buchungmerken = false;
    b.picklisten = {{0, QStringLiteral("Liste_Bemerkungen")}};
    b.felder = {{F::Text, 0, QStringLiteral("Datum")},
                {F::Text, 1, QStringLiteral("Jahr")},
                {F::Zahl, 0, QStringLiteral("Fläche_ha")}};
    // For k from 1 to 6, the pairs are boxes 1/2 up to 11/12. For k = 1 the columns are
    // Versicherung_ha and Versicherung. Box 0 stays the area, Fläche_ha.
    for (int k = 1; k <= 6; ++k) {
        b.paare.push_back({2 * k - 1, 2 * k});
        const QString spalte = QString::fromUtf8(paare[k - 1].spalte);
        b.felder.push_back({F::Zahl, 2 * k - 1, spalte + QStringLiteral("_ha")});
        b.felder.push_back({F::Zahl, 2 * k, spalte});
    }
    b.felder.push_back({F::Kombi, 0, QStringLiteral("Bemerkung")});
    b.kostenspaltenha[0] = QStringLiteral("Kosten_ha");
    b.kostenspalten[0] = QStringLiteral("Kosten_G");
    return b;
}

}  // namespace

M_Massnahmen_Schlagkosten::M_Massnahmen_Schlagkosten(QWidget* parent)
    : Buchungsfenster(schlagkostenbeschreibung(), parent) {
    datumszeile();
    for (int k = 1; k <= 6; ++k) {
        const QString text = QString::fromUtf8(paare[k - 1].beschriftung);
        QLineEdit* jeha = zahlfeld(2 * k - 1);
        QList<QWidget*> zeile{ueberschrift(text + QStringLiteral("/ha:")), jeha,
                              ueberschrift(text + QStringLiteral(":")), zahlfeld(2 * k)};
        // Only the sixth pair, the compensation payment, gets the plan button at the end of its
        // row.
        if (k == 6) {
            QPushButton* plan =
                knopf(QStringLiteral("cmdanbauplan"), QStringLiteral("Ausgleichszahlung lt. Anbau-Planung"));
            connect(plan, &QPushButton::clicked, this, &M_Massnahmen_Schlagkosten::ausgleichuebernehmen);
            zeile << plan;
        }
        zeilehinzu(zeile);
    }
    QComboBox* bemerkung = kombi(0);
    bemerkung->setMinimumWidth(220);
    breitezeile({ueberschrift(QStringLiteral("Bemerkung:")), bemerkung});
}

void M_Massnahmen_Schlagkosten::listenfuellen() {
    listefuellen(QStringLiteral("select Inhalt from Liste_Bemerkungen"), {0});
}

// b[0] holds box 1 and b[11] holds box 12, so the array index is the box number minus one; box 0,
// the area, is left out.
Kostentafel M_Massnahmen_Schlagkosten::kostentafelberechnen() const {
    std::array<float, 12> b{};
    for (int i = 0; i < 12; ++i) b[i] = tzzahl(i + 1);
    Kostentafel k;
    k.zeilen[0] = schlagkosten(b);
    return k;
}

void M_Massnahmen_Schlagkosten::ausgleichuebernehmen() {
    const QString jahr = t(1).trimmed();
    if (jahr.isEmpty()) {
        meldung(
            QStringLiteral("Bitte geben Sie erst das Wirtschaftsjahr (Erntejahr) ein, bevor Sie die "
                           "Ausgleichszahlung lt. der Anbauplanung übernehmen!"));
        return;
    }
    Feldliste* fl = hauptfenster();
    // Without a main window, field ID 0 is searched.
    const Ausgleichszahlung a = ausgleichszahlungsuchen(verbindung(), fl ? fl->aktuelleid() : 0, jahr.toLongLong());
    // Either message only informs the user. Box 11 is still overwritten with a.jeha afterwards in
    // every case.
    if (!a.plangefunden)
        meldung(QStringLiteral("Es wurde keine passende Anbauplanung (Hauptfrucht) gefunden."));
    else if (a.jeha == 0.0f && !a.fruchtart.isEmpty() && !a.fruchtsorte.isEmpty())
        meldung(QStringLiteral("In der Anbauplanung wurde die Fruchart ") + a.fruchtart + QStringLiteral(" / ") +
                a.fruchtsorte +
                QStringLiteral(" gefunden. In den Stammdaten sind bei dieser Fruchtart allerdings keine "
                               "Ausgleichszahlungen hinterlegt."));
    setzetz(11, zahlformatieren(Wert(a.jeha), 2));
    // Runs box 11's leave handling after the new value is in place, so that handling works with
    // the plan's figure.
    zahlverlassen(11);
}

bool M_Massnahmen_Schlagkosten::pruefen() {
    if (!datumpruefen(QStringLiteral("Das Datum muß eingegeben werden!")) || !jahrpruefen() || !verteilungpruefen() ||
        !flaechepruefen())
        return false;
    // Taken after the checks pass but before the distribution confirmation, as the text kosten(0)
    // shows at that moment.
    journalkosten_ = kosten(0);
    return verteilungbestaetigen();
}

QString M_Massnahmen_Schlagkosten::journalbeschreibung() const { return journalkosten_; }

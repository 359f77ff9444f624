// The report frame's run: the checks before it (columns, field scope, time range), the
// database part guarded against errors, the progress bar, and the hand-over of the rows to the
// list window or of a text report to the text window. Called by the members' listen().
#include <QComboBox>
#include <QProgressBar>
#include <algorithm>

#include "core/A_Textausgabe.h"
#include "core/globale.h"
#include "core/hauptfenster.h"
#include "core/listenuebergabe.h"
#include "core/routinen.h"
#include "core/sanduhr.h"
#include "platform/raster.h"
#include "platform/textdatei.h"
#include "reports/berichtsrahmen.h"

// Only a frame with a scope box whose index is 3 needs a current row in the main window's field
// list. Every other scope passes, and so does a frame with no scope box.
bool Berichtsrahmen::schlagauswahlpruefen() const {
    if (!komschlag_ || schlagumfang() != 3) return true;
    const Feldliste* liste = hauptfenster();
    if (liste && liste->aktuellezeile() != 0) return true;
    meldung(QStringLiteral("Es ist kein (aktueller) Schlag markiert."));
    return false;
}

// Frames without time options always pass. Otherwise a non-empty fehlertext, left in
// berechnungszeitraum by zeitraumanzeigen, stops the run with that text.
bool Berichtsrahmen::zeitraumpruefen() const {
    if (optizeit_.isEmpty() || berechnungszeitraum.fehlertext.isEmpty()) return true;
    meldung(berechnungszeitraum.fehlertext);
    return false;
}

bool Berichtsrahmen::laufpruefen() {
    // A run with no ticked column ticks them through the first "alle" button instead of producing
    // rows without columns.
    if (liste_ && angekreuztespalten().isEmpty()) alleauswaehlen(0);
    // The time range is checked only when the field check passes, so a run shows at most one of
    // the two messages.
    return schlagauswahlpruefen() && zeitraumpruefen();
}

// Hands a report's rows to the list window. An empty list stops with the keinedaten message only
// when that message is non-empty; with an empty message an empty grid is still shown. Otherwise
// the grid is filled, its print settings are set and the meter is hidden before listenuebergabe
// opens the window, and the result is what listenuebergabe reports.
bool Berichtsrahmen::listeuebergeben(const Berichtsliste& liste, const QString& keinedaten) {
    if (liste.leer() && !keinedaten.isEmpty()) {
        normalzeiger();
        fortschrittbeenden();
        meldung(keinedaten);
        return false;
    }
    sanduhrzeigen();
    rasterfuellen(*gridli_, liste);
    listendruckeinstellen(*gridli_);
    if (meter_) meter_->setVisible(false);
    const bool gezeigt = listenuebergabe(*gridli_, this);
    normalzeiger();
    return gezeigt;
}

// Only DatenbankFehler is caught: the cursor and progress bar are reset and its text is shown
// before false is returned. Other exceptions pass on to the caller.
bool Berichtsrahmen::sicher(const std::function<void()>& lauf) {
    try {
        lauf();
        return true;
    } catch (const DatenbankFehler& f) {
        normalzeiger();
        fortschrittbeenden();
        meldung(f.text());
        return false;
    }
}

// The fields in scope are counted first, so the bar's maximum matches the number of fields. zeilen
// gets the scope and a callback that moves the bar one step. The text goes to S_INFOS.TXT under
// programmpfad before the text window opens.
void Berichtsrahmen::textberichtzeigen(const QString& keineschlaege, const Textzeilen& zeilen) {
    const Sqlbedingung umfang = schlagbedingung(schlagumfang());
    QStringList text;
    int anzahl = 0;
    // A failed count returns at once, because sicher has already reset the cursor and shown the
    // error.
    if (!sicher([&] { anzahl = schlaegeimumfang(db_, umfang); })) return;
    if (anzahl == 0) {
        meldung(keineschlaege);
        return;
    }
    fortschrittbeginnen(anzahl);
    sanduhrzeigen();
    if (!sicher([&] { text = zeilen(umfang, [this] { fortschrittweiter(); }); })) return;
    normalzeiger();
    const QString datei = QStringLiteral("S_INFOS.TXT");
    if (!textdateischreiben(programmpfad + datei, text)) {
        fortschrittbeenden();
        meldung(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.").arg(programmpfad + datei));
        return;
    }
    // Only the bare file name is stored, not the full path.
    ausgabedatei = datei;
    textausgabezeigen(this);
    fortschrittbeenden();
}

// With no scope box, or no current entry (index -1), the result is 0.
int Berichtsrahmen::schlagumfang() const { return komschlag_ ? std::max(0, komschlag_->currentIndex()) : 0; }

void Berichtsrahmen::fortschrittbeginnen(int maximum) {
    if (!meter_) return;
    // A maximum of 0 becomes 1, so the bar never gets the 0..0 range, in which a progress bar
    // shows a busy indicator.
    meter_->setRange(0, std::max(1, maximum));
    meter_->setValue(0);
    meter_->setVisible(true);
}

void Berichtsrahmen::fortschrittweiter() {
    if (!meter_) return;
    // The value stops at the maximum, so callbacks beyond the counted fields leave the bar full.
    meter_->setValue(std::min(meter_->value() + 1, meter_->maximum()));
}

void Berichtsrahmen::fortschrittbeenden() {
    if (!meter_) return;
    meter_->setValue(0);
    meter_->setVisible(false);
}

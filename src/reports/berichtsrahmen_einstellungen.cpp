// The report frame's kept choices: what the dialogs share (field scope, time option, the boxes)
// and what each dialog keeps of its own (columns, sort, check boxes, the values it registers
// with behalten). laden() and berichtschliessen() (berichtsrahmen.cpp) restore and store them;
// a member that opens another dialog stores the shared ones first (gemeinsamespeichern).
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

#include "core/globale.h"
#include "core/routinen.h"
#include "reports/berichtsrahmen.h"

namespace {

// Clamps before the cast, since converting an out-of-range double to a 16-bit integer is
// undefined: 40000 becomes 32767.
qint16 kurz(double v) { return static_cast<qint16>(std::clamp(v, -32768.0, 32767.0)); }

// The number a kept box holds: its text read as a number, rounded, within 16 bits.
qint16 boxzahl(const QString& text) {
    QString t = text;
    // nearbyint rounds in the current rounding mode, which by default sends halves to the even
    // neighbour: 2.5 becomes 2.
    return kurz(std::nearbyint(zahlausstring(t)));
}

}  // namespace

// Each pair is kept in order; wahlenladen runs every first function and wahlenspeichern every
// second, in the order they were registered.
void Berichtsrahmen::behalten(std::function<void()> laden, std::function<void()> speichern) {
    behalten_.append({std::move(laden), std::move(speichern)});
}

// Only a stored 1 ticks the box; any other value leaves it unticked.
void Berichtsrahmen::behalten(QCheckBox* box, int einstellwert) {
    behalten([box, einstellwert] { box->setChecked(einstellwerte[einstellwert] == 1); },
             [box, einstellwert] { einstellwerte[einstellwert] = box->isChecked() ? 1 : 0; });
}

void Berichtsrahmen::behalten(QComboBox* box, int einstellwert) {
    behalten(
        [box, einstellwert] {
            const int i = einstellwerte[einstellwert];
            // An out-of-range stored index leaves the combo as it is; storing turns "nothing
            // selected" (-1) into 0.
            if (i >= 0 && i < box->count()) box->setCurrentIndex(i);
        },
        [box, einstellwert] { einstellwerte[einstellwert] = static_cast<qint16>(std::max(0, box->currentIndex())); });
}

void Berichtsrahmen::behalten(const QList<QRadioButton*>& optionen, int einstellwert) {
    behalten(
        [optionen, einstellwert] {
            if (optionen.isEmpty()) return;
            // A stored value out of range picks the nearest option: 7 with three options ticks
            // option 2.
            const int i = std::clamp<int>(einstellwerte[einstellwert], 0, static_cast<int>(optionen.size()) - 1);
            optionen[i]->setChecked(true);
        },
        [optionen, einstellwert] {
            // When no option is ticked, the stored value is left unchanged.
            for (int i = 0; i < optionen.size(); ++i)
                if (optionen[i]->isChecked()) einstellwerte[einstellwert] = static_cast<qint16>(i);
        });
}

void Berichtsrahmen::behaltenzahl(QLineEdit* box, int einstellwert) {
    behalten([box, einstellwert] { box->setText(QString::number(einstellwerte[einstellwert])); },
             [box, einstellwert] { einstellwerte[einstellwert] = boxzahl(box->text()); });
}

void Berichtsrahmen::behaltentext(QLineEdit* box, int einstelltext) {
    behalten([box, einstelltext] { box->setText(einstelltexte[einstelltext]); },
             [box, einstelltext] { einstelltexte[einstelltext] = box->text(); });
}

// Restores the choices shared by all report dialogs; the field scope is held to indexes 0 to 8.
void Berichtsrahmen::gemeinsameladen() {
    // field scope, held within the nine scopes
    if (komschlag_)
        komschlag_->setCurrentIndex(std::clamp<int>(einstellwerte[berichtseinstellung::schlagauswahl], 0, 8));
    const Zeitrahmen& z = aufbau_.zeit;
    // the kept time option; ticking it runs its choice handling
    if (!optizeit_.isEmpty()) {
        // Without a configured setting the first option is chosen.
        const int o = z.optionseinstellung >= 0 ? einstellwerte[z.optionseinstellung] : 0;
        optionwaehlen(std::clamp(o, 0, optionenanzahl() - 1));
    }
    // the boxes
    for (int i = 0; i < t_.size(); ++i) {
        // Financial year boxes always show the currently chosen financial year and are never
        // stored.
        if (z.wirtschaftsjahrboxen.contains(i)) {
            t_[i]->setText(gewaehlteswj);
        } else if (!z.boxzahlen.isEmpty()) {
            if (i < z.boxzahlen.size()) {
                qint16& wert = einstellwerte[z.boxzahlen[i]];
                // An Einzeljahr box with a stored 0 takes the four characters from position 6 of
                // tagesdatum; the reference writes that value back into einstellwerte as well.
                if (z.art == Zeitrahmen::Art::Einzeljahr && wert == 0) wert = kurz(tagesdatum.mid(6, 4).toInt());
                t_[i]->setText(QString::number(wert));
            }
        } else if (boxtextebehalten() && i < 4) {
            t_[i]->setText(einstelltexte[berichtseinstellung::zeitboxen + i]);
        }
    }
}

void Berichtsrahmen::wahlenladen() {
    if (liste_ && aufbau_.spaltenwahl >= 0) {
        const QString wahl = einstelltexte[aufbau_.spaltenwahl];
        for (int i = 0; i < liste_->count(); ++i) {
            QListWidgetItem* e = liste_->item(i);
            // The choice is stored as ";A;B;", so an item matches only with its full name: "Nr" is
            // not found in ";Nr2;".
            const bool an = wahl.contains(QLatin1Char(';') + e->text() + QLatin1Char(';'));
            e->setCheckState(an ? Qt::Checked : Qt::Unchecked);
        }
    }
    for (int i = 0; i < komsort_.size() && i < aufbau_.sortierwahl.size(); ++i) {
        const int s = einstellwerte[aufbau_.sortierwahl[i]];
        if (s >= 0 && s < komsort_[i]->count()) komsort_[i]->setCurrentIndex(s);
    }
    if (konsort_) konsort_->setChecked(einstellwerte[berichtseinstellung::absteigend] == 1);
    if (aufbau_.hakenmuster >= 0) {
        const QString muster = einstelltexte[aufbau_.hakenmuster];
        // One '0' or '1' per box in kon_ order; boxes past the end of the pattern are unticked.
        for (int i = 0; i < kon_.size(); ++i) kon_[i]->setChecked(i < muster.size() && muster[i] == QLatin1Char('1'));
    }
    // Values registered with behalten are restored after the fixed choices.
    for (const auto& b : behalten_) b.first();
}

void Berichtsrahmen::wahlenspeichern() {
    // When spaltenwahlbeimlauf is set, the column choice is not stored on closing.
    if (!aufbau_.spaltenwahlbeimlauf) spaltenwahlspeichern();
    if (aufbau_.hakenmuster >= 0) {
        QString muster;
        for (QCheckBox* k : kon_) muster += k->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        einstelltexte[aufbau_.hakenmuster] = muster;
    }
    for (int i = 0; i < komsort_.size() && i < aufbau_.sortierwahl.size(); ++i)
        einstellwerte[aufbau_.sortierwahl[i]] = static_cast<qint16>(std::max(0, komsort_[i]->currentIndex()));
    if (konsort_) einstellwerte[berichtseinstellung::absteigend] = konsort_->isChecked() ? 1 : 0;
    for (const auto& b : behalten_) b.second();
}

void Berichtsrahmen::gemeinsamespeichern() {
    if (komschlag_) einstellwerte[berichtseinstellung::schlagauswahl] = static_cast<qint16>(schlagumfang());
    const Zeitrahmen& z = aufbau_.zeit;
    // Without a configured setting or a ticked option, the stored option stays as it was.
    if (!optizeit_.isEmpty() && z.optionseinstellung >= 0) {
        for (int i = 0; i < optizeit_.size(); ++i)
            if (optizeit_[i]->isChecked()) einstellwerte[z.optionseinstellung] = static_cast<qint16>(i);
    }
    for (int i = 0; i < t_.size(); ++i) {
        if (z.wirtschaftsjahrboxen.contains(i)) continue;
        if (!z.boxzahlen.isEmpty()) {
            if (i < z.boxzahlen.size()) einstellwerte[z.boxzahlen[i]] = boxzahl(t_[i]->text());
        } else if (boxtextebehalten() && i < 4) {
            einstelltexte[berichtseinstellung::zeitboxen + i] = t_[i]->text();
        }
    }
}

void Berichtsrahmen::spaltenwahlspeichern() {
    if (!liste_ || aufbau_.spaltenwahl < 0) return;
    QString wahl = QStringLiteral(";");
    for (int i = 0; i < liste_->count(); ++i)
        if (liste_->item(i)->checkState() == Qt::Checked) wahl += liste_->item(i)->text() + QLatin1Char(';');
    einstelltexte[aufbau_.spaltenwahl] = wahl;
}

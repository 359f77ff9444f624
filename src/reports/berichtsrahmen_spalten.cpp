// The report frame's column list, sort boxes and check boxes: the "alle" buttons, what a run
// reads of them and what a member sets (a column list per booking table, a sort list it fills).
// Called by the members' runs and load steps and by the "alle" buttons.
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <algorithm>

#include "core/globale.h"
#include "reports/berichtsrahmen.h"

// A button entry with von < 0 sets every item of the column list. Any other entry sets the check
// boxes von..bis inclusive, stopping at the end of kon_. For example, von 2 and bis 4 set kon_[2],
// kon_[3] and kon_[4]. An index outside the button list does nothing.
void Berichtsrahmen::alleauswaehlen(int index) {
    if (index < 0 || index >= aufbau_.alleknoepfe.size()) return;
    const Alleknopf& k = aufbau_.alleknoepfe[index];
    if (k.von < 0) {
        if (!liste_) return;
        for (int i = 0; i < liste_->count(); ++i)
            liste_->item(i)->setCheckState(k.ankreuzen ? Qt::Checked : Qt::Unchecked);
        return;
    }
    for (int i = k.von; i <= k.bis && i < kon_.size(); ++i) kon_[i]->setChecked(k.ankreuzen);
}

// The columns and the choice are kept in aufbau_ and the list is rebuilt. A column is ticked when
// the stored setting text contains it between semicolons: ";Schlag;Fläche;" ticks "Fläche" but not
// "Fl". With spaltenwahl -1 every column starts unticked.
void Berichtsrahmen::spaltenlistesetzen(const QStringList& spalten, int spaltenwahl) {
    if (!liste_) return;
    aufbau_.spalten = spalten;
    aufbau_.spaltenwahl = spaltenwahl;
    liste_->clear();
    const QString wahl = spaltenwahl >= 0 ? einstelltexte[spaltenwahl] : QString();
    for (const QString& s : spalten) {
        auto* e = new QListWidgetItem(s, liste_);
        e->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        e->setCheckState(wahl.contains(QLatin1Char(';') + s + QLatin1Char(';')) ? Qt::Checked : Qt::Unchecked);
    }
}

void Berichtsrahmen::sortierlistesetzen(const QStringList& eintraege, int gewaehlt, int box) {
    if (box < 0 || box >= komsort_.size()) return;
    QComboBox* k = komsort_[box];
    k->clear();
    k->addItems(eintraege);
    // A choice outside the new entries falls back to the first entry, not to no selection.
    k->setCurrentIndex(gewaehlt >= 0 && gewaehlt < k->count() ? gewaehlt : 0);
}

bool Berichtsrahmen::spalteangekreuzt(int i) const {
    return liste_ && i >= 0 && i < liste_->count() && liste_->item(i)->checkState() == Qt::Checked;
}

// Returns the texts of the ticked items in list order. The result is empty when the frame has no
// column list.
QStringList Berichtsrahmen::angekreuztespalten() const {
    QStringList s;
    if (liste_)
        for (int i = 0; i < liste_->count(); ++i)
            if (liste_->item(i)->checkState() == Qt::Checked) s << liste_->item(i)->text();
    return s;
}

bool Berichtsrahmen::haken(int i) const { return i >= 0 && i < kon_.size() && kon_[i]->isChecked(); }

void Berichtsrahmen::setzehaken(int i, bool an) {
    if (i >= 0 && i < kon_.size()) kon_[i]->setChecked(an);
}

int Berichtsrahmen::sortierung(int box) const {
    // A box index out of range and a box with no current entry both read as 0.
    return box >= 0 && box < komsort_.size() ? std::max(0, komsort_[box]->currentIndex()) : 0;
}

bool Berichtsrahmen::absteigend() const { return konsort_ && konsort_->isChecked(); }

void Berichtsrahmen::setzeabsteigend(bool an) {
    if (konsort_) konsort_->setChecked(an);
}

// An invalid index or box leaves the box as it is, unlike sortierlistesetzen, which falls back to
// entry 0.
void Berichtsrahmen::setzesortierung(int index, int box) {
    if (box >= 0 && box < komsort_.size() && index >= 0 && index < komsort_[box]->count())
        komsort_[box]->setCurrentIndex(index);
}

void Berichtsrahmen::setzespalte(int i, bool an) {
    if (liste_ && i >= 0 && i < liste_->count()) liste_->item(i)->setCheckState(an ? Qt::Checked : Qt::Unchecked);
}

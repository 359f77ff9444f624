/*
 * Adds the farm-record pieces to the report frame. The sort boxes komsort(i), found among the
 * frame's own children, keep their list position in einstellwerte through behalten. The filter
 * boxes are built by filterbauen and refilled by mitgliedladen with the distinct values of one
 * column each. A finished Listeninhalt is handed over as a Berichtsliste. filterbauen has to run
 * before mitgliedladen, because it records the table, the columns and the boxes that mitgliedladen
 * fills. filterwert and sortierspalte read the current texts back for the report rows.
 */
#include "farm/betriebsberichtsrahmen.h"

#include "farm/betriebsbericht.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "core/globale.h"
#include "core/routinen.h"
#include "platform/katalog.h"

Betriebsberichtsrahmen::Betriebsberichtsrahmen(Berichtsaufbau aufbau, const QList<int>& sortiereinstellungen,
                                               QWidget* eltern)
    : Berichtsrahmen(std::move(aufbau), eltern) {
    // Box i is looked up by its object name komsort(i); when no such child exists, its setting is
    // neither read nor written.
    for (int i = 0; i < sortiereinstellungen.size(); ++i) {
        auto* k = findChild<QComboBox*>(QStringLiteral("komsort(%1)").arg(i));
        if (!k) continue;
        komsort_ << k;
        const int einstellung = sortiereinstellungen[i];
        // A kept position beyond the list leaves the box without a choice, and that is kept as -1.
        behalten(
            [k, einstellung] {
                const int s = einstellwerte[einstellung];
                // A negative kept value, say -5, is clamped to -1 by std::max, so the box never
                // gets an index below -1. With five entries, 3 selects the fourth entry and 7
                // gives -1.
                k->setCurrentIndex(s < k->count() ? std::max(s, -1) : -1);
            },
            [k, einstellung] { einstellwerte[einstellung] = static_cast<qint16>(k->currentIndex()); });
    }
}

void Betriebsberichtsrahmen::filterbauen(const QString& titel, const QString& tabelle, const QStringList& spalten,
                                         bool nurgefuellte) {
    filtertabelle_ = tabelle;
    filterspalten_ = spalten;
    nurgefuellte_ = nurgefuellte;
    // The frame and every label and box are Qt children, so the dialog owns and deletes them.
    auto* rahmen = new QGroupBox(titel, this);
    rahmen->setObjectName(QStringLiteral("Frame1(3)"));
    auto* gitter = new QGridLayout(rahmen);
    for (int i = 0; i < spalten.size(); ++i) {
        auto* bez = new QLabel(spalten[i] + QStringLiteral(" = "), rahmen);
        bez->setObjectName(QStringLiteral("bezdaten(%1)").arg(i));
        auto* k = new QComboBox(rahmen);
        k->setObjectName(QStringLiteral("komdaten(%1)").arg(i));
        k->setEditable(false);
        k->setMinimumContentsLength(24);
        komdaten_ << k;
        gitter->addWidget(bez, i, 0);
        gitter->addWidget(k, i, 1);
    }
    // The empty third column takes all extra width, so labels and boxes keep their natural size.
    gitter->setColumnStretch(2, 1);
    eigenbereich()->addWidget(rahmen);
}

void Betriebsberichtsrahmen::mitgliedladen() {
    const Tabelle* t = Katalog::tabelle(filtertabelle_);
    for (int i = 0; i < komdaten_.size(); ++i) {
        QComboBox* k = komdaten_[i];
        k->clear();
        // Index 0, the empty entry, stands for no condition; filterwert returns "" for it.
        k->addItem(QString());
        // When the table or the column is unknown, the box holds only the empty entry.
        const Spalte* s = t ? t->spalte(filterspalten_[i]) : nullptr;
        if (!s) continue;
        sicher([&] {
            const QString sql =
                QStringLiteral("select distinct \"%1\" from \"%2\" order by \"%1\"").arg(s->name, t->name);
            for (Datensatzgruppe rs = datenbankverbindung().abfrage(sql); !rs.eof(); rs.naechsterDatensatz()) {
                const QString wert = feldtextsql(rs.feld(0));
                // Values come back distinct and ordered by the database. Each one is converted by
                // feldtextsql, and with nurgefuellte_ a text that comes out empty (Null or "") is
                // dropped.
                if (!nurgefuellte_ || !wert.isEmpty()) k->addItem(wert);
            }
        });
        // After each refill the empty entry is selected again, so an earlier choice does not
        // survive a reload.
        k->setCurrentIndex(0);
    }
}

QString Betriebsberichtsrahmen::filterwert(int i) const {
    // An index outside the boxes gives "", the same as the empty entry, so the caller adds no
    // condition.
    return i >= 0 && i < komdaten_.size() ? komdaten_[i]->currentText() : QString();
}

QString Betriebsberichtsrahmen::sortierspalte(int box) const {
    return box >= 0 && box < komsort_.size() ? komsort_[box]->currentText() : QString();
}

bool Betriebsberichtsrahmen::uebergeben(const Listeninhalt& liste) {
    Berichtsliste l;
    for (const Listenspalte& s : liste.spalten) l.spalte(s.titel, s.schluessel, s.rechtsbuendig);
    // An empty row becomes a blank line. The detail and group lists use one to set the totals row
    // apart.
    for (const QStringList& z : liste.zeilen) {
        if (z.isEmpty())
            l.leerzeile();
        else
            l.zeilemittab(z);
    }
    return listeuebergeben(l, QStringLiteral("Es wurden lt. den aktuellen Einstellungen keine Daten gefunden!"));
}

Berichtszeitraum Betriebsberichtsrahmen::zeitraum() const {
    const Zeitauswahl z = zeitauswahl();
    // The mode and both texts are passed on unchecked; zeitraumbedingung validates them.
    return {z.jahre(), z.von, z.bis};
}

Berichtsaufbau Betriebsberichtsrahmen::listenaufbau(const QString& name, const QString& titel, const QString& tabelle,
                                                    const Zeitrahmen& zeit, int spaltenwahl,
                                                    const QStringList& sortierbeschriftungen) {
    Berichtsaufbau a;
    a.name = name;
    a.titel = titel;
    a.schlagauswahl = false;
    a.zeit = zeit;
    a.spalten = berichtsspalten(tabelle);
    a.spaltenwahl = spaltenwahl;
    a.spaltenwahlbeimlauf = true;
    // The leading empty entry makes position 0 of each sort box mean no sort column, so the first
    // table column sits at position 1.
    a.sortierungen = QStringList{QString()} + a.spalten;
    a.sortierbeschriftungen = sortierbeschriftungen;
    a.sortierboxen = static_cast<int>(sortierbeschriftungen.size());
    a.absteigend = true;
    return a;
}

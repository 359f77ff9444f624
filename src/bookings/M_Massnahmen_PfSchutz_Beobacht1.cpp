/*
 * Edits one row of PfSchutz_Beobachtungen: a date, three numbers and nine editable lists. The row
 * is either new for the owner's current booking or the row marked in the owner's grid. laden opens
 * the window's own connection, fills the nine lists and then calls aktivieren, whose fuellen uses
 * the global eingabemodus to decide between loading the marked row by its ID and setting defaults.
 * Leaving a list trims and cuts its text and may add it to a list table. speichern writes the row;
 * when changing, it then moves the owner's grid mark forward or back and loads that row, and OK
 * alone also closes.
 */
#include "bookings/M_Massnahmen_PfSchutz_Beobacht1.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "bookings/M_Massnahmen_PfSchutz_Beobacht.h"
#include "bookings/buchungshilfen.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "masterdata/fehlendestammdaten.h"
#include "masterdata/stammsatzfenster.h"
#include "platform/dialoge.h"
#include "platform/raster.h"

namespace {

// One list field: its label, its column in PfSchutz_Beobachtungen and the longest text kept when
// the field is left.
struct Kombi {
    const char* label;
    const char* spalte;
    int laenge;
};
// The order fixes how laden fills them: 0 from Liste_Stadium, 1 to 5 from the distinct values of
// their own column, 6 to 8 all from Liste_Sonstigesbeobacht.
const Kombi kombis[9] = {{"Stadium:", "Stadium", 30},
                         {"Art der Maßnahme:", "Art_der_Maßnahme", 30},
                         {"Ziel der Maßnahme:", "Ziel_der_Maßnahme", 20},
                         {"Wirkung:", "Wirkung", 20},
                         {"Wasseraufwand:", "Wasseraufwand", 10},
                         {"Windrichtung:", "Windrichtung", 10},
                         {"Sonstiges 1:", "Sonst_1", 20},
                         {"Sonstiges 2:", "Sonst_2", 20},
                         {"Sonstiges 3:", "Sonst_3", 20}};
// Columns of tz_[0] to tz_[2], in that order.
const char* zahlspalten[3] = {"Alter_Tage", "Temperatur", "Windstärke"};

// Exact match over all items; used so the same text is not added twice.
bool inliste(const QComboBox* k, const QString& text) {
    for (int i = 0; i < k->count(); ++i)
        if (k->itemText(i) == text) return true;
    return false;
}

}  // namespace

M_Massnahmen_PfSchutz_Beobacht1::M_Massnahmen_PfSchutz_Beobacht1(M_Massnahmen_PfSchutz_Beobacht* liste)
    : TevFenster(QStringLiteral("M_Maßnahmen_PfSchutz_Beobacht1"), liste), liste_(liste) {
    setWindowTitle(QStringLiteral("Pflanzenschutz-Beobachtungseingabe"));
    auto* haupt = new QVBoxLayout(this);
    auto* kopf = new QLabel(QStringLiteral("Pflanzenschutz-Beobachtungen"), this);
    QFont f = kopf->font();
    f.setBold(true);
    kopf->setFont(f);
    haupt->addWidget(kopf);
    auto* rahmen = new QFrame(this);
    rahmen->setObjectName(QStringLiteral("Frame1"));
    rahmen->setFrameShape(QFrame::StyledPanel);
    auto* r = new QGridLayout(rahmen);
    int zeile = 0;
    r->addWidget(new QLabel(QStringLiteral("Datum:"), rahmen), zeile, 0);
    t0_ = new QLineEdit(rahmen);
    t0_->setObjectName(QStringLiteral("t(0)"));
    t0_->setMaxLength(10);
    t0_->setFixedWidth(100);
    tastenfiltersetzen(t0_, Tastenfilter::Zahlzeichen);
    r->addWidget(t0_, zeile, 1);
    // Leaving the date, also through the calendar, recomputes the days since the booking.
    const Datumskalender kalender = datumskalender(this, rahmen, t0_, [this] { datumverlassen(); });
    calend_ = kalender.kalender;
    r->addWidget(kalender.knopf, zeile++, 2);
    const QString zahllabels[3] = {QStringLiteral("Tage seit der Maßnahme:"), QStringLiteral("Temperatur °C:"),
                                   QStringLiteral("Windstärke:")};
    for (int i = 0; i < 3; ++i) {
        r->addWidget(new QLabel(zahllabels[i], rahmen), zeile, 0);
        tz_[i] = new QLineEdit(rahmen);
        tz_[i]->setObjectName(QStringLiteral("tz(%1)").arg(i));
        tz_[i]->setMaxLength(10);
        tz_[i]->setFixedWidth(100);
        tz_[i]->setAlignment(Qt::AlignRight);
        tastenfiltersetzen(tz_[i], Tastenfilter::Ziffern);
        r->addWidget(tz_[i], zeile, 1);
        // The spin control keeps the number between 0 and 32767.
        r->addWidget(new UpDown(i, tz_[i], 0, 32767, rahmen), zeile++, 2);
    }
    for (int i = 0; i < 9; ++i) {
        r->addWidget(new QLabel(QString::fromUtf8(kombis[i].label), rahmen), zeile, 0);
        kom_[i] = new QComboBox(rahmen);
        kom_[i]->setObjectName(QStringLiteral("kom(%1)").arg(i));
        kom_[i]->setEditable(true);
        // Typed text is not inserted on Enter; kombiverlassen decides what is added.
        kom_[i]->setInsertPolicy(QComboBox::NoInsert);
        kom_[i]->setMinimumWidth(260);
        r->addWidget(kom_[i], zeile++, 1, 1, 2);
        beimverlassen(kom_[i], [this, i] { kombiverlassen(i); });
    }
    r->setColumnStretch(4, 1);
    haupt->addWidget(rahmen);

    auto* unten = new QHBoxLayout;
    const QString oktexte[3] = {QStringLiteral("&OK"), QStringLiteral("OK + &Vorheriger"),
                                QStringLiteral("OK + &Nächster")};
    for (int i = 0; i < 3; ++i) {
        ok_[i] = new QPushButton(oktexte[i], this);
        ok_[i]->setObjectName(QStringLiteral("ok(%1)").arg(i));
        ok_[i]->setAutoDefault(false);
        unten->addWidget(ok_[i]);
        // The index picks the follow-up in speichern: 0 saves and closes, 1 saves and goes to the
        // previous row, 2 to the next.
        connect(ok_[i], &QPushButton::clicked, this, [this, i] { speichern(i); });
    }
    unten->addStretch();
    auto* abbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    abbrechen->setAutoDefault(false);
    unten->addWidget(abbrechen);
    connect(abbrechen, &QPushButton::clicked, this, [this] {
        db_.schliessen();
        reject();
    });
    haupt->addLayout(unten);
}

void M_Massnahmen_PfSchutz_Beobacht1::laden() {
    steuerelementeeinrichten();
    db_ = Datenbank::oeffnen(datenbankpfad);
    // Appends the first column of every row without clearing the list first; on a database error
    // the message is shown and the list keeps what was read.
    auto fuelle = [this](QComboBox* k, const QString& sql) {
        try {
            for (Datensatzgruppe s = db_.abfrage(sql); !s.eof(); s.naechsterDatensatz())
                k->addItem(feldtextsql(s.feld(0)));
        } catch (const DatenbankFehler& f) {
            meldung(f.text());
        }
    };
    fuelle(kom_[0], QStringLiteral("select Inhalt from Liste_Stadium"));
    // Lists 1 to 5 offer the values already used in their own column.
    for (int i = 1; i <= 5; ++i)
        fuelle(
            kom_[i],
            QStringLiteral("select distinct %1 from PfSchutz_Beobachtungen").arg(QString::fromUtf8(kombis[i].spalte)));
    for (int i = 6; i <= 8; ++i) fuelle(kom_[i], QStringLiteral("select Inhalt from Liste_Sonstigesbeobacht"));
    aktivieren();
}

// Days from the booking's date to datum: three days after gives 3, three days before gives -3; 0
// if either date cannot be read.
int M_Massnahmen_PfSchutz_Beobacht1::tageseit(const QString& datum) const {
    const QDate buchung = datumausText(liste_->buchungsdatum());
    const QDate tag = datumausText(datum);
    return buchung.isValid() && tag.isValid() ? int(buchung.daysTo(tag)) : 0;
}

void M_Massnahmen_PfSchutz_Beobacht1::fuellen() {
    Raster* li = liste_->liste();
    // In change mode the row shown is the owner's current grid row, found again by its ID.
    const int z = li->aktuellezeile();
    if (eingabemodus != QLatin1String("Neu")) {
        // What is stored, not what the list read before a save.
        Datensatzgruppe r;
        try {
            r = db_.abfrage(QStringLiteral("select * from PfSchutz_Beobachtungen where ID = ?"),
                            {Wert(li->zelle(QStringLiteral("ID"), z).toLongLong())});
        } catch (const DatenbankFehler& f) {
            meldung(f.text());
        }
        // Gives an empty text for every column when no row was found.
        auto zelle = [&r](const char* spalte) {
            return r.eof() ? QString() : feldtext(r.feld(QString::fromUtf8(spalte)));
        };
        t0_->setText(zelle("Datum"));
        for (int i = 0; i < 3; ++i) tz_[i]->setText(zelle(zahlspalten[i]));
        for (int i = 0; i < 9; ++i) kom_[i]->setEditText(zelle(kombis[i].spalte));
        ok_[1]->show();
    } else {
        // New row defaults: today's date, the days from the booking to today, 0 for temperature
        // and wind, empty lists; OK + Vorheriger is hidden.
        t0_->setText(tagesdatum);
        tz_[0]->setText(QString::number(tageseit(tagesdatum)));
        tz_[1]->setText(QStringLiteral("0"));
        tz_[2]->setText(QStringLiteral("0"));
        for (QComboBox* k : kom_) k->setEditText(QString());
        ok_[1]->hide();
    }
    t0_->setFocus();
}

void M_Massnahmen_PfSchutz_Beobacht1::datumverlassen() {
    // An empty date leaves the days field as it is.
    if (!t0_->text().isEmpty()) tz_[0]->setText(QString::number(tageseit(t0_->text())));
}

void M_Massnahmen_PfSchutz_Beobacht1::kombiverlassen(int i) {
    QComboBox* k = kom_[i];
    // Trimmed and cut to the field's length: a 35-character Stadium text keeps its first 30.
    const QString text = k->currentText().trimmed().left(kombis[i].laenge);
    k->setEditText(text);
    if (text.isEmpty()) return;
    try {
        // Only Stadium is written to Liste_Stadium; the next line adds the text to the field's own
        // list in every case if it is missing.
        if (i == 0 && listeneintraganlegen(text, QStringLiteral("Liste_Stadium")) == angelegt && !inliste(k, text))
            k->addItem(text);
        if (!inliste(k, text)) k->addItem(text);
        // A text new to Liste_Sonstigesbeobacht goes into all three Sonstiges lists, since they
        // share that table.
        if (i >= 6 && listeneintraganlegen(text, QStringLiteral("Liste_Sonstigesbeobacht")) == angelegt)
            for (int j = 6; j <= 8; ++j)
                if (!inliste(kom_[j], text)) kom_[j]->addItem(text);
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
    }
    // Adding the first item to an empty list makes it current and changes the shown text, so the
    // cut text is set again.
    k->setEditText(text);
}

void M_Massnahmen_PfSchutz_Beobacht1::speichern(int index) {
    // The date is the only required field; nothing is written without it.
    if (t0_->text().trimmed().isEmpty()) {
        meldung(QStringLiteral("Das Datum muß eingegeben werden."));
        return;
    }
    Raster* li = liste_->liste();
    const bool neu = eingabemodus == QLatin1String("Neu");
    try {
        // In new mode ID 0 is queried only to get the recordset that neu() adds to; in change mode
        // the owner's current row is looked up by its ID.
        Datensatzgruppe r =
            db_.abfrage(QStringLiteral("select * from PfSchutz_Beobachtungen where ID = ?"),
                        {Wert(neu ? qint64(0) : li->zelle(QStringLiteral("ID"), li->aktuellezeile()).toLongLong())});
        if (neu) {
            r.neu();
        } else {
            // A row deleted meanwhile makes the save end silently with the window still open.
            if (r.eof()) return;
            r.bearbeiten();
        }
        r.setze(QStringLiteral("Datum"), Wert::datum(feldtextsql(Wert(t0_->text()))));
        // Days are stored as a float of the leading number; temperature and wind are rounded to
        // whole numbers, half away from zero, so 2.5 becomes 3.
        r.setze(QStringLiteral("Alter_Tage"), Wert(float(zahlamanfang(tz_[0]->text()))));
        r.setze(QStringLiteral("Temperatur"), Wert(qint64(std::llround(zahlamanfang(tz_[1]->text())))));
        QString wind = tz_[2]->text();
        r.setze(QStringLiteral("Windstärke"), Wert(qint64(std::llround(zahlausstring(wind)))));
        for (int i = 0; i < 9; ++i)
            r.setze(QString::fromUtf8(kombis[i].spalte), Wert(feldtextsql(Wert(kom_[i]->currentText()))));
        // Kennung ties the row to the owner's current booking, also when changing.
        r.setze(QStringLiteral("Kennung"), Wert(liste_->buchung()));
        r.speichern();
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
        return;
    }
    // Stepping applies only when changing and the grid has rows: with 4 rows, next from row 4
    // wraps to 1 and previous from row 1 wraps to 4.
    quittungston();
    const int n = li->zeilenanzahl();
    if (!neu && n > 0) {
        const int z = li->aktuellezeile();
        if (index == 2) li->setzeaktuellezeile(z + 1 > n ? 1 : z + 1);
        if (index == 1) li->setzeaktuellezeile(z - 1 < 1 ? n : z - 1);
    }
    // fuellen reloads the fields for the now-current row, or resets them for another new row,
    // before OK closes.
    fuellen();
    if (index == 0) {
        db_.schliessen();
        accept();
    }
}

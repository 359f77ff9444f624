/*
 * Runs a note window for fields that manages its own widgets and its own database connection.
 * laden opens the connection, fills the keyword combo from the stored notes, then calls
 * aktivieren. aktivieren shows either the note selected in the open booking list or an empty entry
 * for a new note. speichern checks the date, decides which fields receive the note, and writes
 * through schlagnotizspeichern in one transaction. It then moves the booking list for the two
 * walking buttons, or closes the window. schliessen closes the connection before accepting the
 * dialog.
 */
#include "bookings/M_Massnahmen_Schlagnotizen.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "bookings/buchungsfensterteile.h"
#include "bookings/buchungshilfen.h"
#include "bookings/buchungsliste.h"
#include "core/hauptfenster.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "platform/dialoge.h"

// With id 0, inserts one new row per field in felder. With a nonzero id, updates that row once
// with the first field and stops; if the row no longer exists, nothing is written. The return
// value counts the rows written: id 0 with three fields gives 3, and a missing id gives 0. The
// transaction is confirmed after the loop either way.
int schlagnotizspeichern(const Datenbank& db, qint64 id, const QList<qint64>& felder, const QString& datum,
                         const QString& stichwort, const QString& notiz) {
    Transaktion t(db);
    int geschrieben = 0;
    for (qint64 feld : felder) {
        // The lookup runs on every pass, also for new notes. With id 0 its result only serves as
        // the cursor that neu prepares.
        Datensatzgruppe r = db.abfrage(QStringLiteral("select * from Schlagnotizen where ID = ?"), {Wert(id)});
        if (id == 0) {
            r.neu();
        } else {
            if (r.eof()) break;
            r.bearbeiten();
        }
        // The keyword and the note text pass through feldtextsql before they are stored.
        r.setze(QStringLiteral("Datum"), Wert::datum(datum));
        r.setze(QStringLiteral("Stichwort"), Wert(feldtextsql(Wert(stichwort))));
        r.setze(QStringLiteral("Notiz"), Wert(feldtextsql(Wert(notiz))));
        r.setze(QStringLiteral("Kennung"), Wert(feld));
        r.speichern();
        ++geschrieben;
        // A changed note stays one note, on one field.
        if (id != 0) break;
    }
    t.bestaetigen();
    return geschrieben;
}

M_Massnahmen_Schlagnotizen::M_Massnahmen_Schlagnotizen(QWidget* parent)
    : TevFenster(QStringLiteral("M_Maßnahmen_Schlagnotizen"), parent) {
    setWindowTitle(QStringLiteral("Maßnahmen Schlagnotizen eingeben/ändern"));
    auto* haupt = new QVBoxLayout(this);

    auto* kopf = new QGridLayout;
    const QString beztexte[5] = {QStringLiteral("Schlag:"), QStringLiteral("Parzelle:"), QStringLiteral("Größe:"),
                                 QStringLiteral("Bewirtschaftet:"), QStringLiteral("Anbauplanung:")};
    // The captions get the object names bez(0) to bez(3) and bez(32).
    const int beznr[5] = {0, 1, 2, 3, 32};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QLabel(beztexte[i], this);
        b->setObjectName(QStringLiteral("bez(%1)").arg(beznr[i]));
        // The first four captions sit in row 0 at columns 0, 2, 4 and 6. The fifth goes to row 1,
        // column 0.
        kopf->addWidget(b, i < 4 ? 0 : 1, i < 4 ? 2 * i : 0);
    }
    // Labels 0 to 3 take the odd columns of row 0, next to their captions. Labels 4 to 6 span two
    // columns each in row 1, starting at columns 1, 3 and 5; label 5, for example, covers columns
    // 3 and 4.
    for (int i = 0; i < 7; ++i) {
        bezschlag_[i] = new QLabel(this);
        bezschlag_[i]->setObjectName(QStringLiteral("bezschlag(%1)").arg(i));
        bezschlag_[i]->setMinimumWidth(90);
        if (i < 4)
            kopf->addWidget(bezschlag_[i], 0, 2 * i + 1);
        else
            kopf->addWidget(bezschlag_[i], 1, 1 + 2 * (i - 4), 1, 2);
    }
    haupt->addLayout(kopf);

    auto* rahmen = new QGroupBox(QStringLiteral(" Daten / Notizeingabe"), this);
    rahmen->setObjectName(QStringLiteral("bez(6)"));
    auto* r = new QGridLayout(rahmen);
    auto label = [&](int nr, const QString& text) {
        auto* l = new QLabel(text, rahmen);
        l->setObjectName(QStringLiteral("bez(%1)").arg(nr));
        return l;
    };
    r->addWidget(label(5, QStringLiteral("Datum:")), 0, 0);
    t0_ = new QLineEdit(rahmen);
    t0_->setObjectName(QStringLiteral("t(0)"));
    t0_->setMaxLength(10);
    t0_->setFixedWidth(100);
    tastenfiltersetzen(t0_, Tastenfilter::Zahlzeichen);
    r->addWidget(t0_, 0, 1);
    const Datumskalender kalender = datumskalender(this, rahmen, t0_);
    calend_ = kalender.kalender;
    r->addWidget(kalender.knopf, 0, 2);
    r->addWidget(label(7, QStringLiteral("Stichwort:")), 1, 0);
    kom0_ = new QComboBox(rahmen);
    kom0_->setObjectName(QStringLiteral("kom(0)"));
    kom0_->setEditable(true);
    // Typing does not add entries by itself. speichern adds a new keyword only after a successful
    // save.
    kom0_->setInsertPolicy(QComboBox::NoInsert);
    kom0_->setMinimumWidth(240);
    r->addWidget(kom0_, 1, 1, 1, 3);
    r->addWidget(label(4, QStringLiteral("Notiztext:")), 2, 0, Qt::AlignTop);
    t1_ = new QPlainTextEdit(rahmen);
    t1_->setObjectName(QStringLiteral("t(1)"));
    t1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    t1_->setMinimumSize(520, 200);
    r->addWidget(t1_, 2, 1, 1, 4);
    r->setColumnStretch(3, 1);
    haupt->addWidget(rahmen, 1);

    auto* unten = new QHBoxLayout;
    konverteilen_ = new QCheckBox(QStringLiteral("Notiz auf alle markierten Schläge übertragen"), this);
    konverteilen_->setObjectName(QStringLiteral("konverteilen(0)"));
    unten->addWidget(konverteilen_);
    unten->addStretch();
    const QString oktexte[3] = {QStringLiteral("&OK"), QStringLiteral("OK + &Vorheriger"),
                                QStringLiteral("OK + &Nächster")};
    for (int i = 0; i < 3; ++i) {
        ok_[i] = new QPushButton(oktexte[i], this);
        ok_[i]->setObjectName(QStringLiteral("ok(%1)").arg(i));
        ok_[i]->setAutoDefault(false);
        unten->addWidget(ok_[i]);
        // The index decides what follows the save: 0 closes, 1 moves to the previous booking, 2 to
        // the next.
        connect(ok_[i], &QPushButton::clicked, this, [this, i] { speichern(i); });
    }
    auto* abbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    abbrechen->setAutoDefault(false);
    unten->addWidget(abbrechen);
    connect(abbrechen, &QPushButton::clicked, this, &M_Massnahmen_Schlagnotizen::schliessen);
    haupt->addLayout(unten);

    // Keywords are cut to 20 characters when the combo is left. A 25-character entry keeps its
    // first 20.
    beimverlassen(kom0_, [this] {
        if (kom0_->currentText().size() > 20) kom0_->setEditText(kom0_->currentText().left(20));
    });
}

void M_Massnahmen_Schlagnotizen::laden() {
    steuerelementeeinrichten();
    db_ = Datenbank::oeffnen(datenbankpfad);
    try {
        for (Datensatzgruppe s = db_.abfrage(QStringLiteral("select DISTINCT Stichwort from Schlagnotizen")); !s.eof();
             s.naechsterDatensatz())
            kom0_->addItem(feldtextsql(s.feld(0)));
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
    }
    // The DISTINCT query gives no order, so the list is sorted once after it is filled.
    kom0_->model()->sort(0);
    aktivieren();
}

void M_Massnahmen_Schlagnotizen::aktivieren() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    Feldliste* f = hauptfenster();
    schlagkopffuellen(bezschlag_);
    // Hidden each time. It is shown again only for a new note with more than one field marked.
    konverteilen_->hide();
    // In edit mode, loads the row of the booking list's current entry. On a database error or a
    // missing row, all three boxes are cleared.
    if (bearbeitungsmodus != QLatin1String("Neu")) {
        // The note as stored, also after a save and a move of the booking list.
        Datensatzgruppe r;
        Buchungsliste* l = offenebuchungsliste();
        try {
            r = db_.abfrage(QStringLiteral("select * from Schlagnotizen where ID = ?"),
                            {Wert(l ? l->aktuellebuchung() : 0)});
        } catch (const DatenbankFehler& fehler) {
            meldung(fehler.text());
        }
        kom0_->setEditText(r.eof() ? QString() : feldtext(r.feld(QStringLiteral("Stichwort"))));
        t0_->setText(r.eof() ? QString() : feldtext(r.feld(QStringLiteral("Datum"))));
        t1_->setPlainText(r.eof() ? QString() : r.feld(QStringLiteral("Notiz")).text());
        ok_[1]->show();
    } else {
        // A date left in the box from the previous entry is kept; only an empty box gets today's
        // date.
        if (t0_->text().isEmpty()) t0_->setText(tagesdatum);
        t1_->clear();
        kom0_->setEditText(QString());
        ok_[1]->hide();
        if (f && f->markiertanzahl() > 1) konverteilen_->show();
    }
    t0_->setFocus();
}

void M_Massnahmen_Schlagnotizen::speichern(int index) {
    // The date is completed first. If the box is still empty afterwards, nothing is saved.
    t0_->setText(datumergaenzen(t0_->text().trimmed()));
    if (t0_->text().isEmpty()) {
        meldung(QStringLiteral("Das Datum muß eingegeben werden!"));
        return;
    }
    Feldliste* f = hauptfenster();
    const QList<qint64> markiert = f ? f->markierteids() : QList<qint64>();
    const bool neu = bearbeitungsmodus == QLatin1String("Neu");
    // With several fields marked and the box unticked, it is ticked for the user. The confirmation
    // question below then follows.
    if (markiert.size() > 1 && !konverteilen_->isChecked()) {
        meldung(
            QStringLiteral("Sie haben mehrere Schläge markiert aber die Übertragung auf die markierten Schläge "
                           "noch nicht aktiviert. Diese wird jetzt aktiviert (links unten)."));
        konverteilen_->setChecked(true);
    }
    if (konverteilen_->isChecked() &&
        frage(QStringLiteral("Soll die Buchung wirklich auf die ") + QString::number(markiert.size()) +
              QStringLiteral(" markierten Schläge übertragen werden?")) != Antwort::Ja)
        return;
    // A changed note stays on its own field; a new note needs a marked field.
    Buchungsliste* l = offenebuchungsliste();
    // A new note uses id 0. A changed note uses the booking list's current entry, or 0 when no
    // list is open.
    const qint64 id = neu ? 0 : (l ? l->aktuellebuchung() : 0);
    QList<qint64> felder = markiert;
    // A changed note goes back only to the field in its own Kennung. If that lookup fails or the
    // row is gone, felder is empty, no row is written, and the steps after the save still run.
    if (!neu) {
        Datensatzgruppe alt;
        try {
            alt = db_.abfrage(QStringLiteral("select Kennung from Schlagnotizen where ID = ?"), {Wert(id)});
        } catch (const DatenbankFehler&) {}
        felder = alt.eof() ? QList<qint64>() : QList<qint64>{alt.feld(0).ganzzahl()};
    } else if (felder.isEmpty()) {
        meldung(QStringLiteral("Bitte markieren Sie zuerst den Schlag, für den die Notiz eingetragen werden soll."));
        return;
    }
    try {
        schlagnotizspeichern(db_, id, felder, t0_->text(), kom0_->currentText(), t1_->toPlainText());
    } catch (const DatenbankFehler& fehler) {
        meldung(fehler.text());
        return;
    }
    quittungston();
    konverteilen_->setChecked(false);
    const QString stichwort = kom0_->currentText();
    bool da = false;
    // The search stops at the first entry equal to the keyword; the comparison is exact and
    // case-sensitive.
    for (int i = 0; i < kom0_->count() && !da; ++i) da = kom0_->itemText(i) == stichwort;
    if (!da) {
        // The list stays sorted as it was filled.
        kom0_->addItem(stichwort);
        kom0_->model()->sort(0);
    }
    // The list is moved only in edit mode. aktivieren then loads the entry that has become
    // current.
    if (!neu && l) {
        if (index == 2) l->naechste();
        if (index == 1) l->vorherige();
    }
    aktivieren();
    // aktivieren runs first, even when the window closes right after it.
    if (index == 0) schliessen();
}

void M_Massnahmen_Schlagnotizen::schliessen() {
    // The connection opened in laden is closed before the dialog is accepted.
    db_.schliessen();
    accept();
}

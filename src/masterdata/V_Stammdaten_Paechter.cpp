/*
 * Edits one tenant or landlord record with bank data, lease period, income and expenses per
 * hectare and a remark. The bank and remark combos grow their lists as the user works: leaving
 * them, or leaving the BLZ box, may add a Liste_Banken or Liste_Bemerkungen entry. One calendar
 * serves both date boxes, and kalenderfeld_ records which box opened it last, so a picked day
 * lands there. vorpruefen rejects a start later than the end.
 */
#include "masterdata/V_Stammdaten_Paechter.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

#include "masterdata/fehlendestammdaten.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "core/tastendruck.h"
#include "platform/kalender.h"

V_Stammdaten_Paechter::V_Stammdaten_Paechter(Stammliste* liste, QWidget* parent)
    : Stammsatzfenster({QStringLiteral("V_Stammdaten_Pächter"),
                        QStringLiteral("Stammdaten Pächter eingeben/ändern"),
                        QStringLiteral("Pächter"),
                        QStringLiteral("Pächter"),
                        QStringLiteral("Pächter"),
                        QStringLiteral("Der Pächter/Verpächter muß eingegeben werden."),
                        QStringLiteral("Der Pächter existiert bereits."),
                        QStringLiteral("Der Pächter/Verpächter wurde von "),
                        {{QStringLiteral("Pacht"), QStringLiteral("Pächter"), {}}}},
                       liste, parent) {
    textfeld(0, QStringLiteral("Pächter/Verpächter:"), 30);
    textfeld(1, QStringLiteral("Anschrift:"), 50);
    // Text boxes are 0 name, 1 address, 2 BLZ, 3 account, and 4 and 5 the lease dates; BLZ and
    // account take digits only.
    kom_[0] = kombifeld(0, QStringLiteral("Bank:"), false, true);
    QLineEdit* blz = textfeld(2, QStringLiteral("Bankleitzahl BLZ:"), 8);
    tastenfiltersetzen(blz, Tastenfilter::Ziffern);
    QLineEdit* konto = textfeld(3, QStringLiteral("Kontonummer:"), 10);
    tastenfiltersetzen(konto, Tastenfilter::Ziffern);

    calend_ = monatskalender(this);
    const QStringList datumtexte = {QStringLiteral("Pachtdauer von:"), QStringLiteral("Pachtdauer bis:")};
    for (int n = 0; n < 2; ++n) {
        QLineEdit* datum = textfeld(4 + n, QString(), 10);
        tastenfiltersetzen(datum, Tastenfilter::Zahlzeichen);
        auto* knopf = kalenderknopf(rahmen(), n);
        zeile(datumtexte[n], datum, {knopf});
        // Sets kalenderfeld_ to this box's number, so kalendertag writes to box 4 + n: the from
        // box for n = 0, the to box for n = 1.
        connect(knopf, &QToolButton::clicked, this, [this, n, datum] {
            monatskalenderumschalten(calend_, datum);
            kalenderfeld_ = n;
        });
        // Typing in a date box hides the calendar; leaving the box completes the typed text
        // through datumergaenzen.
        beitastendruck(datum, [this] { calend_->hide(); });
        beimverlassen(datum, [datum] { datum->setText(datumergaenzen(datum->text().trimmed())); });
    }
    zahlfeld(0, QStringLiteral("Einnahmen je ha/Jahr:"));
    zahlfeld(1, QStringLiteral("Ausgaben je ha/Jahr:"));
    kom_[1] = kombifeld(1, QStringLiteral("Bemerkung:"), false, true);

    // Leaving the BLZ box trims it and may offer the shown bank for the list.
    beimverlassen(blz, [this, blz] {
        blz->setText(blz->text().trimmed());
        bankanbieten();
    });
    connect(calend_, &QCalendarWidget::clicked, this, &V_Stammdaten_Paechter::kalendertag);
    connect(kom_[0], &QComboBox::activated, this, [this] { bankgewaehlt(); });
    for (int k = 0; k < 2; ++k) beimverlassen(kom_[k], [this, k] { kombiverlassen(k); });
}

// Banks and remarks come from their list tables; the calendar starts at tagesdatum.
void V_Stammdaten_Paechter::ladenzusatz() {
    Datensatzgruppe rs = verbindung().abfrage(QStringLiteral("select Bank from Liste_Banken"));
    for (; !rs.eof(); rs.naechsterDatensatz())
        eintraghinzufuegen(kom_[0], feldtextsql(rs.feld(QStringLiteral("Bank"))));
    rs = verbindung().abfrage(QStringLiteral("select Inhalt from Liste_Bemerkungen"));
    for (; !rs.eof(); rs.naechsterDatensatz())
        eintraghinzufuegen(kom_[1], feldtextsql(rs.feld(QStringLiteral("Inhalt"))));
    calend_->setSelectedDate(datumausText(tagesdatum));
}

void V_Stammdaten_Paechter::fuellenneu() {
    for (int i = 0; i <= 5; ++i) setzet(i, QString());
    setzetzverlassen(0, QStringLiteral("0"));
    setzetzverlassen(1, QStringLiteral("0"));
    kombitextsetzen(kom_[0], QString());
    kombitextsetzen(kom_[1], QString());
}

void V_Stammdaten_Paechter::fuellenaendern(int) {
    const char* texte[] = {"Pächter", "Anschrift", "BLZ", "Konto", "Pachtdauer_von", "Pachtdauer_bis"};
    for (int i = 0; i <= 5; ++i) setzet(i, listenzelle(QString::fromUtf8(texte[i])));
    setzetzverlassen(0, listenzelle(QStringLiteral("Einnahmen_ha")));
    setzetzverlassen(1, listenzelle(QStringLiteral("Ausgaben_ha")));
    kombitextsetzen(kom_[0], listenzelle(QStringLiteral("Bank")));
    kombitextsetzen(kom_[1], listenzelle(QStringLiteral("Bemerkung")));
}

// Choosing a listed bank fills the BLZ box from that bank's Liste_Banken row; an empty choice or
// an unknown name leaves the box as it is.
void V_Stammdaten_Paechter::bankgewaehlt() {
    const QString bank = kom_[0]->currentText();
    if (bank.isEmpty()) return;
    Datensatzgruppe rs =
        datenbank.abfrage(QStringLiteral("select * from Liste_Banken where Bank = ?"), {feldtextsql(Wert(bank))});
    if (!rs.eof()) setzet(2, feldtextsql(rs.feld(QStringLiteral("BLZ"))));
}

// Only a non-empty bank name with a BLZ of exactly eight characters is offered; a seven-digit BLZ
// does nothing. When bankanlegen reports angelegt, the name joins the combo list.
void V_Stammdaten_Paechter::bankanbieten() {
    const QString bank = feldtextsql(Wert(kom_[0]->currentText()));
    if (bank.isEmpty() || t(2).size() != 8) return;
    if (bankanlegen(bank, t(2)) == angelegt) eintraghinzufuegen(kom_[0], bank);
}

// Trims the text, cuts it to 30 characters and writes that back first; e.g. a 40-character remark
// keeps its first 30. Empty text stops here. The bank combo goes on to bankanbieten; the remark
// combo goes to Liste_Bemerkungen, adding the entry to its list when listeneintraganlegen reports
// angelegt.
void V_Stammdaten_Paechter::kombiverlassen(int k) {
    const QString text = kom_[k]->currentText().trimmed().left(30);
    kombitextsetzen(kom_[k], text);
    if (text.isEmpty()) return;
    if (k == 0) {
        bankanbieten();
        return;
    }
    const QString bemerkung = feldtextsql(Wert(text));
    if (listeneintraganlegen(bemerkung, QStringLiteral("Liste_Bemerkungen")) == angelegt)
        eintraghinzufuegen(kom_[1], bemerkung);
}

void V_Stammdaten_Paechter::kalendertag(const QDate& tag) {
    if (!tag.isValid()) return;
    setzet(4 + kalenderfeld_, datumergaenzen(tag.toString(QStringLiteral("dd.MM.yyyy"))));
    calend_->hide();
    if (QWidget* w = findChild<QWidget*>(QStringLiteral("t(%1)").arg(4 + kalenderfeld_))) w->setFocus();
}

bool V_Stammdaten_Paechter::vorpruefen() {
    // An open end of the lease (a start without an end) is accepted.
    QString von = t(4), bis = t(5);
    if (von.isEmpty() || bis.isEmpty()) return true;
    // Compared in sortable form, so day-first texts compare by year first; equal dates pass.
    if (datumsortierbar(von) > datumsortierbar(bis)) {
        meldung(QStringLiteral("Der Pachtzeitraum von... nicht später sein darf als der Pachtzeitraum bis..."));
        return false;
    }
    return true;
}

void V_Stammdaten_Paechter::schreiben(Datensatzgruppe& rs) {
    auto kombi = [this](int k) { return feldtextsql(Wert(kom_[k]->currentText())); };
    rs.setze(QStringLiteral("Pächter"), tstamm(0));
    rs.setze(QStringLiteral("Anschrift"), tstamm(1));
    rs.setze(QStringLiteral("Bank"), kombi(0));
    rs.setze(QStringLiteral("BLZ"), tstamm(2));
    rs.setze(QStringLiteral("Konto"), tstamm(3));
    // Dates are converted from the raw box text by Wert::datum; income and expenses go through
    // tzzahl.
    rs.setze(QStringLiteral("Pachtdauer_von"), Wert::datum(t(4)));
    rs.setze(QStringLiteral("Pachtdauer_bis"), Wert::datum(t(5)));
    rs.setze(QStringLiteral("Einnahmen_ha"), tzzahl(0));
    rs.setze(QStringLiteral("Ausgaben_ha"), tzzahl(1));
    rs.setze(QStringLiteral("Bemerkung"), kombi(1));
}

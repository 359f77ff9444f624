/*
 * Builds the parts every booking window shows alike and wires them to their handlers. The field
 * head is built once by `schlagkopfbauen` and filled by `schlagkopffuellen` from the main window's
 * current row. Where the main list is to be read again, its crop sequence is taken from the
 * database instead. The OK buttons pass their index to a save callback. The calendar asks a
 * callback for its date box at each click. `buchungslistebewegen` and `farbesetzen` serve the save
 * and the window colours.
 */
#include "bookings/buchungsfensterteile.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "bookings/buchungsliste.h"
#include "core/globale.h"
#include "core/hauptfenster.h"
#include "core/routinen.h"
#include "platform/kalender.h"

Schlagkopf schlagkopfbauen(QWidget* eltern) {
    Schlagkopf k;
    k.rahmen = new QGroupBox(eltern);
    k.rahmen->setObjectName(QStringLiteral("Frame2"));
    auto* kr = new QGridLayout(k.rahmen);
    kr->setContentsMargins(6, 4, 6, 4);
    // Seven value labels: the first four (field, plot, size, managed area) in bold, the last three
    // for the crop sequence.
    for (int i = 0; i < 7; ++i) {
        auto* l = new QLabel(k.rahmen);
        l->setObjectName(QStringLiteral("bezschlag(%1)").arg(i));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(90);
        if (i < 4) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        k.bezschlag[i] = l;
    }
    const QStringList kopftexte = {QStringLiteral("Schlag:"), QStringLiteral("Parzelle:"), QStringLiteral("Größe:"),
                                   QStringLiteral("Bewirtschaftet:")};
    // Row 0 pairs each caption with its value: caption `i` goes to column 2i and its value to
    // 2i+1, so "Größe:" takes column 4 and its value column 5.
    for (int i = 0; i < 4; ++i) {
        kr->addWidget(new QLabel(kopftexte[i], k.rahmen), 0, 2 * i);
        kr->addWidget(k.bezschlag[i], 0, 2 * i + 1);
    }
    // Row 1: the caption in column 0, then the three crops spanning columns 1–2, 3–4 and 5–7.
    kr->addWidget(new QLabel(QStringLiteral("Anbauplanung:"), k.rahmen), 1, 0);
    kr->addWidget(k.bezschlag[4], 1, 1, 1, 2);
    kr->addWidget(k.bezschlag[5], 1, 3, 1, 2);
    kr->addWidget(k.bezschlag[6], 1, 5, 1, 3);
    return k;
}

void schlagkopffuellen(const std::array<QLabel*, 7>& bezschlag) {
    Feldliste* fl = hauptfenster();
    // Without a main window the row is 0 and every cell reads as an empty string.
    const int r = fl ? fl->aktuellezeile() : 0;
    auto zelle = [&](const char* spalte) { return fl ? fl->zelle(QString::fromUtf8(spalte), r) : QString(); };
    bezschlag[0]->setText(zelle("Schlag"));
    bezschlag[1]->setText(zelle("Parzelle"));
    QString flaeche = zelle("Schlagfläche_ha"), bew = zelle("Fläche_Bew");
    bezschlag[2]->setText(zahlformatieren(flaeche, 4));
    bezschlag[3]->setText(zahlformatieren(bew, 4));
    QString vor = zelle("Vor_Frucht"), akt = zelle("Akt_Frucht"), nach = zelle("Nach_Frucht");
    // A save that left the main list to be read again (a crop plan changes the crop sequence) is
    // shown at once: the head then takes the crop sequence as stored.
    const qint64 id = fl ? fl->aktuelleid() : 0;
    // The crops are read again only when `listenneulesen` is 1, the row has an ID and the database
    // is open. The query is limited to the chosen crop year.
    if (listenneulesen == 1 && id != 0 && datenbank.istOffen()) {
        try {
            Datensatzgruppe rs = datenbank.abfrage(
                QStringLiteral("select Vor_Frucht, Akt_Frucht, Nach_Frucht from Schläge where ID = ? and Jahr = ?"),
                {Wert(id), Wert(gewaehlteswj.toInt())});
            // With no row for that ID and year, the head keeps the list's cells.
            if (!rs.eof()) {
                vor = feldtext(rs.feld(0));
                akt = feldtext(rs.feld(1));
                nach = feldtext(rs.feld(2));
            }
        } catch (const DatenbankFehler&) {
            // The head keeps the list's cells.
        }
    }
    bezschlag[4]->setText(QStringLiteral("Letzte:_") + vor);
    bezschlag[5]->setText(QStringLiteral("Aktuelle:_") + akt);
    bezschlag[6]->setText(QStringLiteral("Nächste:_") + nach);
}

Okknoepfe okknoepfebauen(QWidget* eltern, QHBoxLayout* zeile, const std::function<void(int)>& speichern) {
    Okknoepfe k;
    const QStringList oktexte = {QStringLiteral("&OK"), QStringLiteral("OK + &Vorheriger"),
                                 QStringLiteral("OK + &Nächster")};
    // Each button captures its own index, so a click calls `speichern(0)`, `(1)` or `(2)`.
    // Auto-default is off for each, so no button becomes the default by having the focus.
    for (int i = 0; i < 3; ++i) {
        k.ok[i] = new QPushButton(oktexte[i], eltern);
        k.ok[i]->setObjectName(QStringLiteral("ok(%1)").arg(i));
        k.ok[i]->setAutoDefault(false);
        QObject::connect(k.ok[i], &QPushButton::clicked, eltern, [speichern, i] { speichern(i); });
    }
    k.abbrechen = new QPushButton(QStringLiteral("&Abbrechen"), eltern);
    k.abbrechen->setObjectName(QStringLiteral("abbrechen"));
    k.abbrechen->setAutoDefault(false);
    // Left to right: previous, next, OK, cancel. The array order stays OK, previous, next.
    for (QPushButton* b : {k.ok[1], k.ok[2], k.ok[0], k.abbrechen}) zeile->addWidget(b);
    return k;
}

QCalendarWidget* kalenderbauen(QWidget* eltern, const std::function<QLineEdit*()>& datum) {
    auto* calend = monatskalender(eltern);
    // The box is asked for at click time, so the callback decides which box receives the date.
    // With no box the calendar only hides.
    QObject::connect(calend, &QCalendarWidget::clicked, eltern, [calend, datum](const QDate& d) {
        if (!d.isValid()) return;
        QLineEdit* e = datum();
        if (e) e->setText(datumergaenzen(d.toString(QStringLiteral("dd.MM.yyyy"))));
        calend->setVisible(false);
        if (e) e->setFocus(Qt::OtherFocusReason);
    });
    return calend;
}

void buchungslistebewegen(int knopf) {
    Buchungsliste* liste = offenebuchungsliste();
    // With no open booking list there is nothing to move. Button 0 only reads the list again.
    if (!liste) return;
    liste->neulesen();
    if (knopf == 2) liste->naechste();
    if (knopf == 1) liste->vorherige();
}

void farbesetzen(QWidget* w, QPalette::ColorRole rolle, const QColor& farbe) {
    QPalette p = w->palette();
    // A colour the widget already has as its own stays: setting a palette restyles the widget.
    bool schon = true;
    // `schon` stays true only if all three colour groups already have exactly this brush set.
    for (const auto gruppe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        schon = schon && p.isBrushSet(gruppe, rolle) && p.brush(gruppe, rolle) == QBrush(farbe);
    // The widget must also carry its own palette. A colour that is merely inherited is still set.
    if (schon && w->testAttribute(Qt::WA_SetPalette)) return;
    p.setColor(rolle, farbe);
    w->setPalette(p);
}

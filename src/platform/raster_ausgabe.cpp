// The grid's output: list hand-over file, print and HTML.
#include <QPrinter>

#include "platform/druck.h"
#include "platform/listendatei.h"
#include "platform/raster.h"

// Builds the hand-over from the print settings, then one entry per column and one text list per
// row in column order. Widths go out in twips, pixels times 15, the inverse of twipsinpixel: 100
// px becomes 1500.
Listeninhalt Raster::listeninhalt() const {
    Listeninhalt l;
    l.titel = druck.titel;
    l.zeilenjeseite = druck.zeilenjeseite;
    l.seitenzahlen = druck.seitenzahlen;
    for (int c = 1; c <= spaltenanzahl(); ++c) {
        const Rasterspalte& s = modell_->spalte(c);
        // An explicit AlignRight decides at once. Without an alignment the column counts as
        // right-aligned only when its value in row 1 is a number; an empty grid leaves it left.
        bool rechts = s.ausrichtung & Qt::AlignRight;
        // Without an alignment of its own a column shows numbers on the right.
        if (!s.ausrichtung && zeilenanzahl() > 0) rechts = modell_->wert(1, c).istZahl();
        l.spalten.append({s.schluessel, s.ueberschrift, rechts, spaltenbreite(c) * 15});
    }
    for (int r = 1; r <= zeilenanzahl(); ++r) {
        QStringList z;
        for (int c = 1; c <= spaltenanzahl(); ++c) z << modell_->zelle(r, c);
        l.zeilen.append(z);
    }
    return l;
}

// Drawing is suspended while columns and rows are added one by one, so the grid is redrawn once at
// zeichnenfortsetzen. A negative width keeps the default (-1); any other width is turned from
// twips into pixels, e.g. 1500 into 100.
void Raster::listeninhaltsetzen(const Listeninhalt& liste) {
    zeichnenaussetzen();
    leeren(true);
    for (const auto& s : liste.spalten)
        spalteanfuegen(s.schluessel, s.titel, s.rechtsbuendig ? Qt::AlignRight : Qt::AlignLeft,
                       s.breite >= 0 ? twipsinpixel(s.breite) : -1);
    for (const auto& z : liste.zeilen) modell_->zeileanfuegen(z);
    druck.titel = liste.titel;
    druck.zeilenjeseite = liste.zeilenjeseite;
    druck.seitenzahlen = liste.seitenzahlen;
    zeichnenfortsetzen();
}

bool Raster::speichern(const QString& pfad, QString* fehler) const {
    return listeschreiben(pfad, listeninhalt(), fehler);
}

// The grid is only replaced after a successful read, so a failed load leaves it unchanged.
bool Raster::laden(const QString& pfad, QString* fehler) {
    Listeninhalt l;
    if (!listelesen(pfad, l, fehler)) return false;
    listeninhaltsetzen(l);
    return true;
}

bool Raster::drucken(const Listendruckhaken& haken) {
    QPrinter drucker;
    drucker.setDocName(druck.titel.isEmpty() ? QStringLiteral("Liste") : druck.titel);
    // A cancelled dialog returns false before any hand-over is built.
    if (!druckerwaehlen(drucker, this)) return false;
    return listedrucken(drucker, listeninhalt(), haken);
}

bool Raster::htmlschreiben(const QString& pfad, QString* fehler) const {
    return listehtmlschreiben(pfad, listeninhalt(), fehler);
}

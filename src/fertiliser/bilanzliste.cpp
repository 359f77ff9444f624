/*
 * Copies a computed balance list into a hidden grid, with drawing suspended while columns and rows
 * are added, applies the list print settings and passes the grid to the list window.
 */
#include "fertiliser/bilanzliste.h"

#include <QProgressBar>

#include "core/listenuebergabe.h"
#include "platform/raster.h"

void bilanzlisteuebergeben(const Bilanzliste& liste, QProgressBar* meter, QWidget* oeffner) {
    Raster gridli(oeffner);
    gridli.setObjectName(QStringLiteral("gridli"));
    gridli.hide();
    gridli.zeichnenaussetzen();
    for (const Listenspalte& s : liste.spalten)
        gridli.spalteanfuegen(s.schluessel, s.titel, s.rechtsbuendig ? Qt::AlignRight : Qt::AlignLeft);
    for (const QString& z : liste.zeilen) gridli.zeileanfuegen(z);
    gridli.zeichnenfortsetzen();
    listendruckeinstellen(gridli);
    // The bar may be null, and then it is left alone.
    if (meter) {
        meter->setValue(0);
        meter->hide();
    }
    listenuebergabe(gridli, oeffner);
}

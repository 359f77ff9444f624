/*
 * Copies a Stammdatenliste into a hidden grid on the opener and hands it to the list window, with
 * the progress bar stepping once per row. Drawing is paused while the grid fills and resumed
 * before the print settings are applied.
 */
#include "masterdata/stammlistendruck.h"

#include <QApplication>
#include <QProgressBar>

#include "core/sanduhr.h"
#include "core/listenuebergabe.h"
#include "platform/raster.h"

void stammlisteuebergeben(const Stammdatenliste& liste, QProgressBar* meter, QWidget* oeffner) {
    Sanduhr sanduhr;
    // The range is the row count, so each appended row moves the bar by exactly one step.
    meter->setRange(0, static_cast<int>(liste.zeilen.size()));
    meter->setValue(0);
    meter->show();
    Raster gridli(oeffner);
    gridli.setObjectName(QStringLiteral("gridli"));
    gridli.hide();
    gridli.zeichnenaussetzen();
    for (int i = 0; i < liste.spalten.size(); ++i)
        gridli.spalteanfuegen(liste.spalten[i], liste.spalten[i],
                              liste.rechts.value(i) ? Qt::AlignRight : Qt::AlignLeft);
    for (const QString& z : liste.zeilen) {
        meter->setValue(meter->value() + 1);
        gridli.zeileanfuegen(z);
    }
    gridli.zeichnenfortsetzen();
    // The bar is reset and hidden before the list window takes over.
    meter->setValue(0);
    listendruckeinstellen(gridli);
    sanduhr.beenden();
    meter->hide();
    listenuebergabe(gridli, oeffner);
}

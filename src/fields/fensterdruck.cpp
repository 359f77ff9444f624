/*
 * Prints a snapshot of a widget on one landscape page, scaled to fit while keeping its shape.
 */
#include "fields/fensterdruck.h"

#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>

#include "platform/druck.h"

bool fensterbilddrucken(QWidget* fenster) {
    // The snapshot is taken before the print dialog opens, so it shows the window as it was.
    const QPixmap bild = fenster->grab();
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setPageOrientation(QPageLayout::Landscape);
    if (!druckerwaehlen(drucker, fenster)) return false;
    // The window image is always printed across the page.
    drucker.setPageOrientation(QPageLayout::Landscape);
    QPainter maler;
    if (!maler.begin(&drucker)) return false;
    const QRect seite = maler.viewport();
    QSize groesse = bild.size();
    // The image grows or shrinks to the page's viewport. For example, 1000×500 on a 4000×3000
    // viewport becomes 4000×2000.
    groesse.scale(seite.size(), Qt::KeepAspectRatio);
    maler.drawPixmap(QRect(seite.topLeft(), groesse), bild);
    return maler.end();
}

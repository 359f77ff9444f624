#include "fensterdruck.h"

#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

bool fensterbilddrucken(QWidget* fenster) {
    const QPixmap bild = fenster->grab();
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&drucker, fenster);
    if (dialog.exec() != QDialog::Accepted) return false;
    drucker.setPageOrientation(QPageLayout::Landscape);
    QPainter maler;
    if (!maler.begin(&drucker)) return false;
    const QRect seite = maler.viewport();
    QSize groesse = bild.size();
    groesse.scale(seite.size(), Qt::KeepAspectRatio);
    maler.drawPixmap(QRect(seite.topLeft(), groesse), bild);
    return maler.end();
}

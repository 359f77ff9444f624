#include <QAbstractButton>
#include <QCalendarWidget>
#include <QRegularExpression>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QToolButton>
#include <QScreen>
#include <QSettings>

#include "app/A_TEV.h"
#include "app/fensteroeffner_app.h"
#include "core/fensteroeffner.h"
#include "core/globale.h"
#include "allefenstertest.h"
#include "fensterbild.h"
#include "kalenderpruefung.h"

namespace {

// With TEV_BILDER set to a folder, every window checked is also saved there as a PNG.
void bildsichern(QWidget* w, const QString& name) {
    const QString ordner = qEnvironmentVariable("TEV_BILDER");
    if (ordner.isEmpty()) return;
    QDir().mkpath(ordner);
    fensterbild(w).save(ordner + "/" + name + ".png");
}

// What a user must see of a window: all of it on the screen, at least at the size its layout
// asks, its title not cut in the title bar, no box lower than a line of its font, every caption
// whole.
QStringList layoutfehler(QWidget* w) {
    QStringList f;
    // The title bar: the title in bold beside the frame's icon and three buttons (about 100 px).
    QFont fett = w->font();
    fett.setBold(true);
    if (const QString titel = w->windowTitle();
        !titel.isEmpty() && w->width() < QFontMetrics(fett).horizontalAdvance(titel) + 100)
        f << QString("Titel \"%1\" abgeschnitten (%2 Pixel breit)").arg(titel).arg(w->width());
    const QRect schirm = w->screen()->availableGeometry();
    if (!schirm.contains(w->frameGeometry()))
        f << QString("nicht ganz auf dem Schirm: %1,%2 %3x%4")
                 .arg(w->frameGeometry().x())
                 .arg(w->frameGeometry().y())
                 .arg(w->frameGeometry().width())
                 .arg(w->frameGeometry().height());
    if (w->width() < w->minimumSizeHint().width() || w->height() < w->minimumSizeHint().height())
        f << QString("kleiner als sein Layout: %1x%2 < %3x%4")
                 .arg(w->width())
                 .arg(w->height())
                 .arg(w->minimumSizeHint().width())
                 .arg(w->minimumSizeHint().height());
    for (QWidget* k : w->findChildren<QWidget*>()) {
        if (!k->isVisibleTo(w) || k->window() != w) continue;
        const QString name = k->objectName().isEmpty() ? k->metaObject()->className() : k->objectName();
        if (auto* e = qobject_cast<QLineEdit*>(k); e && e->height() < e->fontMetrics().height())
            f << QString("%1 nur %2 Pixel hoch").arg(name).arg(e->height());
        QString text;
        if (auto* l = qobject_cast<QLabel*>(k); l && !l->wordWrap() && l->pixmap().isNull() && !l->text().isEmpty())
            text = l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(k); b && !b->text().isEmpty())
            text = b->text();
        else if (auto* g = qobject_cast<QGroupBox*>(k); g && !g->title().isEmpty())
            text = g->title();
        if (text.isEmpty()) continue;
        // A push button shows its caption whole when the text fits; its style's minimum width
        // is a preference, not a cut.
        QSize noetig = k->minimumSizeHint();
        if (qobject_cast<QPushButton*>(k) || qobject_cast<QToolButton*>(k)) {
            QString ohne = text;
            ohne.remove(QLatin1Char('&'));
            noetig = QSize(k->fontMetrics().horizontalAdvance(ohne) + 4, k->fontMetrics().height());
        }
        if (k->width() < noetig.width() || k->height() < noetig.height())
            f << QString("\"%1\" abgeschnitten (%2x%3 < %4x%5)")
                     .arg(text)
                     .arg(k->width())
                     .arg(k->height())
                     .arg(noetig.width())
                     .arg(noetig.height());
    }
    return f;
}

// Every month calendar of a window, opened by each of its buttons (none of them blank): whole,
// on the screen and beside the date box that takes the focus (with TEV_BILDER also saved with
// the window).
QStringList kalenderpruefen(QDialog* d, const QString& name) {
    QStringList f;
    auto* kalender = d->findChild<QCalendarWidget*>("calend");
    if (!kalender) return f;
    for (QAbstractButton* knopf : d->findChildren<QAbstractButton*>(QRegularExpression("^calender"))) {
        if (!knopf->isVisibleTo(d) || !knopf->isEnabled()) continue;
        if (knopf->text().isEmpty() && knopf->icon().isNull()) f << knopf->objectName() + ": leerer Knopf";
        kalender->hide();
        knopf->click();
        QCoreApplication::processEvents();
        if (const std::string k = kalenderfehler(kalender, d->focusWidget()); !k.empty())
            f << knopf->objectName() + ": " + QString::fromStdString(k);
        if (const QString ordner = qEnvironmentVariable("TEV_BILDER"); !ordner.isEmpty())
            fensterbild(d, kalender).save(ordner + "/" + name + "_" + knopf->objectName() + ".png");
        kalender->hide();
    }
    return f;
}

class FensterlayoutTest : public AlleFensterTest {};

// Every registered window opened at the program's screen: whole, at its layout's size, boxes
// a line high, captions whole, its month calendars whole beside their date boxes; and the main
// window's frame on the screen.
TEST_F(FensterlayoutTest, JedesFensterZeigtSichGanz) {
    zweischlaegeanlegen();
    A_TEV haupt;
    if (QPrinterInfo::availablePrinters().isEmpty()) dialoge.meldung("Es ist kein Drucker installiert");
    ASSERT_TRUE(haupt.laden());
    gewaehlteswj = "2007";
    haupt.show();
    haupt.aktivieren();
    haupt.setzeaktuellezeile(1);
    haupt.markieren(1, true);
    haupt.markieren(2, true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(haupt.screen()->availableGeometry().contains(haupt.frameGeometry()));
    EXPECT_GE(haupt.frameGeometry().top(), haupt.screen()->availableGeometry().top());
    bildsichern(&haupt, "A_TEV");

    int geprueft = 0;
    for (const QString& name : fensteroeffnernamen()) {
        if (!name.at(0).isUpper()) continue;  // routines, not windows
        Dialogskript antworten;
        Modalskript fenster;
        fenster.dann(name, [&](QDialog* d) {
            QCoreApplication::processEvents();
            ++geprueft;
            const QStringList f = layoutfehler(d);
            EXPECT_TRUE(f.isEmpty()) << name.toStdString() << ": " << f.join("; ").toStdString();
            bildsichern(d, name);
            const QStringList k = kalenderpruefen(d, name);
            EXPECT_TRUE(k.isEmpty()) << name.toStdString() << ": " << k.join("; ").toStdString();
            if (d->isVisible()) d->reject();
        });
        dialogskriptsetzen(&antworten);
        modalskriptsetzen(&fenster);
        tabellenart = 0;
        fensteroeffnen(name, &haupt);
        dialogskriptsetzen(&dialoge);
        modalskriptsetzen(&this->fenster);
    }
    EXPECT_GE(geprueft, 10);
    aenderungslisteaktiv = 0;
    einstelltexte[31] = tagesdatum;
}

}  // namespace

namespace {

// A long question in an input box wraps, so the box and its buttons stay on the screen.
TEST_F(FensterlayoutTest, LangeEingabefrageBleibtAufDemSchirm) {
    const QString text =
        "Durch das Löschen eines Mandanten wird der Mandant und alle bei diesem Mandanten eingetragenen Daten "
        "unwiederbringlich gelöscht. Eine Löschung ist deshalb nur nach dieser Sicherheitsabfrage möglich, die "
        "Sie mit den Worten  JA  beantworten müssen.\r\n\r\nFalls der Mandant Nordhof wirklich gelöscht werden "
        "soll, dann bestätigen Sie diese Abfrage mit JA";
    std::unique_ptr<QInputDialog> d(eingabedialog(text));
    d->show();
    QCoreApplication::processEvents();
    const QStringList f = layoutfehler(d.get());
    EXPECT_TRUE(f.isEmpty()) << f.join("; ").toStdString();
    EXPECT_LE(d->sizeHint().width(), d->screen()->availableGeometry().width());
    bildsichern(d.get(), "Mandant_loeschen_Eingabe");
}

}  // namespace

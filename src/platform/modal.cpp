#include "platform/modal.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLayout>
#include <QScreen>

namespace {
Modalskript* g_modal = nullptr;
}

void modalskriptsetzen(Modalskript* skript) { g_modal = skript; }
Modalskript* modalskript() { return g_modal; }

Modalskript& Modalskript::dann(const QString& name, Behandler behandler) {
    schritte_.append({name, std::move(behandler)});
    return *this;
}

QStringList Modalskript::offen() const {
    QStringList l;
    for (int i = naechste_; i < schritte_.size(); ++i) l << schritte_[i].first;
    return l;
}

bool Modalskript::behandle(QDialog* kind) {
    gezeigt << kind->objectName();
    if (naechste_ >= schritte_.size()) {
        fehler << QStringLiteral("unerwartetes Fenster: %1").arg(kind->objectName());
        return false;
    }
    auto schritt = schritte_[naechste_++];
    if (!schritt.first.isEmpty() && schritt.first != kind->objectName())
        fehler << QStringLiteral("erwartet Fenster %1, gezeigt %2").arg(schritt.first, kind->objectName());
    schritt.second(kind);
    return true;
}

// The width a window needs for the title bar to show its caption whole: the caption in a bold
// face of the window's font, with room for the frame's icon and buttons. 0 without a caption.
static int titelbreite(const QWidget* fenster) {
    const QString titel = fenster->windowTitle();
    if (titel.isEmpty()) return 0;
    QFont fett = fenster->font();
    fett.setBold(true);
    // Icon, the three frame buttons and the margins between them.
    constexpr int rahmenknoepfe = 140;
    return QFontMetrics(fett).horizontalAdvance(titel) + rahmenknoepfe;
}

void fenstergroessepruefen(QDialog* kind) {
    if (QLayout* l = kind->layout()) l->activate();
    QSize groesse = kind->size().expandedTo(kind->sizeHint());
    groesse.setWidth(std::min(std::max(groesse.width(), titelbreite(kind)), kind->maximumWidth()));
    // A wrapped text needs more height at the width the window gets.
    if (QLayout* l = kind->layout(); l && l->hasHeightForWidth())
        groesse.setHeight(std::max(groesse.height(), l->totalHeightForWidth(groesse.width())));
    if (QScreen* s = kind->screen()) {
        const QRect frei = s->availableGeometry();
        // Room for the frame (title bar and border) as well, whose size shows only once shown.
        const QRect f = kind->frameGeometry(), g = kind->geometry();
        const QSize rand = kind->isVisible() ? f.size() - g.size() : QSize(8, 34);
        groesse = groesse.boundedTo(frei.size() - rand);
        QRect r(kind->pos(), groesse);
        // Placed where it shows whole.
        if (r.right() > frei.right()) r.moveRight(frei.right());
        if (r.bottom() > frei.bottom()) r.moveBottom(frei.bottom());
        if (r.left() < frei.left()) r.moveLeft(frei.left());
        if (r.top() < frei.top()) r.moveTop(frei.top());
        if (kind->testAttribute(Qt::WA_Moved)) kind->move(r.topLeft());
    }
    kind->resize(groesse);
}

int zeigemodal(QDialog* kind, QWidget* oeffner) {
    int ergebnis = QDialog::Rejected;
    fenstergroessepruefen(kind);
    // The opener's wait cursor ends where the window waits for the user.
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    if (g_modal) {
        // No event loop: the window is shown, the test works it and closes it.
        kind->setModal(true);
        kind->show();
        QApplication::processEvents();
        if (g_modal->behandle(kind)) {
            if (kind->isVisible()) {
                g_modal->fehler << QStringLiteral("Fenster %1 wurde nicht geschlossen").arg(kind->objectName());
                kind->reject();
            }
        } else {
            kind->reject();
        }
        ergebnis = kind->result();
    } else {
        ergebnis = kind->exec();
    }
    if (auto* a = dynamic_cast<Aktivierbar*>(oeffner)) a->aktivieren();
    return ergebnis;
}

#include "platform/modal.h"

#include <QApplication>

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

int zeigemodal(QDialog* kind, QWidget* oeffner) {
    int ergebnis = QDialog::Rejected;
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

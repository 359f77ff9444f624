/*
 * Keeps one table of window openers for the whole process, keyed by window name. Registering a
 * name again replaces its opener, and opening runs the stored function with the widget that asks.
 */
#include "core/fensteroeffner.h"

#include <QHash>

namespace {
// The static is built on first use, so a registration made at any point during start finds the
// table.
QHash<QString, Fensteroeffner>& tabelle() {
    static QHash<QString, Fensteroeffner> t;
    return t;
}
}  // namespace

void fensteroeffnerregistrieren(const QString& fenstername, Fensteroeffner oeffner) {
    tabelle().insert(fenstername, std::move(oeffner));
}

bool fensteroeffnerda(const QString& fenstername) { return tabelle().contains(fenstername); }

bool fensteroeffnen(const QString& fenstername, QWidget* oeffner) {
    auto it = tabelle().constFind(fenstername);
    if (it == tabelle().constEnd()) return false;
    it.value()(oeffner);
    return true;
}

QStringList fensteroeffnernamen() {
    QStringList namen = tabelle().keys();
    namen.sort();
    return namen;
}

void fensteroeffnerleeren() { tabelle().clear(); }

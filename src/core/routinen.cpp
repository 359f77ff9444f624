#include "routinen.h"

QString feldtext(const Wert& w) { return w.text().trimmed(); }

QString feldtextsql(const Wert& w) {
    QString t = feldtext(w);
    t.replace(QLatin1Char('\''), QLatin1Char('`'));
    return t;
}

QString datumsql(const QString& datum) {
    QDate d = datumausText(datum);
    if (!d.isValid()) return QStringLiteral("#01/01/1900#");
    return QStringLiteral("#%1/%2/%3#")
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

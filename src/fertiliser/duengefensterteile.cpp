/*
 * Small helpers shared by the fertiliser windows: factories for number labels and column heads,
 * two key-event tests meant to be called from event filters, the fertiliser names read from
 * StammDüngemittel, and a wrapper around the soil-test grading. The key tests only inspect the
 * event. The window's own filter decides what to do with the result. The grading wrapper turns a
 * database failure into a message, so the exception does not leave it.
 */
#include "fertiliser/duengefensterteile.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "core/globale.h"
#include "core/routinen.h"
#include "fertiliser/gehaltsklassenberechnen.h"

QLabel* zahlfeld(const QString& name, int mindestbreite) {
    auto* l = new QLabel;
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(mindestbreite);
    return l;
}

QLabel* spaltenkopf(const QString& text) {
    auto* l = new QLabel(text);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// Only a keypad comma or period typed into a QLineEdit is taken. Every other event, and any other
// kind of object, returns false so the filter passes it on unchanged.
bool dezimalpunkt(QObject* box, QEvent* ev) {
    if (ev->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(ev);
    auto* e = qobject_cast<QLineEdit*>(box);
    if (!e || !(k->modifiers() & Qt::KeypadModifier) || (k->key() != Qt::Key_Comma && k->key() != Qt::Key_Period))
        return false;
    e->insert(QStringLiteral("."));
    return true;
}

bool tipptaste(QEvent* ev) {
    if (ev->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(ev);
    // Enter has non-empty text, so it counts as typing. Shift or arrow keys give empty text and
    // are left out.
    return !k->text().isEmpty() && k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab;
}

QStringList duengemittelnamen() {
    QStringList namen;
    for (Datensatzgruppe r = datenbank.abfrage(QStringLiteral("select Mittel from StammDüngemittel order by Mittel"));
         !r.eof(); r.naechsterDatensatz())
        namen << feldtextsql(r.feld(0));
    return namen;
}

void gehaltsklassenaktualisieren() {
    try {
        gehaltsklassenberechnen(datenbank, gewaehlteswj);
    } catch (const DatenbankFehler& f) {
        meldung(QStringLiteral("Die Gehaltsklassen der Nährstoffmessungen wurden nicht neu berechnet.") +
                zeilenumbruch + zeilenumbruch + f.text());
    }
}

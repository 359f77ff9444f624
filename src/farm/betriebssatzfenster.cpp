#include "farm/betriebssatzfenster.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/globale.h"
#include "core/routinen.h"

namespace {
Stammsatzfenster::Beschreibung betriebsbeschreibung(const QString& name, const QString& titel, const QString& rahmen,
                                                    const QString& tabelle) {
    Stammsatzfenster::Beschreibung b;
    b.name = name;
    b.titel = titel;
    b.rahmen = rahmen;
    b.tabelle = tabelle;
    b.modus = &eingabemodus;
    return b;
}
}  // namespace

Betriebssatzfenster::Betriebssatzfenster(const QString& name, const QString& titel, const QString& rahmen,
                                         const QString& tabelle, Stammliste* liste, QWidget* parent)
    : Stammsatzfenster(betriebsbeschreibung(name, titel, rahmen, tabelle), liste, parent) {}

QComboBox* Betriebssatzfenster::auswahlfeld(int index, const QString& beschriftung, int laenge) {
    QComboBox* k = kombifeld(index, beschriftung, false, false);
    kom_.insert(index, k);
    beimverlassen(k, [k, laenge] { kombitextsetzen(k, k->currentText().trimmed().left(laenge)); });
    return k;
}

QString Betriebssatzfenster::kom(int i) const {
    QComboBox* k = kom_.value(i);
    return k ? k->currentText() : QString();
}

void Betriebssatzfenster::setzekom(int i, const QString& text) {
    if (QComboBox* k = kom_.value(i)) kombitextsetzen(k, text);
}

void Betriebssatzfenster::auswahlfuellen(int index, const QString& sql) {
    QComboBox* k = kom_.value(index);
    if (!k) return;
    for (Datensatzgruppe rs = verbindung().abfrage(sql); !rs.eof(); rs.naechsterDatensatz())
        eintraghinzufuegen(k, feldtextsql(rs.feld(0)));
}

void Betriebssatzfenster::auswahlergaenzen(int index) {
    QComboBox* k = kom_.value(index);
    if (!k) return;
    const QString text = k->currentText();
    for (int i = 0; i < k->count(); ++i)
        if (k->itemText(i) == text) return;
    eintraghinzufuegen(k, text);
}

#include "fields/schlagdatenloeschen.h"

#include "core/globale.h"

void schlagdatenloeschen(qint64 id) {
    const Werte imjahr{Wert(id), Wert(gewaehlteswj.toInt())};
    // One user action: the field's data go whole or not at all.
    Transaktion t(datenbank);
    for (const char* tabelle : {"Flurnummern", "Düngung", "Saat", "Ernte", "Pacht", "Schlagkosten", "Bodenbearbeitung"})
        datenbank.ausfuehren(QStringLiteral("delete from ") + QString::fromUtf8(tabelle) +
                                 QStringLiteral(" where Kennung = ? and Jahr = ?"),
                             imjahr);
    datenbank.ausfuehren(QStringLiteral("delete from PfSchutz_Beobachtungen where Kennung in "
                                        "(select ID from Pflanzenschutz where Kennung = ? and Jahr = ?)"),
                         imjahr);
    datenbank.ausfuehren(QStringLiteral("delete from Pflanzenschutz where Kennung = ? and Jahr = ?"), imjahr);

    const qint64 jahre =
        datenbank.wert(QStringLiteral("select count(*) from Schläge where ID = ?"), {Wert(id)}).ganzzahl();
    if (jahre == 1)
        for (const char* tabelle : {"Nemathoden", "Anbauplanung", "Schlagnotizen", "Nährstoffmessung"})
            datenbank.ausfuehren(
                QStringLiteral("delete from ") + QString::fromUtf8(tabelle) + QStringLiteral(" where Kennung = ?"),
                {Wert(id)});
    t.bestaetigen();
}

/*
 * Reads the soil tests newest first and, for each chosen field, rewrites Datum and Nmin of the
 * first test in that selection belonging to it, counting the tests changed.
 */
#include "bookings/nminaktualisierung.h"

#include "platform/datenbank.h"

Nminauswahl nminauswahllesen(const Datenbank& db) {
    Nminauswahl auswahl;
    Datensatzgruppe s = db.abfrage(QStringLiteral("select ID, Kennung from Nährstoffmessung order by Datum DESC"));
    for (; !s.eof(); s.naechsterDatensatz()) auswahl.append({s.feld(0).ganzzahl(), s.feld(1).ganzzahl()});
    return auswahl;
}

int nminaktualisieren(const Datenbank& db, const Nminauswahl& auswahl, const QList<qint64>& feldids,
                      const QString& datum, float nmin) {
    Transaktion t(db);
    int gefunden = 0;
    for (qint64 feld : feldids) {
        // Because the selection is newest first, the first match is the field's newest test as of
        // loading.
        for (const auto& [test, kennung] : auswahl) {
            if (kennung != feld) continue;
            Datensatzgruppe r = db.abfrage(QStringLiteral("select * from Nährstoffmessung where ID = ?"), {Wert(test)});
            // A test deleted since loading ends the search for that field without counting it.
            if (r.eof()) break;
            r.bearbeiten();
            r.setze(QStringLiteral("Datum"), Wert::datum(datum));
            r.setze(QStringLiteral("Nmin"), Wert(nmin));
            r.speichern();
            ++gefunden;
            break;
        }
    }
    t.bestaetigen();
    return gefunden;
}

/*
 * Walks each booking table row by row and recomputes the stored crop year from the booking's date
 * through wirtschaftsjahr, all inside one transaction.
 */
#include "core/jahreneuzuordnen.h"

#include "core/globale.h"
#include "core/routinen.h"

void wirtschaftsjahreneuzuordnen(const Datenbank& db) {
    static const char* const tabellen[] = {"Düngung",      "Pflanzenschutz",  "Saat", "Ernte", "Pacht",
                                           "Schlagkosten", "Bodenbearbeitung"};
    // Only bestaetigen at the end commits, so an exception thrown on the way leaves all seven
    // tables unchanged.
    Transaktion t(db);
    for (const char* name : tabellen) {
        const QString tabelle = QString::fromUtf8(name);
        Datensatzgruppe r = db.abfrage(QStringLiteral("select ID, Kennung, Datum, Jahr from ") + tabelle);
        const QString aendern = QStringLiteral("update ") + tabelle + QStringLiteral(" set Jahr = ? where ID = ?");
        for (; !r.eof(); r.naechsterDatensatz()) {
            const QDate tag = r.feld(QStringLiteral("Datum")).datum();
            if (!tag.isValid()) continue;  // no date: the year stays as booked
            QString datum = tag.toString(QStringLiteral("dd.MM.yyyy"));
            QString jahr;
            // wirtschaftsjahr takes the date, year and mode by reference, so all three are set up
            // fresh for each booking.
            QString modus = QStringLiteral("X");
            const qint64 neu =
                wirtschaftsjahr(db, r.feld(QStringLiteral("Kennung")).ganzzahl(), datum, jahr, modus).toLongLong();
            const Wert alt = r.feld(QStringLiteral("Jahr"));
            // Only rows whose year is null or differs are written, so unchanged bookings cost no
            // update.
            if (alt.istNull() || alt.ganzzahl() != neu)
                db.ausfuehren(aendern, {Wert(neu), r.feld(QStringLiteral("ID"))});
        }
    }
    t.bestaetigen();
}

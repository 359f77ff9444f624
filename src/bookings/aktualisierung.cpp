/*
 * Rebuilds values derived from the bookings: the last-operation columns of given fields, and the
 * crop sequence of every row in Schläge. Each entry point runs its writes in one transaction that
 * is confirmed only at the end.
 */
#include "bookings/aktualisierung.h"

#include "core/letztemassnahmen.h"
#include "platform/datenbank.h"

// Field 1 is the ID and field 0 the crop year; rows where either is null are skipped by the query.
void fruchtfolgeallerschlaege(const Datenbank& db) {
    Datensatzgruppe s =
        db.abfrage(QStringLiteral("select Jahr, ID from Schläge where Jahr IS NOT NULL and ID IS NOT NULL"));
    for (; !s.eof(); s.naechsterDatensatz())
        fruchtfolgeaktualisieren(QString::number(s.feld(1).ganzzahl()), s.feld(0).ganzzahl());
}

// schritt runs before each field's work, once per field ID. Kinds 0 to 3 are refreshed per field,
// and the crop sequence of all fields is rebuilt once after the loop.
void datenaktualisieren(const Datenbank& db, const QStringList& feldids, const std::array<bool, 5>& arten,
                        const std::function<void()>& schritt) {
    Transaktion t(db);
    for (const QString& id : feldids) {
        if (schritt) schritt();
        for (int art = 0; art < 4; ++art)
            if (arten[art]) letztemassnahmen(art, QStringLiteral("Ja"), id);
    }
    if (arten[4]) fruchtfolgeallerschlaege(db);
    t.bestaetigen();
}

// Both bounds move by the same amount, so each plan keeps its length, and the crop sequence is
// rebuilt from the shifted years.
void anbauplanungverschieben(const Datenbank& db, int richtung) {
    Transaktion t(db);
    db.ausfuehren(QStringLiteral("update Anbauplanung set Jahr_von = Jahr_von + ?"), {Wert(richtung)});
    db.ausfuehren(QStringLiteral("update Anbauplanung set Jahr_bis = Jahr_bis + ?"), {Wert(richtung)});
    fruchtfolgeallerschlaege(db);
    t.bestaetigen();
}

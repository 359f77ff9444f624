/*
 * Recomputes the content classes of P2O5, K2O and MgO for the newest soil test of each field in a
 * crop year, but only while setting Gehaltsklassenneu is 1. All updates run inside one
 * Transaktion, and the flag is reset only after bestaetigen, so a failing write leaves it set for
 * the next call.
 */
#include "fertiliser/gehaltsklassenberechnen.h"

#include <QGuiApplication>

#include "core/sanduhr.h"
#include "core/gehaltsklassen.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "platform/datenbank.h"
#include "core/einstellung.h"

void gehaltsklassenberechnen(const Datenbank& db, const QString& wirtschaftsjahr) {
    if (einstellwerte[einstellung::Gehaltsklassenneu] != 1) return;
    Sanduhr sanduhr;
    Transaktion t(db);
    for (Datensatzgruppe s = db.abfrage(QStringLiteral("select Bodenart, ID from Schläge where Jahr = ?"),
                                        {Wert(qint64(wirtschaftsjahr.toInt()))});
         !s.eof(); s.naechsterDatensatz()) {
        // Of several tests on the newest day the one entered last counts.
        Datensatzgruppe m = db.abfrage(
            QStringLiteral("select ID, P2O5, K2O, MgO, Bodenbewertung from Nährstoffmessung where Kennung = ?"
                           " order by Datum DESC, ID DESC"),
            {s.feld(1)});
        // A field without any soil test keeps nothing to grade and is skipped.
        if (m.eof()) continue;
        const int boden = static_cast<int>(s.feld(0).ganzzahl());
        // Bodenbewertung "J" marks a favourable site and is passed as 1.
        const int guenstig = feldtext(m.feld(4)) == QLatin1String("J") ? 1 : 0;
        // Only the first row of m, the newest test, is updated; nutrient index 0, 1 and 2 selects
        // P2O5, K2O and MgO.
        db.ausfuehren(QStringLiteral("update Nährstoffmessung set Klasse_P2O5 = ?, Klasse_K2O = ?, Klasse_MgO = ?"
                                     " where ID = ?"),
                      {Wert(gehaltsklasseermitteln(0, m.feld(1).single(), boden, guenstig)),
                       Wert(gehaltsklasseermitteln(1, m.feld(2).single(), boden, guenstig)),
                       Wert(gehaltsklasseermitteln(2, m.feld(3).single(), boden, guenstig)), m.feld(0)});
    }
    t.bestaetigen();
    // The flag is cleared after the commit, so an exception from ausfuehren leaves it at 1.
    einstellwerte[einstellung::Gehaltsklassenneu] = 0;
}

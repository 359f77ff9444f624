#pragma once
// Fixture of the handheld exchange: rows added by column name, lines of the exchange file built
// by position as the handheld writes them, and the newest row of a table read back.
#include <QPair>
#include <map>

#include "core/globale.h"
#include "exchange/pocketbuchen.h"
#include "platform/datenbank.h"
#include "tevtest.h"

class PocketTest : public TevTest {
protected:
    // Adds one row; the column names are the test's own.
    static void zeile(const QString& tabelle, const QList<QPair<QString, Wert>>& werte) {
        QStringList spalten, fragen;
        Werte w;
        for (const auto& [spalte, wert] : werte) {
            spalten << spalte;
            fragen << "?";
            w << wert;
        }
        datenbank.ausfuehren(
            "insert into " + tabelle + " (" + spalten.join(", ") + ") values (" + fragen.join(", ") + ")", w);
    }
    static Wert d(const char* datum) { return Wert::datum(QString::fromUtf8(datum)); }

    // A field of a crop year with its managed area.
    static void schlag(int id, int jahr, const QString& name, const Wert& flaechebew) {
        zeile("Schläge", {{"ID", id}, {"Jahr", jahr}, {"Schlag", name}, {"Parzelle", "1"}, {"Fläche_Bew", flaechebew}});
    }

    // The fields of a line after the kind: `anzahl` positions, the given ones filled.
    static QStringList teile(int anzahl, const std::map<int, QString>& werte) {
        QStringList t;
        for (int i = 0; i < anzahl; ++i) t << (werte.count(i) ? werte.at(i) : QString());
        return t;
    }
    // The same as a line of the file: the kind directly before field 0, TABs between.
    static QString dateizeile(const QString& art, int anzahl, const std::map<int, QString>& werte) {
        return art + teile(anzahl, werte).join('\t');
    }

    // The newest row of a table (nothing when the table is empty).
    static Datensatzgruppe neueste(const QString& tabelle) {
        return datenbank.abfrage("select * from " + tabelle + " order by ID desc limit 1");
    }
    static int anzahl(const QString& tabelle) {
        return int(datenbank.wert("select count(*) from " + tabelle).ganzzahl());
    }

    // Books one line with the routine of its kind; returns the counters.
    static Pocketzaehler buchen(const QString& art, QStringList t) {
        Pocketzaehler z;
        pocketbuchungfuer(art)(datenbank, t, z);
        return z;
    }
};

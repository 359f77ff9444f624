#pragma once
// The fixture of the version-5 take-over tests: a fresh client, a version-5 folder the test
// fills, and the run's context on the client database with its log collected.
#include <memory>

#include "core/globale.h"
#include "exchange/tev5uebernahme.h"
#include "tev5testordner.h"
#include "tevtest.h"

class Tev5Test : public TevTest {
protected:
    void SetUp() override {
        TevTest::SetUp();
        lauf = std::make_unique<Tev5Lauf>(datenbank, alt.pfad(), programmpfad);
        lauf->protokollzeile = [this](const QString& z) { protokoll << z; };
    }
    void TearDown() override {
        lauf.reset();
        TevTest::TearDown();
    }
    // The whole take-over.
    void uebernehmen() { tev5uebernehmen(*lauf); }

    int anzahl(const QString& tabelle, const QString& bedingung = QString()) const {
        return datenbank.wert("select count(*) from \"" + tabelle + "\" " + bedingung).ganzzahl();
    }
    // The values of one column, in the order the rows were added; Null as "<Null>".
    QStringList spalte(const QString& tabelle, const QString& spalte, const QString& bedingung = QString()) const {
        QStringList l;
        Datensatzgruppe r =
            datenbank.abfrage("select \"" + spalte + "\" from \"" + tabelle + "\" " + bedingung + " order by rowid");
        for (; !r.eof(); r.naechsterDatensatz()) l << (r.feld(0).istNull() ? QString("<Null>") : r.feld(0).text());
        return l;
    }
    // One row as "column=value" for the columns asked, in their order.
    QString zeile(const QString& tabelle, const QStringList& spalten, const QString& bedingung = QString()) const {
        Datensatzgruppe r = datenbank.abfrage("select * from \"" + tabelle + "\" " + bedingung + " order by rowid");
        if (r.eof()) return QStringLiteral("<keine Zeile>");
        QStringList t;
        for (const QString& s : spalten) {
            const Wert w = r.feld(s);
            t << s + "=" + (w.istNull() ? QString("<Null>") : w.text());
        }
        return t.join(QLatin1Char('|'));
    }

    Tev5Testordner alt;
    std::unique_ptr<Tev5Lauf> lauf;
    QStringList protokoll;
};

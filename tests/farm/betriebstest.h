/*
 * Helpers shared by the farm-record tests. Three seeders add one row each to Ein_Verkauf,
 * Abschreibungen or Termine through parameterised inserts, and each passes its date through
 * Wert::datum. uebergabe captures what a report button hands to the list window A_Zwischenliste as
 * plain strings, so a test can compare whole reports. dann wraps a window-script handler so that
 * the modal window is first shown, then worked, and closed if the work left it open. Each handler
 * must be queued with fenster.dann before the click that opens its window.
 */
#pragma once
// The farm-record tests work windows as the master-record tests do.
#include <QComboBox>
#include <QHeaderView>
#include <QSettings>

#include "../masterdata/stammfenstertest.h"
#include "masterdata/stammliste.h"
#include "platform/raster.h"

class Betriebstest : public Stammfenstertest {
protected:
    void einverkauf(const QString& datum, int jahr, double ein, double aus, const QString& produkt,
                    const QString& kunde = QString(), double menge = 0) {
        datenbank.ausfuehren(QStringLiteral("insert into Ein_Verkauf (Datum, Jahr, Einnahmen, Ausgaben, Menge, "
                                            "Produkt, Kunde) values (?, ?, ?, ?, ?, ?, ?)"),
                             {Wert::datum(datum), jahr, ein, aus, menge, produkt, kunde});
    }
    void objekt(const QString& name, const QString& kaufdatum, double preis, float rate, int jahre, double jejahr,
                const QString& erstes, const QString& letztes) {
        datenbank.ausfuehren(QStringLiteral("insert into Abschreibungen (Objekt, Kaufdatum, Kaufpreis, Abschreibung_P, "
                                            "Abschreibung_Jahre, Abschreibung_je_Jahr, Erstes_Abschreibungsjahr, "
                                            "Letztes_Abschreibungsjahr) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                             {name, Wert::datum(kaufdatum), preis, rate, jahre, jejahr, erstes, letztes});
    }
    void termin(const QString& datum, const QString& text, const QString& wiederholung) {
        datenbank.ausfuehren(QStringLiteral("insert into Termine (Datum, Termin, Wiederholung) values (?, ?, ?)"),
                             {Wert::datum(datum), text, wiederholung});
    }
    // Presses `knopf` of a report dialog and returns what the list window got: the title, the
    // headings, then the rows, cells joined by "|".
    QStringList uebergabe(QWidget* d, const QString& knopf) {
        QStringList zeilen;
        // The handler is queued before the click on `knopf`, so the window script already holds it
        // when the modal list window opens.
        fenster.dann(QStringLiteral("A_Zwischenliste"), [&](QDialog* w) {
            auto* g = w->findChild<Raster*>(QStringLiteral("gridli"));
            zeilen << g->druck.titel;
            QStringList kopf;
            // The grid counts columns and rows from 1, so both loops run up to and including the
            // count.
            for (int c = 1; c <= g->spaltenanzahl(); ++c) kopf << g->spaltenueberschrift(c);
            zeilen << kopf.join(QLatin1Char('|'));
            for (int r = 1; r <= g->zeilenanzahl(); ++r) {
                QStringList z;
                for (int c = 1; c <= g->spaltenanzahl(); ++c) z << g->zelle(c, r);
                zeilen << z.join(QLatin1Char('|'));
            }
            // Closing the list window here ends the modal call, and only then does the click
            // return with `zeilen` filled.
            w->reject();
        });
        klick(d, knopf);
        return zeilen;
    }
    // A modal window worked by `arbeit` in the window script.
    template <typename F>
    void dann(const QString& name, F arbeit) {
        fenster.dann(name, [arbeit](QDialog* d) {
            zeigen(d);
            arbeit(d);
            // The work may already have closed the window, for example with OK, so only a window
            // that is still open gets rejected.
            if (d->isVisible()) d->reject();
        });
    }
};

// The booking window's save: the checks, the distribution applied per receiving field, the rows
// and stock withdrawals written in one transaction, then the journal, the master-data steps and
// the move of the booking list. Called by the buttons ok(0), ok(1) and ok(2).
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "bookings/buchungsfenster.h"
#include "bookings/buchungsfensterteile.h"
#include "bookings/buchungsjournal.h"
#include "core/einstellung.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "platform/katalog.h"

// Builds the column values of one booking row. Each field is stored by its kind, then come the
// cost rows' labels, the per-unit costs and `zusatzwerte`. `kennung` 0 adds no Kennung column: in
// "Ändern" the row keeps its field.
Spaltenwerte Buchungsfenster::zeilenwerte(qint64 kennung) {
    Spaltenwerte w;
    w.reserve(int(b_.felder.size()) + 24);
    for (const Feld& f : b_.felder) {
        switch (f.art) {
            case Feld::Art::Kombi:
                w.append({f.spalte, stammtext(f.index)});
                break;
            case Feld::Art::Zahl:
                // A field missing from `stellen` counts as 2 decimals. A negative count stores the
                // box as a whole number, any other count as a number.
                if (b_.stellen.value(f.index, 2) < 0)
                    w.append({f.spalte, ganzzahlwert(f.index)});
                else
                    w.append({f.spalte, Wert(tzzahl(f.index))});
                break;
            case Feld::Art::Text:
                if (f.index == b_.jahrfeld) {
                    // The crop-year box is stored as an integer. Text that is not a number gives
                    // 0.
                    w.append({f.spalte, Wert(qint64(t(f.index).trimmed().toLongLong()))});
                } else if (const Spalte* s = Katalog::spalte(b_.tabelle, f.spalte);
                           s && s->typ == Spaltentyp::Datetime) {
                    // A date box that holds no date stores Null.
                    w.append({f.spalte, Wert::datum(gueltigesdatum(t(f.index)))});
                } else {
                    w.append({f.spalte, feldtextsql(Wert(t(f.index)))});
                }
                break;
        }
    }
    auto zahl = [](const QLabel* l) {
        QString s = l->text();
        return Wert(zahlausstring(s));
    };
    // Five cost rows. Each writes its per-hectare label and its total label, but only where the
    // row has a column name.
    for (int z = 0; z < 5; ++z) {
        if (!b_.kostenspaltenha[z].isEmpty()) w.append({b_.kostenspaltenha[z], zahl(bezkostenha_[z])});
        if (!b_.kostenspalten[z].isEmpty()) w.append({b_.kostenspalten[z], zahl(bezkosten_[z])});
    }
    // The sixth cost row exists only where its label was built. Its two columns come from
    // `zeile5spalten`.
    if (bezkosten_[5]) {
        w.append({b_.zeile5spalten[0], zahl(bezkostenha_[5])});
        w.append({b_.zeile5spalten[1], zahl(bezkosten_[5])});
    }
    const Einzelkosten k = einzelkosten(einsatzwerte());
    // `miteinsatz` is part of the loop condition, so without it no unit costs are written.
    // Otherwise units 1 and 2 give Kfz_1_Kosten, Masch_1_Kosten, Arbeitskosten_1 and the same with
    // 2.
    for (int n = 0; n < 2 && b_.miteinsatz; ++n) {
        const QString nr = QString::number(n + 1);
        w.append({QStringLiteral("Kfz_") + nr + QStringLiteral("_Kosten"), Wert(k.fahrzeug[n])});
        w.append({QStringLiteral("Masch_") + nr + QStringLiteral("_Kosten"), Wert(k.maschine[n])});
        w.append({QStringLiteral("Arbeitskosten_") + nr, Wert(k.arbeit[n])});
    }
    zusatzwerte(w);
    if (kennung) w.append({QStringLiteral("Kennung"), Wert(kennung)});
    return w;
}

void Buchungsfenster::speichern(int knopf) {
    // A box left by a shortcut (Alt+O) has not run its leave handling yet.
    if (QWidget* f = QApplication::focusWidget()) {
        // `key(e, -1)` is -1 for a line edit that is not a number box, so only number boxes get
        // their leave handling.
        if (auto* e = qobject_cast<QLineEdit*>(f); e && tz_.key(e, -1) >= 0) zahlverlassen(tz_.key(e));
        if (f == t_.value(0)) datumverlassen0();
        if (f == t_.value(b_.jahrfeld)) jahrverlassen();
        if (auto* k = qobject_cast<QComboBox*>(f); k && kom_.key(k, -1) >= 0) kombiverlassen(kom_.key(k));
    }
    // `ziele_` is filled before the checks, because the distribution check walks the target
    // fields.
    if (!zieleermitteln() || !pruefen()) return;
    // A new booking stores the costs of the boxes as they are, also where the panel still shows
    // the previous booking's.
    if (neumodus()) kostenberechnen();

    // What the user entered, to put back when the write fails.
    QHash<int, QString> eingabe;
    // The distribution loop overwrites the area box and the total boxes for each field, so the
    // typed values are kept here.
    for (auto it = tz_.begin(); it != tz_.end(); ++it) eingabe.insert(it.key(), it.value()->text());

    // -1: no distribution ("Ändern", or nothing chosen). 0: each field gets its own managed area.
    // 1: the totals are also split by area share.
    const int art = verteilung();
    float summe = 0;
    std::vector<float> gesamt;
    if (art == 1) {
        for (const Zielfeld& z : ziele_) {
            QString bew = z.zelle(QStringLiteral("Fläche_Bew"));
            summe += zahlausstring(bew);
        }
        // The totals are read once, before the loop overwrites their boxes with each field's
        // share.
        for (const Mengenpaar& p : b_.paare) gesamt.push_back(tzzahl(p.gesamt));
    }
    QList<Buchungszeile> zeilen;
    zeilen.reserve(ziele_.size());
    for (const Zielfeld& z : ziele_) {
        if (art >= 0) {
            // The area box gets the field's managed area, and its leave handling runs as if it had
            // been typed.
            setzetz(0, z.zelle(QStringLiteral("Fläche_Bew")));
            zahlverlassen(0);
        }
        if (art == 1) {
            const float a = tzzahl(0);
            for (size_t i = 0; i < b_.paare.size(); ++i) {
                const int g = b_.paare[i].gesamt;
                // Each total is split by area share. Fields of 2 ha and 3 ha give `summe` 5, so a
                // total of 100 becomes 100·2/5 = 40 and 100·3/5 = 60.
                setzetz(g, zahlformatieren(Wert(a * gesamt[i] / summe), b_.stellen.value(g, 2)));
                zahlverlassen(g);
            }
            // The costs depend on the area and the quantities just set, so they are computed again
            // for each field.
            kostenberechnen();
        }
        // A new booking inserts (ID 0) with the field's ID as Kennung. "Ändern" updates
        // `aenderungsid_` and leaves Kennung as it is.
        zeilen << Buchungszeile{neumodus() ? 0 : aenderungsid_, zeilenwerte(neumodus() ? z.id : 0)};
    }

    QList<qint64> ids;
    try {
        // The callback runs inside the write. Stock withdrawals are booked only for new bookings
        // with Lagerbuchung set to 1, one for each written row.
        ids = buchungenschreiben(db_, b_.tabelle, zeilen, [&] {
            if (neumodus() && einstellwerte[einstellung::Lagerbuchung] == 1) lagerabgang(int(zeilen.size()));
            imspeichern();
        });
    } catch (const DatenbankFehler& f) {
        // On a database error the typed values and their costs are put back, and the save ends
        // before the journal or any master-data step.
        for (auto it = eingabe.begin(); it != eingabe.end(); ++it) setzetz(it.key(), it.value());
        kostenberechnen();
        meldung(QStringLiteral("Die Buchung wurde nicht gespeichert. Es wurde nichts geändert.") + zeilenumbruch +
                zeilenumbruch + f.text());
        return;
    }
    if (b_.buchungmerken) buchunggespeichert = QStringLiteral("Ja");
    // With `tonjezeile` the tone sounds once for each written row, otherwise once.
    for (int i = 0; i < (b_.tonjezeile ? ids.size() : 1); ++i) quittungston();
    // Only new bookings reach the journal, with the date box and the IDs of the new rows.
    if (neumodus()) buchungsverlaufeintragen(t(0), b_.tabelle, journalbeschreibung(), ids);
    // Both distribution choices are cleared, so the next booking has to choose again.
    konverteilen_[0]->setChecked(false);
    konverteilen_[1]->setChecked(false);

    fehlendeprodukte();
    stammproduktanlegen();
    fehlenderessourcen();
    listenergaenzen();
    nachspeichern();

    // In "Ändern" the booking list moves: button 1 back, button 2 on, button 0 only reads it
    // again.
    if (!neumodus()) buchungslistebewegen(knopf);
    aktivieren();
    // Only plain OK closes the window, after closing its connection.
    if (knopf == 0) {
        db_.schliessen();
        accept();
    }
}

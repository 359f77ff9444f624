/*
 * Reads the master-data text files into records and stores the new ones in the three master
 * tables. importdateilesen splits each line at TABs and checks its field count, key and numbers
 * against the catalogue's columns. importsortieren then orders the records for the window, and
 * stammdatenuebernehmen writes each record whose key is not yet stored, all in one transaction.
 * tabelle, importfelder and zahlfelder keep the file fields and the table columns in step for each
 * Importart, and importergebnistext phrases the counts.
 */
#include "masterdata/stammdatenimport.h"

#include <algorithm>

#include "platform/datenbank.h"
#include "core/globale.h"
#include "platform/katalog.h"
#include "core/routinen.h"
#include "core/schema.h"
#include "platform/textdatei.h"

namespace {

// The master table that receives each kind of record. A value outside the three kinds gives an
// empty name.
QString tabelle(Importart art) {
    switch (art) {
        case Importart::Fruechte:
            return QStringLiteral("Stammfrüchte");
        case Importart::Duengemittel:
            return QStringLiteral("StammDüngemittel");
        case Importart::PfSchutz:
            return QStringLiteral("StammPfSchutz");
    }
    return {};
}

// A text from the file in the form names are stored in: trimmed, apostrophes as backticks,
// no longer than its column.
QString gespeichert(const QString& text, const Spalte& s) {
    QString t = feldtextsql(Wert(text));
    // A size of 0 or less means no cut. Cutting can leave a space at the end, so the text is
    // trimmed again; with size 5, "Weizen" becomes "Weize".
    if (s.groesse > 0 && t.size() > s.groesse) t = t.left(s.groesse).trimmed();
    return t;
}

// The numbers of a record: its field in the file and the column it is stored in.
QList<QPair<QString, QString>> zahlfelder(Importart art) {
    // Only the crops store a field under a different column name: the file's Erntemenge_dt_ha goes
    // to the column Erntemenge_ha_dt.
    QList<QPair<QString, QString>> z;
    switch (art) {
        case Importart::Fruechte:
            for (const char* f :
                 {"Entzug_N", "Entzug_P2O5", "Entzug_K2O", "Entzug_MgO", "Entzug_Kalk", "Entzug_Schwefel"})
                z.append({QString::fromUtf8(f), QString::fromUtf8(f)});
            z.append({QStringLiteral("Erntemenge_dt_ha"), QStringLiteral("Erntemenge_ha_dt")});
            break;
        case Importart::Duengemittel:
            for (const char* f : {"Wert_N", "Wert_P2O5", "Wert_K2O", "Wert_MgO", "Wert_Kalk", "Wert_Schwefel"})
                z.append({QString::fromUtf8(f), QString::fromUtf8(f)});
            break;
        case Importart::PfSchutz:
            z.append({QStringLiteral("Kosten_kg"), QStringLiteral("Kosten_kg")});
            break;
    }
    return z;
}

// True when every number of the record fits the column it is stored in, as it will be stored.
bool zahlenpassen(Importart art, const QStringList& teile) {
    const Tabelle* t = Katalog::tabelle(tabelle(art));
    // Without a catalogue entry nothing can be checked, so the line counts as fitting.
    if (!t) return true;
    const QStringList felder = importfelder(art);
    for (const auto& [feld, spalte] : zahlfelder(art)) {
        // A field missing from importfelder gives indexOf -1, and value(-1) then gives an empty
        // cell for zahlausstringpasst to judge.
        const QString zelle = teile.value(felder.indexOf(feld));
        const Spalte* s = t->spalte(spalte);
        // The number check comes before the column lookup, so a cell that is not a number fails
        // even when the catalogue does not know the column.
        if (!zahlausstringpasst(zelle)) return false;
        if (!s) continue;
        try {
            // The converted value is discarded. The call matters only for its DatenbankFehler,
            // which marks a number the column would refuse and makes the whole line count as
            // malformed.
            wertfuerspalte(*s, Wert(zahlausstring(zelle)));
        } catch (const DatenbankFehler&) {
            return false;
        }
    }
    return true;
}

}  // namespace

QString importdateiname(Importart art) {
    switch (art) {
        case Importart::Fruechte:
            return QStringLiteral("Stammdaten_StammFrüchte.txt");
        case Importart::Duengemittel:
            return QStringLiteral("Stammdaten_StammDüngemittel.txt");
        case Importart::PfSchutz:
            return QStringLiteral("Stammdaten_StammPfSchutz.txt");
    }
    return {};
}

// The field order here is the order of the fields in each line. importsortieren relies on it: for
// crops, index 0 is Art and index 8 is Kategorie.
QStringList importfelder(Importart art) {
    switch (art) {
        case Importart::Fruechte:
            return {QStringLiteral("Art"),
                    QStringLiteral("Entzug_N"),
                    QStringLiteral("Entzug_P2O5"),
                    QStringLiteral("Entzug_K2O"),
                    QStringLiteral("Entzug_MgO"),
                    QStringLiteral("Entzug_Kalk"),
                    QStringLiteral("Entzug_Schwefel"),
                    QStringLiteral("Erntemenge_dt_ha"),
                    QStringLiteral("Kategorie")};
        case Importart::Duengemittel:
            return {QStringLiteral("Mittel"),    QStringLiteral("Mineralisch"),  QStringLiteral("Wert_N"),
                    QStringLiteral("Wert_P2O5"), QStringLiteral("Wert_K2O"),     QStringLiteral("Wert_MgO"),
                    QStringLiteral("Wert_Kalk"), QStringLiteral("Wert_Schwefel")};
        case Importart::PfSchutz:
            return {QStringLiteral("Gruppe"),     QStringLiteral("Mittel"),   QStringLiteral("Einheit"),
                    QStringLiteral("Insektizid"), QStringLiteral("Fungizid"), QStringLiteral("Herbizid"),
                    QStringLiteral("Kosten_kg")};
    }
    return {};
}

Importdatei importdateilesen(const QString& pfad, Importart art) {
    // The schema is registered first because zahlenpassen looks tables and columns up in the
    // catalogue.
    schemaregistrieren();
    Importdatei d;
    QStringList zeilen;
    // An unreadable file leaves vorhanden false, with no records and no count of faulty lines.
    if (!textdateilesen(pfad, zeilen)) return d;
    d.vorhanden = true;
    const int felder = static_cast<int>(importfelder(art).size());
    for (int i = 1; i < zeilen.size(); ++i) {
        const QString& zeile = zeilen[i];
        if (zeile.trimmed().isEmpty()) continue;
        QStringList teile = zeile.split(QLatin1Char('\t'));
        // Trailing TABs with nothing behind them are tolerated; anything else must fit exactly.
        while (teile.size() > felder && teile.last().trimmed().isEmpty()) teile.removeLast();
        // A record without its key (Art or Mittel) cannot become a master row either.
        const int schluessel = art == Importart::PfSchutz ? 1 : 0;
        // A number too large for its column is a malformed line as well.
        if (teile.size() != felder || teile[schluessel].trimmed().isEmpty() || !zahlenpassen(art, teile)) {
            ++d.fehlerhaft;
            continue;
        }
        // The parts are kept untrimmed here; gespeichert trims texts and zahlausstring reads
        // numbers when the records are stored.
        d.datensaetze.append(teile);
    }
    return d;
}

void importsortieren(Importart art, QList<QStringList>& datensaetze) {
    // deutschvergleich decides the order, so umlauts sort as German text.
    auto vergleich = [](const QString& a, const QString& b) { return deutschvergleich(a, b) < 0; };
    if (art == Importart::Fruechte) {
        // Art first, then Kategorie: the list ends up ordered by Kategorie, by Art within one.
        std::stable_sort(datensaetze.begin(), datensaetze.end(),
                         [&](const QStringList& a, const QStringList& b) { return vergleich(a[0], b[0]); });
        // Because stable_sort keeps the Art order from the first pass, crops with equal Kategorie
        // stay in Art order. Example: (Weizen, B), (Gerste, B), (Mais, A) becomes (Mais, A),
        // (Gerste, B), (Weizen, B).
        std::stable_sort(datensaetze.begin(), datensaetze.end(),
                         [&](const QStringList& a, const QStringList& b) { return vergleich(a[8], b[8]); });
    } else if (art == Importart::Duengemittel) {
        // Agents are not sorted and keep the file's order.
        std::stable_sort(datensaetze.begin(), datensaetze.end(),
                         [&](const QStringList& a, const QStringList& b) { return vergleich(a[0], b[0]); });
    }
}

Importergebnis stammdatenuebernehmen(const Datenbank& db, Importart art, const QList<QStringList>& datensaetze) {
    Importergebnis e;
    const QString name = tabelle(art);
    const Tabelle* t = Katalog::tabelle(name);
    // Without a catalogue entry nothing is written and both counts stay 0.
    if (!t) return e;
    const QStringList felder = importfelder(art);
    // The key column is Art for crops and Mittel for the other two kinds. For agents the key is
    // the second field of the file, but it is stored under Mittel as well.
    const QString schluessel = art == Importart::Fruechte ? QStringLiteral("Art") : QStringLiteral("Mittel");

    // All records share one transaction, which is confirmed only after the last record.
    Transaktion tr(db);
    for (const QStringList& satz : datensaetze) {
        auto zelle = [&](const char* feld) { return satz.value(felder.indexOf(QString::fromUtf8(feld))); };
        auto text = [&](const char* feld, const char* spalte) {
            return Wert(gespeichert(zelle(feld), *t->spalte(QString::fromUtf8(spalte))));
        };
        auto nummer = [&](const char* feld) { return Wert(zahlausstring(zelle(feld))); };

        // The key is put into its stored form so the lookup compares it with names as they are
        // stored.
        const Wert key =
            text(art == Importart::Fruechte ? "Art" : "Mittel", art == Importart::Fruechte ? "Art" : "Mittel");
        // Only the key column is compared, so an existing crop of that Art blocks the record
        // whatever its Sorte. Because the lookup runs inside the transaction, a second line with
        // the same key in the same file is skipped too.
        if (db.abfrage(QStringLiteral("select ID from %1 where %2 = ?").arg(name, schluessel), {key}).anzahl() > 0) {
            ++e.uebersprungen;
            continue;
        }

        // What the file does not carry: empty texts, 0 in numbers, no date.
        auto ds = db.abfrage(QStringLiteral("select * from %1 where 0 = 1").arg(name));
        // The query returns no rows; it only provides a new row with the table's columns.
        ds.neu();
        for (const Spalte& s : t->spalten) {
            // Counter columns are left for the table to number, and date columns stay unset.
            if (s.typ == Spaltentyp::Counter || s.typ == Spaltentyp::Datetime) continue;
            ds.setze(s.name, isttexttyp(s.typ) ? Wert(QString()) : Wert(0));
        }
        switch (art) {
            case Importart::Fruechte:
                ds.setze(QStringLiteral("Art"), key);
                // Each imported crop gets the Sorte "?" because the file carries no variety.
                ds.setze(QStringLiteral("Sorte"), Wert("?"));
                ds.setze(QStringLiteral("Erntemenge_ha_dt"), nummer("Erntemenge_dt_ha"));
                for (const char* f :
                     {"Entzug_N", "Entzug_P2O5", "Entzug_K2O", "Entzug_MgO", "Entzug_Kalk", "Entzug_Schwefel"})
                    ds.setze(QString::fromUtf8(f), nummer(f));
                ds.setze(QStringLiteral("Saatgutkathegorie"), text("Kategorie", "Saatgutkathegorie"));
                ds.setze(QStringLiteral("Zwischenfrucht"), Wert("N"));
                ds.setze(QStringLiteral("Gentechn_verändert"), Wert("N"));
                break;
            case Importart::Duengemittel:
                ds.setze(QStringLiteral("Mittel"), key);
                ds.setze(QStringLiteral("Mineralisch"), text("Mineralisch", "Mineralisch"));
                for (const char* f : {"Wert_N", "Wert_P2O5", "Wert_K2O", "Wert_MgO", "Wert_Kalk", "Wert_Schwefel"})
                    ds.setze(QString::fromUtf8(f), nummer(f));
                ds.setze(QStringLiteral("Wasserschutz_erlaubt"), Wert("J"));
                ds.setze(QStringLiteral("Naturschutz_erlaubt"), Wert("J"));
                ds.setze(QStringLiteral("Klärschlamm"), Wert("N"));
                break;
            case Importart::PfSchutz:
                ds.setze(QStringLiteral("Mittel"), key);
                ds.setze(QStringLiteral("Einheit"), text("Einheit", "Einheit"));
                ds.setze(QStringLiteral("Kosten_kg"), nummer("Kosten_kg"));
                ds.setze(QStringLiteral("Gruppe"), text("Gruppe", "Gruppe"));
                // The three flag columns take the file's texts as they are, after trimming and
                // cutting.
                for (const char* f : {"Herbizid", "Fungizid", "Insektizid"}) ds.setze(QString::fromUtf8(f), text(f, f));
                ds.setze(QStringLiteral("Kategorie"), Wert("A"));
                ds.setze(QStringLiteral("Wasserschutz_erlaubt"), Wert("J"));
                ds.setze(QStringLiteral("Naturschutz_erlaubt"), Wert("J"));
                break;
        }
        // The row is stored at once, so the key lookup for the next record already sees it.
        ds.speichern();
        ++e.uebernommen;
    }
    tr.bestaetigen();
    return e;
}

// The skipped and the faulty paragraphs are added only when their counts are not 0, each after a
// blank line.
QString importergebnistext(const Importergebnis& e, int fehlerhaft) {
    QString t = QStringLiteral("Es wurden ") + QString::number(e.uebernommen) +
                QStringLiteral(" Datensätze in die Stammdaten übernommen.");
    if (e.uebersprungen != 0)
        t += zeilenumbruch + zeilenumbruch + QString::number(e.uebersprungen) +
             QStringLiteral(
                 " Datensätze wurden nicht übernommen, weil der Datensatz (Fruchtart oder Mittel) bereits "
                 "existiert hatte!");
    if (fehlerhaft != 0)
        t += zeilenumbruch + zeilenumbruch + QString::number(fehlerhaft) +
             QStringLiteral(
                 " Zeilen der Stammdatendatei wurden nicht übernommen, weil sie nicht die erwarteten Felder "
                 "enthalten!");
    return t;
}

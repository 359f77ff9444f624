/*
 * Writes a plain-text report as a list of lines, one block per field of the scope ordered by
 * Schlag and Parzelle. Each block shows the field's data, its crops with box 9 and its parcels
 * with box 10. Then comes one table for each ticked booking kind 0..8, holding that field's rows
 * within the time selection, sorted by year or date and descending with box 36. Tables of kinds
 * 2..8 are assembled from the Stueck pieces built by stuecke, keeping those whose box 11..34 is
 * ticked; box 35 swaps cost columns for their per-hectare twins.
 */
#include "reports/schlagbezogenbericht.h"

#include <vector>

#include "core/routinen.h"
#include "core/zahlspalten.h"

namespace {

using Satz = Datensatzgruppe;

// Reads a column by name, as text.
QString text(const Satz& r, const QString& spalte) { return feldtext(r.feld(spalte)); }
// text(w), number(w), area(w) of the layouts; a number from the value as it is stored
QString textw(const Satz& r, const QString& spalte, int breite) { return textlinksbuendig(text(r, spalte), breite); }
// The number and area cells format the stored value at a fixed width through zahlspalte and
// flaechenspalte.
QString zahlw(const Satz& r, const QString& spalte, int breite) { return zahlspalte(breite, r.feld(spalte)); }
QString flaechew(const Satz& r, const QString& spalte, int breite) { return flaechenspalte(breite, r.feld(spalte)); }

QString u(const char* s) { return QString::fromUtf8(s); }
QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// One piece of a dated table: shown when its box is ticked (-1: always), its heading, its cell.
struct Stueck {
    // The box index into the selection, or -1 for a piece that every table of its kind shows.
    int kon;
    QString kopf;
    // Builds the cell for one row to the width of kopf, so headings line up with cells: " |
    // FLÄCHE" is eleven characters, matching " | " plus an eight-wide area.
    std::function<QString(const Satz&)> zelle;
};

// The booking kinds in box order: table name and the column its rows are sorted by.
const char* const tabellen[9] = {"Anbauplanung",   "Nährstoffmessung", "Saat",  "Ernte",       "Düngung",
                                 "Pflanzenschutz", "Bodenbearbeitung", "Pacht", "Schlagkosten"};

// The pieces of the dated tables (kinds 2..8). `jeha` reads the per-hectare twin of the costs.
std::vector<Stueck> stuecke(int art, bool jeha) {
    // Picks the name of the cost column: the total, or its per-hectare twin when jeha is set.
    auto kosten = [jeha](const char* gesamt, const char* proha) { return u(jeha ? proha : gesamt); };
    std::vector<Stueck> s;
    // The date always comes first, then area and year on boxes 11 and 12, ahead of every kind's
    // own pieces.
    s.push_back({-1, u("DATUM     "), [](const Satz& r) { return textw(r, u("Datum"), 10); }});
    s.push_back({11, u(" |   FLÄCHE"), [](const Satz& r) { return u(" | ") + flaechew(r, u("Fläche_ha"), 8); }});
    s.push_back({12, u(" | JAHR"), [](const Satz& r) { return u(" | ") + textw(r, u("Jahr"), 4); }});

    // Adds the quantity per hectare and the name of agent slot `slot`, read from Menge_<slot>_ha
    // and Mittel_<slot>.
    auto mittel = [&s](int kon, const char* kopf, int slot) {
        s.push_back({kon, u(kopf), [slot](const Satz& r) {
                         return u(" | ") + zahlw(r, QStringLiteral("Menge_%1_ha").arg(slot), 8) + u(" | ") +
                                textw(r, QStringLiteral("Mittel_%1").arg(slot), 20);
                     }});
    };
    // Slots 4 and 5 share box 20 and one heading, so one piece yields both pairs.
    auto mittel45 = [&s](const char* kopf) {
        s.push_back({20, u(kopf), [](const Satz& r) {
                         QString z;
                         for (int slot : {4, 5})
                             z += u(" | ") + zahlw(r, QStringLiteral("Menge_%1_ha").arg(slot), 8) + u(" | ") +
                                  textw(r, QStringLiteral("Mittel_%1").arg(slot), 20);
                         return z;
                     }});
    };
    // Adds a number cell with its own separator and width; " | " with width 8 and " |" with width
    // 9 both give eleven characters, matching their headings.
    auto zahl = [&s](int kon, const char* kopf, const QString& spalte, const char* trenner, int breite) {
        s.push_back(
            {kon, u(kopf), [spalte, trenner, breite](const Satz& r) { return u(trenner) + zahlw(r, spalte, breite); }});
    };
    auto textstueck = [&s](int kon, const char* kopf, const char* spalte) {
        const QString sp = u(spalte);
        s.push_back({kon, u(kopf), [sp](const Satz& r) { return u(" | ") + textw(r, sp, 20); }});
    };

    // Pieces appear in push order. Kinds 2 and 3 share a layout over different columns. Kinds 4
    // and 5 differ only in headings and cost columns. Kinds 7 and 8 have no box of their own and
    // always show.
    switch (art) {
        case 2:
        case 3: {
            const bool saat = art == 2;
            zahl(15, " | MENGE/ha", u(saat ? "Saatmenge_ha" : "Erntemenge_ha"), " | ", 8);
            textstueck(13, saat ? " | SAATGUT (ART)       " : " | ERNTEGUT (ART)      ",
                       saat ? "Saatgut_Art" : "Erntegut_Art");
            textstueck(14, saat ? " | SAATGUT (SORTE)     " : " | ERNTEGUT (SORTE)    ",
                       saat ? "Saatgut_Sorte" : "Erntegut_Sorte");
            zahl(16, " |   KOSTEN",
                 saat ? kosten("Saatgutkosten", "Saatgutkosten_ha") : kosten("Erntegutkosten", "Erntegutkosten_ha"),
                 " | ", 8);
            break;
        }
        case 4:
            mittel(17, " | MENGE/ha | DÜNGEMITTEL 1       ", 1);
            mittel(18, " | MENGE/ha | DÜNGEMITTEL 2       ", 2);
            mittel(19, " | MENGE/ha | DÜNGEMITTEL 3       ", 3);
            mittel45(" | MENGE/ha | DÜNGEMITTEL 4        | MENGE/ha | DÜNGEMITTEL 5       ");
            zahl(21, " |   KOSTEN", kosten("Düngekosten_G", "Düngekosten_ha"), " | ", 8);
            break;
        case 5:
            mittel(17, " | MENGE/ha | PFSCHUTZMITTEL 1    ", 1);
            mittel(18, " | MENGE/ha | PFSCHUTZMITTEL 2    ", 2);
            mittel(19, " | MENGE/ha | PFSCHUTZMITTEL 3    ", 3);
            mittel45(" | MENGE/ha | PFSCHUTZMITTEL 4     | MENGE/ha | PFSCHUTZMITTEL 5    ");
            zahl(21, " |   KOSTEN", kosten("PfSchutzKosten_G", "PfSchutzKosten_ha"), " | ", 8);
            break;
        case 6:
            textstueck(22, " | ARBEITSART          ", "Arbeitsart");
            break;
        case 7: {
            const QString ein = kosten("Pachteinnahmen", "Pachteinnahmen_ha");
            const QString aus = kosten("Pachtausgaben", "Pachtausgaben_ha");
            // Tenant, income and expenses form one piece that every lease table shows; " |
            // PÄCHTER" plus 23 blanks is 33 characters, matching " | " plus 30.
            s.push_back({-1, u(" | PÄCHTER") + blanks(23) + u(" | EINNAHMEN |  AUSGABEN"), [ein, aus](const Satz& r) {
                             return u(" | ") + textw(r, u("Pächter"), 30) + u(" |") + zahlw(r, ein, 10) + u(" |") +
                                    zahlw(r, aus, 10);
                         }});
            break;
        }
        case 8:
            zahl(-1, " |    KOSTEN", kosten("Kosten_G", "Kosten_ha"), " |", 10);
            break;
        default:
            break;
    }

    // The vehicle, machine, labour and total-cost pieces (boxes 23..33) belong only to kinds 2..6;
    // lease and field costs skip them.
    if (art <= 6) {
        textstueck(23, " | KFZ 1               ", "Kfz_1");
        textstueck(24, " | KFZ 2               ", "Kfz_2");
        zahl(25, " | KFZ-KOST", kosten("KfzKosten_G", "KfzKosten_ha"), " |", 9);
        textstueck(26, " | Maschine 1          ", "Maschine_1");
        textstueck(27, " | Maschine 2          ", "Maschine_2");
        zahl(28, " |  MA-KOST", kosten("Maschkosten_G", "MaschKosten_ha"), " |", 9);
        textstueck(29, " | ARBEITSKRAFT 1      ", "Arbeitskraft_1");
        textstueck(30, " | ARBEITSKRAFT 2      ", "Arbeitskraft_2");
        zahl(31, " | ARB-KOST", kosten("Arbeitskosten_G", "Arbeitskosten_ha"), " |", 9);
        zahl(32, " | KOST_GES/ha", u("Gesamtkosten_ha"), " |", 12);
        zahl(33, " | KOST_GESAMT", u("Gesamtkosten"), " |", 12);
    }
    // The remark is the last piece and is not padded, so it can run past its heading.
    s.push_back({34, u(" | BEMERKUNG") + blanks(21), [](const Satz& r) { return u(" | ") + text(r, u("Bemerkung")); }});
    return s;
}

// The crop-plan and soil-test rows, which no option changes.
QString anbauzeile(const Satz& r) {
    // The widths 9, 9 and 21 match the plan heading written in schlagbezogenbericht.
    return textw(r, u("Jahr_von"), 9) + u("| ") + textw(r, u("Jahr_bis"), 9) + u("| ") + textw(r, u("Fruchtart"), 21) +
           u(" | ") + text(r, u("Fruchtsorte"));
}
QString bodenzeile(const Satz& r) {
    QString z = textw(r, u("Datum"), 11);
    // The seven values follow the heading order; Schwefel is the SCHW column.
    for (const char* s : {"Nmin", "P2O5", "K2O", "MgO", "pH", "Schwefel", "Kalk"}) {
        const Wert w = r.feld(u(s));
        // a value never measured stays blank rather than reading as 0
        z += w.istNull() ? blanks(7) : zahlspalte(7, w);
    }
    return z;
}

// The time condition of a kind, with its values bound.
Sqlbedingung zeitbedingungart(int art, const Zeitauswahl& zeit) {
    // This date condition serves soil tests and any date selection; crop plans are filtered by
    // year instead.
    const Sqlbedingung nachdatum = datumsbedingung(zeit, u("Datum"));
    if (art == 0) {
        // crop plans whose first or last year lies in the range
        const bool jahre = zeit.jahre();
        // In date mode, the year is the date text from index 6 on, trimmed; text that is not a
        // number reads as 0 through toInt.
        const int y1 = (jahre ? zeit.von : zeit.datumvon.mid(6)).trimmed().toInt();
        const int y2 = (jahre ? zeit.bis : zeit.datumbis.mid(6)).trimmed().toInt();
        Sqlbedingung b;
        // The values are bound as y1, y2, y1, y2 to match the placeholders, and both bounds are
        // inclusive. A plan whose years extend past the range on both sides passes neither test.
        b.text = u(" and ((Jahr_von >= ? and Jahr_von <= ?) or (Jahr_bis >= ? and Jahr_bis <= ?))");
        b.werte << Wert(y1) << Wert(y2) << Wert(y1) << Wert(y2);
        return b;
    }
    // Other kinds under a year selection use zeitbedingung over Jahr and Datum.
    if (art == 1 || !zeit.jahre()) return nachdatum;
    return zeitbedingung(zeit, u("Jahr"), u("Datum"));
}

}  // namespace

QStringList schlagbezogenbericht(const Datenbank& db, const Sqlbedingung& umfang, const Zeitauswahl& zeit,
                                 const Schlagbezogenauswahl& kon, const std::function<void()>& schritt) {
    // The scope's text follows the table name, and its values are bound as they are.
    Satz schlaege = db.abfrage(u("select Schlag, Parzelle, Schlagfläche_ha, Fläche_Bew, Eigentum, Vor_Frucht, "
                                 "Akt_Frucht, Nach_Frucht, ID from Schläge") +
                                   umfang.text + u(" order by Schlag, Parzelle"),
                               umfang.werte);
    QStringList aus;
    // The row count is used to leave out the "#" after the last field.
    const int anzahl = schlaege.anzahl();
    int nr = 0;
    for (schlaege.ersterDatensatz(); !schlaege.eof(); schlaege.naechsterDatensatz()) {
        aus << u("Schlag:     ") + text(schlaege, u("Schlag"));
        aus << u("Parzelle:   ") + text(schlaege, u("Parzelle"));
        aus << u("Fläche:     ") + flaechew(schlaege, u("Schlagfläche_ha"), 10);
        aus << u("Bewirtsch.: ") + flaechew(schlaege, u("Fläche_Bew"), 10);
        aus << u("Eigentum:   ") + text(schlaege, u("Eigentum"));
        if (kon[9]) {
            aus << u("Frucht:     ") + text(schlaege, u("Akt_Frucht"));
            aus << u("Vorfrucht:  ") + text(schlaege, u("Vor_Frucht"));
            aus << u("Nachfrucht: ") + text(schlaege, u("Nach_Frucht"));
        }
        aus << QString() << QString();
        // The ID binds Kennung in every query of this field.
        const Wert id = schlaege.feld(u("ID"));

        if (kon[10]) {
            // the field's parcel rows of every crop year
            Satz flur = db.abfrage(u("select * from Flurnummern where Kennung = ? order by Flurnummer"), {id});
            if (!flur.eof()) {
                // The heading and its 35-dash underline appear only when the field has parcels.
                aus << u("FLURNUMMERN     GRÖSSE(ha) EIGENTUM") << QString(35, QLatin1Char('-'));
                for (flur.ersterDatensatz(); !flur.eof(); flur.naechsterDatensatz())
                    aus << textw(flur, u("Flurnummer"), 16) + zahlw(flur, u("Größe_ha"), 10) + u(" ") +
                               text(flur, u("Eigentum"));
                aus << QString() << QString();
            }
        }

        for (int art = 0; art < 9; ++art) {
            if (!kon[art]) continue;
            const Sqlbedingung b = zeitbedingungart(art, zeit);
            // id is bound first, because "Kennung = ?" precedes the time condition's placeholders.
            Werte werte{id};
            werte += b.werte;
            const QString tabelle = u(tabellen[art]);
            Satz r = db.abfrage(u("select * from ") + tabelle + u(" where Kennung = ?") + b.text +
                                    (art == 0 ? u(" order by Jahr_von") : u(" order by Datum")) +
                                    (kon[36] ? u(" DESC") : QString()),
                                werte);
            // A kind with no rows in range produces nothing, not even its heading.
            if (r.eof()) continue;
            QString kopf;
            std::vector<Stueck> teile;
            if (art == 0) {
                kopf = u("JAHR_VON | JAHR_BIS | FRUCHTART             | FRUCHTSORTE         ");
            } else if (art == 1) {
                kopf = u("DATUM         Nmin   P2O5    K2O    MgO     pH   SCHW   KALK");
            } else {
                // The pieces kept are moved out of the fresh vector into teile, and their headings
                // are joined in the same order.
                for (Stueck& s : stuecke(art, kon[35]))
                    if (s.kon < 0 || kon[s.kon]) {
                        kopf += s.kopf;
                        teile.push_back(std::move(s));
                    }
            }
            // Writes the table name, the heading and a dash line as long as the heading.
            aus << tabelle << kopf << QString(kopf.size(), QLatin1Char('-'));
            for (r.ersterDatensatz(); !r.eof(); r.naechsterDatensatz()) {
                if (art == 0) {
                    aus << anbauzeile(r);
                } else if (art == 1) {
                    aus << bodenzeile(r);
                } else {
                    QString z;
                    for (const Stueck& s : teile) z += s.zelle(r);
                    aus << z;
                }
            }
            aus << QString() << QString();
        }

        ++nr;
        if (schritt) schritt();
        // The separator goes only between fields: with three fields, it follows the first and the
        // second.
        if (nr != anzahl) aus << u("#");
    }
    return aus;
}

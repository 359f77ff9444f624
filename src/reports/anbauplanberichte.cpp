/*
 * Builds the crop-plan reports from SQL over Schläge and Anbauplanung. anbauspalten describes the
 * selectable columns and sort entries, anbauueberlappung gives the year-overlap condition shared
 * by the plan list and the Soll/Ist list, and anbauordnung turns a sort entry into a qualified
 * ORDER BY. anbaubedarfe sums the seed, harvest and agent needs of the plans in force in one year.
 * sollistliste sets each main-crop plan's required passes against that year's bookings, and
 * progress goes through optional beginn and schritt callbacks.
 */
#include "reports/anbauplanberichte.h"

#include "core/routinen.h"
#include "platform/katalog.h"

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Every amount below goes through this one path: the field's SQL text, then zahlausstring.
float zahl(const Wert& w) {
    QString t = feldtextsql(w);
    return zahlausstring(t);
}

// The qualified ORDER BY of a crop-plan sort entry.
QString anbauordnung(int sortierung, bool absteigend) {
    const Spaltenwahl w = anbauspalten();
    const QList<QStringList> listen = w.sortierspalten();
    // A sort index out of range falls back to entry 0.
    const int s = sortierung >= 0 && sortierung < listen.size() ? sortierung : 0;
    QStringList o;
    // The join needs qualified names: columns in schlagspalten get "Schläge.", all others
    // "Anbauplanung."; the DESC appended after the join follows only the last key.
    for (const QString& n : listen[s]) o << (w.schlagspalten.contains(n) ? u("Schläge.") : u("Anbauplanung.")) + n;
    return o.join(QStringLiteral(", ")) + (absteigend ? u(" DESC") : QString());
}

}  // namespace

Spaltenwahl anbauspalten() {
    Spaltenwahl w;
    w.tabelle = u("Anbauplanung");
    w.schlagspalten = {u("Schlag"), u("Parzelle"), u("Schlagfläche_ha")};
    w.tabellenspalten = tabellenspaltenohneid(w.tabelle);
    // The four fixed entries come first; one entry per table column follows from index 4, and
    // Fruchtart adds Fruchtsorte as its second key.
    w.sortierlisten = {{u("Schlag"), u("Parzelle"), u("Jahr_von"), u("Jahr_bis")},
                       {u("Parzelle")},
                       {u("Schlagfläche_ha")},
                       {u("Fruchtart"), u("Schlag"), u("Parzelle"), u("Jahr_von"), u("Jahr_bis")}};
    for (const QString& n : w.tabellenspalten)
        w.sortierlisten << (n == QLatin1String("Fruchtart") ? QStringList{n, u("Fruchtsorte")} : QStringList{n});
    return w;
}

bool anbauzeitraumgueltig(const QString& von, const QString& bis) {
    // Both texts need at least four characters that ganzzahltext accepts; "2019".."2021" passes,
    // while "2021".."2019" and "19" fail.
    if (von.size() < 4 || bis.size() < 4 || !ganzzahltext(von) || !ganzzahltext(bis)) return false;
    return von.toInt() <= bis.toInt();
}

Sqlbedingung anbauueberlappung(int von, int bis, bool nurhauptfrucht) {
    Sqlbedingung b;
    if (nurhauptfrucht) b.text += u(" and Anbauplanung.Hauptfrucht = 'J'");
    // A plan overlaps when it starts inside von..bis, ends inside it, or spans it; with von=2020
    // and bis=2021, a plan for 2018–2020 matches by its end and one for 2015–2030 by spanning.
    // Each part begins with " and", so it follows a condition that already holds the where.
    b.text +=
        u(" and ((Anbauplanung.Jahr_von <= ? and Anbauplanung.Jahr_von >= ?) or (Anbauplanung.Jahr_bis >= ? "
          "and Anbauplanung.Jahr_bis <= ?) or (Anbauplanung.Jahr_von <= ? and Anbauplanung.Jahr_bis >= ?))");
    // The six values fill the placeholders in order: start ≤ bis, start ≥ von, end ≥ von, end ≤
    // bis, start ≤ von, end ≥ bis.
    b.werte << Wert(bis) << Wert(von) << Wert(von) << Wert(bis) << Wert(von) << Wert(bis);
    return b;
}

Berichtsliste anbauplanliste(const Datenbank& db, const QStringList& spalten, int sortierung, bool absteigend,
                             bool nurhauptfrucht, const Sqlbedingung& umfang, int von, int bis,
                             const std::function<void(int)>& beginn, const std::function<void()>& schritt) {
    return spaltenwahlliste(db, anbauspalten(), spalten, sortierung, absteigend, umfang,
                            anbauueberlappung(von, bis, nurhauptfrucht), spaltenwahlzelle, false, beginn, schritt);
}

Berichtsliste anbaubedarfe(const Datenbank& db, int jahr, const QString& jahrtext,
                           const std::function<void()>& schritt) {
    Berichtsliste l;
    l.spalte(u("Hinweise / Mittel für ") + jahrtext, u("hinweis"));
    l.zahlspalte(u("Menge ") + jahrtext, u("Menge"));
    // A plan is in force when Jahr_von ≤ jahr ≤ Jahr_bis, joined to the field rows of that year;
    // the three values in `jahre` fill the three placeholders.
    const QString inkraft =
        u(" from Schläge, Anbauplanung where Schläge.Jahr = ? and ? >= Anbauplanung.Jahr_von "
          "and ? <= Anbauplanung.Jahr_bis and Schläge.ID = Anbauplanung.Kennung");
    const Werte jahre{Wert(jahr), Wert(jahr), Wert(jahr)};

    Datensatzgruppe fruechte =
        db.abfrage(u("select Art, Sorte, Saatmenge_ha_dt, Erntemenge_ha_dt from Stammfrüchte order by Art, Sorte"));
    // The seed and harvest blocks appear only when Stammfrüchte has rows; the record set is
    // rewound for the second pass.
    if (!fruechte.eof()) {
        for (int gruppe = 0; gruppe < 2; ++gruppe) {
            l.zeile({gruppe == 0 ? u("Saatgut") : u("Erntegut")});
            if (schritt) schritt();
            for (fruechte.ersterDatensatz(); !fruechte.eof(); fruechte.naechsterDatensatz()) {
                // Group 0 multiplies by Saatmenge_ha_dt (field 2) and group 1 by Erntemenge_ha_dt
                // (field 3); e.g. 12.5 ha at 1.8 dt/ha adds 22.5.
                const float jeha = zahl(fruechte.feld(gruppe == 0 ? 2 : 3));
                Werte w = jahre;
                w << Wert(feldtext(fruechte.feld(0))) << Wert(feldtext(fruechte.feld(1)));
                Datensatzgruppe r =
                    db.abfrage(u("select Fläche_Bew") + inkraft +
                                   u(" and Anbauplanung.Fruchtart = ? and Anbauplanung.Fruchtsorte = ?"),
                               w);
                Einzelsumme summe;
                for (r.ersterDatensatz(); !r.eof(); r.naechsterDatensatz()) summe.add(zahl(r.feld(0)) * jeha);
                l.zeilemittab({feldtext(fruechte.feld(0)) + u(" ") + feldtext(fruechte.feld(1)),
                               zellezahl(static_cast<double>(summe.wert), 2)});
            }
            l.leerzeile();
        }
    }

    struct Mittelart {
        const char* stamm;
        const char* titel;
        const char* mittel;
        const char* durchgaenge;
    };
    // Each kind of agent has three slots in Anbauplanung, and %1 becomes the slot number 1..3 in
    // both column names.
    const Mittelart arten[2] = {{"StammDüngemittel", "Düngemittel", "Erf_Düngemittel_%1", "Dünge_Durchgänge_%1"},
                                {"StammPfSchutz", "Pflanzenschutzmittel", "Erf_PfSchutz_%1", "Pf_Durchgänge_%1"}};
    for (const Mittelart& a : arten) {
        Datensatzgruppe m = db.abfrage(u("select Mittel, Menge_ha from ") + u(a.stamm) + u(" order by Mittel"));
        // A kind without master rows gets no heading, no progress step and no blank line.
        if (m.eof()) continue;
        l.zeile({u(a.titel)});
        if (schritt) schritt();
        for (m.ersterDatensatz(); !m.eof(); m.naechsterDatensatz()) {
            const float menge = zahl(m.feld(1));
            Einzelsumme summe;
            for (int slot = 1; slot <= 3; ++slot) {
                Werte w = jahre;
                w << Wert(feldtext(m.feld(0)));
                Datensatzgruppe r = db.abfrage(u("select Fläche_Bew, ") + u(a.durchgaenge).arg(slot) + inkraft +
                                                   u(" and Anbauplanung.") + u(a.mittel).arg(slot) + u(" = ?"),
                                               w);
                // The need per plan row is area × passes × Menge_ha, e.g. 10 ha × 2 × 0.5 = 10; an
                // agent named in several slots of one plan adds once per slot.
                for (r.ersterDatensatz(); !r.eof(); r.naechsterDatensatz())
                    summe.add(zahl(r.feld(0)) * (zahl(r.feld(1)) * menge));
            }
            l.zeilemittab({feldtext(m.feld(0)), zellezahl(static_cast<double>(summe.wert), 2)});
        }
        l.leerzeile();
    }
    return l;
}

Berichtsliste sollistliste(const Datenbank& db, const Sqlbedingung& umfang, int jahr, int sortierung, bool absteigend,
                           const std::function<void(int)>& beginn, const std::function<void()>& schritt) {
    Berichtsliste l;
    l.spalte(u("Schlag"), u("schlag"));
    l.spalte(u("Parzelle"), u("parzelle"));
    l.zahlspalte(u("Fläche"), u("flaeche"));
    l.spalte(u("Fruchtart"), u("fruchtart"));
    l.spalte(u("Fruchtsorte"), u("fruchtsorte"));
    for (int i = 1; i <= 3; ++i) l.spalte(u("PfSchutz_%1").arg(i), u("pf%1").arg(i));
    for (int i = 1; i <= 3; ++i) l.spalte(u("Düngemittel_%1").arg(i), u("du%1").arg(i));

    Sqlbedingung b = umfang;
    // Only main crops in force in `jahr`; the scope condition carries the where that this " and"
    // condition follows.
    b.anhaengen(anbauueberlappung(jahr, jahr, true));
    Datensatzgruppe plaene = db.abfrage(
        u("select Schlag, Parzelle, Schlagfläche_ha, Fruchtart, Fruchtsorte, Erf_PfSchutz_1, Erf_PfSchutz_2, "
          "Erf_PfSchutz_3, Erf_Düngemittel_1, Erf_Düngemittel_2, Erf_Düngemittel_3, Pf_Durchgänge_1, Pf_Durchgänge_2, "
          "Pf_Durchgänge_3, Dünge_Durchgänge_1, Dünge_Durchgänge_2, Dünge_Durchgänge_3, Schläge.ID "
          "from Schläge, Anbauplanung") +
            b.text + u(" and Anbauplanung.Kennung = Schläge.ID order by ") + anbauordnung(sortierung, absteigend),
        b.werte);
    // beginn gets the plan count before the loop, and schritt runs once per plan.
    if (beginn) beginn(plaene.anzahl());
    // the names booked in the year on one field, a name booked twice standing twice
    auto gebucht = [&](const QString& tabelle, const Wert& id) {
        QStringList namen;
        // Jahr is bounded by `jahr` on both sides, so only that year's bookings count; empty name
        // slots are skipped.
        Datensatzgruppe r = db.abfrage(u("select Mittel_1, Mittel_2, Mittel_3, Mittel_4, Mittel_5 from ") + tabelle +
                                           u(" where Jahr >= ? and Jahr <= ? and Kennung = ?"),
                                       {Wert(jahr), Wert(jahr), id});
        for (r.ersterDatensatz(); !r.eof(); r.naechsterDatensatz())
            for (int i = 0; i < 5; ++i)
                if (const QString n = feldtextsql(r.feld(i)); !n.isEmpty()) namen << n;
        return namen;
    };
    for (plaene.ersterDatensatz(); !plaene.eof(); plaene.naechsterDatensatz()) {
        if (schritt) schritt();
        QStringList plan;
        // The first eleven fields fill the eleven columns; field 2, the area, is shown with four
        // decimals.
        for (int i = 0; i < 11; ++i) plan << (i == 2 ? zellezahl(plaene.feld(2), 4) : feldtextsql(plaene.feld(i)));
        l.zeile(plan);
        const Wert id = plaene.feld(17);
        const QStringList lipf = gebucht(u("Pflanzenschutz"), id);
        const QStringList lidu = gebucht(u("Düngung"), id);
        // Four blank cells and the label under Fruchtsorte put the six Soll/Ist cells under the
        // six agent columns.
        QStringList sollist = {QString(), QString(), QString(), QString(), u("Soll/Ist")};
        for (int art = 0; art < 2; ++art)
            for (int slot = 0; slot < 3; ++slot) {
                // The agent names are fields 5..7 (plant protection) and 8..10 (fertiliser); the
                // passes are the matching fields 11..13 and 14..16.
                const QString name = feldtextsql(plaene.feld(5 + art * 3 + slot));
                if (name.isEmpty()) {
                    sollist << QString();
                    continue;
                }
                // Counts the name's bookings, e.g. 2 passes required and 3 booked show "2 / 3"; an
                // empty slot stays blank.
                const qsizetype anzahl = (art == 0 ? lipf : lidu).count(name);
                sollist << feldtextsql(plaene.feld(11 + art * 3 + slot)) + u(" / ") + QString::number(anzahl);
            }
        l.zeilemittab(sollist);
        l.leerzeile();
    }
    return l;
}

/*
 * Reads the booking files of the source program, one per field and year, and writes their records
 * as rows of the target tables. `tev5buchungenuebernehmen` walks every year and every line of the
 * field list, builds the file path, and reads the file's six sections in a fixed order with
 * `buchungsdateilesen`. It then hands each record to the writer for its section, together with a
 * shared `Ziel` that carries the run, the crop year, the field's record number and the field's
 * area. The file is read strictly in sequence, so each reading lambda must call `zeile`, `zahl`
 * and `ganzzahl` in exactly the file's field order. Writers skip records without a valid date or
 * area, derive per-hectare columns, and add non-empty remarks and observations to pick lists.
 */
#include "exchange/tev5buchungen.h"

#include <array>
#include <cmath>
#include <vector>

#include "core/routinen.h"
#include "exchange/tev5uebernahme.h"

namespace {

// `abschnittlesen` rejects any count above this value, so no section can grow beyond 101 records.
constexpr int khoechstersatz = 100;  // a section holds the records 0 to 100 at most

// The pick list that `Ziel::bemerkung` adds every non-empty remark to, whatever the section.
const QString kbemerkungen = QStringLiteral("Liste_Bemerkungen");

// ---- the records as the file holds them ----

// The work block of a record: one vehicle, one machine and one person with their rates and costs.
struct Einsatz {
    // Totals for the record's hours and its costs; the per-hectare columns are derived from these
    // by `jeha` when writing.
    float arbeitszeit = 0, arbeitskosten = 0, kfzkosten = 0, maschkosten = 0, gesamtkosten = 0;
    // `lohn` is the hourly wage; the four rates are copied to the output unchanged and never
    // divided by the area.
    float lohn = 0, kfzjeha = 0, kfzjeh = 0, maschjeha = 0, maschjeh = 0;
    // Indices into the personnel, vehicle and machine lists, turned into names by `Ziel::name`; -1
    // until a value is read.
    int person = -1, fahrzeug = -1, maschine = -1;
};

// One product slot of a fertilising or plant-protection pass.
struct Platz {
    // `Ziel::plaetze` writes `menge * preis`, rounded, as the slot's cost, and writes the price
    // only for a non-zero quantity.
    float menge = 0, preis = 0;
    // Index into the fertiliser or plant-protection product list, depending on which section the
    // slot belongs to.
    int mittel = -1;
};

// A tillage record (section 1), written to the table "Bodenbearbeitung".
struct Bodensatz {
    QString datum, bemerkung;
    Einsatz e;
    float ausgaben = 0, einnahmen = 0, kosten = 0, flaeche = 0;
    int arbeitsart = -1;
};

// A fertilising record (section 2) with five product slots, written to "Düngung".
struct Duengesatz {
    QString datum, bemerkung;
    Einsatz e;
    float duengekosten = 0, flaeche = 0;
    std::array<Platz, 5> plaetze;
};

// A harvest record (section 3); `frucht` selects both the crop kind and the variety when written.
struct Erntesatz {
    QString datum, bemerkung;
    Einsatz e;
    float einnahmendt = 0, erntegutkosten = 0, erntemenge = 0;
    float tkg = 0, eiweiss = 0, zucker = 0, trockensubstanz = 0, sonstiges = 0, feuchte = 0;
    float durchschnwert = 0, tatsaechlwert = 0, geldabweichungdt = 0, geldabweichung = 0, flaeche = 0;
    int frucht = -1;
};

// A cost record (section 4). It has no work block and no area of its own, so its rows use the
// field's area from the field list.
struct Kostensatz {
    QString datum, bemerkung, pachtvon, pachtbis, paechter;
    float pachteinnahmen = 0, pachtausgaben = 0;
    float versicherung = 0, trocknung = 0, zinsen = 0, sonstigeausgaben = 0, sonstigeeinnahmen = 0;
};

// A plant-protection record (section 5). Its observation lines yield a second row that is linked
// to the first.
struct Pfschutzsatz {
    QString datum, bemerkung;
    Einsatz e;
    float mittelkosten = 0, flaeche = 0;
    std::array<Platz, 5> plaetze;
    // The observation of the pass; every item is a line.
    QString stadium, alter, art, ziel, wirkung, wasser, temperatur, windstaerke, windrichtung;
    // Three further free observation lines, written as Sonst_1 to Sonst_3.
    std::array<QString, 3> sonst;
};

// A sowing record (section 6), written to "Saat".
struct Saatsatz {
    QString datum, bemerkung;
    Einsatz e;
    float saatpreis = 0, saatkosten = 0, saatmenge = 0;
    float tkg = 0, saattiefe = 0, pflanzen = 0, reihenabstand = 0, saatabstand = 0, flaeche = 0;
    int frucht = -1;
};

// The six sections in the order the file holds them, sections 1 to 6.
struct Buchungsdatei {
    std::vector<Bodensatz> boden;
    std::vector<Duengesatz> duengung;
    std::vector<Erntesatz> ernte;
    std::vector<Kostensatz> kosten;
    std::vector<Pfschutzsatz> pfschutz;
    std::vector<Saatsatz> saat;
};

// ---- reading ----

// The highest record index of a section and then each record, read by `satz`.
template <class Satz, class Lesen>
std::vector<Satz> abschnittlesen(Tev5Textdatei& d, int abschnitt, Lesen satz) {
    // The section starts with its highest record index, not with a count: -1 means an empty
    // section, and 3 means the four records 0 to 3.
    const int n = d.ganzzahl();
    // Out-of-range counts are rejected before any allocation; the exception names the file and the
    // section.
    if (n < -1 || n > khoechstersatz)
        throw UebernahmeFehler(QStringLiteral("Die Buchungsdatei %1 aus TEV 5.0 ist beschädigt: Abschnitt %2 nennt "
                                              "%3 als höchste Buchungsnummer, möglich sind -1 bis 100.")
                                   .arg(d.name())
                                   .arg(abschnitt)
                                   .arg(n));
    // Creates n + 1 default records. For n = -1 this is zero, so nothing more is read for the
    // section.
    std::vector<Satz> saetze(static_cast<size_t>(n + 1));
    // Each record is filled in place; the callback must read exactly the record's fields, or every
    // later value in the file shifts.
    for (Satz& s : saetze) satz(d, s);
    return saetze;
}

// Each of the five slots is stored as quantity, price and product index, in that order.
void plaetzelesen(Tev5Textdatei& d, std::array<Platz, 5>& plaetze) {
    for (Platz& p : plaetze) {
        p.menge = d.zahl();
        p.preis = d.zahl();
        p.mittel = d.ganzzahl();
    }
}

// The rates per hectare and per hour of vehicle and machine, in this order in every work block.
void ratenlesen(Tev5Textdatei& d, Einsatz& e) {
    // Called at the same place in every work block layout; the fields around it differ per
    // section, but this group of four does not.
    e.kfzjeha = d.zahl();
    e.kfzjeh = d.zahl();
    e.maschjeha = d.zahl();
    e.maschjeh = d.zahl();
}

// The sections must be read 1 to 6 in this order, because each reader picks up where the previous
// one stopped.
Buchungsdatei buchungsdateilesen(Tev5Textdatei& d) {
    Buchungsdatei b;
    // Tillage layout: date line, nine numbers, the rates, four indices, the remark line, the area
    // and one unused number.
    b.boden = abschnittlesen<Bodensatz>(d, 1, [](Tev5Textdatei& d, Bodensatz& s) {
        s.datum = d.zeile();
        s.e.arbeitszeit = d.zahl();
        s.e.arbeitskosten = d.zahl();
        s.ausgaben = d.zahl();
        s.einnahmen = d.zahl();
        s.kosten = d.zahl();
        s.e.kfzkosten = d.zahl();
        s.e.maschkosten = d.zahl();
        s.e.gesamtkosten = d.zahl();
        s.e.lohn = d.zahl();
        ratenlesen(d, s.e);
        s.e.person = d.ganzzahl();
        s.arbeitsart = d.ganzzahl();
        s.e.fahrzeug = d.ganzzahl();
        s.e.maschine = d.ganzzahl();
        s.bemerkung = d.zeile();
        s.flaeche = d.zahl();
        // An unused trailing number; it is read only to keep the file position right for the next
        // record.
        d.zahl();
    });
    // Fertilising layout: like tillage but without income and expenses, with the fertiliser cost,
    // and with the five slots before the remark.
    b.duengung = abschnittlesen<Duengesatz>(d, 2, [](Tev5Textdatei& d, Duengesatz& s) {
        s.datum = d.zeile();
        s.e.arbeitszeit = d.zahl();
        s.e.arbeitskosten = d.zahl();
        s.e.kfzkosten = d.zahl();
        s.e.maschkosten = d.zahl();
        s.duengekosten = d.zahl();
        s.e.gesamtkosten = d.zahl();
        s.e.lohn = d.zahl();
        ratenlesen(d, s.e);
        s.e.person = d.ganzzahl();
        s.e.fahrzeug = d.ganzzahl();
        s.e.maschine = d.ganzzahl();
        plaetzelesen(d, s.plaetze);
        s.bemerkung = d.zeile();
        s.flaeche = d.zahl();
        d.zahl();
    });
    // Harvest layout: the income per dt, the crop cost and the harvest amount are interleaved with
    // the work block, followed by the quality values and the value deviations.
    b.ernte = abschnittlesen<Erntesatz>(d, 3, [](Tev5Textdatei& d, Erntesatz& s) {
        s.datum = d.zeile();
        s.e.arbeitszeit = d.zahl();
        s.e.arbeitskosten = d.zahl();
        s.einnahmendt = d.zahl();
        s.erntegutkosten = d.zahl();
        s.e.kfzkosten = d.zahl();
        s.e.maschkosten = d.zahl();
        s.e.gesamtkosten = d.zahl();
        s.e.lohn = d.zahl();
        s.erntemenge = d.zahl();
        ratenlesen(d, s.e);
        s.tkg = d.zahl();
        s.eiweiss = d.zahl();
        s.zucker = d.zahl();
        s.trockensubstanz = d.zahl();
        s.sonstiges = d.zahl();
        s.e.person = d.ganzzahl();
        s.frucht = d.ganzzahl();
        s.e.fahrzeug = d.ganzzahl();
        s.e.maschine = d.ganzzahl();
        s.bemerkung = d.zeile();
        s.feuchte = d.zahl();
        s.durchschnwert = d.zahl();
        s.tatsaechlwert = d.zahl();
        s.geldabweichungdt = d.zahl();
        s.geldabweichung = d.zahl();
        s.flaeche = d.zahl();
        // Unused trailing number, read to stay in step with the file.
        d.zahl();
    });
    // Cost layout: no work block; several numbers and three lines are read and dropped between the
    // stored fields.
    b.kosten = abschnittlesen<Kostensatz>(d, 4, [](Tev5Textdatei& d, Kostensatz& s) {
        s.datum = d.zeile();
        s.pachteinnahmen = d.zahl();
        // Unused numbers at this and the later skipped places are consumed only to keep the
        // position.
        d.zahl();
        s.pachtausgaben = d.zahl();
        d.zahl();
        s.versicherung = d.zahl();
        s.trocknung = d.zahl();
        s.zinsen = d.zahl();
        s.sonstigeausgaben = d.zahl();
        s.sonstigeeinnahmen = d.zahl();
        d.zahl();
        s.bemerkung = d.zeile();
        s.pachtvon = d.zeile();
        s.pachtbis = d.zeile();
        // Three lines between the lease end date and the lessee are skipped.
        for (int i = 0; i < 3; ++i) d.zeile();
        s.paechter = d.zeile();
    });
    // Plant-protection layout: like fertilising, followed by the nine observation lines and the
    // three further ones.
    b.pfschutz = abschnittlesen<Pfschutzsatz>(d, 5, [](Tev5Textdatei& d, Pfschutzsatz& s) {
        s.datum = d.zeile();
        s.e.arbeitszeit = d.zahl();
        s.e.arbeitskosten = d.zahl();
        s.e.kfzkosten = d.zahl();
        s.e.maschkosten = d.zahl();
        s.mittelkosten = d.zahl();
        s.e.gesamtkosten = d.zahl();
        s.e.lohn = d.zahl();
        ratenlesen(d, s.e);
        s.e.person = d.ganzzahl();
        s.e.fahrzeug = d.ganzzahl();
        s.e.maschine = d.ganzzahl();
        plaetzelesen(d, s.plaetze);
        s.bemerkung = d.zeile();
        s.flaeche = d.zahl();
        // Unused number between the area and the observation lines.
        d.zahl();
        s.stadium = d.zeile();
        s.alter = d.zeile();
        s.art = d.zeile();
        s.ziel = d.zeile();
        s.wirkung = d.zeile();
        s.wasser = d.zeile();
        s.temperatur = d.zeile();
        s.windstaerke = d.zeile();
        s.windrichtung = d.zeile();
        for (QString& t : s.sonst) t = d.zeile();
    });
    // Sowing layout: the seed price, cost and amount are interleaved with the work block, followed
    // by the seeding values.
    b.saat = abschnittlesen<Saatsatz>(d, 6, [](Tev5Textdatei& d, Saatsatz& s) {
        s.datum = d.zeile();
        s.e.arbeitszeit = d.zahl();
        s.e.arbeitskosten = d.zahl();
        s.saatpreis = d.zahl();
        s.saatkosten = d.zahl();
        s.e.kfzkosten = d.zahl();
        s.e.maschkosten = d.zahl();
        s.e.gesamtkosten = d.zahl();
        s.e.lohn = d.zahl();
        s.saatmenge = d.zahl();
        ratenlesen(d, s.e);
        s.tkg = d.zahl();
        s.saattiefe = d.zahl();
        s.pflanzen = d.zahl();
        s.reihenabstand = d.zahl();
        s.saatabstand = d.zahl();
        s.e.person = d.ganzzahl();
        s.frucht = d.ganzzahl();
        s.e.fahrzeug = d.ganzzahl();
        s.e.maschine = d.ganzzahl();
        s.bemerkung = d.zeile();
        s.flaeche = d.zahl();
        // Unused trailing number, read to stay in step with the file.
        d.zahl();
    });
    return b;
}

// ---- writing ----

// Rounded to two decimals: formatted with two decimals and read back.
float rnd2(float x) { return zahlausstring(zahlformatieren(Wert(x), 2)); }

// An amount per hectare, rounded. Without an area (a field of 0 ha in the cost records) there
// is nothing to divide by: 0.
float jeha(float x, float flaeche) {
    // Cost rows carry the field-list area, which can be 0; this check keeps them from dividing by
    // it.
    if (flaeche == 0) return 0;
    // Example: 125 over 2.5 ha gives 50, which is then rounded by `rnd2`.
    const float q = x / flaeche;
    // A non-finite quotient, for example from a NaN amount or a very small area, is written as 0
    // rather than passed on.
    return std::isfinite(q) ? rnd2(q) : 0.0f;
}

// A date line as the date it names ("dd.mm.yyyy"), "" when it names none.
QString datumvon(const QString& zeile) { return gueltigesdatum(zeile); }

// A line of text as stored: cleaned up, then cut to the column's width.
QString text(const QString& zeile, int breite) { return trimok(zeile).left(breite); }

// What every row of one booking file shares.
struct Ziel {
    // A reference, so a `Ziel` must not outlive the run it writes into.
    Tev5Lauf& lauf;
    int jahr = 0;             // the crop year of the rows: the file's year + 1
    int kennung = 0;          // the field's record number
    float schlagflaeche = 0;  // the field's area from the field list (cost records only)

    // Fetches the run's writer for the table and starts a new row on it; callers then fill the
    // columns with `setze` and finish with `speichern`.
    Zeilenschreiber& neu(const QString& tabelle) {
        Zeilenschreiber& r = lauf.tabelle(tabelle);
        r.neu();
        return r;
    }
    // Turns a list index from a record into the name stored in that list.
    QString name(Tev5Liste liste, int k) const { return lauf.listenname(liste, k); }
    // Sets the remark and adds it to its pick list when it is not empty.
    void bemerkung(Zeilenschreiber& r, const QString& zeile) {
        // The remark is cleaned, cut to 30 characters and then stored, so the pick list receives
        // exactly what the row holds.
        const QString b = text(zeile, 30);
        r.setze(QStringLiteral("Bemerkung"), b);
        if (!b.isEmpty()) lauf.listeneintrag(b, kbemerkungen);
    }
    // Datum, Jahr and Fläche_ha of a booking row.
    void kopf(Zeilenschreiber& r, const QString& datum, float flaeche) const {
        // Every booking row starts with these three columns; `jahr` is the crop year, not the
        // file's year.
        r.setze(QStringLiteral("Datum"), datum);
        r.setze(QStringLiteral("Jahr"), jahr);
        r.setze(QStringLiteral("Fläche_ha"), flaeche);
    }
    // Only the first vehicle, machine and worker come from the record; every second slot is
    // written empty or zero.
    void einsatz(Zeilenschreiber& r, const Einsatz& e, float flaeche) const {
        // A float zero, so the zero columns are set with a float, as their filled counterparts
        // are.
        const float null = 0;
        r.setze(QStringLiteral("Kfz_1"), name(Tev5Liste::Fahrzeuge, e.fahrzeug));
        r.setze(QStringLiteral("Kfz_1_Kost_je_ha"), e.kfzjeha);
        r.setze(QStringLiteral("Kfz_1_Kost_je_h"), e.kfzjeh);
        r.setze(QStringLiteral("Kfz_1_Kosten"), e.kfzkosten);
        r.setze(QStringLiteral("Kfz_2"), QString());
        r.setze(QStringLiteral("Kfz_2_Kost_je_ha"), null);
        r.setze(QStringLiteral("Kfz_2_Kost_je_h"), null);
        r.setze(QStringLiteral("Kfz_2_Kosten"), null);
        // The per-hectare totals take the per-hectare rate as it was read; they are not computed
        // from the cost and the area.
        r.setze(QStringLiteral("KfzKosten_ha"), e.kfzjeha);
        r.setze(QStringLiteral("KfzKosten_G"), e.kfzkosten);
        r.setze(QStringLiteral("Maschine_1"), name(Tev5Liste::Maschinen, e.maschine));
        r.setze(QStringLiteral("Masch_1_Kost_je_ha"), e.maschjeha);
        r.setze(QStringLiteral("Masch_1_Kost_je_h"), e.maschjeh);
        r.setze(QStringLiteral("Masch_1_Kosten"), e.maschkosten);
        r.setze(QStringLiteral("Maschine_2"), QString());
        r.setze(QStringLiteral("Masch_2_Kost_je_ha"), null);
        r.setze(QStringLiteral("Masch_2_Kost_je_h"), null);
        r.setze(QStringLiteral("Masch_2_Kosten"), null);
        r.setze(QStringLiteral("MaschKosten_ha"), e.maschjeha);
        r.setze(QStringLiteral("Maschkosten_G"), e.maschkosten);
        // Example: 6 hours on 4 ha give 1.5 hours per hectare; an area of 0 gives 0.
        r.setze(QStringLiteral("Arbeitszeit_ha"), jeha(e.arbeitszeit, flaeche));
        r.setze(QStringLiteral("Arbeitszeit"), e.arbeitszeit);
        r.setze(QStringLiteral("Arbeitskraft_1"), name(Tev5Liste::Personal, e.person));
        r.setze(QStringLiteral("Lohn_1_je_h"), e.lohn);
        // One worker is counted whenever the labour cost is zero or positive, so a pass without
        // labour cost still counts one; only a negative cost gives 0.
        r.setze(QStringLiteral("Anzahl_1"), e.arbeitskosten >= 0 ? 1 : 0);
        r.setze(QStringLiteral("Arbeitskosten_1"), e.arbeitskosten);
        r.setze(QStringLiteral("Arbeitskraft_2"), QString());
        r.setze(QStringLiteral("Lohn_2_je_h"), null);
        r.setze(QStringLiteral("Anzahl_2"), 0);
        r.setze(QStringLiteral("Arbeitskosten_2"), null);
        r.setze(QStringLiteral("Arbeitskosten_ha"), jeha(e.arbeitskosten, flaeche));
        r.setze(QStringLiteral("Arbeitskosten_G"), e.arbeitskosten);
        r.setze(QStringLiteral("Gesamtkosten_ha"), jeha(e.gesamtkosten, flaeche));
        r.setze(QStringLiteral("Gesamtkosten"), e.gesamtkosten);
    }
    // The five product slots; `preis` names the price column ("dt" or "kg").
    void plaetze(Zeilenschreiber& r, const std::array<Platz, 5>& plaetze, Tev5Liste liste, const QString& preis,
                 float flaeche) const {
        // The columns are numbered 1 to 5, and slot s is stored at index s - 1.
        for (int s = 1; s <= 5; ++s) {
            const Platz& p = plaetze[s - 1];
            r.setze(QStringLiteral("Mittel_%1").arg(s), name(liste, p.mittel));
            r.setze(QStringLiteral("Menge_%1_ha").arg(s), jeha(p.menge, flaeche));
            r.setze(QStringLiteral("Menge_%1").arg(s), p.menge);
            // The price is written only for a slot with a quantity, so an unused slot shows no
            // stray price.
            r.setze(QStringLiteral("Kosten_%1_%2").arg(s).arg(preis), p.menge != 0 ? p.preis : 0.0f);
            // Example: 2.5 units at 12.34 give 30.85.
            r.setze(QStringLiteral("Kosten_%1").arg(s), rnd2(p.menge * p.preis));
        }
    }
};

// A booking row is written only for a record with an area and a date.
bool zugelassen(const QString& datum, float flaeche) { return flaeche > 0 && !datum.isEmpty(); }

void bodenschreiben(Ziel& z, const Bodensatz& s) {
    // An empty result here means the date line named no valid date, and `zugelassen` then drops
    // the record.
    const QString datum = datumvon(s.datum);
    if (!zugelassen(datum, s.flaeche)) return;
    const float a = s.flaeche;
    Zeilenschreiber& r = z.neu(QStringLiteral("Bodenbearbeitung"));
    z.kopf(r, datum, a);
    r.setze(QStringLiteral("Arbeitsart"), z.name(Tev5Liste::Arbeitsarten, s.arbeitsart));
    r.setze(QStringLiteral("Ausgaben_ha"), jeha(s.ausgaben, a));
    // The file has no hourly amounts, so the per-hour columns are 0.
    r.setze(QStringLiteral("Ausgaben_h"), 0);
    r.setze(QStringLiteral("Ausgaben"), s.ausgaben);
    r.setze(QStringLiteral("Einnahmen_ha"), jeha(s.einnahmen, a));
    r.setze(QStringLiteral("Einnahmen_h"), 0);
    r.setze(QStringLiteral("Einnahmen"), s.einnahmen);
    r.setze(QStringLiteral("Kosten_ha"), jeha(s.kosten, a));
    r.setze(QStringLiteral("Kosten_G"), s.kosten);
    z.einsatz(r, s.e, a);
    z.bemerkung(r, s.bemerkung);
    r.setze(QStringLiteral("Arbeitstiefe"), 0);
    // The field's record number links the row to its field.
    r.setze(QStringLiteral("Kennung"), z.kennung);
    // Saves the row; the cost, harvest and other writers reuse the same pattern.
    r.speichern();
}

void duengungschreiben(Ziel& z, const Duengesatz& s) {
    const QString datum = datumvon(s.datum);
    if (!zugelassen(datum, s.flaeche)) return;
    const float a = s.flaeche;
    Zeilenschreiber& r = z.neu(QStringLiteral("Düngung"));
    z.kopf(r, datum, a);
    // Fertiliser slots resolve against the fertiliser list and use the price column suffix "dt".
    z.plaetze(r, s.plaetze, Tev5Liste::Duengemittel, QStringLiteral("dt"), a);
    r.setze(QStringLiteral("Düngekosten_ha"), jeha(s.duengekosten, a));
    r.setze(QStringLiteral("Düngekosten_G"), s.duengekosten);
    z.einsatz(r, s.e, a);
    z.bemerkung(r, s.bemerkung);
    r.setze(QStringLiteral("Stadium"), QString());
    // A fixed value, because the file holds no sewage-sludge flag.
    r.setze(QStringLiteral("Klärschlamm"), QStringLiteral("N"));
    r.setze(QStringLiteral("Methode"), QString());
    r.setze(QStringLiteral("Anwender"), QString());
    r.setze(QStringLiteral("Kennung"), z.kennung);
    r.speichern();
}

void ernteschreiben(Ziel& z, const Erntesatz& s) {
    const QString datum = datumvon(s.datum);
    if (!zugelassen(datum, s.flaeche)) return;
    const float a = s.flaeche;
    Zeilenschreiber& r = z.neu(QStringLiteral("Ernte"));
    z.kopf(r, datum, a);
    // Kind and variety are both looked up by the same `frucht` index, in two different lists.
    r.setze(QStringLiteral("Erntegut_Art"), z.name(Tev5Liste::Fruchtarten, s.frucht));
    r.setze(QStringLiteral("Erntegut_Sorte"), z.name(Tev5Liste::Fruchtsorten, s.frucht));
    r.setze(QStringLiteral("Erntemenge_ha"), jeha(s.erntemenge, a));
    r.setze(QStringLiteral("Erntemenge"), s.erntemenge);
    r.setze(QStringLiteral("Ernteguteinnahmen_dt"), s.einnahmendt);
    r.setze(QStringLiteral("Erntegutkosten_ha"), jeha(s.erntegutkosten, a));
    r.setze(QStringLiteral("Erntegutkosten"), s.erntegutkosten);
    z.einsatz(r, s.e, a);
    z.bemerkung(r, s.bemerkung);
    r.setze(QStringLiteral("Durchschn_Wertgehalt"), s.durchschnwert);
    r.setze(QStringLiteral("Tatsächl_Wertgehalt"), s.tatsaechlwert);
    r.setze(QStringLiteral("Geldabweichung_je_dt"), s.geldabweichungdt);
    // Only the total deviation is divided by the area; the deviation per dt is written as read.
    r.setze(QStringLiteral("Geldabweichung_ha"), jeha(s.geldabweichung, a));
    r.setze(QStringLiteral("Geldabweichung_G"), s.geldabweichung);
    r.setze(QStringLiteral("TKG"), s.tkg);
    r.setze(QStringLiteral("Eiweiß"), s.eiweiss);
    r.setze(QStringLiteral("Zucker"), s.zucker);
    r.setze(QStringLiteral("Trockensubstanz"), s.trockensubstanz);
    r.setze(QStringLiteral("Feuchte"), s.feuchte);
    r.setze(QStringLiteral("Sonstiges"), s.sonstiges);
    r.setze(QStringLiteral("Geliefert_an"), QString());
    r.setze(QStringLiteral("Lieferschein"), QString());
    r.setze(QStringLiteral("Kennung"), z.kennung);
    r.speichern();
}

// A cost record gives a lease row when it has a lease amount and a field-cost row when it has a
// cost or an income; both take the field's area from the field list.
void kostenschreiben(Ziel& z, const Kostensatz& s) {
    const QString datum = datumvon(s.datum);
    // Only the date is required here; the area is not checked, because it comes from the field
    // list, and an area of 0 simply yields 0 per hectare.
    if (datum.isEmpty()) return;
    const float a = z.schlagflaeche;
    // A record with both lease amounts zero writes no lease row.
    if (s.pachteinnahmen != 0 || s.pachtausgaben != 0) {
        Zeilenschreiber& r = z.neu(QStringLiteral("Pacht"));
        z.kopf(r, datum, a);
        r.setze(QStringLiteral("Pächter"), text(s.paechter, 30));
        r.setze(QStringLiteral("Pachteinnahmen_ha"), jeha(s.pachteinnahmen, a));
        r.setze(QStringLiteral("Pachteinnahmen"), s.pachteinnahmen);
        r.setze(QStringLiteral("Pachtausgaben_ha"), jeha(s.pachtausgaben, a));
        r.setze(QStringLiteral("Pachtausgaben"), s.pachtausgaben);
        const QString von = datumvon(s.pachtvon), bis = datumvon(s.pachtbis);
        // A lease start or end without a valid date is stored as an empty (Null) value rather than
        // as "".
        r.setze(QStringLiteral("Pachtdauer_von"), von.isEmpty() ? Wert() : Wert(von));
        r.setze(QStringLiteral("Pachtdauer_bis"), bis.isEmpty() ? Wert() : Wert(bis));
        // Costs minus income. Example: 300 paid and 100 received give 200; when more is received
        // than paid, the balance is negative.
        const float saldo = s.pachtausgaben - s.pachteinnahmen;
        r.setze(QStringLiteral("Kosten_ha"), jeha(saldo, a));
        r.setze(QStringLiteral("Kosten_G"), saldo);
        z.bemerkung(r, s.bemerkung);
        r.setze(QStringLiteral("Kennung"), z.kennung);
        r.speichern();
    }
    // Any one non-zero amount is enough for a field-cost row, even if all the others are zero.
    if (s.versicherung != 0 || s.trocknung != 0 || s.zinsen != 0 || s.sonstigeausgaben != 0 ||
        s.sonstigeeinnahmen != 0) {
        Zeilenschreiber& r = z.neu(QStringLiteral("Schlagkosten"));
        z.kopf(r, datum, a);
        // Writes an amount as its per-hectare column, with the suffix "_ha", and as its total.
        auto betrag = [&](const QString& spalte, float wert) {
            r.setze(spalte + QStringLiteral("_ha"), jeha(wert, a));
            r.setze(spalte, wert);
        };
        betrag(QStringLiteral("Versicherung"), s.versicherung);
        betrag(QStringLiteral("Trocknung"), s.trocknung);
        betrag(QStringLiteral("Zinsen"), s.zinsen);
        betrag(QStringLiteral("Sonstige_Ausgaben"), s.sonstigeausgaben);
        // The file holds no compensation payment, so it is always 0.
        betrag(QStringLiteral("Ausgleichszahlung"), 0.0f);
        betrag(QStringLiteral("Sonstige_Einnahmen"), s.sonstigeeinnahmen);
        // Income is subtracted. Example: 50 insurance plus 20 interest minus 30 other income gives
        // 40.
        const float saldo = s.versicherung + s.trocknung + s.zinsen + s.sonstigeausgaben - s.sonstigeeinnahmen;
        r.setze(QStringLiteral("Kosten_ha"), jeha(saldo, a));
        r.setze(QStringLiteral("Kosten_G"), saldo);
        z.bemerkung(r, s.bemerkung);
        r.setze(QStringLiteral("Kennung"), z.kennung);
        r.speichern();
    }
}

// A number the line starts with, for a whole-number column; Null when it does not fit.
Wert kurzzahl(const QString& zeile) {
    // Rounds to the nearest whole number, so 12.6 becomes 13.
    const double d = std::nearbyint(tev5zahl(zeile));
    // Values outside the signed 16-bit range, such as 40000, give Null instead of an overflowing
    // number.
    if (d < -32768.0 || d > 32767.0) return {};
    return Wert(static_cast<int>(d));
}

void pfschutzschreiben(Ziel& z, const Pfschutzsatz& s) {
    const QString datum = datumvon(s.datum);
    // The observation row below depends on this row, so a record without date or area writes
    // neither.
    if (!zugelassen(datum, s.flaeche)) return;
    const float a = s.flaeche;
    Zeilenschreiber& r = z.neu(QStringLiteral("Pflanzenschutz"));
    z.kopf(r, datum, a);
    // Plant-protection slots resolve against their own list and use the price column suffix "kg".
    z.plaetze(r, s.plaetze, Tev5Liste::Pfschutzmittel, QStringLiteral("kg"), a);
    r.setze(QStringLiteral("PfSchutzKosten_ha"), jeha(s.mittelkosten, a));
    r.setze(QStringLiteral("PfSchutzKosten_G"), s.mittelkosten);
    z.einsatz(r, s.e, a);
    z.bemerkung(r, s.bemerkung);
    r.setze(QStringLiteral("Stadium"), QString());
    r.setze(QStringLiteral("Ausbring_Grund"), QString());
    r.setze(QStringLiteral("Methode"), QString());
    r.setze(QStringLiteral("Anwender"), QString());
    r.setze(QStringLiteral("Kennung"), z.kennung);
    // The id of the saved row, used as the observation's `Kennung`.
    const qint64 id = r.speichern();

    // An observation is written only when the stadium line is not blank; the other observation
    // lines alone do not produce one.
    if (s.stadium.trimmed().isEmpty()) return;
    Zeilenschreiber& b = z.neu(QStringLiteral("PfSchutz_Beobachtungen"));
    b.setze(QStringLiteral("Datum"), datum);
    // The stadium is cut to 30 characters, and the cut text is what goes into the stadium pick
    // list.
    const QString stadium = text(s.stadium, 30);
    b.setze(QStringLiteral("Stadium"), stadium);
    if (!stadium.isEmpty()) z.lauf.listeneintrag(stadium, QStringLiteral("Liste_Stadium"));
    // The age is parsed as a number from its line.
    b.setze(QStringLiteral("Alter_Tage"), static_cast<float>(tev5zahl(s.alter)));
    b.setze(QStringLiteral("Art_der_Maßnahme"), text(s.art, 30));
    b.setze(QStringLiteral("Ziel_der_Maßnahme"), text(s.ziel, 30));
    b.setze(QStringLiteral("Wirkung"), text(s.wirkung, 20));
    b.setze(QStringLiteral("Wasseraufwand"), text(s.wasser, 10));
    // Temperature and wind strength go into whole-number columns and become Null when they do not
    // fit.
    b.setze(QStringLiteral("Temperatur"), kurzzahl(s.temperatur));
    b.setze(QStringLiteral("Windstärke"), kurzzahl(s.windstaerke));
    b.setze(QStringLiteral("Windrichtung"), text(s.windrichtung, 10));
    // Each further observation is cut to 20 characters, and each non-empty one is added to its own
    // pick list.
    for (int i = 0; i < 3; ++i) {
        const QString t = text(s.sonst[i], 20);
        b.setze(QStringLiteral("Sonst_%1").arg(i + 1), t);
        if (!t.isEmpty()) z.lauf.listeneintrag(t, QStringLiteral("Liste_Sonstigesbeobacht"));
    }
    // Here `Kennung` links the observation to its plant-protection row, not to the field as in the
    // other rows.
    b.setze(QStringLiteral("Kennung"), id);
    b.speichern();
}

void saatschreiben(Ziel& z, const Saatsatz& s) {
    const QString datum = datumvon(s.datum);
    if (!zugelassen(datum, s.flaeche)) return;
    const float a = s.flaeche;
    Zeilenschreiber& r = z.neu(QStringLiteral("Saat"));
    z.kopf(r, datum, a);
    r.setze(QStringLiteral("Saatgut_Art"), z.name(Tev5Liste::Fruchtarten, s.frucht));
    // As with the harvest, one `frucht` index selects both the kind and the variety.
    r.setze(QStringLiteral("Saatgut_Sorte"), z.name(Tev5Liste::Fruchtsorten, s.frucht));
    r.setze(QStringLiteral("Saatmenge_ha"), jeha(s.saatmenge, a));
    r.setze(QStringLiteral("Saatmenge"), s.saatmenge);
    // The seed price is written per dt as read; only the seed cost and the seed amount are divided
    // by the area.
    r.setze(QStringLiteral("Saatgutkosten_dt"), s.saatpreis);
    r.setze(QStringLiteral("Saatgutkosten_ha"), jeha(s.saatkosten, a));
    r.setze(QStringLiteral("Saatgutkosten"), s.saatkosten);
    z.einsatz(r, s.e, a);
    z.bemerkung(r, s.bemerkung);
    r.setze(QStringLiteral("TK_Gewicht"), s.tkg);
    r.setze(QStringLiteral("Saattiefe"), s.saattiefe);
    r.setze(QStringLiteral("Pflanzen_je_qm"), s.pflanzen);
    r.setze(QStringLiteral("Reihenabstand"), s.reihenabstand);
    r.setze(QStringLiteral("Saatabstand"), s.saatabstand);
    // Columns the file has no data for are written empty.
    for (const char* spalte :
         {"Geliefert_von", "Lieferschein", "Kathegorie", "Anerkennungs_Nr", "Beizmittel", "Eurepgap_Nr"})
        r.setze(QString::fromUtf8(spalte), QString());
    // The genetic-modification flag is always written as 0.
    r.setze(QStringLiteral("Gen_verändert"), 0);
    r.setze(QStringLiteral("Kennung"), z.kennung);
    r.speichern();
}

}  // namespace

// Years run from the lowest to the highest inclusive, and in each year every line of the field
// list is looked at.
bool tev5buchungenuebernehmen(Tev5Lauf& lauf) {
    for (int y = lauf.niedrigstesjahr; y <= lauf.hoechstesjahr; ++y) {
        lauf.protokollieren(QStringLiteral("Schlagbuchungen für das Wirtschaftsjahr %1 werden übernommen.").arg(y));
        const qsizetype felder = lauf.lischlaege.size();
        for (qsizetype k = 0; k < felder; ++k) {
            const QString zeile = lauf.lischlaege[k];
            // The file name is the year, then the field's record number text, then ".se5"; an
            // empty path skips that field for that year.
            const QString pfad =
                lauf.datei(QString::number(y) + Tev5Lauf::satznummertext(zeile) + QStringLiteral(".se5"));
            if (pfad.isEmpty()) continue;
            Tev5Textdatei datei(pfad);
            // A file that cannot be read throws, which ends the whole run; it is not skipped like
            // a missing path.
            if (!datei.vorhanden())
                throw UebernahmeFehler(QStringLiteral("Die Datei %1 aus TEV 5.0 kann nicht gelesen werden.").arg(pfad));
            // The whole file is read before any row is written, so a damaged section throws before
            // any row of that file is written.
            const Buchungsdatei b = buchungsdateilesen(datei);

            // The crop year is the file's year + 1, and the field area is parsed from a fixed
            // column range of the field-list line.
            Ziel z{lauf, y + 1, lauf.satznummer(zeile), static_cast<float>(tev5zahl(tev5spalten(zeile, 53, 59)))};
            // The records are written section by section in file order; each writer decides for
            // itself whether a record gives a row.
            for (const Bodensatz& s : b.boden) bodenschreiben(z, s);
            for (const Duengesatz& s : b.duengung) duengungschreiben(z, s);
            for (const Erntesatz& s : b.ernte) ernteschreiben(z, s);
            for (const Kostensatz& s : b.kosten) kostenschreiben(z, s);
            for (const Pfschutzsatz& s : b.pfschutz) pfschutzschreiben(z, s);
            for (const Saatsatz& s : b.saat) saatschreiben(z, s);
        }
        lauf.protokollieren(QStringLiteral("Schlagbuchungen für das Wirtschaftsjahr %1 wurden übernommen.").arg(y));
    }
    // Always true; failures are reported only through the exceptions thrown above.
    return true;
}

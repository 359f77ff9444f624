/*
 * Books the lines of the handheld's exchange file into the booking tables, one function per kind,
 * which pocketbuchungfuer picks by the line's four-letter code. Every kind first runs the frame:
 * pruefen trims the split line and tests it against the kind's Zeilenart. A refused line is
 * counted in pocketfehlerhaft, and a booked one in pocketneu once its new row is opened with date,
 * crop year and area. The row is then filled from the master row of the named product, crop or
 * work kind, and the line's own non-empty values override those proposals. saetze then adds the
 * rates of the vehicles, machines and persons, the costs are computed and the row is saved. The
 * line list is changed in place along the way: trimmed, cut back to its kind's fields, and its
 * texts shortened to the widths they are booked with.
 */
#include "exchange/pocketbuchen.h"

#include <QDate>
#include <initializer_list>
#include <limits>
#include <optional>

#include "bookings/einsatzkosten.h"
#include "bookings/lagerabgang.h"
#include "core/einstellung.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "core/zeitraum.h"
#include "platform/datenbank.h"
#include "platform/katalog.h"

namespace {

// A product rounded to two decimals, as the cost labels show it (halves away from zero).
float rnd2(double x) { return angezeigt(float(x)); }

// The name as the master data store it, for the lookups.
QString stammname(const QString& name) { return feldtextsql(Wert(name)); }

// What the frame needs of a kind.
struct Zeilenart {
    int felder;                           // positions 0 .. felder - 1; the last is the mark
    int datum;                            // the position that must hold a date
    std::initializer_list<int> pflicht;   // positions that must not be empty
    std::initializer_list<int> einesvon;  // at least one of them not empty (empty list: no such rule)
    std::initializer_list<int> zahlen;    // positions read as numbers: within the single range
    int besitzer;                         // the field ID, -1 for none
};

// Fertiliser: 26 positions with the date at 0, area at 1 and working time at 2. Five product names
// sit at 3, 5 … 11, each followed by its amount, and at least one name must be given. The slots
// are at 13..18, sewage sludge, method, user and remark at 19..22, the owner at 23 and the mark at
// 25.
const Zeilenart duen{26, 0, {}, {3, 5, 7, 9, 11}, {1, 2, 4, 6, 8, 10, 12}, 23};
// Plant protection: like fertiliser, one position longer. The slots are at 13..18, then reason,
// method, waiting date, user and remark at 19..23, the owner at 24 and the mark at 26.
const Zeilenart pfla{27, 0, {}, {3, 5, 7, 9, 11}, {1, 2, 4, 6, 8, 10, 12}, 24};
// Sowing: crop at 3 and variety at 4 are required, and the seed quantity is at 5. The slots are at
// 6..11, remark, dressing and EUREPGAP number at 12..14, the owner at 15 and the mark at 17.
const Zeilenart saat{18, 0, {3, 4}, {}, {1, 2, 5}, 15};
// Harvest: crop and variety at 3 and 4 are required, and the harvested quantity is at 5. The slots
// are at 6..11, the remark at 12, the owner at 13 and the mark at 15.
const Zeilenart ernt{16, 0, {3, 4}, {}, {1, 2, 5}, 13};
// Tillage: the work kind at 3 is required, the slots are at 4..9, the remark at 10, the owner at
// 11 and the mark at 13.
const Zeilenart bode{14, 0, {3}, {}, {1, 2}, 11};
// Transport: the date is at 1 and the action at 0 is required. Temperature and moisture at 11 and
// 12 are numbers, and there is no owner, so no field area or crop year is looked up.
const Zeilenart tran{17, 1, {0}, {}, {11, 12}, -1};

// Uebergehen: neither counted nor booked. Ablehnen: counted as refused. Buchen: the row is built.
enum class Pruefung { Uebergehen, Ablehnen, Buchen };

// The field ID of a line: a whole number as the owner column takes it; -1 when it is none. It
// need not name a field: such a line is booked with the area 0 and keeps its owner.
qint64 feldid(const QString& text) {
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    // "12a" fails to parse and gives -1, and so do "-3" and "2147483648", which is one above the
    // 32-bit maximum.
    if (!ok || id < 0 || id > std::numeric_limits<qint32>::max()) return -1;
    return id;
}

// Trims the line and tests it: its mark, then what its kind requires.
Pruefung pruefen(const Zeilenart& art, QStringList& t) {
    // A line too short to hold its mark cannot be told apart from a damaged new one.
    if (t.size() < art.felder) return Pruefung::Ablehnen;
    // Only the kind's own positions are trimmed here; the extra ones are trimmed just for the test
    // below and are then erased.
    for (int i = 0; i < art.felder; ++i) t[i] = t[i].trimmed();
    // The handheld marks a new line in its last field. Empty fields after it (a TAB at the end of
    // the line) are ignored. A line with something beyond its kind's fields (a TAB inside a note)
    // has its values shifted, the mark among them: marked new there, it is refused, not passed
    // over, so it is counted and kept.
    bool ueberzaehlig = false;
    // The mark must be exactly "N" after trimming; any other text, or an empty field, means the
    // line is not new.
    bool neu = t[art.felder - 1] == QLatin1String("N");
    // Example for tillage (14 positions): a 15th field that is empty changes nothing. A 15th field
    // holding "N" makes the line refused, because its values are shifted by one.
    for (qsizetype i = art.felder; i < t.size(); ++i) {
        const QString feld = t[i].trimmed();
        ueberzaehlig = ueberzaehlig || !feld.isEmpty();
        neu = neu || feld == QLatin1String("N");
    }
    // An unmarked line is passed over before its date and values are looked at, so damage in a
    // line that is not new is never counted.
    if (ueberzaehlig) return neu ? Pruefung::Ablehnen : Pruefung::Uebergehen;
    if (!neu) return Pruefung::Uebergehen;
    // Cuts the trailing empty fields so that later steps see exactly the kind's positions.
    t.erase(t.begin() + art.felder, t.end());
    // An empty result from gueltigesdatum refuses the line.
    if (gueltigesdatum(t[art.datum]).isEmpty()) return Pruefung::Ablehnen;
    // Tested after trimming, so a value of blanks only counts as empty.
    for (int i : art.pflicht)
        if (t[i].isEmpty()) return Pruefung::Ablehnen;
    if (art.einesvon.size() > 0) {
        bool eines = false;
        for (int i : art.einesvon) eines = eines || !t[i].isEmpty();
        if (!eines) return Pruefung::Ablehnen;
    }
    for (int i : art.zahlen)
        if (!zahlausstringpasst(t[i])) return Pruefung::Ablehnen;
    // Only kinds with an owner column are tested here. An owner that is not a usable ID refuses
    // the line before any row is opened.
    if (art.besitzer >= 0 && feldid(t[art.besitzer]) < 0) return Pruefung::Ablehnen;
    return Pruefung::Buchen;
}

// The new row of a booking table, with the starting values every kind gives it: texts empty,
// short, single and currency columns 0. Values are read back as they stand in the row.
class Neuezeile {
public:
    // The row is opened through a query on the table and started with neu(). Nothing reaches the
    // table until speichern().
    Neuezeile(const Datenbank& db, const QString& tabelle)
        : rs_(db.abfrage(QStringLiteral("select * from %1 where ID = 0").arg(tabelle))) {
        rs_.neu();
        // Only these four column types get a starting value; columns of any other type keep what
        // the new row holds.
        for (const Spalte& s : Katalog::tabelle(tabelle)->spalten) {
            if (s.typ == Spaltentyp::Text)
                rs_.setze(s.name, Wert(QString()));
            else if (s.typ == Spaltentyp::Short)
                rs_.setze(s.name, Wert(0));
            else if (s.typ == Spaltentyp::Single)
                rs_.setze(s.name, Wert(0.0f));
            else if (s.typ == Spaltentyp::Currency)
                rs_.setze(s.name, Wert::waehrung(0));
        }
    }
    // Reads back what was set, so a total can be built from values written earlier in the same
    // row.
    double zahl(const QString& spalte) const { return rs_.feld(spalte).zahl(); }
    QString text(const QString& spalte) const { return rs_.feld(spalte).text(); }
    // setze passes a Wert as given; setzezahl wraps a double, which is how the computed costs and
    // quantities are written.
    void setze(const QString& spalte, const Wert& w) { rs_.setze(spalte, w); }
    void setzezahl(const QString& spalte, double x) { rs_.setze(spalte, Wert(x)); }
    void speichern() { rs_.speichern(); }

private:
    Datensatzgruppe rs_;
};

// Position i cut to n characters, in place.
QString schneiden(QStringList& t, int i, int n) {
    t[i] = t[i].left(n);
    return t[i];
}

// Reads a position as a number without cutting it.
float zahl(QStringList& t, int i) { return zahlausstring(t[i]); }

// The managed area of the field in the chosen crop year; 0 without one.
float feldflaeche(const Datenbank& db, const QString& besitzer) {
    // Uses the globally chosen crop year and the owner text as the field ID.
    const Wert w = db.wert(QStringLiteral("select Fläche_Bew from Schläge where Jahr = ? and ID = ?"),
                           {Wert(gewaehlteswj.toLongLong()), Wert(besitzer.toLongLong())});
    return zahlausstring(feldtext(w));
}

// Date, crop year and area of a work line: the date rewritten as "dd.mm.yyyy", the crop year by
// the booking rule, the area of the line or else of the field.
void datumjahrflaeche(const Datenbank& db, Neuezeile& z, QStringList& t, qint64 feld, float feldflaeche) {
    QString jahr, modus;
    // The crop year is the first four characters of what wirtschaftsjahr returns. Its jahr and
    // modus outputs are not used here.
    const QString wj = wirtschaftsjahr(db, feld, t[0], jahr, modus).left(4);
    z.setze(QStringLiteral("Datum"), Wert::datum(t[0]));
    z.setze(QStringLiteral("Jahr"), Wert(wj.toLongLong()));
    z.setze(QStringLiteral("Fläche_ha"), Wert(zahl(t, 1)));
    // Example: a line area that reads as 0 on a field managed at 3.5 ha books 3.5 ha, while a line
    // area of 2 books 2 ha.
    if (z.zahl(QStringLiteral("Fläche_ha")) == 0) z.setze(QStringLiteral("Fläche_ha"), Wert(feldflaeche));
}

// Working time per ha; no area gives 0 rather than a division by zero.
float jeha(double zeit, double flaeche) { return flaeche != 0 ? rnd2(zeit / flaeche) : 0.0f; }

// The counts of the two person slots from a master row, each when above 0.
void anzahlen(Neuezeile& z, const Datensatzgruppe& m, const QString& spalte1, const QString& spalte2) {
    if (m.feld(spalte1).zahl() > 0) z.setze(QStringLiteral("Anzahl_1"), Wert(m.feld(spalte1).ganzzahl()));
    if (m.feld(spalte2).zahl() > 0) z.setze(QStringLiteral("Anzahl_2"), Wert(m.feld(spalte2).ganzzahl()));
}

// The order of vehicles, machines and persons must match both slotvorgaben's master column lists
// and the line's six slot positions.
const QString slotspalten[6] = {QStringLiteral("Kfz_1"),          QStringLiteral("Kfz_2"),
                                QStringLiteral("Maschine_1"),     QStringLiteral("Maschine_2"),
                                QStringLiteral("Arbeitskraft_1"), QStringLiteral("Arbeitskraft_2")};

// The six slot names of a master row (in the order of slotspalten), as stored.
void slotvorgaben(Neuezeile& z, const Datensatzgruppe& m, std::initializer_list<const char*> stammspalten) {
    // Each caller passes exactly six master columns, one for each entry of slotspalten.
    int k = 0;
    for (const char* s : stammspalten) z.setze(slotspalten[k++], Wert(m.feld(QString::fromUtf8(s)).text()));
}

// The line's six slots from position `erste` on, each when not empty, over the defaults.
void slotsausderzeile(Neuezeile& z, QStringList& t, int erste) {
    // Example for tillage, erste = 4: positions 4..9. An empty slot keeps the master default, and
    // a filled one is cut to 20 characters and written back.
    for (int k = 0; k < 6; ++k)
        if (!t[erste + k].isEmpty()) z.setze(slotspalten[k], Wert(schneiden(t, erste + k, 20)));
}

void textwennda(Neuezeile& z, QStringList& t, int i, const QString& spalte, int laenge) {
    // An empty position keeps the value the master row proposed; a filled one is cut to `laenge`.
    if (!t[i].isEmpty()) z.setze(spalte, Wert(schneiden(t, i, laenge)));
}

// The rates of the vehicles, machines and persons now in the row.
void saetze(const Datenbank& db, Neuezeile& z) {
    // Works on the slot names in their final form, after master defaults and line overrides. A
    // name without a master row leaves that slot's rates at their starting 0.
    for (int n = 1; n <= 2; ++n) {
        const QString kfz = z.text(QStringLiteral("Kfz_%1").arg(n));
        if (!kfz.isEmpty()) {
            Datensatzgruppe m =
                db.abfrage(QStringLiteral("select Fahrzeug, Kosten_ha, Kosten_h from StammFahrzeug where Fahrzeug = ?"),
                           {Wert(stammname(kfz))});
            if (!m.eof()) {
                // Field 1 is Kosten_ha and field 2 is Kosten_h, in the order of the select.
                z.setze(QStringLiteral("Kfz_%1_Kost_je_ha").arg(n), Wert::waehrung(m.feld(1).zahl()));
                z.setze(QStringLiteral("Kfz_%1_Kost_je_h").arg(n), Wert::waehrung(m.feld(2).zahl()));
            }
        }
    }
    for (int n = 1; n <= 2; ++n) {
        const QString maschine = z.text(QStringLiteral("Maschine_%1").arg(n));
        if (!maschine.isEmpty()) {
            Datensatzgruppe m =
                db.abfrage(QStringLiteral("select Maschine, Kosten_ha, Kosten_h from StammMaschine where Maschine = ?"),
                           {Wert(stammname(maschine))});
            if (!m.eof()) {
                z.setze(QStringLiteral("Masch_%1_Kost_je_ha").arg(n), Wert::waehrung(m.feld(1).zahl()));
                z.setze(QStringLiteral("Masch_%1_Kost_je_h").arg(n), Wert::waehrung(m.feld(2).zahl()));
            }
        }
    }
    for (int n = 1; n <= 2; ++n) {
        const QString person = z.text(QStringLiteral("Arbeitskraft_%1").arg(n));
        if (!person.isEmpty()) {
            Datensatzgruppe m = db.abfrage(
                QStringLiteral("select Name_Person, Anzahl_Personen, Lohn_h from StammPersonal where Name_Person = ?"),
                {Wert(stammname(person))});
            if (!m.eof()) {
                const QString anzahl = QStringLiteral("Anzahl_%1").arg(n);
                // A count already taken from the product's master row is kept; the person's own
                // count fills only a count still at 0.
                if (z.zahl(anzahl) == 0) z.setze(anzahl, Wert(m.feld(1).ganzzahl()));
                z.setze(QStringLiteral("Lohn_%1_je_h").arg(n), Wert::waehrung(m.feld(2).zahl()));
            }
        }
    }
}

// The costs of the work block, each product rounded on its own, and the totals with the kind's
// product costs; the rates per ha enter the per-ha sums as they stand.
void einsatzkosten(Neuezeile& z, const QString& produktha, const QString& produktgesamt) {
    // Reads area and times as the kind function left them, so working time and its per-ha value
    // must be final before this runs.
    const double flaeche = z.zahl(QStringLiteral("Fläche_ha"));
    const double zeit = z.zahl(QStringLiteral("Arbeitszeit"));
    const double zeitha = z.zahl(QStringLiteral("Arbeitszeit_ha"));
    auto geraet = [&](const QString& praefix, const QString& kostenspalte, const QString& summeha,
                      const QString& summeg) {
        double ha = 0, gesamt = 0;
        for (int n = 1; n <= 2; ++n) {
            const double satzha = z.zahl(QStringLiteral("%1_%2_Kost_je_ha").arg(praefix).arg(n));
            const double satzh = z.zahl(QStringLiteral("%1_%2_Kost_je_h").arg(praefix).arg(n));
            // Example: 2 ha, 3 h and 1.5 h per ha, with rates of 10 per ha and 20 per h. The area
            // part is 20 and the time part 60, so the slot costs 80 and adds 10 + 30 = 40 per ha.
            const double flaechenteil = rnd2(flaeche * satzha);
            const double zeitteil = rnd2(satzh * zeit);
            z.setzezahl(kostenspalte.arg(n), flaechenteil + zeitteil);
            ha += satzha + rnd2(satzh * zeitha);
            gesamt += flaechenteil + zeitteil;
        }
        z.setzezahl(summeha, ha);
        z.setzezahl(summeg, gesamt);
    };
    geraet(QStringLiteral("Kfz"), QStringLiteral("Kfz_%1_Kosten"), QStringLiteral("KfzKosten_ha"),
           QStringLiteral("KfzKosten_G"));
    geraet(QStringLiteral("Masch"), QStringLiteral("Masch_%1_Kosten"), QStringLiteral("MaschKosten_ha"),
           QStringLiteral("Maschkosten_G"));
    double arbeitha = 0, arbeitg = 0;
    for (int n = 1; n <= 2; ++n) {
        const double stundenlohn =
            z.zahl(QStringLiteral("Anzahl_%1").arg(n)) * z.zahl(QStringLiteral("Lohn_%1_je_h").arg(n));
        // Example: 2 persons at 15 per h over 3 h give 90, and over 1.5 h per ha they give 45 per
        // ha.
        const double gesamt = rnd2(stundenlohn * zeit);
        z.setzezahl(QStringLiteral("Arbeitskosten_%1").arg(n), gesamt);
        arbeitha += rnd2(stundenlohn * zeitha);
        arbeitg += gesamt;
    }
    z.setzezahl(QStringLiteral("Arbeitskosten_ha"), arbeitha);
    z.setzezahl(QStringLiteral("Arbeitskosten_G"), arbeitg);
    // The product cost columns named by the caller must be filled before this call, since the
    // totals read them here.
    z.setzezahl(QStringLiteral("Gesamtkosten_ha"), z.zahl(produktha) + z.zahl(QStringLiteral("KfzKosten_ha")) +
                                                       z.zahl(QStringLiteral("MaschKosten_ha")) +
                                                       z.zahl(QStringLiteral("Arbeitskosten_ha")));
    z.setzezahl(QStringLiteral("Gesamtkosten"), z.zahl(produktgesamt) + z.zahl(QStringLiteral("KfzKosten_G")) +
                                                    z.zahl(QStringLiteral("Maschkosten_G")) +
                                                    z.zahl(QStringLiteral("Arbeitskosten_G")));
}

// The frame up to the new row: test, area of the field, new row counted, date, year and area.
// Empty when the line is not booked (then counted as the test says).
std::optional<Neuezeile> rahmen(const Datenbank& db, const Zeilenart& art, const QString& tabelle, QStringList& t,
                                Pocketzaehler& zaehler) {
    // Transport does not come through here. Every kind that does has an owner position, which the
    // test has already checked.
    const Pruefung p = pruefen(art, t);
    if (p == Pruefung::Ablehnen) ++zaehler.pocketfehlerhaft;
    if (p != Pruefung::Buchen) return std::nullopt;
    // The field's area is read before the row is opened; it is only the fallback when the line's
    // own area is 0.
    const float flaeche = feldflaeche(db, t[art.besitzer]);
    // Built in place, since the row holds its recordset.
    std::optional<Neuezeile> z(std::in_place, db, tabelle);
    // Counted as new once the row is begun, before any value is filled in.
    ++zaehler.pocketneu;
    datumjahrflaeche(db, *z, t, t[art.besitzer].toLongLong(), flaeche);
    return z;
}

void kennung(Neuezeile& z, const QStringList& t, int besitzer) {
    // The owner ID is booked as Kennung. The test has already held it to 0 .. the 32-bit maximum,
    // even when it names no field.
    z.setze(QStringLiteral("Kennung"), Wert(t[besitzer].toLongLong()));
}

// Amount per ha, amount, price and cost of a product slot from its master row; the line's
// amount replaces the master's proposal when it is not 0.
void produktslot(Neuezeile& z, const Datensatzgruppe& m, int n, float zeilenmenge, const QString& preisspalte,
                 const QString& stammpreis) {
    const QString mengeha = QStringLiteral("Menge_%1_ha").arg(n);
    const QString menge = QStringLiteral("Menge_%1").arg(n);
    const QString preis = preisspalte.arg(n);
    // Example: a master proposal of 1.5 per ha, a line amount of 0, 4 ha and a price of 25 give an
    // amount of 6 and a cost of 150. A line amount of 2 gives 8 and 200 instead.
    z.setze(mengeha, Wert(m.feld(QStringLiteral("Menge_ha")).single()));
    if (zeilenmenge != 0) z.setze(mengeha, Wert(zeilenmenge));
    z.setzezahl(menge, rnd2(z.zahl(QStringLiteral("Fläche_ha")) * z.zahl(mengeha)));
    z.setze(preis, Wert::waehrung(m.feld(stammpreis).zahl()));
    z.setzezahl(QStringLiteral("Kosten_%1").arg(n), rnd2(z.zahl(menge) * z.zahl(preis)));
}

// The product costs of five slots: per ha and for the booked area, each product rounded.
void produktkosten(Neuezeile& z, const QString& preisspalte, const QString& summeha, const QString& summeg) {
    double ha = 0, gesamt = 0;
    // All five slots are summed. A slot without a product or without a master row still holds its
    // starting 0 and adds nothing.
    for (int n = 1; n <= 5; ++n) {
        const double preis = z.zahl(preisspalte.arg(n));
        ha += rnd2(z.zahl(QStringLiteral("Menge_%1_ha").arg(n)) * preis);
        gesamt += rnd2(z.zahl(QStringLiteral("Menge_%1").arg(n)) * preis);
    }
    z.setzezahl(summeha, ha);
    z.setzezahl(summeg, gesamt);
}

}  // namespace

void pocketduengungbuchen(const Datenbank& db, QStringList& t, Pocketzaehler& zaehler) {
    std::optional<Neuezeile> zeile = rahmen(db, duen, QStringLiteral("Düngung"), t, zaehler);
    if (!zeile) return;
    Neuezeile& z = *zeile;
    const QString preis = QStringLiteral("Kosten_%1_dt");
    for (int n = 1; n <= 5; ++n) {
        // Slot n has its name at 2n+1 and its amount at 2n+2: names at 3, 5 … 11 and amounts at 4
        // … 12.
        const int p = 2 * n + 1;
        if (t[p].isEmpty()) continue;
        const QString name = schneiden(t, p, 20);
        z.setze(QStringLiteral("Mittel_%1").arg(n), Wert(name));
        Datensatzgruppe m =
            db.abfrage(QStringLiteral("select * from StammDüngemittel where Mittel = ?"), {Wert(stammname(name))});
        // An unknown fertiliser is still named in the row, with no amount, price or cost.
        if (m.eof()) continue;
        produktslot(z, m, n, zahl(t, p + 1), preis, QStringLiteral("Kosten_dt"));
        // Working time, counts, slot defaults and the four texts come only from a first slot that
        // has a master row.
        if (n != 1) continue;
        // The first fertiliser proposes the work block.
        const double flaeche = z.zahl(QStringLiteral("Fläche_ha"));
        // Example: 2 ha at 0.4 h per ha proposes 0.8 h, which a non-empty working time in the line
        // replaces.
        z.setzezahl(QStringLiteral("Arbeitszeit"),
                    rnd2(flaeche * m.feld(QStringLiteral("Ausbringzeit_h_je_ha")).single()));
        if (!t[2].isEmpty()) z.setze(QStringLiteral("Arbeitszeit"), Wert(zahl(t, 2)));
        z.setzezahl(QStringLiteral("Arbeitszeit_ha"), jeha(z.zahl(QStringLiteral("Arbeitszeit")), flaeche));
        anzahlen(z, m, QStringLiteral("Anzahl_Personal_1"), QStringLiteral("Anzahl_Personal_2"));
        slotvorgaben(z, m, {"Fahrzeug_1", "Fahrzeug_2", "Maschine_1", "Maschine_2", "Personal_1", "Personal_2"});
        for (const char* s : {"Stadium", "Klärschlamm", "Methode", "Anwender"})
            z.setze(QString::fromUtf8(s), Wert(m.feld(QString::fromUtf8(s)).text()));
    }
    slotsausderzeile(z, t, 13);
    // Any value other than "J" is booked as "N"; an empty position keeps the master's value.
    if (!t[19].isEmpty())
        z.setze(QStringLiteral("Klärschlamm"),
                Wert(t[19] == QLatin1String("J") ? QStringLiteral("J") : QStringLiteral("N")));
    textwennda(z, t, 20, QStringLiteral("Methode"), 20);
    textwennda(z, t, 21, QStringLiteral("Anwender"), 20);
    textwennda(z, t, 22, QStringLiteral("Bemerkung"), 30);
    kennung(z, t, duen.besitzer);
    // Runs after the line's slots are in place, so the rates belong to the names actually booked.
    saetze(db, z);
    produktkosten(z, preis, QStringLiteral("Düngekosten_ha"), QStringLiteral("Düngekosten_G"));
    einsatzkosten(z, QStringLiteral("Düngekosten_ha"), QStringLiteral("Düngekosten_G"));
    z.speichern();
    // The stock withdrawal follows only after the row is saved, and only when the setting is 1.
    if (einstellwerte[einstellung::Lagerbuchung] == 1) lagerabgangduengung(1);
}

void pocketpfschutzbuchen(const Datenbank& db, QStringList& t, Pocketzaehler& zaehler) {
    std::optional<Neuezeile> zeile = rahmen(db, pfla, QStringLiteral("Pflanzenschutz"), t, zaehler);
    if (!zeile) return;
    Neuezeile& z = *zeile;
    const QString preis = QStringLiteral("Kosten_%1_kg");
    for (int n = 1; n <= 5; ++n) {
        const int p = 2 * n + 1;
        if (t[p].isEmpty()) continue;
        const QString name = schneiden(t, p, 20);
        z.setze(QStringLiteral("Mittel_%1").arg(n), Wert(name));
        Datensatzgruppe m =
            db.abfrage(QStringLiteral("select * from StammPfSchutz where Mittel = ?"), {Wert(stammname(name))});
        if (m.eof()) continue;
        produktslot(z, m, n, zahl(t, p + 1), preis, QStringLiteral("Kosten_kg"));
        if (n != 1) continue;
        // The first agent proposes the work block and the details of the pass.
        const double flaeche = z.zahl(QStringLiteral("Fläche_ha"));
        z.setzezahl(QStringLiteral("Arbeitszeit"), flaeche * m.feld(QStringLiteral("Ausbringzeit_h_je_ha")).single());
        if (!t[2].isEmpty()) z.setze(QStringLiteral("Arbeitszeit"), Wert(zahl(t, 2)));
        z.setzezahl(QStringLiteral("Arbeitszeit_ha"), jeha(z.zahl(QStringLiteral("Arbeitszeit")), flaeche));
        anzahlen(z, m, QStringLiteral("Anzahl_Personal_1"), QStringLiteral("Anzahl_Personal_2"));
        slotvorgaben(z, m, {"Fahrzeug_1", "Fahrzeug_2", "Maschine_1", "Maschine_2", "Personal_1", "Personal_2"});
        z.setze(QStringLiteral("Stadium"), Wert(m.feld(QStringLiteral("Stadium")).text()));
        z.setze(QStringLiteral("Ausbring_Grund"), Wert(m.feld(QStringLiteral("Anwendung_bei")).text()));
        z.setze(QStringLiteral("Methode"), Wert(m.feld(QStringLiteral("Ausbringmethode")).text()));
        const float tage = zahlausstring(feldtext(m.feld(QStringLiteral("Wartezeit_bis_Ernte_Tage"))));
        // The master's waiting days are added to the line date, with any fraction of a day
        // dropped.
        z.setze(QStringLiteral("Wartezeit_bis"), Wert(datumausText(t[0]).addDays(qint64(tage))));
        z.setze(QStringLiteral("Anwender"), Wert(m.feld(QStringLiteral("Anwender")).text()));
    }
    slotsausderzeile(z, t, 13);
    textwennda(z, t, 19, QStringLiteral("Ausbring_Grund"), 20);
    textwennda(z, t, 20, QStringLiteral("Methode"), 20);
    if (!t[21].isEmpty()) {
        // The line's end date replaces the proposal only when it is a valid date; an invalid one
        // leaves the proposal in place.
        const QString ende = gueltigesdatum(schneiden(t, 21, 20));
        if (!ende.isEmpty()) z.setze(QStringLiteral("Wartezeit_bis"), Wert::datum(ende));
    }
    textwennda(z, t, 22, QStringLiteral("Anwender"), 20);
    textwennda(z, t, 23, QStringLiteral("Bemerkung"), 30);
    kennung(z, t, pfla.besitzer);
    saetze(db, z);
    produktkosten(z, preis, QStringLiteral("PfSchutzKosten_ha"), QStringLiteral("PfSchutzKosten_G"));
    einsatzkosten(z, QStringLiteral("PfSchutzKosten_ha"), QStringLiteral("PfSchutzKosten_G"));
    z.speichern();
    if (einstellwerte[einstellung::Lagerbuchung] == 1) lagerabgangpfschutz(1);
}

void pocketsaatbuchen(const Datenbank& db, QStringList& t, Pocketzaehler& zaehler) {
    std::optional<Neuezeile> zeile = rahmen(db, saat, QStringLiteral("Saat"), t, zaehler);
    if (!zeile) return;
    Neuezeile& z = *zeile;
    // The area is read once, after the frame has set it, and is used for every quantity below.
    const double flaeche = z.zahl(QStringLiteral("Fläche_ha"));
    const QString art = schneiden(t, 3, 20), sorte = schneiden(t, 4, 20);
    z.setze(QStringLiteral("Saatgut_Art"), Wert(art));
    z.setze(QStringLiteral("Saatgut_Sorte"), Wert(sorte));
    // The line's working time and quantity stand also without a master row of the crop.
    z.setze(QStringLiteral("Arbeitszeit"), Wert(zahl(t, 2)));
    z.setzezahl(QStringLiteral("Arbeitszeit_ha"), jeha(z.zahl(QStringLiteral("Arbeitszeit")), flaeche));
    const float menge = zahl(t, 5);
    z.setze(QStringLiteral("Saatmenge_ha"), Wert(menge));
    z.setzezahl(QStringLiteral("Saatmenge"), rnd2(z.zahl(QStringLiteral("Saatmenge_ha")) * flaeche));
    Datensatzgruppe m = db.abfrage(QStringLiteral("select * from Stammfrüchte where Art = ? and Sorte = ?"),
                                   {Wert(stammname(art)), Wert(stammname(sorte))});
    if (!m.eof()) {
        z.setze(QStringLiteral("Saatmenge_ha"), Wert(m.feld(QStringLiteral("Saatmenge_ha_dt")).single()));
        // Example: a master seed rate of 1.8 dt per ha is kept when the line's quantity is 0, and
        // over 5 ha it gives 9.0.
        if (menge != 0) z.setze(QStringLiteral("Saatmenge_ha"), Wert(menge));
        z.setzezahl(QStringLiteral("Saatmenge"), rnd2(z.zahl(QStringLiteral("Saatmenge_ha")) * flaeche));
        z.setze(QStringLiteral("Saatgutkosten_dt"), Wert::waehrung(m.feld(QStringLiteral("Saatkosten_dt")).zahl()));
        // The master's proposal overrides the time set above; a non-empty line value is put back
        // right after.
        z.setzezahl(QStringLiteral("Arbeitszeit"), rnd2(m.feld(QStringLiteral("Saatzeit_h_je_ha")).single() * flaeche));
        if (!t[2].isEmpty()) z.setze(QStringLiteral("Arbeitszeit"), Wert(zahl(t, 2)));
        z.setzezahl(QStringLiteral("Arbeitszeit_ha"), jeha(z.zahl(QStringLiteral("Arbeitszeit")), flaeche));
        anzahlen(z, m, QStringLiteral("Anzahl_Saatpersonal_1"), QStringLiteral("Anzahl_Saatpersonal_2"));
        slotvorgaben(z, m,
                     {"Saatfahrzeug_1", "Saatfahrzeug_2", "Saatmaschine_1", "Saatmaschine_2", "Saatpersonal_1",
                      "Saatpersonal_2"});
        z.setze(QStringLiteral("TK_Gewicht"), Wert(m.feld(QStringLiteral("TKG")).single()));
        z.setze(QStringLiteral("Pflanzen_je_qm"), Wert(m.feld(QStringLiteral("Anz_Pflanzen_qm")).single()));
        z.setze(QStringLiteral("Kathegorie"), Wert(m.feld(QStringLiteral("Saatgutkathegorie")).text()));
        z.setze(QStringLiteral("Anerkennungs_Nr"), Wert(m.feld(QStringLiteral("Anerkennungsnr")).text()));
        z.setze(QStringLiteral("Beizmittel"), Wert(m.feld(QStringLiteral("Beizmittel")).text()));
        z.setze(QStringLiteral("Gen_verändert"),
                Wert(m.feld(QStringLiteral("Gentechn_verändert")).text() == QLatin1String("J") ? 1 : 0));
        z.setze(QStringLiteral("Eurepgap_Nr"), Wert(m.feld(QStringLiteral("Eurepgapnr")).text()));
    }
    // Slots at positions 6..11.
    slotsausderzeile(z, t, 6);
    // The handheld returns remark, dressing and EUREPGAP number in this order.
    textwennda(z, t, 12, QStringLiteral("Bemerkung"), 30);
    textwennda(z, t, 13, QStringLiteral("Beizmittel"), 20);
    textwennda(z, t, 14, QStringLiteral("Eurepgap_Nr"), 20);
    kennung(z, t, saat.besitzer);
    saetze(db, z);
    const double preis = z.zahl(QStringLiteral("Saatgutkosten_dt"));
    // Example: a price of 60 per dt with 1.8 dt per ha and 9 dt gives 108 per ha and 540 in all.
    z.setzezahl(QStringLiteral("Saatgutkosten_ha"), rnd2(preis * z.zahl(QStringLiteral("Saatmenge_ha"))));
    z.setzezahl(QStringLiteral("Saatgutkosten"), rnd2(preis * z.zahl(QStringLiteral("Saatmenge"))));
    einsatzkosten(z, QStringLiteral("Saatgutkosten_ha"), QStringLiteral("Saatgutkosten"));
    z.speichern();
}

void pocketerntebuchen(const Datenbank& db, QStringList& t, Pocketzaehler& zaehler) {
    std::optional<Neuezeile> zeile = rahmen(db, ernt, QStringLiteral("Ernte"), t, zaehler);
    if (!zeile) return;
    Neuezeile& z = *zeile;
    const double flaeche = z.zahl(QStringLiteral("Fläche_ha"));
    const QString art = schneiden(t, 3, 20), sorte = schneiden(t, 4, 20);
    z.setze(QStringLiteral("Erntegut_Art"), Wert(art));
    z.setze(QStringLiteral("Erntegut_Sorte"), Wert(sorte));
    z.setze(QStringLiteral("Arbeitszeit"), Wert(zahl(t, 2)));
    z.setzezahl(QStringLiteral("Arbeitszeit_ha"), jeha(z.zahl(QStringLiteral("Arbeitszeit")), flaeche));
    const float menge = zahl(t, 5);
    z.setze(QStringLiteral("Erntemenge_ha"), Wert(menge));
    // Same pattern as sowing: the line's quantity first, then the master proposal when the crop is
    // known.
    z.setzezahl(QStringLiteral("Erntemenge"), rnd2(flaeche * z.zahl(QStringLiteral("Erntemenge_ha"))));
    Datensatzgruppe m = db.abfrage(QStringLiteral("select * from Stammfrüchte where Art = ? and Sorte = ?"),
                                   {Wert(stammname(art)), Wert(stammname(sorte))});
    if (!m.eof()) {
        z.setze(QStringLiteral("Erntemenge_ha"), Wert(m.feld(QStringLiteral("Erntemenge_ha_dt")).single()));
        if (menge != 0) z.setze(QStringLiteral("Erntemenge_ha"), Wert(menge));
        z.setzezahl(QStringLiteral("Erntemenge"), rnd2(flaeche * z.zahl(QStringLiteral("Erntemenge_ha"))));
        z.setze(QStringLiteral("Ernteguteinnahmen_dt"),
                Wert::waehrung(m.feld(QStringLiteral("Ernteeinnahmen_dt")).zahl()));
        z.setzezahl(QStringLiteral("Arbeitszeit"),
                    rnd2(flaeche * m.feld(QStringLiteral("Erntezeit_h_je_ha")).single()));
        if (!t[2].isEmpty()) z.setze(QStringLiteral("Arbeitszeit"), Wert(zahl(t, 2)));
        z.setzezahl(QStringLiteral("Arbeitszeit_ha"), jeha(z.zahl(QStringLiteral("Arbeitszeit")), flaeche));
        anzahlen(z, m, QStringLiteral("Anzahl_Erntepersonal_1"), QStringLiteral("Anzahl_Erntepersonal_2"));
        slotvorgaben(z, m,
                     {"Erntefahrzeug_1", "Erntefahrzeug_2", "Erntemaschine_1", "Erntemaschine_2", "Erntepersonal_1",
                      "Erntepersonal_2"});
        const float wert = m.feld(QStringLiteral("Durchschn_Wertgehalt")).single();
        z.setze(QStringLiteral("Durchschn_Wertgehalt"), Wert(wert));
        // Both value contents start at the master's average.
        z.setze(QStringLiteral("Tatsächl_Wertgehalt"), Wert(wert));
        z.setze(QStringLiteral("Geldabweichung_je_dt"),
                Wert::waehrung(m.feld(QStringLiteral("Geldabweichung_je_dt")).zahl()));
        for (const char* s : {"TKG", "Eiweiß", "Feuchte", "Zucker"})
            z.setze(QString::fromUtf8(s), Wert(m.feld(QString::fromUtf8(s)).single()));
    }
    slotsausderzeile(z, t, 6);
    textwennda(z, t, 12, QStringLiteral("Bemerkung"), 30);
    kennung(z, t, ernt.besitzer);
    saetze(db, z);
    // The revenue enters as a negative cost.
    const double preis = z.zahl(QStringLiteral("Ernteguteinnahmen_dt"));
    // Example: 70 dt per ha at 20 per dt books -1400 per ha.
    z.setzezahl(QStringLiteral("Erntegutkosten_ha"), -rnd2(z.zahl(QStringLiteral("Erntemenge_ha")) * preis));
    z.setzezahl(QStringLiteral("Erntegutkosten"), -rnd2(z.zahl(QStringLiteral("Erntemenge")) * preis));
    einsatzkosten(z, QStringLiteral("Erntegutkosten_ha"), QStringLiteral("Erntegutkosten"));
    z.speichern();
}

void pocketbodenbuchen(const Datenbank& db, QStringList& t, Pocketzaehler& zaehler) {
    std::optional<Neuezeile> zeile = rahmen(db, bode, QStringLiteral("Bodenbearbeitung"), t, zaehler);
    if (!zeile) return;
    Neuezeile& z = *zeile;
    // The depth starts at 0, so a work kind without a master row still gets one.
    z.setze(QStringLiteral("Arbeitstiefe"), Wert(0));
    const double flaeche = z.zahl(QStringLiteral("Fläche_ha"));
    const QString arbeit = schneiden(t, 3, 20);
    z.setze(QStringLiteral("Arbeitsart"), Wert(arbeit));
    Datensatzgruppe m =
        db.abfrage(QStringLiteral("select * from StammArbeitsart where Arbeitsart = ?"), {Wert(stammname(arbeit))});
    if (!m.eof()) {
        z.setze(QStringLiteral("Ausgaben_ha"), Wert::waehrung(m.feld(QStringLiteral("Kosten_ha")).zahl()));
        z.setze(QStringLiteral("Ausgaben_h"), Wert::waehrung(m.feld(QStringLiteral("Kosten_h")).zahl()));
        z.setze(QStringLiteral("Einnahmen_ha"), Wert::waehrung(m.feld(QStringLiteral("Einnahmen_ha")).zahl()));
        z.setze(QStringLiteral("Einnahmen_h"), Wert::waehrung(m.feld(QStringLiteral("Einnahmen_h")).zahl()));
        z.setzezahl(QStringLiteral("Arbeitszeit"),
                    rnd2(m.feld(QStringLiteral("Arbeitszeit_h_je_ha")).single() * flaeche));
        if (!t[2].isEmpty()) z.setze(QStringLiteral("Arbeitszeit"), Wert(zahl(t, 2)));
        z.setzezahl(QStringLiteral("Arbeitszeit_ha"), jeha(z.zahl(QStringLiteral("Arbeitszeit")), flaeche));
        anzahlen(z, m, QStringLiteral("Anzahl_Personal_1"), QStringLiteral("Anzahl_Personal_2"));
        slotvorgaben(z, m, {"Fahrzeug_1", "Fahrzeug_2", "Maschine_1", "Maschine_2", "Personal_1", "Personal_2"});
        z.setze(QStringLiteral("Arbeitstiefe"), Wert(m.feld(QStringLiteral("Arbeitstiefe_cm")).ganzzahl()));
    }
    slotsausderzeile(z, t, 4);
    textwennda(z, t, 10, QStringLiteral("Bemerkung"), 30);
    kennung(z, t, bode.besitzer);
    saetze(db, z);
    const double zeit = z.zahl(QStringLiteral("Arbeitszeit"));
    const double zeitha = z.zahl(QStringLiteral("Arbeitszeit_ha"));
    z.setzezahl(QStringLiteral("Ausgaben"), rnd2(z.zahl(QStringLiteral("Ausgaben_ha")) * flaeche));
    z.setzezahl(QStringLiteral("Einnahmen"), rnd2(z.zahl(QStringLiteral("Einnahmen_ha")) * flaeche));
    const double ausgabenh = z.zahl(QStringLiteral("Ausgaben_h"));
    const double einnahmenh = z.zahl(QStringLiteral("Einnahmen_h"));
    // Example: 50 per ha spent, 10 per ha earned, 20 per h spent and 0.5 h per ha give 50 - 10 +
    // 10 - 0 = 50 per ha.
    z.setzezahl(QStringLiteral("Kosten_ha"), z.zahl(QStringLiteral("Ausgaben_ha")) -
                                                 z.zahl(QStringLiteral("Einnahmen_ha")) + rnd2(ausgabenh * zeitha) -
                                                 rnd2(einnahmenh * zeitha));
    // With 2 ha and 1 h the same rates give 100 - 20 + 20 - 0 = 100 in all.
    z.setzezahl(QStringLiteral("Kosten_G"), z.zahl(QStringLiteral("Ausgaben")) - z.zahl(QStringLiteral("Einnahmen")) +
                                                rnd2(ausgabenh * zeit) - rnd2(einnahmenh * zeit));
    einsatzkosten(z, QStringLiteral("Kosten_ha"), QStringLiteral("Kosten_G"));
    z.speichern();
}

void pockettransportbuchen(const Datenbank& db, QStringList& t, Pocketzaehler& zaehler) {
    // Transport skips the frame: with no owner it needs no field area or crop year.
    const Pruefung p = pruefen(tran, t);
    if (p == Pruefung::Ablehnen) ++zaehler.pocketfehlerhaft;
    if (p != Pruefung::Buchen) return;
    Neuezeile z(db, QStringLiteral("Transportdokumentation"));
    ++zaehler.pocketneu;
    z.setze(QStringLiteral("Aktion"), Wert(schneiden(t, 0, 10)));
    // The date position is rewritten in the line to the form gueltigesdatum gives before it is
    // booked.
    t[1] = gueltigesdatum(t[1]);
    z.setze(QStringLiteral("Datum"), Wert::datum(t[1]));
    const struct {
        int position;
        const char* spalte;
        int laenge;
    } texte[] = {{2, "Lagerplatz", 30}, {3, "Fruchtart", 20},    {4, "Fruchtsorte", 20},
                 {5, "Fahrzeug", 20},   {6, "Maschine", 20},     {7, "Arbeitskraft", 20},
                 {8, "Lieferant", 30},  {9, "Lieferschein", 20}, {10, "Mittel", 20}};
    // All nine texts are written even when empty, each cut to its width.
    for (const auto& s : texte) z.setze(QString::fromUtf8(s.spalte), Wert(schneiden(t, s.position, s.laenge)));
    for (int i : {11, 12}) {
        // Two decimals; a decimal point is taken like the comma.
        t[i] = zahlformatieren(t[i], 2);
        z.setze(i == 11 ? QStringLiteral("Temperatur") : QStringLiteral("Feuchtigkeit"), Wert(zahlausstring(t[i])));
    }
    // Any non-empty value books "X", and an empty one keeps the starting empty text.
    if (!t[13].isEmpty()) z.setze(QStringLiteral("Belüftung"), Wert(QStringLiteral("X")));
    // The remark is cut to 20 characters here, where the other kinds allow 30.
    z.setze(QStringLiteral("Bemerkung"), Wert(schneiden(t, 14, 20)));
    z.speichern();
}

// Matches the code exactly, so a lower-case or unknown code gives nullptr.
Pocketbuchung pocketbuchungfuer(const QString& art) {
    static const struct {
        const char* art;
        Pocketbuchung buchung;
    } arten[] = {{"DUEN", pocketduengungbuchen}, {"PFLA", pocketpfschutzbuchen}, {"SAAT", pocketsaatbuchen},
                 {"ERNT", pocketerntebuchen},    {"BODE", pocketbodenbuchen},    {"TRAN", pockettransportbuchen}};
    for (const auto& a : arten)
        if (art == QLatin1String(a.art)) return a.buchung;
    return nullptr;
}

/*
 * Builds the plain-text report of one field and writes it out for printing. A cell lookup fills
 * the header block: it takes the marked list row, and otherwise the field's row in the chosen crop
 * year. The header block also covers parcels, crop planning and leases. Each operation table is
 * then read for the field's ID, and each section appends its formatted rows to a shared Baustein
 * together with one sortable event line per record. Settings decide whether the sections, the
 * date-sorted event report, or both follow the header. schlaginfosdrucken stores the text in
 * globals and in a file in the program folder, then shows the text output window.
 */
#include "core/schlaginfos.h"

#include <QStringList>
#include <algorithm>

#include "core/A_Textausgabe.h"
#include "core/feldliste.h"
#include "core/einstellung.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "platform/textdatei.h"

namespace {
// The text of a value as every section takes it.
QString t(const Datensatzgruppe& r, const char* spalte) { return feldtextsql(r.feld(QString::fromUtf8(spalte))); }

// A number column read with the regional conversion. A value that is no number (above all a
// Null) gives an empty column of the same width, so the columns after it still line up.
QString zs(int breite, const QString& text) {
    double d = 0;
    if (text.isEmpty() || !deutschezahl(text, d)) return QString(breite, QLatin1Char(' '));
    return zahlspalte(breite, static_cast<float>(d));
}
QString fs(int breite, const QString& text) {
    double d = 0;
    if (text.isEmpty() || !deutschezahl(text, d)) return QString(breite, QLatin1Char(' '));
    return flaechenspalte(breite, static_cast<float>(d));
}

// Fills werte to match the placeholders of the returned clause: the ID, then either the start date
// or the two year bounds. The caller must pass both the clause and the values to the same query.
// Example: crop year 2020 with 2 years before and 1 after binds 2018 and 2021, which keeps Jahr
// 2018 to 2021 inclusive. " DESC" applies only to the order by Datum.
QString zeitbedingung(qint64 id, Werte& werte) {
    const QString folge = einstellwerte[einstellung::Absteigend] == 1 ? QStringLiteral(" DESC") : QString();
    werte = {Wert(id)};
    if (einstellwerte[einstellung::SchlaginfoAbDatum] == 1) {
        werte << Wert::datum(einstelltexte[einstellung::SchlaginfoStartdatum]);
        return QStringLiteral(" where Kennung = ? and Datum >= ? order by Datum") + folge;
    }
    const int jahr = gewaehlteswj.toInt();
    werte << Wert(jahr - einstellwerte[einstellung::SchlaginfoJahreDavor])
          << Wert(jahr + einstellwerte[einstellung::SchlaginfoJahreDanach]);
    return QStringLiteral(" where Kennung = ? and Jahr >= ? and Jahr <= ? order by Datum") + folge;
}

// One Baustein collects all operation sections, so their event lines end up in one list for the
// combined event report.
struct Baustein {
    QString text;
    QStringList ereignisse;  // sort key + date + the kind's piece

    void zeile(const QString& z) { text += z + zeilenumbruch; }
};

QString zeilenanfang(const Datensatzgruppe& r) {
    return datumergaenzen(t(r, "Datum")) + QLatin1Char(' ') + t(r, "Jahr") + QLatin1Char(' ');
}

// The key reorders dd.mm.yyyy to yyyymmdd: "05.03.2021" gives "20210305", so sorting whole lines
// orders them by date. schlaginfostext cuts the 8 key characters off again before printing.
void ereignis(Baustein& b, const Datensatzgruppe& r, const QString& stueck) {
    const QString datum = datumergaenzen(t(r, "Datum"));
    const QString schluessel = datum.mid(6, 4) + datum.mid(3, 2) + datum.left(2);
    b.ereignisse << schluessel + datum + stueck;
}

// "2,50(Mittel)  " for every slot with an agent, in slot order.
QString mittelstuecke(const Datensatzgruppe& r) {
    QString s;
    // Only the five numbered slots are read. A slot with an empty agent name is skipped even when
    // it holds a quantity.
    for (int n = 1; n <= 5; ++n) {
        const QString mittel = feldtextsql(r.feld(QStringLiteral("Mittel_%1").arg(n)));
        if (mittel.isEmpty()) continue;
        // The quantity is copied because zahlformatieren rewrites its argument in place. An empty
        // quantity prints as "0,00".
        QString menge = feldtextsql(r.feld(QStringLiteral("Menge_%1_ha").arg(n)));
        s += zahlformatieren(menge, 2) + QLatin1Char('(') + mittel + QStringLiteral(")  ");
    }
    return s;
}

// One query serves both tables. %3_ha and %3 select the per-hectare quantity and the total
// quantity, whose names differ only in the Saat or Ernte prefix.
void saatenernten(const Datenbank& db, Baustein& b, qint64 id, bool saat) {
    const QString art = saat ? QStringLiteral("Saatgut_Art") : QStringLiteral("Erntegut_Art");
    const QString sorte = saat ? QStringLiteral("Saatgut_Sorte") : QStringLiteral("Erntegut_Sorte");
    const QString menge = saat ? QStringLiteral("Saatmenge") : QStringLiteral("Erntemenge");
    Werte w;
    const QString bed = zeitbedingung(id, w);
    Datensatzgruppe r =
        db.abfrage(QStringLiteral("select Datum, Jahr, Fläche_ha, Gesamtkosten, %1, %2, %3_ha, %3, Bemerkung from %4")
                           .arg(art, sorte, menge, saat ? QStringLiteral("Saat") : QStringLiteral("Ernte")) +
                       bed,
                   w);
    // A table with no rows for the field adds nothing, not even its heading or the blank line
    // after it.
    if (r.eof()) return;
    if (saat) {
        b.zeile(QStringLiteral("SAATEN"));
        b.zeile(
            QStringLiteral("DATUM      JAHR FLÄCHE(ha)    KOSTEN MENGE(ha)     MENGE SAATGUT (ART)        SAATGUT "
                           "(SORTE)      BEMERKUNG"));
    } else {
        b.zeile(QStringLiteral("ERNTEN"));
        b.zeile(
            QStringLiteral("DATUM      JAHR FLÄCHE(ha)    KOSTEN MENGE(ha)     MENGE ERNTEGUT (ART)       ERNTEGUT "
                           "(SORTE)     BEMERKUNG"));
    }
    for (; !r.eof(); r.naechsterDatensatz()) {
        const QString flaeche = t(r, "Fläche_ha"), kosten = t(r, "Gesamtkosten");
        const QString a = feldtextsql(r.feld(art)), s = feldtextsql(r.feld(sorte));
        const QString m = feldtextsql(r.feld(menge));
        b.zeile(zeilenanfang(r) + fs(10, flaeche) + zs(10, kosten) +
                zs(10, feldtextsql(r.feld(menge + QStringLiteral("_ha")))) + zs(10, m) + QLatin1Char(' ') +
                textlinksbuendig(a, 21) + textlinksbuendig(s, 21) + t(r, "Bemerkung"));
        // Every kind label is padded to 21 characters up to its "|" (" | Saat" plus 13 blanks plus
        // "|", " | Pflanzenschutz   |" and so on). This keeps the columns of the event report
        // aligned.
        ereignis(b, r,
                 (saat ? QStringLiteral(" | Saat") + QString(13, QLatin1Char(' '))
                       : QStringLiteral(" | Ernte") + QString(12, QLatin1Char(' '))) +
                     QLatin1Char('|') + fs(9, flaeche) + QStringLiteral(" |") + zs(9, kosten) + QStringLiteral(" | ") +
                     zs(9, m).trimmed() + QStringLiteral(" (") + a + QStringLiteral(" / ") + s + QLatin1Char(')'));
    }
    b.zeile(QString());
}

// Unlike the other sections, this one always filters from the start-date setting and never by the
// crop-year range, so it binds its own values.
void naehrstoffmessungen(const Datenbank& db, Baustein& b, qint64 id) {
    const QString folge = einstellwerte[einstellung::Absteigend] == 1 ? QStringLiteral(" DESC") : QString();
    Datensatzgruppe r = db.abfrage(QStringLiteral("select Datum, Nmin, P2O5, K2O, MgO, pH, Schwefel, Kalk, "
                                                  "Klasse_P2O5, Klasse_K2O, Klasse_MgO from Nährstoffmessung "
                                                  "where Kennung = ? and Datum >= ? order by Datum") +
                                       folge,
                                   {Wert(id), Wert::datum(einstelltexte[einstellung::SchlaginfoStartdatum])});
    if (r.eof()) return;
    b.zeile(QStringLiteral("NÄHRSTOFFMESSUNGEN"));
    b.zeile(QStringLiteral("DATUM           Nmin     P2O5 K      K2O K      MgO K       pH SCHWEFEL     KALK"));
    for (; !r.eof(); r.naechsterDatensatz()) {
        auto w = [&](const char* s) { return zs(9, t(r, s)); };
        // Width 1 keeps only the first character of a nutrient class.
        auto kl = [&](const char* s) { return textlinksbuendig(t(r, s), 1); };
        b.zeile(datumergaenzen(t(r, "Datum")) + QLatin1Char(' ') + w("Nmin") + w("P2O5") + QLatin1Char(' ') +
                kl("Klasse_P2O5") + w("K2O") + QLatin1Char(' ') + kl("Klasse_K2O") + w("MgO") + QLatin1Char(' ') +
                kl("Klasse_MgO") + w("pH") + w("Schwefel") + w("Kalk"));
        // In the event line each value is trimmed and its class follows after "=", as in
        // "P2O5=12,00=C". The two 10-blank fields stand in for the empty area and cost columns.
        auto e = [&](const char* s) { return w(s).trimmed(); };
        const QString leer(10, QLatin1Char(' '));
        ereignis(b, r,
                 QStringLiteral(" | Nährstoffmessung |") + leer + QLatin1Char('|') + leer + QStringLiteral("| Nmin=") +
                     e("Nmin") + QStringLiteral(" P2O5=") + e("P2O5") + QLatin1Char('=') + t(r, "Klasse_P2O5") +
                     QStringLiteral(" K2O=") + e("K2O") + QLatin1Char('=') + t(r, "Klasse_K2O") +
                     QStringLiteral(" MgO=") + e("MgO") + QLatin1Char('=') + t(r, "Klasse_MgO") +
                     QStringLiteral(" ph=") + e("pH") + QStringLiteral(" Schwefel=") + e("Schwefel") +
                     QStringLiteral(" Kalk=") + e("Kalk"));
    }
    b.zeile(QString());
}

void duengungen(const Datenbank& db, Baustein& b, qint64 id) {
    // The fertiliser master table is read once. Each agent slot below then looks up its agent by
    // name in it.
    Datensatzgruppe stamm =
        db.abfrage(QStringLiteral("select Mittel, Wert_N, Wert_P2O5, Wert_K2O, Wert_MgO from Stammdüngemittel"));
    float summe[4] = {0, 0, 0, 0};
    Werte w;
    const QString bed = zeitbedingung(id, w);
    Datensatzgruppe r =
        db.abfrage(QStringLiteral("select Datum, Jahr, Fläche_ha, Gesamtkosten, Mittel_1, Menge_1_ha, Mittel_2, "
                                  "Menge_2_ha, Mittel_3, Menge_3_ha, "
                                  "Mittel_4, Menge_4_ha, Mittel_5, Menge_5_ha, Bemerkung from Düngung") +
                       bed,
                   w);
    if (r.eof()) return;
    b.zeile(QStringLiteral("NÄHRSTOFFGABEN/DÜNGUNGEN ") + (einstellwerte[einstellung::ReinnaehrstoffeInDt] == 0
                                                               ? QStringLiteral("(in kg)")
                                                               : QStringLiteral("(in dt)")));
    b.zeile(
        QStringLiteral("DATUM      JAHR FLÄCHE(ha)    KOSTEN  Nmin/ha  P2O5/ha   K2O/ha   MgO/ha  Mengen/ha+MITTEL"));
    static const char* werte[4] = {"Wert_N", "Wert_P2O5", "Wert_K2O", "Wert_MgO"};
    for (; !r.eof(); r.naechsterDatensatz()) {
        float rein[4] = {0, 0, 0, 0};
        for (int n = 1; n <= 5; ++n) {
            const QString mittel = feldtextsql(r.feld(QStringLiteral("Mittel_%1").arg(n)));
            if (mittel.isEmpty()) continue;
            // findeErsten moves stamm's cursor to the agent. An agent missing from the master
            // table adds nothing to the nutrient values.
            stamm.findeErsten(QStringLiteral("Mittel"), Wert(mittel));
            if (stamm.keinTreffer()) continue;
            const float menge = zahlausstring(feldtextsql(r.feld(QStringLiteral("Menge_%1_ha").arg(n))));
            // Master values count as percent of the product. Example: a quantity of 2 with Wert_N
            // 27 adds 2 × 27 / 100 = 0.54, and the kg display below multiplies that by 100, giving
            // 54.
            for (int i = 0; i < 4; ++i) rein[i] += menge * zahlausstring(t(stamm, werte[i])) / 100.0f;
        }
        if (einstellwerte[einstellung::ReinnaehrstoffeInDt] == 0)
            for (float& x : rein) x *= 100.0f;
        // The sums are taken after the unit scaling, so the GESAMT line uses the same unit as the
        // rows.
        for (int i = 0; i < 4; ++i) summe[i] += rein[i];
        const QString flaeche = t(r, "Fläche_ha"), kosten = t(r, "Gesamtkosten");
        const QString stuecke = mittelstuecke(r);
        b.zeile(zeilenanfang(r) + fs(10, flaeche) + zs(10, kosten) + zahlspalte(9, rein[0]) + zahlspalte(9, rein[1]) +
                zahlspalte(9, rein[2]) + zahlspalte(9, rein[3]) + QStringLiteral("  ") + stuecke +
                QStringLiteral("  ") + t(r, "Bemerkung"));
        ereignis(b, r,
                 QStringLiteral(" | Düngung") + QString(10, QLatin1Char(' ')) + QLatin1Char('|') + fs(9, flaeche) +
                     QStringLiteral(" |") + zs(9, kosten) + QStringLiteral(" | ") + stuecke);
    }
    // The total line appears only when some sum is non-zero. Its 6 letters plus 30 blanks match
    // the 36 characters of date, four-digit year, area and costs before the nutrient columns.
    if (summe[0] != 0 || summe[1] != 0 || summe[2] != 0 || summe[3] != 0)
        b.zeile(QStringLiteral("GESAMT") + QString(30, QLatin1Char(' ')) + zahlspalte(9, summe[0]) +
                zahlspalte(9, summe[1]) + zahlspalte(9, summe[2]) + zahlspalte(9, summe[3]));
    b.zeile(QString());
}

void pflanzenschutz(const Datenbank& db, Baustein& b, qint64 id) {
    Werte w;
    const QString bed = zeitbedingung(id, w);
    Datensatzgruppe r =
        db.abfrage(QStringLiteral("select Datum, Jahr, Fläche_ha, Gesamtkosten, Mittel_1, Menge_1_ha, Mittel_2, "
                                  "Menge_2_ha, Mittel_3, Menge_3_ha, "
                                  "Mittel_4, Menge_4_ha, Mittel_5, Menge_5_ha, Bemerkung from Pflanzenschutz") +
                       bed,
                   w);
    if (r.eof()) return;
    b.zeile(QStringLiteral("PFLANZENSCHUTZMASSNAHMEN"));
    b.zeile(QStringLiteral("DATUM      JAHR FLÄCHE(ha)    KOSTEN  MENGEN/ha+MITTEL"));
    for (; !r.eof(); r.naechsterDatensatz()) {
        const QString flaeche = t(r, "Fläche_ha"), kosten = t(r, "Gesamtkosten");
        // The agent pieces are built once and reused for both the row and the event line.
        const QString stuecke = mittelstuecke(r);
        b.zeile(zeilenanfang(r) + fs(10, flaeche) + zs(10, kosten) + QStringLiteral("  ") + stuecke +
                QStringLiteral("  ") + t(r, "Bemerkung"));
        ereignis(b, r,
                 QStringLiteral(" | Pflanzenschutz   |") + fs(9, flaeche) + QStringLiteral(" |") + zs(9, kosten) +
                     QStringLiteral(" | ") + stuecke);
    }
    b.zeile(QString());
}

void bodenbearbeitung(const Datenbank& db, Baustein& b, qint64 id) {
    Werte w;
    const QString bed = zeitbedingung(id, w);
    Datensatzgruppe r = db.abfrage(
        QStringLiteral("select Datum, Jahr, Fläche_ha, Gesamtkosten, Arbeitsart, Bemerkung from Bodenbearbeitung") +
            bed,
        w);
    if (r.eof()) return;
    b.zeile(QStringLiteral("BODENBEARBEITUNG"));
    b.zeile(QStringLiteral("DATUM      JAHR FLÄCHE(ha)    KOSTEN ARBEITSART           BEMERKUNG"));
    for (; !r.eof(); r.naechsterDatensatz()) {
        const QString flaeche = t(r, "Fläche_ha"), kosten = t(r, "Gesamtkosten"), arbeit = t(r, "Arbeitsart");
        b.zeile(zeilenanfang(r) + fs(10, flaeche) + zs(10, kosten) + QLatin1Char(' ') + textlinksbuendig(arbeit, 21) +
                t(r, "Bemerkung"));
        ereignis(b, r,
                 QStringLiteral(" | Bodenbearbeitung |") + fs(9, flaeche) + QStringLiteral(" |") + zs(9, kosten) +
                     QStringLiteral(" | ") + arbeit);
    }
    b.zeile(QString());
}

// This section adds no event lines, so field costs appear only in the section text and never in
// the event report.
void schlagkosten(const Datenbank& db, Baustein& b, qint64 id) {
    Werte w;
    const QString bed = zeitbedingung(id, w);
    Datensatzgruppe r =
        db.abfrage(QStringLiteral("select Datum, Jahr, Kosten_ha, Kosten_G, Bemerkung from Schlagkosten") + bed, w);
    if (r.eof()) return;
    b.zeile(QStringLiteral("SCHLAGKOSTEN"));
    b.zeile(QStringLiteral("DATUM      JAHR KOSTEN(ha)     KOSTEN  BEMERKUNG"));
    for (; !r.eof(); r.naechsterDatensatz())
        b.zeile(zeilenanfang(r) + zs(10, t(r, "Kosten_ha")) + zs(11, t(r, "Kosten_G")) + QStringLiteral("  ") +
                t(r, "Bemerkung"));
    b.zeile(QString());
}

// Builds the header from the cell lookup, followed by the parcels of the chosen crop year, the
// crop planning and the leases. Each of these three blocks appears only when it has rows.
QString feldblock(const Datenbank& db, qint64 id, const std::function<QString(const QString&)>& zelle) {
    Baustein b;
    auto z = [&](const char* s) { return zelle(QString::fromUtf8(s)); };
    b.zeile(QStringLiteral("Schlag:   ") + z("Schlag"));
    b.zeile(QStringLiteral("Parzelle: ") + z("Parzelle"));
    // zahlausstring reads a cell such as "2,5" as 2.5. An empty cell reads 0 and prints as zero
    // area.
    b.zeile(QStringLiteral("Größe:     ") + flaechenspalte(10, zahlausstring(z("Schlagfläche_ha"))));
    b.zeile(QStringLiteral("Fläche_Bew:") + flaechenspalte(10, zahlausstring(z("Fläche_Bew"))));
    b.zeile(QString());
    b.zeile(QStringLiteral("HAUPTFRÜCHTE"));
    b.zeile(QStringLiteral("Vorfrucht:       ") + z("Vor_Frucht"));
    b.zeile(QStringLiteral("Aktuelle Frucht: ") + z("Akt_Frucht"));
    b.zeile(QStringLiteral("Nachfrucht:      ") + z("Nach_Frucht"));
    b.zeile(QString());

    // The descending order applies only to the crop planning below. Parcels are always listed by
    // Flurnummer, ascending.
    const QString folge = einstellwerte[einstellung::Absteigend] == 1 ? QStringLiteral(" DESC") : QString();
    Datensatzgruppe r =
        db.abfrage(QStringLiteral("select * from Flurnummern where Jahr = ? and Kennung = ? order by Flurnummer"),
                   {Wert(gewaehlteswj.toInt()), Wert(id)});
    if (!r.eof()) {
        b.zeile(QStringLiteral("FLURNUMMERN     GRÖSSE(ha) EIGENTUM"));
        for (; !r.eof(); r.naechsterDatensatz())
            b.zeile(textlinksbuendig(feldtext(r.feld(QStringLiteral("Flurnummer"))), 16) +
                    zahlspalte(10, zahlausstring(t(r, "Größe_ha"))) + QLatin1Char(' ') +
                    feldtext(r.feld(QStringLiteral("Eigentum"))));
        b.zeile(QString());
    }

    // mid(6, 4) takes yyyy from the "dd.mm.yyyy" start date. With "01.01.2019", plans with
    // Jahr_bis of 2019 or later are kept.
    r = db.abfrage(QStringLiteral("select Jahr_von, Jahr_bis, Fruchtart, Fruchtsorte, Hauptfrucht from Anbauplanung "
                                  "where Kennung = ? and Jahr_bis >= ? order by Jahr_von") +
                       folge,
                   {Wert(id), Wert(einstelltexte[einstellung::SchlaginfoStartdatum].mid(6, 4).toInt())});
    if (!r.eof()) {
        b.zeile(QStringLiteral("ANBAUPLANUNG"));
        b.zeile(QStringLiteral("VON  BIS  FRUCHTART            FRUCHTSORTE          ART"));
        for (; !r.eof(); r.naechsterDatensatz())
            b.zeile(t(r, "Jahr_von") + QLatin1Char(' ') + t(r, "Jahr_bis") + QLatin1Char(' ') +
                    textlinksbuendig(t(r, "Fruchtart"), 21) + textlinksbuendig(t(r, "Fruchtsorte"), 21) +
                    (t(r, "Hauptfrucht") == QLatin1String("J") ? QStringLiteral("Hauptfrucht")
                                                               : QStringLiteral("Zwischenfrucht")));
        b.zeile(QString());
    }

    Werte w;
    const QString bed = zeitbedingung(id, w);
    // Leases use the same time condition as the operations but add no event lines.
    r = db.abfrage(
        QStringLiteral("select Datum, Jahr, Fläche_ha, Pächter, Pachteinnahmen, Pachtausgaben, Bemerkung from Pacht") +
            bed,
        w);
    if (!r.eof()) {
        b.zeile(QStringLiteral("PACHT"));
        b.zeile(QStringLiteral("DATUM      JAHR FLÄCHE(ha) PÄCHTER") + QString(24, QLatin1Char(' ')) +
                QStringLiteral(" EINNAHMEN   AUSGABEN  BEMERKUNG"));
        for (; !r.eof(); r.naechsterDatensatz())
            b.zeile(zeilenanfang(r) + fs(10, t(r, "Fläche_ha")) + QLatin1Char(' ') +
                    textlinksbuendig(t(r, "Pächter"), 31) + zs(10, t(r, "Pachteinnahmen")) +
                    zs(11, t(r, "Pachtausgaben")) + QStringLiteral("  ") + t(r, "Bemerkung"));
        b.zeile(QString());
    }
    return b.text;
}
}  // namespace

QString schlaginfostext(const Datenbank& db, const std::function<QString(const QString&)>& zelle) {
    // toLongLong gives 0 for a text that is no number, so the queries by ID then find nothing.
    const qint64 id = zelle(QStringLiteral("ID")).toLongLong();
    const QString block = feldblock(db, id, zelle);

    // The operation tables are read whatever S[86] shows: they also give the event lines.
    Baustein m;
    saatenernten(db, m, id, true);
    saatenernten(db, m, id, false);
    naehrstoffmessungen(db, m, id);
    duengungen(db, m, id);
    pflanzenschutz(db, m, id);
    bodenbearbeitung(db, m, id);
    schlagkosten(db, m, id);

    QString text = block;
    // Schlaginfoinhalt 0 shows the sections only, 1 the event report only, and 2 both. Any other
    // value leaves only the header block.
    const int art = einstellwerte[einstellung::Schlaginfoinhalt];
    if (art == 0 || art == 2) text += m.text;
    if (art == 1 || art == 2) {
        // Sorted like the old sorted list box: by the whole line, case-blind.
        QStringList li = m.ereignisse;
        // The stable sort compares whole lines, so the date key leads. Lines that compare equal
        // keep section order: seeds, harvests, measurements, fertilising, plant protection,
        // tillage.
        std::stable_sort(li.begin(), li.end(),
                         [](const QString& a, const QString& b) { return deutschvergleich(a, b) < 0; });
        text += QStringLiteral("Ereignisbericht") + zeilenumbruch;
        text += QStringLiteral("DATUM      | MASNAHME-ART     |   FLÄCHE |   KOSTEN | HINWEISE") + zeilenumbruch;
        // mid(8) drops the yyyymmdd key, and left(200) caps each event line at 200 characters.
        for (const QString& e : li) text += e.mid(8).left(200) + zeilenumbruch;
    }
    return text;
}

Schlaginfo schlaginfosanzeigen(const Datenbank& db, const Feldliste* liste) {
    // Row 0 means no row is marked. The message is returned instead of text, and no query runs.
    if (!liste || liste->aktuellezeile() == 0)
        return {std::nullopt,
                QStringLiteral(
                    "Bitte markieren Sie erst den Schlag, von dem Sie die Schlagdaten anzeigen möchten oder machen Sie "
                    "auf den entsprechenden Schlag einen Doppelklick.")};
    const int zeile = liste->aktuellezeile();
    QStringList spalten;
    for (int i = 1; i <= liste->spaltenanzahl(); ++i) spalten << liste->spaltenname(i);
    const qint64 id = liste->zelle(QStringLiteral("ID"), zeile).toLongLong();
    // A cell the list does not show comes from the field's row of the chosen crop year.
    Datensatzgruppe schlag;
    bool gelesen = false;
    // Column names are matched case-blind with deutschvergleich. The first cell the list lacks
    // triggers one read of Schläge for the ID and crop year, and later misses reuse that read.
    auto zelle = [&](const QString& spalte) -> QString {
        for (const QString& s : spalten)
            if (deutschvergleich(s, spalte) == 0) return liste->zelle(s, zeile);
        if (!gelesen) {
            gelesen = true;
            schlag = db.abfrage(QStringLiteral("select Schlag, Parzelle, Schlagfläche_ha, Fläche_Bew, "
                                               "Vor_Frucht, Akt_Frucht, Nach_Frucht from Schläge "
                                               "where ID = ? and Jahr = ?"),
                                {Wert(id), Wert(gewaehlteswj.toInt())});
        }
        // An empty cell results when there is no row for that year or the column is not in the
        // query.
        return schlag.eof() || schlag.spaltenindex(spalte) < 0 ? QString() : feldtext(schlag.feld(spalte));
    };
    // Only a DatenbankFehler becomes a message; any other exception passes to the caller.
    try {
        return {schlaginfostext(db, zelle), QString()};
    } catch (const DatenbankFehler& f) {
        return {std::nullopt, f.text()};
    }
}

Schlaginfo schlaginfosdrucken(const Datenbank& db, const Feldliste* liste, QWidget* oeffner) {
    // This check runs before the one in schlaginfosanzeigen, so its own printing wording is the
    // message the user sees.
    if (!liste || liste->aktuellezeile() == 0)
        return {std::nullopt,
                QStringLiteral("Sie müssen zuerst einen Schlag auswählen, bevor Sie die Daten listen/drucken können.")};
    Schlaginfo info = schlaginfosanzeigen(db, liste);
    if (!info.text) return info;
    // Both globals are set before the file is written and stay set even when writing fails.
    uebergabetext = *info.text;
    ausgabedatei = QStringLiteral("S_INFOS.TXT");
    // The file gets one extra line break at the end. On failure the text is still returned, with
    // the message, and no window opens.
    if (!textdateischreibenroh(programmpfad + ausgabedatei, *info.text + zeilenumbruch)) {
        info.meldung = QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.").arg(programmpfad + ausgabedatei);
        return info;
    }
    textausgabezeigen(oeffner);
    return info;
}

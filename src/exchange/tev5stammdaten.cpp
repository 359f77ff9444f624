// The settings and master data of version 5: EINSTELL.TV5 into the settings arrays, the
// run's master lists and the master tables.
#include "core/globale.h"
#include "exchange/tev5uebernahme.h"

namespace {

// Windows line break, CR then LF, that umbrueche puts in place of each "##".
const QString kcrlf = QStringLiteral("\r\n");

// "##" in a vehicle or machine line stands for a line break (two characters for two).
QString umbrueche(QString zeile) {
    // Each pass searches again from the start, and the loop ends because the replacement holds no
    // '#'. For example "a##b" becomes "a\r\nb", still four characters, so the fixed columns that
    // schreiben reads later stay where they were; "###" becomes "\r\n#".
    for (qsizetype i = zeile.indexOf(QLatin1String("##")); i >= 0; i = zeile.indexOf(QLatin1String("##")))
        zeile.replace(i, 2, kcrlf);
    return zeile;
}

// True for a line that is blank after trimok, which is how every list below marks an unused entry;
// schreiben skips such entries.
bool leer(const QString& zeile) { return trimok(zeile).isEmpty(); }

// Reads EINSTELL.TV5 strictly in file order into the settings arrays and the run's master lists.
// Each read moves on in the file, so every value must be read, even one that is dropped, or all
// later fields shift. The master blocks come 101 entries at a time: vehicles, machines, staff,
// remarks, one unused block, work kinds, crops, plant-protection agents and fertilisers, then a
// second pass over crops and fertilisers.
void lesen(Tev5Lauf& lauf, Tev5Textdatei& d) {
    // Four integers and one field at the head of the file are read only to move past them.
    for (int i = 0; i < 4; ++i) d.ganzzahl();
    d.feld();
    // 41 settings records, k from 0 to 40, each an integer, a number and a line; all three are
    // always read.
    for (int k = 0; k <= 40; ++k) {
        const int s = d.ganzzahl();
        d.zahl();
        const QString t = d.zeile();
        // Only these seven positions take the integer, narrowed to qint16; the other positions of
        // einstellwerte keep what they held.
        if (k == 1 || k == 10 || k == 12 || k == 14 || k == 15 || k == 18 || k == 20)
            einstellwerte[k] = static_cast<qint16>(s);
        // Only records 32 to 35 keep their text; the line is read for every record all the same.
        if (k >= 32 && k <= 35) einstelltexte[k] = t;
    }
    Tev5Stammlisten& l = lauf.stammlisten;
    constexpr int n = Tev5Stammlisten::eintraege;
    // Vehicle and machine lines keep their fixed columns after umbrueche; staff and remark lines
    // are taken unchanged.
    for (int j = 0; j < n; ++j) l.fahrzeuge[j] = umbrueche(d.zeile());
    for (int j = 0; j < n; ++j) l.maschinen[j] = umbrueche(d.zeile());
    for (int j = 0; j < n; ++j) l.personal[j] = d.zeile();
    for (int j = 0; j < n; ++j) l.bemerkungen[j] = d.zeile();
    // A fifth block of 101 lines is read and dropped.
    for (int j = 0; j < n; ++j) d.zeile();
    for (auto& a : l.arbeitsarten) {
        a.name = d.zeile();
        // Indices into the vehicle and machine lists, turned into names by listenname when the
        // rows are written; an index outside 0 to 100 gives an empty name.
        a.fahrzeug = d.ganzzahl();
        a.maschine = d.ganzzahl();
    }
    for (auto& f : l.fruechte) {
        f.art = d.zeile();
        f.sorte = d.zeile();
        // A crop with a name but no sort gets the sort "x", so its Stammfrüchte row never carries
        // an empty sort.
        if (leer(f.sorte) && !leer(f.art)) f.sorte = QStringLiteral("x");
        // The seven numbers come in exactly this order in the file; the brace list fixes the order
        // of the reads.
        for (float* z : {&f.saatkosten_dt, &f.zuschuss_ha, &f.ernteeinnahmen_dt, &f.saatmenge_ha_dt,
                         &f.erntemenge_ha_dt, &f.tkg, &f.anz_pflanzen_qm})
            *z = d.zahl();
        for (int* i : {&f.saatfahrzeug, &f.saatmaschine, &f.erntefahrzeug, &f.erntemaschine}) *i = d.ganzzahl();
        // Removal and addition alternate per nutrient in the file (removal 0, addition 0, removal
        // 1, and so on), while schreiben later writes all removals first.
        for (int e = 0; e < 5; ++e) {
            f.entzug[e] = d.zahl();
            f.zugabe[e] = d.zahl();
        }
    }
    for (auto& m : l.pfschutzmittel) {
        m.name = d.zeile();
        m.menge_ha = d.zahl();
        m.kosten_kg = d.zahl();
        m.kosten_ha = d.zahl();
        // Read in this order: water-protection flag, group, vehicle, machine.
        for (int* i : {&m.wasserschutz, &m.gruppe, &m.fahrzeug, &m.maschine}) *i = d.ganzzahl();
    }
    for (auto& m : l.duengemittel) {
        // Here the kind comes before the name, unlike in the other lists.
        m.art = d.ganzzahl();
        m.name = d.zeile();
        m.kosten_dt = d.zahl();
        m.fahrzeug = d.ganzzahl();
        m.maschine = d.ganzzahl();
        // Five contents, one per nutrient, in the order of gehalt.
        for (float& g : m.gehalt) g = d.zahl();
    }
    // The second pass: for crop j, the six values, the intermediate crop and the seed dressing,
    // with the amount per hectare of fertiliser j read between them. Fertiliser amounts therefore
    // arrive only here, after all other blocks.
    for (int j = 0; j < n; ++j) {
        auto& f = l.fruechte[j];
        for (float* z : {&f.feuchte, &f.wertgehalt, &f.eiweiss, &f.geldabweichung_je_dt, &f.zucker, &f.n_bindung})
            *z = d.zahl();
        f.zwischenfrucht = d.zeile();
        l.duengemittel[j].menge_ha = d.zahl();
        f.beizmittel = d.zeile();
    }
}

// A number of fixed columns, read as it stands (double precision).
Wert spaltenzahl(const QString& zeile, int von, int bis) { return Wert(tev5zahl(tev5spalten(zeile, von, bis))); }

// Sets each named column to an empty string value.
void setzeleer(Zeilenschreiber& z, std::initializer_list<const char*> spalten) {
    for (const char* s : spalten) z.setze(QString::fromUtf8(s), Wert(QString()));
}
// Sets each named column to the number 0.
void setzenull(Zeilenschreiber& z, std::initializer_list<const char*> spalten) {
    for (const char* s : spalten) z.setze(QString::fromUtf8(s), Wert(0));
}

// A group of master rows, between its two log lines.
template <typename F>
void gruppe(Tev5Lauf& lauf, const QString& was, F&& zeilen) {
    lauf.protokollieren(QStringLiteral("Die Stammdaten %1 werden in die Datenbasis übertragen.").arg(was));
    // Every index 0 to 100 is offered to zeilen; an exception from it propagates before the end
    // line is logged.
    for (int j = 0; j < Tev5Stammlisten::eintraege; ++j) zeilen(j);
    lauf.protokollieren(QStringLiteral("Die Stammdaten %1 wurden in die Datenbasis übertragen.").arg(was));
}

// Writes the master lists as rows of the client tables, one group per list, skipping blank
// entries. Each row is begun with tabelle, filled column by column and stored with speichern
// before the next one, because tabelle hands back the same writer for a table each time.
void schreiben(Tev5Lauf& lauf) {
    const Tev5Stammlisten& l = lauf.stammlisten;
    gruppe(lauf, QStringLiteral("Fahrzeuge"), [&](int j) {
        const QString& z = l.fahrzeuge[j];
        if (leer(z)) return;
        Zeilenschreiber& r = lauf.tabelle(QStringLiteral("StammFahrzeug"));
        // The name comes from columns 1 to 25 through listenname, trimmed and cut to 20, the same
        // string that work kinds, crops and agents use to point to this vehicle.
        r.setze(QStringLiteral("Fahrzeug"), lauf.listenname(Tev5Liste::Fahrzeuge, j));
        // Fixed columns: year of build 27–30 as trimmed text, then PS 32–38, KW 40–46, cost per
        // hectare 48–54 and per hour 56–62 as numbers; the notes are the text from column 64 on.
        r.setze(QStringLiteral("Baujahr"), trimok(tev5spalten(z, 27, 30)));
        r.setze(QStringLiteral("PS"), spaltenzahl(z, 32, 38));
        r.setze(QStringLiteral("KW"), spaltenzahl(z, 40, 46));
        r.setze(QStringLiteral("Kosten_ha"), spaltenzahl(z, 48, 54));
        r.setze(QStringLiteral("Kosten_h"), spaltenzahl(z, 56, 62));
        // Interest and depreciation per year have no source in the line and start at 0.
        setzenull(r, {"Zinskosten_Jahr", "Abschreibung_Jahr"});
        r.setze(QStringLiteral("Hinweise"), trimok(tev5abspalte(z, 64, 1000)));
        r.speichern();
    });
    gruppe(lauf, QStringLiteral("Maschinen"), [&](int j) {
        const QString& z = l.maschinen[j];
        if (leer(z)) return;
        Zeilenschreiber& r = lauf.tabelle(QStringLiteral("StammMaschine"));
        r.setze(QStringLiteral("Maschine"), lauf.listenname(Tev5Liste::Maschinen, j));
        r.setze(QStringLiteral("Baujahr"), trimok(tev5spalten(z, 27, 30)));
        // Machine lines share the vehicle layout up to column 30; columns 32–38 hold the working
        // width here, and the costs and notes begin eight columns earlier than for vehicles.
        r.setze(QStringLiteral("Kosten_ha"), spaltenzahl(z, 40, 46));
        r.setze(QStringLiteral("Kosten_h"), spaltenzahl(z, 48, 54));
        setzenull(r, {"Zinskosten_Jahr", "Abschreibung_Jahr"});
        r.setze(QStringLiteral("Arbeitsbreite_m"), spaltenzahl(z, 32, 38));
        r.setze(QStringLiteral("Hinweise"), trimok(tev5abspalte(z, 56, 1000)));
        r.speichern();
    });
    gruppe(lauf, QStringLiteral("Personal"), [&](int j) {
        const QString& z = l.personal[j];
        if (leer(z)) return;
        // The remark in columns 46–65 is added to the remark pick list before the row is written;
        // an empty remark adds nothing.
        const QString bemerkung = trimok(tev5spalten(z, 46, 65));
        if (!bemerkung.isEmpty()) lauf.listeneintrag(bemerkung, QStringLiteral("Liste_Bemerkungen"));
        Zeilenschreiber& r = lauf.tabelle(QStringLiteral("StammPersonal"));
        r.setze(QStringLiteral("Name_Person"), lauf.listenname(Tev5Liste::Personal, j));
        r.setze(QStringLiteral("Beruf"), trimok(tev5spalten(z, 22, 36)));
        // Staff lines: name 1–20, occupation 22–36, wage per hour 38–44; each row counts as one
        // person.
        r.setze(QStringLiteral("Lohn_h"), spaltenzahl(z, 38, 44));
        r.setze(QStringLiteral("Anzahl_Personen"), Wert(1));
        // The employment code is column 67 alone, not trimmed.
        r.setze(QStringLiteral("Anstellung"), tev5spalten(z, 67, 67));
        r.setze(QStringLiteral("Bemerkung"), bemerkung);
        r.speichern();
    });
    gruppe(lauf, QStringLiteral("Komentare"), [&](int j) {
        const QString b = trimok(l.bemerkungen[j]);
        // Free remarks only feed the pick list, cut to 30 characters here and to the column size
        // again by listeneintrag; no table row is written.
        if (!b.isEmpty()) lauf.listeneintrag(b.left(30), QStringLiteral("Liste_Bemerkungen"));
    });
    gruppe(lauf, QStringLiteral("Arbeitsarten"), [&](int j) {
        const auto& a = l.arbeitsarten[j];
        if (leer(a.name)) return;
        Zeilenschreiber& r = lauf.tabelle(QStringLiteral("StammArbeitsart"));
        r.setze(QStringLiteral("Arbeitsart"), lauf.listenname(Tev5Liste::Arbeitsarten, j));
        setzenull(r, {"Kosten_ha", "Kosten_h", "Einnahmen_ha", "Einnahmen_h", "Arbeitszeit_h_je_ha"});
        setzeleer(r, {"Personal_1"});
        setzenull(r, {"Anzahl_Personal_1"});
        setzeleer(r, {"Personal_2"});
        setzenull(r, {"Anzahl_Personal_2"});
        // An index of -1, the default for "none", gives an empty vehicle or machine name.
        r.setze(QStringLiteral("Fahrzeug_1"), lauf.listenname(Tev5Liste::Fahrzeuge, a.fahrzeug));
        setzeleer(r, {"Fahrzeug_2"});
        r.setze(QStringLiteral("Maschine_1"), lauf.listenname(Tev5Liste::Maschinen, a.maschine));
        setzeleer(r, {"Maschine_2"});
        r.speichern();
    });
    gruppe(lauf, QStringLiteral("Früchte"), [&](int j) {
        const auto& f = l.fruechte[j];
        if (leer(f.art)) return;
        Zeilenschreiber& r = lauf.tabelle(QStringLiteral("Stammfrüchte"));
        // Crop and sort names go through listenname, so a blank sort appears as the "x" set in
        // lesen.
        r.setze(QStringLiteral("Art"), lauf.listenname(Tev5Liste::Fruchtarten, j));
        r.setze(QStringLiteral("Sorte"), lauf.listenname(Tev5Liste::Fruchtsorten, j));
        r.setze(QStringLiteral("Saatkosten_dt"), f.saatkosten_dt);
        r.setze(QStringLiteral("Saatmenge_ha_dt"), f.saatmenge_ha_dt);
        setzenull(r, {"Saatzeit_h_je_ha"});
        setzeleer(r, {"Saatpersonal_1"});
        setzenull(r, {"Anzahl_Saatpersonal_1"});
        setzeleer(r, {"Saatpersonal_2"});
        setzenull(r, {"Anzahl_Saatpersonal_2"});
        r.setze(QStringLiteral("Ernteeinnahmen_dt"), f.ernteeinnahmen_dt);
        r.setze(QStringLiteral("Erntemenge_ha_dt"), f.erntemenge_ha_dt);
        setzenull(r, {"Erntezeit_h_je_ha"});
        setzeleer(r, {"Erntepersonal_1"});
        setzenull(r, {"Anzahl_Erntepersonal_1"});
        setzeleer(r, {"Erntepersonal_2"});
        setzenull(r, {"Anzahl_Erntepersonal_2"});
        r.setze(QStringLiteral("Zuschuss_ha"), f.zuschuss_ha);
        r.setze(QStringLiteral("Saatfahrzeug_1"), lauf.listenname(Tev5Liste::Fahrzeuge, f.saatfahrzeug));
        setzeleer(r, {"Saatfahrzeug_2"});
        r.setze(QStringLiteral("Saatmaschine_1"), lauf.listenname(Tev5Liste::Maschinen, f.saatmaschine));
        setzeleer(r, {"Saatmaschine_2"});
        r.setze(QStringLiteral("Erntefahrzeug_1"), lauf.listenname(Tev5Liste::Fahrzeuge, f.erntefahrzeug));
        setzeleer(r, {"Erntefahrzeug_2"});
        r.setze(QStringLiteral("Erntemaschine_1"), lauf.listenname(Tev5Liste::Maschinen, f.erntemaschine));
        setzeleer(r, {"Erntemaschine_2"});
        // The same nutrient order as entzug and zugabe; sulphur has no value in the file and is
        // set to 0 for both.
        static const char* const naehrstoffe[] = {"N", "P2O5", "K2O", "MgO", "Kalk"};
        for (int e = 0; e < 5; ++e) r.setze(QStringLiteral("Entzug_") + QLatin1String(naehrstoffe[e]), f.entzug[e]);
        setzenull(r, {"Entzug_Schwefel"});
        for (int e = 0; e < 5; ++e) r.setze(QStringLiteral("Zugabe_") + QLatin1String(naehrstoffe[e]), f.zugabe[e]);
        setzenull(r, {"Zugabe_Schwefel"});
        r.setze(QStringLiteral("N_Bindung"), f.n_bindung);
        setzenull(r, {"Humusbildung", "Humusabbau"});
        r.setze(QStringLiteral("Durchschn_Wertgehalt"), f.wertgehalt);
        r.setze(QStringLiteral("Geldabweichung_je_dt"), f.geldabweichung_je_dt);
        // Only the first character of the intermediate-crop text is kept.
        r.setze(QStringLiteral("Zwischenfrucht"), f.zwischenfrucht.left(1));
        setzeleer(r, {"Anerkennungsnr", "Eurepgapnr", "Saatgutkathegorie"});
        r.setze(QStringLiteral("Gentechn_verändert"), QStringLiteral("N"));
        r.setze(QStringLiteral("TKG"), f.tkg);
        r.setze(QStringLiteral("Anz_Pflanzen_qm"), f.anz_pflanzen_qm);
        r.setze(QStringLiteral("Feuchte"), f.feuchte);
        r.setze(QStringLiteral("Eiweiß"), f.eiweiss);
        r.setze(QStringLiteral("Zucker"), f.zucker);
        // The seed dressing is trimmed and cut to 20 characters.
        r.setze(QStringLiteral("Beizmittel"), trimok(f.beizmittel).left(20));
        r.setze(QStringLiteral("WJ_Wechsel"), QStringLiteral("01.07."));
        r.speichern();
    });
    gruppe(lauf, QStringLiteral("Pflanzenschutz"), [&](int j) {
        const auto& m = l.pfschutzmittel[j];
        if (leer(m.name)) return;
        Zeilenschreiber& r = lauf.tabelle(QStringLiteral("StammPfSchutz"));
        r.setze(QStringLiteral("Mittel"), lauf.listenname(Tev5Liste::Pfschutzmittel, j));
        r.setze(QStringLiteral("Menge_ha"), m.menge_ha);
        r.setze(QStringLiteral("Einheit"), QStringLiteral("kg"));
        r.setze(QStringLiteral("Kosten_kg"), m.kosten_kg);
        r.setze(QStringLiteral("Kosten_ha"), m.kosten_ha);
        setzenull(r, {"Ausbringzeit_h_je_ha"});
        setzeleer(r, {"Personal_1"});
        setzenull(r, {"Anzahl_Personal_1"});
        setzeleer(r, {"Personal_2"});
        setzenull(r, {"Anzahl_Personal_2"});
        r.setze(QStringLiteral("Fahrzeug_1"), lauf.listenname(Tev5Liste::Fahrzeuge, m.fahrzeug));
        setzeleer(r, {"Fahrzeug_2"});
        r.setze(QStringLiteral("Maschine_1"), lauf.listenname(Tev5Liste::Maschinen, m.maschine));
        setzeleer(r, {"Maschine_2"});
        // Groups 0 to 8 pick one of the nine names that tev5uebernehmen sets in pfschutzgruppen;
        // any other value, the default -1 included, leaves the group empty.
        r.setze(QStringLiteral("Gruppe"), m.gruppe >= 0 && m.gruppe <= 8 ? lauf.pfschutzgruppen[m.gruppe] : QString());
        setzeleer(r, {"Anwendung_bei", "Anwendung_Frucht_1", "Anwendung_Frucht_2", "Anwendung_Frucht_3", "Wirkstoff_1",
                      "Wirkstoff_2", "Wirkstoff_3", "Stadium"});
        // A default Wert, not an empty string, for the approval date.
        r.setze(QStringLiteral("Zulassung_bis"), Wert());
        setzenull(r, {"Wartezeit_bis_Ernte_Tage"});
        r.setze(QStringLiteral("Herbizid"), QStringLiteral("N"));
        r.setze(QStringLiteral("Fungizid"), QStringLiteral("N"));
        r.setze(QStringLiteral("Insektizid"), QStringLiteral("N"));
        r.setze(QStringLiteral("Kategorie"), QStringLiteral("A"));
        // Only the value 1 allows use in water protection areas; every other value gives "N".
        r.setze(QStringLiteral("Wasserschutz_erlaubt"),
                m.wasserschutz == 1 ? QStringLiteral("J") : QStringLiteral("N"));
        r.setze(QStringLiteral("Naturschutz_erlaubt"), QStringLiteral("J"));
        setzenull(r, {"Jahresmaxmenge", "Wasserabstand_m"});
        setzeleer(r, {"Ausbringmethode", "Anwender"});
        r.speichern();
    });
    gruppe(lauf, QStringLiteral("Düngemittel"), [&](int j) {
        const auto& m = l.duengemittel[j];
        if (leer(m.name)) return;
        Zeilenschreiber& r = lauf.tabelle(QStringLiteral("StammDüngemittel"));
        r.setze(QStringLiteral("Mittel"), lauf.listenname(Tev5Liste::Duengemittel, j));
        // Kind 1 gives "O" and 2 gives "S"; any other value, 0 included, gives "M".
        r.setze(QStringLiteral("Mineralisch"),
                m.art == 1 ? QStringLiteral("O") : (m.art == 2 ? QStringLiteral("S") : QStringLiteral("M")));
        r.setze(QStringLiteral("Menge_ha"), m.menge_ha);
        r.setze(QStringLiteral("Kosten_dt"), m.kosten_dt);
        setzenull(r, {"Kosten_ha"});
        static const char* const gehalte[] = {"Wert_N", "Wert_P2O5", "Wert_K2O", "Wert_MgO", "Wert_Kalk"};
        // The five contents go to Wert_N through Wert_Kalk in the order of gehalt.
        for (int e = 0; e < 5; ++e) r.setze(QLatin1String(gehalte[e]), m.gehalt[e]);
        setzenull(r, {"Wert_Schwefel", "Humusbildung", "Ausbringzeit_h_je_ha"});
        setzeleer(r, {"Personal_1"});
        setzenull(r, {"Anzahl_Personal_1"});
        setzeleer(r, {"Personal_2"});
        setzenull(r, {"Anzahl_Personal_2"});
        r.setze(QStringLiteral("Fahrzeug_1"), lauf.listenname(Tev5Liste::Fahrzeuge, m.fahrzeug));
        setzeleer(r, {"Fahrzeug_2"});
        r.setze(QStringLiteral("Maschine_1"), lauf.listenname(Tev5Liste::Maschinen, m.maschine));
        setzeleer(r, {"Maschine_2", "Stadium"});
        r.setze(QStringLiteral("Wasserschutz_erlaubt"), QStringLiteral("J"));
        r.setze(QStringLiteral("Naturschutz_erlaubt"), QStringLiteral("J"));
        r.setze(QStringLiteral("Klärschlamm"), QStringLiteral("N"));
        setzeleer(r, {"Methode", "Anwender"});
        setzenull(r, {"Jahresmaxmenge"});
        r.speichern();
    });
}

}  // namespace

bool tev5einstellungenuebernehmen(Tev5Lauf& lauf) {
    Tev5Textdatei d(lauf.datei(QStringLiteral("EINSTELL.TV5")));
    // Without the file nothing is read or written and the step's last line is not logged; the
    // master lists keep their empty defaults, so later name lookups give "".
    if (!d.vorhanden()) return false;
    // All reading comes before any writing, because rows of work kinds, crops and agents name
    // vehicles and machines by index, and listenname needs those lists complete.
    lesen(lauf, d);
    lauf.protokollieren(QStringLiteral("Die Einstellungen wurden korrekt eingelesen."));
    lauf.protokollieren(QStringLiteral("Die ausgelesenen Einstellungen werden in die Datenbasis von TEV übertragen."));
    schreiben(lauf);
    // the group of the fertilisers logged the step's last line
    return false;
}

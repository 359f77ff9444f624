/*
 * Builds the EUREPGAP document of one field-list row and crop year from the settings, the list row
 * and the database, and renders documents as fixed-width text lines. eurepgapdokument takes the
 * holder from the settings and the field data through schlagzelle, which reads the list column
 * first and the Schläge row otherwise. It then runs one query per section, each filtered by the
 * field's ID and the year, and closes the shared result set before reusing it. Fertiliser and
 * agent names reach their master rows through Stammsuche, which maps a name key to a record
 * position once and later moves the record set there. eurepgaptext walks the marked rows and joins
 * their lines with "#" separators.
 */
#include "exchange/eurepgapdokumentation.h"

#include <algorithm>

#include "core/globale.h"
#include "core/hauptfenster.h"
#include "core/routinen.h"
#include "core/einstellung.h"

// Splits at every "/" and keeps the first two parts; a second part always exists because the text
// holds a "/". For example "Winterweizen/Akteur/alt" gives art "Winterweizen" and sorte "Akteur",
// and "Raps/" gives an empty sorte.
std::optional<Fruchtangabe> fruchtangabe(const QString& zelle) {
    if (!zelle.contains(QLatin1Char('/'))) return std::nullopt;
    const QStringList teile = zelle.split(QLatin1Char('/'));
    return Fruchtangabe{teile.value(0), teile.value(1)};
}

// Blanks around the number are ignored, so " 2024 " passes, but the message quotes the text
// untrimmed. A text that is no integer, such as "2024a", fails the same way as an out-of-range
// year.
QString jahrpruefen(const QString& jahr) {
    bool ok = false;
    const int j = jahr.trimmed().toInt(&ok);
    if (ok && j >= 1900 && j <= 2099) return {};
    return QStringLiteral(
               "Das gewählte Wirtschaftsjahr \"%1\" ist ungültig. Es muss eine ganze Zahl von 1900 bis "
               "2099 sein.")
        .arg(jahr);
}

// A text that parses as a 64-bit integer after trimming is bound as a number, so " 17" becomes 17;
// any other text is bound unchanged as text.
Wert schlagidwert(const QString& id) {
    bool ok = false;
    const qint64 i = id.trimmed().toLongLong(&ok);
    return ok ? Wert(i) : Wert(id);  // a text finds no field
}

QString schlagzelle(const Datenbank& db, const Feldliste& liste, int zeile, const QString& spalte,
                    const QString& jahr) {
    // Columns are numbered from 1; the first column whose name matches exactly wins, and its cell
    // is returned as the list shows it.
    for (int s = 1; s <= liste.spaltenanzahl(); ++s)
        if (liste.spaltenname(s) == spalte) return liste.zelle(spalte, zeile);
    // Only the fixed column names of the exports come here.
    const Wert id = schlagidwert(liste.zelle(QStringLiteral("ID"), zeile));
    // The fallback needs the row's ID cell, itself read from the list, and the year as an integer;
    // a year text that does not parse binds 0.
    return feldtext(db.wert(QStringLiteral("select %1 from Schläge where ID = ? and Jahr = ?").arg(spalte),
                            {id, Wert(jahr.trimmed().toInt())}));
}

QSet<int> markiertezeilen(const Feldliste& liste) {
    QSet<int> m;
    // A row reported as marked more than once appears only once in the set.
    for (int i = 0; i < liste.markiertanzahl(); ++i) m.insert(liste.markiertezeile(i));
    return m;
}

QString wirkstofftext(const Datensatzgruppe& stamm) {
    auto t = [&](const char* spalte) { return feldtextsql(stamm.feld(QString::fromUtf8(spalte))); };
    QString w;
    // The group flags count only when the text is exactly "J". Ingredients 1 and 2 are each
    // followed by a blank and ingredient 3 is not. For example Herbizid "J", Fungizid "J" and
    // Wirkstoff_1 "X" give "H F X ", keeping the trailing blank.
    if (t("Herbizid") == QLatin1String("J")) w = QStringLiteral("H ");
    if (t("Fungizid") == QLatin1String("J")) w += QStringLiteral("F ");
    if (t("Insektizid") == QLatin1String("J")) w += QStringLiteral("I ");
    if (!t("Wirkstoff_1").isEmpty()) w += t("Wirkstoff_1") + QLatin1Char(' ');
    if (!t("Wirkstoff_2").isEmpty()) w += t("Wirkstoff_2") + QLatin1Char(' ');
    if (!t("Wirkstoff_3").isEmpty()) w += t("Wirkstoff_3");
    return w;
}

namespace {
// Names are compared only by this key, so two names with the same key count as one.
QString suchschluessel(const QString& name) { return QString::fromStdU32String(deutschsortschluessel(name)); }
}  // namespace

Stammsuche::Stammsuche(const Datenbank& db, const QString& tabelle) {
    // The table name is one of the two fixed master tables.
    stamm_ = db.abfrage(QStringLiteral("select * from %1").arg(tabelle));
    int p = 0;
    // p counts records in the order the query returns them, starting at 0, and is the position
    // finde later passes to gehezu; for a key seen twice only the first position is kept.
    for (stamm_.ersterDatensatz(); !stamm_.eof(); stamm_.naechsterDatensatz(), ++p) {
        const QString k = suchschluessel(feldtextsql(stamm_.feld(QStringLiteral("Mittel"))));
        if (!position_.contains(k)) position_.insert(k, p);
    }
}

bool Stammsuche::finde(const QString& mittel) {
    auto it = position_.constFind(suchschluessel(mittel));
    // A miss leaves the record set where it stood, so zeile() is only meaningful after a true
    // result.
    if (it == position_.constEnd()) return false;
    stamm_.gehezu(it.value());
    return true;
}

float naehrstoffmenge(const QString& menge, float gehalt, double teiler) {
    double m = 0;
    // When deutschezahl fails, whatever it left in m is replaced by 0, so text that does not parse
    // also yields zero nutrients.
    if (!deutschezahl(menge, m)) m = 0;  // an empty quantity gives no nutrients
    // Example: quantity "2,5", content 27 and the default teiler 1 give 67.5; with teiler 100 the
    // result is 0.675.
    return static_cast<float>(m * static_cast<double>(gehalt) / teiler);
}

Naehrstoffmengen naehrstoffmengen(const QString& menge, const Datensatzgruppe& stamm) {
    auto wert = [&](const char* spalte) {
        // Each content is read from the current master row, so the Stammsuche must stand on the
        // fertiliser's row before this is called.
        return naehrstoffmenge(menge, zahlausstring(feldtextsql(stamm.feld(QString::fromUtf8(spalte)))));
    };
    return {wert("Wert_N"), wert("Wert_P2O5"), wert("Wert_K2O"), wert("Wert_MgO")};
}

Eurepgapdokument eurepgapdokument(const Datenbank& db, const Feldliste& liste, int zeile, const QString& jahr) {
    Eurepgapdokument d;
    d.jahr = jahr;
    d.betriebsnr = einstelltexte[einstellung::EurepgapBetriebsnummer];
    d.inhaber = einstelltexte[einstellung::Inhabername];
    d.strasse = einstelltexte[einstellung::Inhaberstrasse];
    d.ort = einstelltexte[einstellung::InhaberOrt];
    auto zelle = [&](const char* spalte) { return schlagzelle(db, liste, zeile, QString::fromUtf8(spalte), jahr); };
    d.schlag = zelle("Schlag");
    d.parzelle = zelle("Parzelle");
    d.flaeche = zahlausstring(zelle("Schlagfläche_ha"));
    // Only a cell exactly "J" sets the flag; any other text, including an empty one, gives false.
    d.wasserschutz = zelle("Wasserschutzgebiet") == QLatin1String("J");
    d.hauptfrucht = fruchtangabe(zelle("Akt_Frucht"));
    d.vorfrucht = fruchtangabe(zelle("Vor_Frucht"));

    // The ID also comes through schlagzelle, so it is read from the list whenever the list shows
    // an ID column.
    const Wert id = schlagidwert(zelle("ID"));
    const Wert j(jahr.trimmed().toInt());
    auto t = [](const Datensatzgruppe& r, const char* spalte) {
        return feldtextsql(r.feld(QString::fromUtf8(spalte)));
    };

    // Catch crops are the planning rows not marked as main crop whose Jahr_von..Jahr_bis range
    // contains the year; the loop stops after two, so any further rows are ignored.
    Datensatzgruppe r = db.abfrage(
        QStringLiteral("select Fruchtart, Fruchtsorte from Anbauplanung where Kennung = ? and Jahr_von <= ? and "
                       "Jahr_bis >= ? and Hauptfrucht = ?"),
        {id, j, j, Wert("N")});
    for (r.ersterDatensatz(); !r.eof() && d.zwischenfruechte.size() < 2; r.naechsterDatensatz())
        d.zwischenfruechte.append(
            {feldtext(r.feld(QStringLiteral("Fruchtart"))), feldtext(r.feld(QStringLiteral("Fruchtsorte")))});
    // Each result set is closed before r is assigned the next query.
    r.schliessen();

    // Bookings of equal date keep the order they were booked in.
    r = db.abfrage(QStringLiteral("select * from Saat where Kennung = ? and Jahr = ? order by Datum, ID"), {id, j});
    for (r.ersterDatensatz(); !r.eof(); r.naechsterDatensatz())
        d.aussaaten.append({t(r, "Datum"), t(r, "Saatgut_Art"), t(r, "Saatgut_Sorte"), t(r, "Saatmenge_ha"),
                            t(r, "Anerkennungs_Nr"), t(r, "Eurepgap_Nr"), t(r, "Kathegorie"), t(r, "Beizmittel"),
                            t(r, "Gen_verändert") == QLatin1String("1")});
    r.schliessen();

    r = db.abfrage(QStringLiteral("select Datum, Arbeitsart from Bodenbearbeitung where Kennung = ? and Jahr = ? "
                                  "order by Datum, ID"),
                   {id, j});
    for (r.ersterDatensatz(); !r.eof(); r.naechsterDatensatz())
        d.bodenbearbeitungen.append({t(r, "Datum"), t(r, "Arbeitsart")});
    r.schliessen();

    // The last soil test may come from any year, while the last sewage-sludge fertilising is
    // limited to years up to and including the crop year.
    d.letztebodenuntersuchung = feldtextsql(db.wert(
        QStringLiteral("select Datum from Nährstoffmessung where Kennung = ? order by Datum desc limit 1"), {id}));
    d.letzteklaerschlammduengung = feldtextsql(
        db.wert(QStringLiteral("select Datum from Düngung where Kennung = ? and Jahr <= ? and Klärschlamm = ? "
                               "order by Datum desc limit 1"),
                {id, j, Wert("J")}));

    {
        // Each master lookup lives in its own block, so its record set exists only while its
        // section is built.
        Stammsuche stamm(db, QStringLiteral("StammDüngemittel"));
        r = db.abfrage(QStringLiteral("select * from Düngung where Kennung = ? and Jahr = ? order by Datum, ID"),
                       {id, j});
        for (r.ersterDatensatz(); !r.eof(); r.naechsterDatensatz())
            for (int n = 1; n <= 5; ++n) {
                const QString mittel = feldtextsql(r.feld(QStringLiteral("Mittel_%1").arg(n)));
                if (mittel.isEmpty()) continue;
                Eurepgapduengung e{
                    t(r, "Datum"),   mittel,           feldtextsql(r.feld(QStringLiteral("Menge_%1_ha").arg(n))),
                    t(r, "Methode"), t(r, "Anwender"), std::nullopt};
                // Nutrients are computed only when the fertiliser has a master row; otherwise
                // naehrstoffe stays empty, and the text leaves those columns out while the sheet
                // leaves them blank.
                if (stamm.finde(mittel)) e.naehrstoffe = naehrstoffmengen(e.menge, stamm.zeile());
                d.duengungen.append(e);
            }
        r.schliessen();
    }
    {
        Stammsuche stamm(db, QStringLiteral("StammPfSchutz"));
        r = db.abfrage(QStringLiteral("select * from Pflanzenschutz where Kennung = ? and Jahr = ? order by Datum, ID"),
                       {id, j});
        for (r.ersterDatensatz(); !r.eof(); r.naechsterDatensatz())
            for (int n = 1; n <= 5; ++n) {
                const QString mittel = feldtextsql(r.feld(QStringLiteral("Mittel_%1").arg(n)));
                if (mittel.isEmpty()) continue;
                Eurepgappflanzenschutz e{
                    t(r, "Datum"),          mittel,          feldtextsql(r.feld(QStringLiteral("Menge_%1_ha").arg(n))),
                    t(r, "Ausbring_Grund"), t(r, "Methode"), t(r, "Wartezeit_bis"),
                    t(r, "Anwender"),       std::nullopt};
                // Uses the same slot scheme as the fertilisings; an agent without a master row
                // keeps wirkstoffe empty.
                if (stamm.finde(mittel)) e.wirkstoffe = wirkstofftext(stamm.zeile());
                d.pflanzenschutz.append(e);
            }
        r.schliessen();
    }

    r = db.abfrage(QStringLiteral("select * from Ernte where Kennung = ? and Jahr = ? order by Datum, ID"), {id, j});
    for (r.ersterDatensatz(); !r.eof(); r.naechsterDatensatz())
        d.ernten.append({t(r, "Datum"), t(r, "Erntemenge_ha"), t(r, "Erntegut_Art"), t(r, "Erntegut_Sorte")});
    r.schliessen();
    return d;
}

QStringList eurepgaptextzeilen(const Eurepgapdokument& d) {
    // Every column is padded by textlinksbuendig to a fixed width, so the text columns line up
    // under their headings.
    auto tl = [](const QString& text, int breite) { return textlinksbuendig(text, breite); };
    const QString leer;
    QStringList z;
    z << QStringLiteral("Schlagdokumentation EUREPGAP") << leer;
    z << tl(QStringLiteral("BETRIEB"), 44) + tl(QStringLiteral("SCHLAGDATEN"), 46) + QStringLiteral("ERNTEJAHR ") +
             d.jahr;
    auto inhaberzeile = [&](const char* marke, const QString& wert, const char* schlagmarke,
                            const QString& schlagwert) {
        // The value is cut to 30 characters and padded to 32, which leaves at least two blanks
        // before the field label.
        return tl(QString::fromUtf8(marke), 12) + tl(wert.left(30), 32) + tl(QString::fromUtf8(schlagmarke), 14) +
               schlagwert;
    };
    z << inhaberzeile("Betriebsnr:", d.betriebsnr, "Schlag:", d.schlag);
    z << inhaberzeile("Name:", d.inhaber, "Parzelle:", d.parzelle);
    z << inhaberzeile("Straße:", d.strasse, "Größe ha:", zahlformatieren(Wert(d.flaeche), 4));
    z << inhaberzeile("PLZ + Ort:", d.ort,
                      "Wasserschutz:", d.wasserschutz ? QStringLiteral("Ja") : QStringLiteral("Nein"));
    z << leer << leer;

    auto fruchtzeile = [&](const char* marke, const std::optional<Fruchtangabe>& f) {
        QString s = tl(QString::fromUtf8(marke), 17);
        if (f) s += tl(f->art, 21) + f->sorte;
        return s;
    };
    z << fruchtzeile("HAUPTFRUCHT:", d.hauptfrucht);
    z << fruchtzeile("VORFRUCHT:", d.vorfrucht);
    z << fruchtzeile("ZWISCHENFRÜCHTE:", d.zwischenfruechte.isEmpty()
                                             ? std::nullopt
                                             : std::optional<Fruchtangabe>(d.zwischenfruechte.first()));
    // The second catch crop is padded to 38 = 17 + 21, so its art lands under the first catch
    // crop's art and its sorte under that sorte.
    if (d.zwischenfruechte.size() > 1) z << tl(d.zwischenfruechte[1].art, 38) + d.zwischenfruechte[1].sorte;
    z << leer << leer;

    z << QStringLiteral("AUSSAATEN / PFLANZUNGEN");
    z << QStringLiteral("DATUM       ") + tl(QStringLiteral("FRUCHTART"), 21) + tl(QStringLiteral("SORTE"), 21) +
             QStringLiteral("MENGE/ha ANERKENNUNGS-NR EUREPGAP-NR     ") + tl(QStringLiteral("KATHEGORIE"), 21) +
             tl(QStringLiteral("BEIZMITTEL"), 21) + QStringLiteral("GEN-V");
    // Recognition and EUREPGAP numbers are cut to 15 characters in 16-wide columns; dates in this
    // section pass through datumergaenzen.
    for (const auto& a : d.aussaaten)
        z << tl(datumergaenzen(a.datum), 12) + tl(a.art, 21) + tl(a.sorte, 21) + zahlspalte(8, zahlausstring(a.menge)) +
                 QLatin1Char(' ') + tl(a.anerkennungsnr.left(15), 16) + tl(a.eurepgapnr.left(15), 16) +
                 tl(a.kathegorie, 21) + tl(a.beizmittel, 21) +
                 (a.genveraendert ? QStringLiteral("Ja") : QStringLiteral("Nein"));
    z << leer << leer;

    z << QStringLiteral("BODENBEARBEITUNGEN") << QStringLiteral("DATUM       ARBEITSGANG");
    for (const auto& b : d.bodenbearbeitungen) z << tl(datumergaenzen(b.datum), 12) + b.arbeitsart;
    z << leer << leer;

    z << tl(QStringLiteral("Letzte Bodenuntersuchung:"), 35) + d.letztebodenuntersuchung;
    z << tl(QStringLiteral("Letzte Klärschl./Bioabf.-Düngung:"), 35) + d.letzteklaerschlammduengung;
    z << leer << leer;

    z << QStringLiteral("DÜNGUNGEN SEIT ERNTE VORFRUCHT");
    z << tl(QStringLiteral("DATUM"), 12) + tl(QStringLiteral("MITTEL"), 23) +
             QStringLiteral("DT/M3/ha    N_KG/ha P2O5_KG/ha  K20_KG/ha  MGO_KG/ha ") +
             tl(QStringLiteral("METHODE"), 21) + QStringLiteral("ANWENDER");
    for (const auto& e : d.duengungen) {
        QString s = tl(datumergaenzen(e.datum), 12) + tl(e.mittel, 21) + zahlspalte(10, zahlausstring(e.menge));
        // Without nutrients the four number columns are left out entirely, so the method follows
        // the quantity directly.
        if (e.naehrstoffe)
            s += zahlspalte(11, e.naehrstoffe->n) + zahlspalte(11, e.naehrstoffe->p2o5) +
                 zahlspalte(11, e.naehrstoffe->k2o) + zahlspalte(11, e.naehrstoffe->mgo);
        z << s + QLatin1Char(' ') + tl(e.methode, 21) + e.anwender;
    }
    z << leer << leer;

    z << QStringLiteral("PFLANZENSCHUTZMASSNAHMEN SEIT ERNTE VORFRUCHT");
    z << tl(QStringLiteral("DATUM"), 12) + tl(QStringLiteral("PRÄPARATt"), 21) + QStringLiteral(" L/KG/ha ") +
             tl(QStringLiteral("GRUND"), 21) + tl(QStringLiteral("METHODE"), 21) + QStringLiteral("WARTEZEIT  ") +
             tl(QStringLiteral("ANWENDER"), 21) + QStringLiteral("WIRKSTOFFE");
    for (const auto& e : d.pflanzenschutz)
        z << tl(datumergaenzen(e.datum), 12) + tl(e.mittel, 21) + flaechenspalte(8, zahlausstring(e.menge)) +
                 QLatin1Char(' ') + tl(e.grund, 21) + tl(e.methode, 21) + tl(e.wartezeit, 11) + tl(e.anwender, 21) +
                 e.wirkstoffe.value_or(QString());
    z << leer << leer;

    z << QStringLiteral("ERNTEN") << tl(QStringLiteral("DATUM"), 12) + QStringLiteral("   DT/ha  FRUCHTART");
    // Harvest dates are written as stored, without datumergaenzen or padding.
    for (const auto& e : d.ernten)
        z << e.datum + QStringLiteral("  ") + zahlspalte(8, zahlausstring(e.menge)) + QStringLiteral("  ") + e.art +
                 QStringLiteral(" / ") + e.sorte;
    z << leer << leer << leer;
    z << QStringLiteral("Datum:_____________   Unterschrift:________________________________________");
    return z;
}

QStringList eurepgaptext(const Datenbank& db, const Feldliste& liste, const QString& jahr) {
    const QSet<int> markiert = markiertezeilen(liste);
    QStringList z;
    // Whether a marked row stands above row i: the marked rows below the first marked one.
    const int erste = markiert.isEmpty() ? 0 : *std::min_element(markiert.cbegin(), markiert.cend());
    // Rows are visited from the last down to 1, and each marked row gives a document. The "#"
    // follows every document except that of the smallest marked row, which comes last. For
    // example, marked {2, 5, 7} give 7, #, 5, #, 2, and no marked row gives an empty list.
    for (int i = liste.zeilenanzahl(); i >= 1; --i) {
        if (!markiert.contains(i)) continue;
        z << eurepgaptextzeilen(eurepgapdokument(db, liste, i, jahr));
        if (i > erste) z << QStringLiteral("#");
    }
    return z;
}

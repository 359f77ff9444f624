/*
 * Reads, checks and writes a field's Schläge row for one crop year, and keeps the pick list of
 * geographic locations up to date. Tables of column names paired with member pointers let reading
 * and saving walk the same columns in the same order. Saving opens a transaction and commits only
 * after the row and any new location entry are written.
 */
#include "fields/schlagdaten.h"

#include "core/globale.h"
#include "core/routinen.h"
#include "fields/schlagid.h"

// The order must match the window's number boxes and Schlagdaten::zahlen, since both are indexed
// by position.
const char* const schlagzahlspalten[15] = {"Schlagfläche_ha", "Fläche_Bew",       "DB_Faktor",        "Krumentiefe_cm",
                                           "Waldschatten_P",  "Humusgehalt_P",    "Sandgehalt_P",     "Tongehalt_P",
                                           "Steinbesatz_P",   "Hofentfernung_km", "Höhe_NN_m",        "Feldlänge_m",
                                           "Feldbreite_m",    "Hangneigung_P",    "Gewässerabstand_m"};

namespace {
// The text columns and where they sit in the data, in the order they are written.
struct Textspalte {
    const char* spalte;
    // A pointer to a Schlagdaten member, so one loop reads or sets every text column.
    QString Schlagdaten::*wert;
};
const Textspalte textspalten[] = {{"Schlag", &Schlagdaten::schlag},
                                  {"Parzelle", &Schlagdaten::parzelle},
                                  {"Gemarkung", &Schlagdaten::gemarkung},
                                  {"Gemarkungsnr", &Schlagdaten::gemarkungsnr},
                                  {"Eigentum", &Schlagdaten::eigentum},
                                  {"Pächter_Schlag", &Schlagdaten::paechter},
                                  {"Bodeneigenschaft", &Schlagdaten::bodeneigenschaft},
                                  {"Staunässe", &Schlagdaten::staunaesse},
                                  {"Pflugsohle", &Schlagdaten::pflugsohle},
                                  {"Stichwort", &Schlagdaten::stichwort},
                                  {"Geogr_Lage", &Schlagdaten::lage}};
struct Jaspalte {
    const char* spalte;
    bool Schlagdaten::*wert;
};
// These columns hold "J" or "N" in the table and map onto bool members.
const Jaspalte jaspalten[] = {{"Tallage", &Schlagdaten::tallage},
                              {"Windlage", &Schlagdaten::windlage},
                              {"Bewirtschaftet", &Schlagdaten::bewirtschaftet},
                              {"Wasserschutzgebiet", &Schlagdaten::wasserschutzgebiet},
                              {"Naturschutzgebiet", &Schlagdaten::naturschutzgebiet}};
// These are only read, never written by schlagdatenspeichern.
const char* const letztespalten[6] = {"L_Saat", "L_Ernte", "L_Düngung", "L_PfSchutz", "L_Saatgut", "L_Erntegut"};

// The column names contain umlauts, so they are converted from UTF-8.
QString s(const char* spalte) { return QString::fromUtf8(spalte); }
// Wraps feldtextsql's result as a Wert, so names can be set in a row or bound as a query
// parameter.
Wert alsname(const QString& t) { return Wert(feldtextsql(Wert(t))); }
}  // namespace

std::optional<Schlagdaten> schlagdatenlesen(const Datenbank& db, qint64 id, qint64 jahr) {
    Datensatzgruppe r =
        db.abfrage(QStringLiteral("select * from Schläge where ID = ? and Jahr = ?"), {Wert(id), Wert(jahr)});
    // No row for this ID and year gives nullopt rather than a default-filled Schlagdaten.
    if (r.eof()) return std::nullopt;
    Schlagdaten d;
    for (const Textspalte& t : textspalten) d.*t.wert = feldtext(r.feld(s(t.spalte)));
    d.anmerkungen = feldtext(r.feld(QStringLiteral("Anmerkungen")));
    const Wert art = r.feld(QStringLiteral("Bodenart"));
    // Null or a value outside 0..3 becomes -1. For example, 5 gives -1 and 2 gives 2.
    d.bodenart = art.istNull() || art.ganzzahl() > 3 || art.ganzzahl() < 0 ? -1 : static_cast<int>(art.ganzzahl());
    // Number columns stay as Wert, so a Null stays distinguishable from 0.
    for (int i = 0; i < 15; ++i) d.zahlen[i] = r.feld(s(schlagzahlspalten[i]));
    // Only exactly "J" counts as true. Null, "N" or any other text gives false.
    for (const Jaspalte& j : jaspalten) d.*j.wert = feldtext(r.feld(s(j.spalte))) == QStringLiteral("J");
    d.grafikdatei = feldtext(r.feld(QStringLiteral("Grafikdatei")));
    for (int i = 0; i < 6; ++i) d.letzte[i] = feldtextsql(r.feld(s(letztespalten[i])));
    return d;
}

QString schlagdatenpruefen(const Schlagdaten& d, bool neu, bool gefunden) {
    // The required fields are checked first, so their message wins even in mode Ändern without a
    // row.
    if (d.zahlen[0].zahl() == 0 || d.zahlen[1].zahl() == 0 || d.parzelle.trimmed().isEmpty() ||
        d.schlag.trimmed().isEmpty())
        return QStringLiteral("Die Eingabe kann nicht übernommen werden, weil...") + zeilenumbruch + zeilenumbruch +
               QStringLiteral(
                   "...der Schlag, Parzelle, Schlag-Größe und die bewirtschaftete Fläche angegeben werden muß.");
    // Without a current field there is no row to change.
    if (!neu && !gefunden) return QStringLiteral("Bitte markieren Sie zuerst einen Schlag.");
    return QString();
}

qint64 schlagdatenspeichern(const Datenbank& db, const Schlagdaten& d, qint64 id, qint64 jahr) {
    Transaktion transaktion(db);
    Datensatzgruppe r;
    // An id of 0 means a new field. Any other id updates the row of that id and year.
    if (id == 0) {
        id = neueschlagid(db);
        // The always-false condition yields the table's columns with no rows, so neu() can append
        // one.
        r = db.abfrage(QStringLiteral("select * from Schläge where 1 = 0"));
        r.neu();
        r.setze(QStringLiteral("ID"), Wert(id));
        r.setze(QStringLiteral("Selektiert"), Wert(""));
        for (const char* spalte : {"Vor_Frucht", "Akt_Frucht", "Nach_Frucht"}) r.setze(s(spalte), Wert(""));
    } else {
        r = db.abfrage(QStringLiteral("select * from Schläge where ID = ? and Jahr = ?"), {Wert(id), Wert(jahr)});
        // Throwing here skips bestaetigen, so the transaction is not committed.
        if (r.eof()) throw DatenbankFehler(QStringLiteral("Bitte markieren Sie zuerst einen Schlag."));
        r.bearbeiten();
    }
    // Jahr is set in both branches. For an update it is the same year the row was found by.
    r.setze(QStringLiteral("Jahr"), Wert(jahr));
    for (const Textspalte& t : textspalten) r.setze(s(t.spalte), alsname(d.*t.wert));
    // -1 ("none") is stored as 0.
    r.setze(QStringLiteral("Bodenart"), Wert(d.bodenart < 0 ? 0 : d.bodenart));
    for (int i = 0; i < 15; ++i) r.setze(s(schlagzahlspalten[i]), d.zahlen[i]);
    for (const Jaspalte& j : jaspalten) r.setze(s(j.spalte), Wert(d.*j.wert ? "J" : "N"));
    r.setze(QStringLiteral("Anmerkungen"), Wert(d.anmerkungen));
    r.setze(QStringLiteral("Grafikdatei"), Wert(d.grafikdatei));
    r.speichern();

    // A new Geogr. Lage joins its pick list; the other lists are read from Schläge itself.
    const Wert lage = alsname(d.lage);
    // With binary collation the match is case-sensitive, so "Hang" and "hang" become separate
    // entries.
    if (!lage.text().isEmpty() &&
        db.wert(QStringLiteral("select count(*) from Liste_Geogr_Lage where Inhalt = ? collate binary"), {lage}).ganzzahl() == 0)
        db.ausfuehren(QStringLiteral("insert into Liste_Geogr_Lage (Inhalt) values (?)"), {lage});
    transaktion.bestaetigen();
    return id;
}

/*
 * Builds the lines of the handheld exchange file from the database, and splits a line read back
 * into its kind and fields. Each block of the export is a list of columns, each with a Form.
 * spaltenliste turns that list into the select list, and zeilenanfuegen formats each result column
 * by its position in the same list. So a column's place in its list is both its place in the query
 * and its place in the line. pocketexportzeilen builds field lines, crop plans and lease rows,
 * then the six booking blocks, then the pick lists, always in that order.
 */
#include "exchange/pocketdatei.h"

#include "core/routinen.h"
#include "platform/datenbank.h"
#include "platform/textdatei.h"

namespace {

// How a stored value is written into the file.
enum class Form {
    Text,           // trimmed
    Textsql,        // trimmed, apostrophes as backticks
    Buchungsdatum,  // "dd.mm.yyyy" through datumergaenzen
    Datum,          // the date's text, empty without one
    Zahl,           // plain text of the number: decimal comma, no trailing zeros
    Ganzzahl,       // decimal digits
    Flaeche,        // always four decimals
};

// One column of an export block. Its name goes into the select list as it stands, so it must be a
// column of the block's table. Its form decides how the value is written.
struct Wertspalte {
    const char* name;
    Form form;
};

// Only Textsql, Buchungsdatum and Flaeche have their own conversion. Text, Datum, Zahl and
// Ganzzahl all go through feldtext, so how they differ rests on feldtext and on the stored value.
QString wertinform(const Wert& w, Form form) {
    QString t;
    switch (form) {
        case Form::Textsql:
            t = feldtextsql(w);
            break;
        case Form::Buchungsdatum:
            t = datumergaenzen(feldtext(w));
            break;
        case Form::Flaeche:
            t = zahlformatieren(w, 4);
            break;
        default:
            t = feldtext(w);
            break;
    }
    // A value holding a TAB or a line break would shift or split its line on the handheld.
    for (QChar& c : t)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
    return t;
}

// The export of one booking table: the four-character kind, the table named in the from clause,
// and the columns in the order of the file's fields.
struct Block {
    const char* art;
    const char* tabelle;
    std::vector<Wertspalte> spalten;
    bool buchung;  // a booking line: the values end with a TAB, the empty mark follows
};

// Built once on the first call and shared by every export. The column order here is the field
// order of the line, so moving or adding a column shifts every later field of that kind. Each
// block ends with ID, so the empty mark follows the ID.
const std::vector<Block>& buchungsbloecke() {
    using F = Form;
    static const std::vector<Block> bloecke = {
        {"DUEN",
         "Düngung",
         {{"Datum", F::Buchungsdatum}, {"Fläche_ha", F::Zahl},   {"Arbeitszeit", F::Zahl},
          {"Mittel_1", F::Text},       {"Menge_1_ha", F::Zahl},  {"Mittel_2", F::Text},
          {"Menge_2_ha", F::Zahl},     {"Mittel_3", F::Text},    {"Menge_3_ha", F::Zahl},
          {"Mittel_4", F::Text},       {"Menge_4_ha", F::Zahl},  {"Mittel_5", F::Text},
          {"Menge_5_ha", F::Zahl},     {"Kfz_1", F::Text},       {"Kfz_2", F::Text},
          {"Maschine_1", F::Text},     {"Maschine_2", F::Text},  {"Arbeitskraft_1", F::Text},
          {"Arbeitskraft_2", F::Text}, {"Klärschlamm", F::Text}, {"Methode", F::Text},
          {"Anwender", F::Text},       {"Bemerkung", F::Text},   {"Kennung", F::Ganzzahl},
          {"ID", F::Ganzzahl}},
         true},
        {"PFLA",
         "Pflanzenschutz",
         {{"Datum", F::Buchungsdatum}, {"Fläche_ha", F::Zahl},      {"Arbeitszeit", F::Zahl},
          {"Mittel_1", F::Text},       {"Menge_1_ha", F::Zahl},     {"Mittel_2", F::Text},
          {"Menge_2_ha", F::Zahl},     {"Mittel_3", F::Text},       {"Menge_3_ha", F::Zahl},
          {"Mittel_4", F::Text},       {"Menge_4_ha", F::Zahl},     {"Mittel_5", F::Text},
          {"Menge_5_ha", F::Zahl},     {"Kfz_1", F::Text},          {"Kfz_2", F::Text},
          {"Maschine_1", F::Text},     {"Maschine_2", F::Text},     {"Arbeitskraft_1", F::Text},
          {"Arbeitskraft_2", F::Text}, {"Ausbring_Grund", F::Text}, {"Methode", F::Text},
          {"Wartezeit_bis", F::Datum}, {"Anwender", F::Text},       {"Bemerkung", F::Text},
          {"Kennung", F::Ganzzahl},    {"ID", F::Ganzzahl}},
         true},
        {"SAAT",
         "Saat",
         {{"Datum", F::Buchungsdatum},
          {"Fläche_ha", F::Zahl},
          {"Arbeitszeit", F::Zahl},
          {"Saatgut_Art", F::Text},
          {"Saatgut_Sorte", F::Text},
          {"Saatmenge_ha", F::Zahl},
          {"Kfz_1", F::Text},
          {"Kfz_2", F::Text},
          {"Maschine_1", F::Text},
          {"Maschine_2", F::Text},
          {"Arbeitskraft_1", F::Text},
          {"Arbeitskraft_2", F::Text},
          {"Beizmittel", F::Text},
          {"Eurepgap_Nr", F::Text},
          {"Bemerkung", F::Text},
          {"Kennung", F::Ganzzahl},
          {"ID", F::Ganzzahl}},
         true},
        {"ERNT",
         "Ernte",
         {{"Datum", F::Buchungsdatum},
          {"Fläche_ha", F::Zahl},
          {"Arbeitszeit", F::Zahl},
          {"Erntegut_Art", F::Text},
          {"Erntegut_Sorte", F::Textsql},
          {"Erntemenge_ha", F::Zahl},
          {"Kfz_1", F::Text},
          {"Kfz_2", F::Text},
          {"Maschine_1", F::Text},
          {"Maschine_2", F::Text},
          {"Arbeitskraft_1", F::Text},
          {"Arbeitskraft_2", F::Text},
          {"Bemerkung", F::Text},
          {"Kennung", F::Ganzzahl},
          {"ID", F::Ganzzahl}},
         true},
        {"BODE",
         "Bodenbearbeitung",
         {{"Datum", F::Buchungsdatum},
          {"Fläche_ha", F::Zahl},
          {"Arbeitszeit", F::Zahl},
          {"Arbeitsart", F::Text},
          {"Kfz_1", F::Text},
          {"Kfz_2", F::Text},
          {"Maschine_1", F::Text},
          {"Maschine_2", F::Text},
          {"Arbeitskraft_1", F::Text},
          {"Arbeitskraft_2", F::Text},
          {"Bemerkung", F::Text},
          {"Kennung", F::Ganzzahl},
          {"ID", F::Ganzzahl}},
         true},
        {"TRAN",
         "Transportdokumentation",
         {{"Aktion", F::Text},
          {"Datum", F::Buchungsdatum},
          {"Lagerplatz", F::Text},
          {"Fruchtart", F::Text},
          {"Fruchtsorte", F::Text},
          {"Fahrzeug", F::Text},
          {"Maschine", F::Text},
          {"Arbeitskraft", F::Text},
          {"Lieferant", F::Text},
          {"Lieferschein", F::Text},
          {"Mittel", F::Text},
          {"Temperatur", F::Zahl},
          {"Feuchtigkeit", F::Zahl},
          {"Belüftung", F::Text},
          {"Bemerkung", F::Text},
          {"ID", F::Ganzzahl}},
         true},
    };
    return bloecke;
}

// The pick lists: kind, table, column.
struct Auswahlliste {
    const char* art;
    const char* tabelle;
    const char* spalte;
};
// Each kind must be exactly four characters, because the kind is read back from the first four
// characters of a line; "KFZ " carries a trailing blank for that reason. The table only has to
// hold the column, so LAGE and MITT take their values from the transport bookings themselves.
const Auswahlliste auswahllisten[] = {
    {"FART", "Stammfrüchte", "Art"},          {"FSOR", "Stammfrüchte", "Sorte"},
    {"PFMI", "StammPfSchutz", "Mittel"},      {"DUMI", "StammDüngemittel", "Mittel"},
    {"KFZ ", "StammFahrzeug", "Fahrzeug"},    {"MASC", "StammMaschine", "Maschine"},
    {"PERS", "StammPersonal", "Name_Person"}, {"AART", "StammArbeitsart", "Arbeitsart"},
    {"BEME", "Liste_Bemerkungen", "Inhalt"},  {"LAGE", "Transportdokumentation", "Lagerplatz"},
    {"LIEF", "Liste_Lieferant", "Inhalt"},    {"MITT", "Transportdokumentation", "Mittel"},
    {"ANWE", "Liste_Anwender", "Inhalt"},     {"GRUN", "Pflanzenschutz", "Ausbring_Grund"},
    {"METD", "Düngung", "Methode"},           {"METP", "Pflanzenschutz", "Methode"},
};

// Result columns are tied to forms by position, not by name: field i of a row is formatted by
// spalten[i]. The query in sql must therefore select exactly these columns in this order.
void zeilenanfuegen(QStringList& zeilen, const Datenbank& db, const QString& art,
                    const std::vector<Wertspalte>& spalten, bool buchung, const QString& sql, const Werte& werte) {
    for (Datensatzgruppe rs = db.abfrage(sql, werte); !rs.eof(); rs.naechsterDatensatz()) {
        QStringList t;
        t.reserve(int(spalten.size()));
        for (size_t i = 0; i < spalten.size(); ++i) t << wertinform(rs.feld(int(i)), spalten[i].form);
        // The kind and the first value are joined without a TAB. A booking line gets one more TAB,
        // so splitting it yields an extra empty last piece, the mark. For example, a BODE row of
        // 13 values gives 12 joining TABs plus the closing one, which is 14 pieces in all.
        zeilen << art + t.join(QLatin1Char('\t')) + (buchung ? QStringLiteral("\t") : QString());
    }
}

QString spaltenliste(const std::vector<Wertspalte>& spalten) {
    QStringList n;
    for (const Wertspalte& s : spalten) n << QString::fromUtf8(s.name);
    return n.join(QStringLiteral(", "));
}

}  // namespace

QStringList pocketexportzeilen(const Datenbank& db, const QString& jahr, const QString& startdatum) {
    using F = Form;
    const Wert ab = Wert::datum(startdatum);
    // The year is taken from characters 7 to 10 of "dd.mm.yyyy". If that text is no number,
    // toLongLong gives 0, and every crop plan with a Jahr_bis of 0 or more is exported.
    const Wert abjahr(qint64(startdatum.mid(6, 4).toLongLong()));
    QStringList zeilen;

    // Field lines carry no mark: buchung is false, so they end with their last value. Both areas
    // are always written with four decimals.
    const std::vector<Wertspalte> schlag = {
        {"Schlag", F::Text},        {"Parzelle", F::Text}, {"Schlagfläche_ha", F::Flaeche},
        {"Fläche_Bew", F::Flaeche}, {"Eigentum", F::Text}, {"ID", F::Ganzzahl}};
    // A jahr that is no number becomes 0 through toLongLong, and then only fields stored with the
    // year 0 are exported.
    zeilenanfuegen(
        zeilen, db, QStringLiteral("SCHL"), schlag, false,
        QStringLiteral("select %1 from Schläge where Jahr = ? order by Schlag, Parzelle").arg(spaltenliste(schlag)),
        {Wert(qint64(jahr.toLongLong()))});

    const std::vector<Wertspalte> anbau = {{"Jahr_von", F::Ganzzahl}, {"Jahr_bis", F::Ganzzahl},
                                           {"Fruchtart", F::Text},    {"Fruchtsorte", F::Text},
                                           {"Hauptfrucht", F::Text},  {"Kennung", F::Ganzzahl}};
    zeilenanfuegen(zeilen, db, QStringLiteral("ANBA"), anbau, false,
                   QStringLiteral("select %1 from Anbauplanung where Jahr_bis >= ? order by Jahr_von, ID")
                       .arg(spaltenliste(anbau)),
                   {abjahr});

    const std::vector<Wertspalte> pacht = {{"Datum", F::Buchungsdatum}, {"Fläche_ha", F::Zahl},
                                           {"Pächter", F::Text},        {"Pachteinnahmen", F::Zahl},
                                           {"Pachtausgaben", F::Zahl},  {"Kennung", F::Ganzzahl}};
    zeilenanfuegen(zeilen, db, QStringLiteral("PACH"), pacht, false,
                   QStringLiteral("select %1 from Pacht where Datum >= ? order by Datum, ID").arg(spaltenliste(pacht)),
                   {ab});

    // Each booking block selects the rows dated on or after startdatum, in the table order of
    // buchungsbloecke. TRAN rows are grouped by Aktion first, then by date and ID.
    for (const Block& b : buchungsbloecke()) {
        const QString reihenfolge = QString::fromUtf8(b.art) == QLatin1String("TRAN")
                                        ? QStringLiteral("Aktion, Datum, ID")
                                        : QStringLiteral("Datum, ID");
        zeilenanfuegen(zeilen, db, QString::fromUtf8(b.art), b.spalten, b.buchung,
                       QStringLiteral("select %1 from %2 where Datum >= ? order by %3")
                           .arg(spaltenliste(b.spalten), QString::fromUtf8(b.tabelle), reihenfolge),
                       {ab});
    }

    for (const Auswahlliste& l : auswahllisten) {
        const QString spalte = QString::fromUtf8(l.spalte);
        // Pick lists have neither a parameter nor a date limit. Each takes every distinct value of
        // its column across the whole table, sorted, one line per value, as plain trimmed text.
        zeilenanfuegen(
            zeilen, db, QString::fromUtf8(l.art), {{l.spalte, F::Text}}, false,
            QStringLiteral("select distinct %1 from %2 order by %1").arg(spalte, QString::fromUtf8(l.tabelle)), {});
    }
    return zeilen;
}

bool pocketexportschreiben(const Datenbank& db, const QString& jahr, const QString& startdatum, const QString& pfad,
                           QString* fehler) {
    return textdateischreiben(pfad, pocketexportzeilen(db, jahr, startdatum), fehler);
}

Pocketzeile pocketzeilezerlegen(const QString& zeile) {
    Pocketzeile z;
    // Splitting never yields an empty list, not even for an empty line, so teile[0] always exists.
    // The closing TAB of a booking line leaves the mark as the last piece.
    z.teile = zeile.split(QLatin1Char('\t'));
    z.art = z.teile[0].left(4);
    // Field 0 keeps at most 30 characters after the kind. A line shorter than four characters
    // yields a shorter kind and an empty field 0, and that kind matches none of the four-character
    // kinds.
    z.teile[0] = z.teile[0].mid(4, 30);
    return z;
}

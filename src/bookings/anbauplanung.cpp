/*
 * Checks, stores and supports the entry of crop plans (Anbauplanung), and creates minimal master
 * records for plant protection and fertiliser products. The crop-year helpers turn a date string
 * in dd.MM.yyyy form into a year, complete short year input and step the two year boxes.
 * anbauplanpruefen should run before anbauplanspeichern; the save writes the rows and rebuilds the
 * crop sequence of the affected fields in one transaction.
 */
#include "bookings/anbauplanung.h"

#include <algorithm>

#include "bookings/buchungsspeichern.h"
#include "core/letztemassnahmen.h"
#include "masterdata/fehlendestammdaten.h"
#include "platform/datenbank.h"
#include "platform/katalog.h"

namespace {

// The leading whole number of a box (0 when there is none).
qint64 ganzzahlamanfang(const QString& text) { return qint64(zahlamanfang(text)); }

// Collects the 18 column values of a plan: six single columns plus four columns for each of the
// slots _1 to _3. Kennung is not included, so a change leaves the plan's field as it was.
Spaltenwerte planwerte(const Anbauplan& p) {
    Spaltenwerte w;
    w.reserve(18);
    w.append({QStringLiteral("Jahr_von"), Wert(p.jahrvon)});
    w.append({QStringLiteral("Jahr_bis"), Wert(p.jahrbis)});
    w.append({QStringLiteral("Fruchtart"), Wert(p.fruchtart)});
    w.append({QStringLiteral("Fruchtsorte"), Wert(p.fruchtsorte)});
    w.append({QStringLiteral("Hauptfrucht"), Wert(p.hauptfrucht ? "J" : "N")});
    w.append({QStringLiteral("Nutzungscode"), Wert(p.nutzungscode)});
    for (int n = 0; n < 3; ++n) {
        const QString nr = QString::number(n + 1);
        w.append({QStringLiteral("Erf_PfSchutz_") + nr, Wert(p.pfschutz[n])});
        w.append({QStringLiteral("Pf_Durchgänge_") + nr, Wert(p.pfdurchgaenge[n])});
        w.append({QStringLiteral("Erf_Düngemittel_") + nr, Wert(p.duengemittel[n])});
        w.append({QStringLiteral("Dünge_Durchgänge_") + nr, Wert(p.duengedurchgaenge[n])});
    }
    return w;
}

// Writes the same value into each of the named columns.
void zeilesetzen(Datensatzgruppe& rs, std::initializer_list<const char*> spalten, const Wert& w) {
    for (const char* s : spalten) rs.setze(QString::fromUtf8(s), w);
}

}  // namespace

// Example: "15.08.2024" compares "0815" with "0701" and gives "2025", while "30.06.2024" gives
// "2024". Comparing month then day as strings puts 1 July and every later day in the next crop
// year.
QString anbaujahrvorschlag(const QString& heute) {
    int jahr = heute.mid(6, 4).toInt();
    if (heute.mid(3, 2) + heute.left(2) >= QStringLiteral("0701")) ++jahr;
    return QString::number(jahr);
}

// Example with today "15.08.2024": "5" becomes "202"+"5" = "2025", "23" becomes "2023", and empty
// input becomes "2024". Input of four or more characters is returned trimmed as typed.
QString anbaujahrergaenzen(const QString& text, const QString& heute) {
    const QString t = text.trimmed();
    if (t.size() > 3) return t;
    return heute.mid(6, 4).left(4 - t.size()) + t;
}

// Returns 0 for empty input, more than four characters, any non-digit, or a year outside
// 1900..2099; callers treat 0 as "no year".
int anbaujahrlesen(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 4 || !std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); })) return 0;
    const int j = t.toInt();
    return j >= 1900 && j <= 2099 ? j : 0;
}

// Steps the chosen box (0 = from, otherwise to) and clamps the result to 1900..2099; the other
// bound is pushed along so that from never exceeds to. Example: from "2023", to "2024", box 0,
// step +2 gives 2025 for both. An empty box counts as 0 and steps to 1900.
Anbaujahre anbaujahrschritt(const QString& von, const QString& bis, int box, int schritt) {
    Anbaujahre j{von, bis};
    const qint64 alt = ganzzahlamanfang(box == 0 ? von : bis);
    const QString neu = QString::number(std::clamp<qint64>(alt + schritt, 1900, 2099));
    if (box == 0) {
        j.von = neu;
        if (neu.toLongLong() > ganzzahlamanfang(bis)) j.bis = neu;
    } else {
        j.bis = neu;
        if (neu.toLongLong() < ganzzahlamanfang(von)) j.von = neu;
    }
    return j;
}

// Returns an empty string when the plan is acceptable, otherwise the message for the first failed
// check. ausgenommen excludes the plan being changed from both overlap counts.
QString anbauplanpruefen(const Datenbank& db, const Anbauplan& p, qint64 feld, qint64 ausgenommen) {
    if (p.fruchtart.isEmpty() || p.fruchtsorte.isEmpty())
        return QStringLiteral("Die Fruchtart und Fruchtsorte muß eingegeben werden.");
    if (p.jahrvon == 0 || p.jahrbis == 0)
        return QStringLiteral("Die Wirtschaftsjahr von.. und bis... muß eingetragen werden.");
    if (p.jahrbis < p.jahrvon)
        return QStringLiteral("Das Wirtschaftsjahr von... darf nicht größer sein als das Wirtschaftsjahr bis...");
    // A stored plan conflicts when its range shares at least one crop year with the new one.
    const Wert gleich = db.wert(
        QStringLiteral("select count(*) from Anbauplanung where Fruchtart = ? and Fruchtsorte = ? and Kennung = ? "
                       "and Jahr_von <= ? and Jahr_bis >= ? and ID <> ?"),
        {Wert(p.fruchtart), Wert(p.fruchtsorte), Wert(feld), Wert(p.jahrbis), Wert(p.jahrvon), Wert(ausgenommen)});
    if (gleich.ganzzahl() > 0)
        return QStringLiteral(
            "Diese Anbauplanung ist bereits (zumindest teilweise) im angegebenen Zeitraum enthalten.");
    // Only one main crop per field may cover any given crop year, whatever the crop type.
    if (p.hauptfrucht) {
        const Wert haupt =
            db.wert(QStringLiteral(
                        "select count(*) from Anbauplanung where Hauptfrucht = 'J' and Kennung = ? and Jahr_von <= ? "
                        "and Jahr_bis >= ? and ID <> ?"),
                    {Wert(feld), Wert(p.jahrbis), Wert(p.jahrvon), Wert(ausgenommen)});
        if (haupt.ganzzahl() > 0)
            return QStringLiteral(
                "Im Angegebenen Zeitraum existiert auf diesem Schlag bereits eine Hauptfrucht. Innerhalb eines "
                "Wirtschaftsjahres dürfen keine zwei Hauptfrüchte eingetragen werden.");
    }
    return QString();
}

// With a nonzero aenderungsid, rewrites that one plan, keeping its field, and throws if the plan
// no longer exists; otherwise adds one row per field. Returns the IDs from buchungenschreiben. A
// throw before bestaetigen leaves the transaction unconfirmed.
QList<qint64> anbauplanspeichern(const Datenbank& db, const Anbauplan& p, const QList<qint64>& felder,
                                 qint64 aenderungsid) {
    Transaktion tr(db);
    QList<Buchungszeile> zeilen;
    QList<qint64> geschrieben;  // the fields whose crop sequence follows
    if (aenderungsid != 0) {
        const Wert kennung =
            db.wert(QStringLiteral("select Kennung from Anbauplanung where ID = ?"), {Wert(aenderungsid)});
        if (kennung.istNull())
            throw DatenbankFehler(
                QStringLiteral("Die Anbauplanung ist nicht mehr vorhanden und wird deshalb nicht gespeichert."));
        zeilen << Buchungszeile{aenderungsid, planwerte(p)};
        geschrieben << kennung.ganzzahl();
    } else {
        zeilen.reserve(felder.size());
        for (qint64 feld : felder) {
            Spaltenwerte w = planwerte(p);
            w.append({QStringLiteral("Kennung"), Wert(feld)});
            zeilen << Buchungszeile{0, w};
        }
        geschrieben = felder;
    }
    const QList<qint64> ids = buchungenschreiben(db, QStringLiteral("Anbauplanung"), zeilen);
    // The crop sequence of each affected field is rebuilt for every crop year in which that field
    // has a Schläge row.
    for (qint64 feld : geschrieben) {
        Datensatzgruppe jahre =
            db.abfrage(QStringLiteral("select Jahr from Schläge where Jahr IS NOT NULL and ID = ?"), {Wert(feld)});
        for (; !jahre.eof(); jahre.naechsterDatensatz())
            fruchtfolgeaktualisieren(db, QString::number(feld), jahre.feld(0).ganzzahl());
    }
    tr.bestaetigen();
    return ids;
}

// Looks up the real table name through the catalogue; an unknown master table yields false.
// Returns true when any row has exactly this Mittel.
bool mittelvorhanden(const Datenbank& db, const QString& stammtabelle, const QString& mittel) {
    const Tabelle* t = Katalog::tabelle(stammtabelle);
    if (!t) return false;
    return !db.abfrage(QStringLiteral("select ID from \"%1\" where Mittel = ?").arg(t->name), {Wert(mittel)}).eof();
}

void pfschutzmittelanlegen(const Datenbank& db, const QString& mittel) {
    // The query is used only to get a record set for this table on which neu() adds the new row.
    Datensatzgruppe rs = db.abfrage(QStringLiteral("select * from StammPfSchutz where ID = 0"));
    rs.neu();
    // New products get 0 in number columns, empty text in text columns and a null approval date;
    // the effect flags are set to "N" and the protection-area permissions to "J".
    const Wert leer{QString()}, null{0};
    rs.setze(QStringLiteral("Mittel"), Wert(mittel));
    zeilesetzen(rs, {"Menge_ha", "Kosten_kg", "Kosten_ha", "Ausbringzeit_h_je_ha"}, null);
    rs.setze(QStringLiteral("Einheit"), Wert("kg"));
    zeilesetzen(rs,
                {"Personal_1", "Personal_2", "Fahrzeug_1", "Fahrzeug_2", "Maschine_1", "Maschine_2", "Gruppe",
                 "Anwendung_bei", "Anwendung_Frucht_1", "Anwendung_Frucht_2", "Anwendung_Frucht_3", "Wirkstoff_1",
                 "Wirkstoff_2", "Wirkstoff_3", "Ausbringmethode", "Anwender"},
                leer);
    zeilesetzen(
        rs, {"Anzahl_Personal_1", "Anzahl_Personal_2", "Wartezeit_bis_Ernte_Tage", "Jahresmaxmenge", "Wasserabstand_m"},
        null);
    rs.setze(QStringLiteral("Zulassung_bis"), Wert());
    zeilesetzen(rs, {"Herbizid", "Fungizid", "Insektizid"}, Wert("N"));
    zeilesetzen(rs, {"Wasserschutz_erlaubt", "Naturschutz_erlaubt"}, Wert("J"));
    rs.speichern();
}

void duengemittelanlegen(const Datenbank& db, const QString& mittel) {
    // Same pattern as the plant protection record: a mineral product ("M") with zeroed values,
    // empty assignments, allowed in protection areas and not marked as sewage sludge.
    Datensatzgruppe rs = db.abfrage(QStringLiteral("select * from StammDüngemittel where ID = 0"));
    rs.neu();
    const Wert leer{QString()}, null{0};
    rs.setze(QStringLiteral("Mittel"), Wert(mittel));
    rs.setze(QStringLiteral("Mineralisch"), Wert("M"));
    zeilesetzen(rs,
                {"Menge_ha", "Kosten_dt", "Kosten_ha", "Wert_N", "Wert_P2O5", "Wert_K2O", "Wert_MgO", "Wert_Kalk",
                 "Wert_Schwefel", "Humusbildung", "Ausbringzeit_h_je_ha", "Anzahl_Personal_1", "Anzahl_Personal_2",
                 "Jahresmaxmenge"},
                null);
    zeilesetzen(
        rs, {"Personal_1", "Personal_2", "Fahrzeug_1", "Fahrzeug_2", "Maschine_1", "Maschine_2", "Methode", "Anwender"},
        leer);
    zeilesetzen(rs, {"Wasserschutz_erlaubt", "Naturschutz_erlaubt"}, Wert("J"));
    rs.setze(QStringLiteral("Klärschlamm"), Wert("N"));
    rs.speichern();
}

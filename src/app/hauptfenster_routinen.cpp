/*
 * Computes what the main window needs without its widgets: the start-up checks on the locale and
 * on write-protected files, the field-list query and the statistics-panel figures, the caption,
 * the change list and the exit steps. The change list works in two calls. startstandermitteln
 * records the highest ID of each listed table, and the caller keeps that pair list. Later,
 * aenderungslistezeilen dumps every row whose ID lies above the recorded value. Table names pass
 * through the catalog lookup before any query, so the SQL uses the catalog's spelling.
 */
#include "app/hauptfenster_routinen.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/feldliste.h"
#include "core/globale.h"
#include "platform/katalog.h"
#include "core/routinen.h"

QString regionalmeldung() {
    const QStringList zeilen = {
        QStringLiteral("WICHTIG!!! Die Datumsberechnung oder Zahlenumrechnung kann nicht korrekt erkannt werden. Bitte "
                       "stellen Sie unter Start/Einstellungen/Systemsteuerung/Ländereinstellung folgende Werte ein!"),
        QString(),
        QStringLiteral("Ländereinstellung = Deutsch (Standard)"),
        QString(),
        QStringLiteral("Zahlen:"),
        QStringLiteral("Dezimaltrennzeichen = ,"),
        QStringLiteral("Anzahl Dezimalstellen = 2"),
        QStringLiteral("Symbol für Zifferngruppierung = ."),
        QStringLiteral("Anzahl Ziffern je Gruppe = 3"),
        QString(),
        QStringLiteral("Währung: (siehe Zahlen)"),
        QString(),
        QStringLiteral("Uhrzeit:"),
        QStringLiteral("Zeitformat = HH:mm:ss"),
        QStringLiteral("Zeittrennzeichen = :"),
        QString(),
        QStringLiteral("Datum:"),
        QStringLiteral("Datumformat = TT.MM.JJ oder TT.MM.JJJJ"),
        QStringLiteral("Trennzeichen = ."),
        QString(),
        QStringLiteral(
            "Da diese Einstellung Standard sind und für TEV zwingend erforderlich sind, wird TEV jetzt beendet!"),
    };
    // join puts the separator between each pair of entries, so every empty QString in the list
    // shows as a blank line between the groups.
    return zeilen.join(zeilenumbruch);
}

bool regionaleinstellungenok(const QLocale& locale) {
    // The locale's short date format, with a four-digit year where it writes two.
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // The check is needed because replacing inside an existing "yyyy" would give "yyyyyyyy". For
    // example, a short format "dd.MM.yy" becomes "dd.MM.yyyy", so the four-digit test dates below
    // can parse.
    if (!format.contains(QStringLiteral("yyyy"))) format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    auto istdatum = [&](const QString& t) { return locale.toDate(t, format).isValid(); };
    // Both a 2001 and a 1999 date must parse with the widened format.
    const bool daten = istdatum(QStringLiteral("01.01.2001")) && istdatum(QStringLiteral("01.01.1999"));
    // In a comma-decimal locale, 1.0 with three decimals is written "1,000". A point-decimal
    // locale writes "1.000", has no comma and fails.
    return daten && locale.toString(1.0, 'f', 3).contains(QLatin1Char(','));
}

bool waehrungistdm(const QLocale& locale) {
    // trimmed() drops surrounding whitespace first, so trailing spaces in the currency text do not
    // hide a "DM" suffix.
    return locale.toCurrencyString(0.0).trimmed().endsWith(QStringLiteral("DM"));
}

QString startwirtschaftsjahr(const QString& heute, int s12) {
    int jahr = heute.mid(6, 4).toInt();
    // Builds "mmdd" from "dd.mm.yyyy". Both parts are fixed two-digit fields, so comparing the
    // strings orders them like dates.
    const QString monattag = heute.mid(3, 2) + heute.mid(0, 2);
    // Example: with s12 = 0, "15.08.2023" gives "0815" >= "0701", so the result is "2024", while
    // "30.06.2023" stays "2023". Any non-zero s12 always keeps the calendar year.
    if (s12 == 0 && monattag >= QStringLiteral("0701")) ++jahr;
    return QString::number(jahr);
}

QStringList schreibgeschuetztedateien(const QString& ordner) {
    QStringList r;
    // Lists only the folder's own files, not subfolders, and includes hidden and system files,
    // sorted by name.
    const QFileInfoList dateien = QDir(ordner).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& f : dateien)
        if (!(f.permissions() & QFileDevice::WriteOwner)) r << f.absoluteFilePath();
    return r;
}

QString schreibschutzmeldung(int anzahl) {
    return QStringLiteral("ACHTUNG!!!") + zeilenumbruch + zeilenumbruch +
           QStringLiteral("Im Installationsverzeichnis von TEV befinden sich ") + QString::number(anzahl) +
           QStringLiteral(
               " Dateien, die mit einem Schreibschutz versehen sind. Dadurch kann es bei TEV zu "
               "Funktionsstörungen kommen. Der Schreibschutz wird deshalb entfernt?");
}

// ---------------------------------------------------------------------------------------------

Listenabfrage feldlistenabfrage(const QStringList& spalten, const QString& jahr, bool nurbewirtschaftet) {
    Listenabfrage a;
    // The column names are joined into the SQL as given. The year is bound as a parameter, and a
    // non-numeric jahr binds 0.
    a.sql =
        QStringLiteral("select ") + spalten.join(QStringLiteral(", ")) + QStringLiteral(" from Schläge where Jahr = ?");
    a.werte << Wert(jahr.toInt());
    // Example: spalten {"ID", "Name"}, "2023", true gives "select ID, Name from Schläge where Jahr
    // = ? and Bewirtschaftet = 'J'" with 2023 bound.
    if (nurbewirtschaftet) a.sql += QStringLiteral(" and Bewirtschaftet = 'J'");
    return a;
}

Schlagstatistik schlagstatistikberechnen(const Datenbank& db, const QString& jahr, int umfang,
                                         bool bewirtschaftetflaeche, const Feldliste* liste) {
    int schlaege = 0, flur = 0;
    float schlagflaeche = 0, flurflaeche = 0;
    auto zahl = [](const Wert& w) { return zahlausstring(feldtext(w)); };
    // Scope 6 reads only the marked rows of the list and sends no query. The Flurnummern figures
    // stay 0, so their labels stay empty. Without a list, all four labels are empty.
    if (umfang == 6) {
        if (liste) {
            schlaege = liste->markiertanzahl();
            for (int i = 0; i < schlaege; ++i) {
                // markiertezeile(i) maps the i-th marked entry to its list row, whose
                // Schlagfläche_ha text is summed.
                schlagflaeche +=
                    zahlausstring(liste->zelle(QStringLiteral("Schlagfläche_ha"), liste->markiertezeile(i)));
            }
        }
    } else {
        // Indexed by umfang: 2–5 and 7 filter on that Eigentum value, while 0, 1 and 6 hold
        // nullptr and add no ownership filter.
        static const char* const eigentum[] = {nullptr,      nullptr, "eigen", "gepachtet",
                                               "verpachtet", "fremd", nullptr, "getauscht"};
        // The chosen column is summed only for Schläge. The Flurnummern query always sums
        // Größe_ha.
        const QString flaeche =
            bewirtschaftetflaeche ? QStringLiteral("Fläche_Bew") : QStringLiteral("Schlagfläche_ha");
        QString bedingung;
        Werte werte{Wert(jahr.toInt())};
        if (umfang == 1) bedingung = QStringLiteral(" and Bewirtschaftet = 'J'");
        // The range test keeps an out-of-range umfang such as 9 from reading past the table; such
        // a value gets the year-only totals. Index 1 is nullptr, so this assignment never
        // overwrites the managed-only filter.
        if (umfang >= 0 && umfang <= 7 && eigentum[umfang]) {
            bedingung = QStringLiteral(" and Eigentum = ?");
            werte << Wert(QString::fromUtf8(eigentum[umfang]));
        }
        // The bound values hold the year first and then, when present, the ownership value,
        // matching the order of the placeholders.
        Datensatzgruppe s = db.abfrage(QStringLiteral("select count(*) as Anzahl, sum(") + flaeche +
                                           QStringLiteral(") as Summe from Schläge where Jahr = ?") + bedingung,
                                       werte);
        if (!s.eof()) {
            schlaege = feldtext(s.feld(QStringLiteral("Anzahl"))).toInt();
            schlagflaeche = zahl(s.feld(QStringLiteral("Summe")));
        }
        // For scope 1 the Flurnummern totals are not queried and stay empty. Every other scope
        // applies the same condition and bound values to that table.
        if (umfang != 1) {
            Datensatzgruppe f =
                db.abfrage(QStringLiteral("select count(*) as Anzahl, sum(Größe_ha) as Summe from Flurnummern "
                                          "where Jahr = ?") +
                               bedingung,
                           werte);
            if (!f.eof()) {
                flur = feldtext(f.feld(QStringLiteral("Anzahl"))).toInt();
                flurflaeche = zahl(f.feld(QStringLiteral("Summe")));
            }
        }
    }
    auto anzahl = [](int n) { return n == 0 ? QString() : QString::number(n); };
    // A zero count or area gives an empty label instead of "0". Other areas are formatted by
    // flaechenspalte and trimmed of surrounding spaces.
    auto flaeche = [](float f) { return f == 0 ? QString() : flaechenspalte(10, f).trimmed(); };
    return {anzahl(schlaege), anzahl(flur), flaeche(schlagflaeche), flaeche(flurflaeche)};
}

QString hauptfenstertitel(const QString& dbpfad, const QString& ppfad) {
    QString t = QStringLiteral("TEV 7.065  -  Die Schlagkartei für Landwirte");
    // Any database whose last eight characters, compared case-blind, are not "TEV7.MDB" adds the
    // client part. That part is up to 50 characters of dbpfad, starting 5 characters past the
    // length of ppfad; for example, a 6-character ppfad starts it at index 11.
    if (dbpfad.right(8).toUpper() != QStringLiteral("TEV7.MDB"))
        t += QStringLiteral("   Mandant: ") + dbpfad.mid(ppfad.size() + 5, 50);
    return t;
}

// ---------------------------------------------------------------------------------------------

const QStringList& aenderungstabellen() {
    // Built once on first call. This order fixes the order of the pairs in startstandermitteln and
    // of the blocks in the change list.
    static const QStringList t = {
        QStringLiteral("Saat"),
        QStringLiteral("Ernte"),
        QStringLiteral("Düngung"),
        QStringLiteral("Pflanzenschutz"),
        QStringLiteral("PfSchutz_Beobachtungen"),
        QStringLiteral("Bodenbearbeitung"),
        QStringLiteral("Pacht"),
        QStringLiteral("Pächter"),
        QStringLiteral("Schlagkosten"),
        QStringLiteral("Schlagnotizen"),
        QStringLiteral("Anbauplanung"),
        QStringLiteral("Flurnummern"),
        QStringLiteral("Transportdokumentation"),
        QStringLiteral("Reperaturkosten"),
        QStringLiteral("Ein_Verkauf"),
        QStringLiteral("Nährstoffmessung"),
        QStringLiteral("Termine"),
        QStringLiteral("Abschreibungen"),
        QStringLiteral("Lagerartikel"),
        QStringLiteral("Lagerbuchungen"),
        QStringLiteral("Stammfrüchte"),
        QStringLiteral("StammPfSchutz"),
        QStringLiteral("StammDüngemittel"),
        QStringLiteral("Stammfahrzeug"),
        QStringLiteral("StammMaschine"),
        QStringLiteral("StammPersonal"),
        QStringLiteral("StammArbeitsart"),
    };
    return t;
}

namespace {
// The table's name as the catalog spells it; the list's names are matched case-blind.
QString katalogname(const QString& name) {
    const Tabelle* t = Katalog::tabelle(name);
    // An empty name tells callers that the table is not in the catalog, and they skip the query.
    return t ? t->name : QString();
}

// Upper case letter by letter, as the old conversion did (ß stays ß).
QString grossbuchstaben(const QString& t) {
    QString r = t;
    for (QChar& c : r) c = c.toUpper();
    return r;
}
}  // namespace

QList<QPair<QString, QString>> startstandermitteln(const Datenbank& db) {
    QList<QPair<QString, QString>> r;
    // Yields one pair per listed table, in list order. A table missing from the catalog still gets
    // a pair, with "0".
    for (const QString& name : aenderungstabellen()) {
        QString hoechste = QStringLiteral("0");
        const QString tabelle = katalogname(name);
        if (!tabelle.isEmpty()) {
            const Wert w = db.wert(QStringLiteral("select max(ID) as maxwert from ") + tabelle);
            // max(ID) is NULL on an empty table, and a blank text is also turned into "0", so the
            // second part is never empty.
            if (!w.istNull()) hoechste = feldtext(w);
            if (hoechste.trimmed().isEmpty()) hoechste = QStringLiteral("0");
        }
        r.append({name, hoechste});
    }
    return r;
}

QStringList aenderungslistezeilen(const Datenbank& db, const QList<QPair<QString, QString>>& startstand) {
    QStringList zeilen;
    for (const auto& eintrag : startstand) {
        // Pairs with an empty part are skipped, as are tables the catalog does not know.
        if (eintrag.first.isEmpty() || eintrag.second.isEmpty()) continue;
        const QString tabelle = katalogname(eintrag.first);
        if (tabelle.isEmpty()) continue;
        Datensatzgruppe s = db.abfrage(QStringLiteral("select * from ") + tabelle + QStringLiteral(" where ID > ?"),
                                       {Wert(eintrag.second.toLongLong())});
        // A table with no new rows adds nothing, not even its name.
        if (s.eof()) continue;
        zeilen << eintrag.first;
        QString kopf;
        // Each column name is followed by a tab, so the header, like each data row, ends with a
        // trailing tab.
        for (int i = 0; i < s.spaltenanzahl(); ++i) kopf += grossbuchstaben(s.spaltenname(i)) + QLatin1Char('\t');
        zeilen << kopf;
        for (; !s.eof(); s.naechsterDatensatz()) {
            QString z;
            for (int i = 0; i < s.spaltenanzahl(); ++i) z += feldtext(s.feld(i)) + QLatin1Char('\t');
            zeilen << z;
        }
        // Two empty lines close each block. Example: Saat recorded at "12" with rows 13 and 14
        // added gives "Saat", the header, two rows, "", "".
        zeilen << QString() << QString();
    }
    return zeilen;
}

// ---------------------------------------------------------------------------------------------

void berichtsdateienloeschen(const QString& ordner) {
    // Only files directly in the folder whose names match report-*.htm are removed.
    const QStringList dateien = QDir(ordner).entryList({QStringLiteral("report-*.htm")}, QDir::Files);
    for (const QString& d : dateien) QFile::remove(QDir(ordner).filePath(d));
}

QString sicherungserinnerung(QString& t31, const QString& heute, int s77) {
    const QDate letzte = datumausText(t31.trimmed());
    // t31 is a reference, so an unreadable stored date is cleared for the caller as well and then
    // reported as no backup ever made.
    if (!letzte.isValid()) t31.clear();
    if (t31.trimmed().isEmpty()) return QStringLiteral("Sie haben noch nie ein Backup (Datensicherung) gemacht.");
    // Example: last backup "01.03.2024", today "15.03.2024", s77 = 14 gives 14 days, which is >=
    // 14, so the reminder is returned. QDate::daysTo gives 0 when today's date is invalid.
    if (letzte.daysTo(datumausText(heute)) >= s77)
        return QStringLiteral("Sie haben seit dem ") + t31 + QStringLiteral(" keine Datensicherung mehr gemacht.");
    return QString();
}

int verlaengerungsjahr(const QString& eingabe) {
    if (eingabe.size() != 4) return 0;
    for (const QChar c : eingabe)
        if (!c.isDigit() || c.unicode() > '9') return 0;
    const int jahr = eingabe.toInt();
    // Example: "2024" gives 2024, while "1899", "20a4" and "202" give 0.
    return (jahr >= 1900 && jahr <= 2099) ? jahr : 0;
}

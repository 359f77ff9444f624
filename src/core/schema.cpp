/*
 * Registers the client schema with the catalog once, and opens, checks and creates client
 * databases from it. Opening registers the schema and compares every catalog table and column with
 * the file. It then adds the program's own indexes and ignores a DatenbankFehler while doing so.
 * Creating builds all tables, catalog indexes, own indexes and seed rows in one transaction in a
 * ".neu" file beside the target, then renames it into place. physischerindexname maps catalog
 * index names, which may repeat across tables, onto SQLite's single index namespace.
 */
#include "core/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

void schemaregistrieren() {
    // The flag is set only after Katalog::setzen has returned, and every later call returns at
    // once.
    static bool fertig = false;
    if (fertig) return;
    Katalog::setzen(&tevschema());
    fertig = true;
}

namespace {

// Indexes of the program's own, beside the catalog's: the reads by field and year, the newest
// booking of a field, and the parcels of a year. The catalog's indexes keep their names.
const char* const schnellindexe[] = {
    "CREATE INDEX IF NOT EXISTS \"tev_Schläge_ID_Jahr\" ON \"Schläge\" (\"ID\", \"Jahr\")",
    "CREATE INDEX IF NOT EXISTS \"tev_Flurnummern_Jahr\" ON \"Flurnummern\" (\"Jahr\")",
    "CREATE INDEX IF NOT EXISTS \"tev_Saat_Kennung_Datum\" ON \"Saat\" (\"Kennung\", \"Datum\")",
    "CREATE INDEX IF NOT EXISTS \"tev_Ernte_Kennung_Datum\" ON \"Ernte\" (\"Kennung\", \"Datum\")",
    "CREATE INDEX IF NOT EXISTS \"tev_Düngung_Kennung_Datum\" ON \"Düngung\" (\"Kennung\", \"Datum\")",
    "CREATE INDEX IF NOT EXISTS \"tev_Pflanzenschutz_Kennung_Datum\" ON \"Pflanzenschutz\" (\"Kennung\", "
    "\"Datum\")",
};

void schnellindexeanlegen(const Datenbank& db) {
    // Each statement carries IF NOT EXISTS, so a database that already has these indexes is left
    // as it is. If one statement throws, the later ones do not run.
    for (const char* sql : schnellindexe) db.ausfuehren(QString::fromUtf8(sql));
}

}  // namespace

void clientdatenbankpruefen(const Datenbank& db) {
    // Every table with its columns in one read; names compare case-blind like SQLite's.
    QHash<QString, QSet<QString>> vorhanden;
    for (Datensatzgruppe r = db.abfrage(QStringLiteral("select m.name, p.name from sqlite_master m join "
                                                       "pragma_table_info(m.name) p where m.type = 'table'"));
         !r.eof(); r.naechsterDatensatz())
        vorhanden[r.feld(0).text().toLower()].insert(r.feld(1).text().toLower());
    const QString datei = QDir::toNativeSeparators(db.pfad());
    const QString unveraendert = QStringLiteral("\r\nDie Datei wird nicht verändert.");
    // The first missing table or column throws. The check only reads, and tables or columns the
    // catalog does not know are accepted.
    for (const Tabelle& t : tevschema()) {
        const auto tabelle = vorhanden.constFind(t.name.toLower());
        if (tabelle == vorhanden.cend())
            throw DatenbankFehler(QStringLiteral("Die Datei %1 ist keine Mandantendatenbank dieses Programms: "
                                                 "die Tabelle '%2' fehlt.")
                                      .arg(datei, t.name) +
                                  unveraendert);
        for (const Spalte& s : t.spalten)
            if (!tabelle->contains(s.name.toLower()))
                throw DatenbankFehler(QStringLiteral("Die Datei %1 ist keine Mandantendatenbank dieses Programms: "
                                                     "in der Tabelle '%2' fehlt das Feld '%3'.")
                                          .arg(datei, t.name, s.name) +
                                      unveraendert);
    }
}

Datenbank clientdatenbankoeffnen(const QString& pfad) {
    schemaregistrieren();
    Datenbank db = Datenbank::oeffnen(pfad);
    // Nothing is written into a file that is not a client database (the handle closes with it).
    clientdatenbankpruefen(db);
    // A database made before these indexes existed gets them now; one that cannot be written
    // (or lacks a table) works on without them.
    try {
        // Only a DatenbankFehler is swallowed here; any other exception type still leaves the
        // function.
        schnellindexeanlegen(db);
    } catch (const DatenbankFehler&) {}
    return db;
}

namespace {
// Catalog index name -> table; the first table to use a name keeps it, later ones qualify it.
const QHash<QString, QString>& indexbesitzer() {
    // Built once, on first use, from tevschema. Keys are lowercased, so "Idx" and "idx" count as
    // one name.
    static const QHash<QString, QString> b = [] {
        QHash<QString, QString> h;
        for (const auto& t : tevschema())
            for (const auto& s : t.spalten)
                for (const auto& i : s.indexe)
                    if (!h.contains(i.toLower())) h.insert(i.toLower(), t.name);
        return h;
    }();
    return b;
}
}  // namespace

QString physischerindexname(const QString& tabelle, const QString& index) {
    // Example: tables A and B both list index "Datum" and A comes first, so A keeps "Datum" and B
    // gets "Datum_B". An index the catalog does not know has an empty owner and is returned
    // unchanged.
    const QString besitzer = indexbesitzer().value(index.toLower());
    if (besitzer.isEmpty() || besitzer == tabelle) return index;
    return index + QLatin1Char('_') + tabelle;
}

void clientdatenbankanlegen(const QString& pfad) {
    schemaregistrieren();
    // A leftover ".neu" file from an earlier failed run is removed first, so no old content is
    // carried into the new database.
    const QString temp = pfad + QStringLiteral(".neu");
    QFile::remove(temp);
    try {
        {
            Datenbank db = Datenbank::anlegen(temp);
            // Every statement up to bestaetigen runs inside this transaction. If anything throws,
            // the Transaktion leaves scope without bestaetigen having been called.
            Transaktion t(db);
            for (const auto& tab : tevschema()) {
                QStringList spalten;
                // Table and column names are double-quoted because they contain umlauts, as in
                // "Schläge". Each column type comes from sqlitetyp.
                for (const auto& s : tab.spalten) spalten << QStringLiteral("\"%1\" %2").arg(s.name, sqlitetyp(s));
                db.ausfuehren(
                    QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(tab.name, spalten.join(QStringLiteral(", "))));
                for (const auto& s : tab.spalten)
                    for (const auto& i : s.indexe)
                        db.ausfuehren(QStringLiteral("CREATE INDEX \"%1\" ON \"%2\" (\"%3\")")
                                          .arg(physischerindexname(tab.name, i), tab.name, s.name));
            }
            // The program's own indexes are added here as well, so new databases and opened
            // databases end with the same set.
            schnellindexeanlegen(db);
            const QStringList geo = {QStringLiteral("Nord"),     QStringLiteral("Ost"),      QStringLiteral("Süd"),
                                     QStringLiteral("West"),     QStringLiteral("Nord-Ost"), QStringLiteral("Süd-Ost"),
                                     QStringLiteral("Süd-West"), QStringLiteral("Nord-West")};
            const QStringList gruppe = {
                QStringLiteral("Beizmittel"),  QStringLiteral("Fungizide"),           QStringLiteral("Insektizide"),
                QStringLiteral("Herbizide"),   QStringLiteral("Molluskizide"),        QStringLiteral("Nematizide"),
                QStringLiteral("Rodentizide"), QStringLiteral("Sonstige Wirkstoffe"), QStringLiteral("Haftmittel")};
            const QStringList frucht = {QStringLiteral("Obst"), QStringLiteral("Getreide"), QStringLiteral("Gemüse")};
            // Runs one parameterised INSERT per value and fills only the Inhalt column.
            auto saeen = [&](const QString& tabelle, const QStringList& werte) {
                for (const auto& w : werte)
                    db.ausfuehren(QStringLiteral("INSERT INTO \"%1\" (Inhalt) VALUES (?)").arg(tabelle), {Wert(w)});
            };
            saeen(QStringLiteral("Liste_Geogr_Lage"), geo);
            saeen(QStringLiteral("Liste_PfSchutzGruppe"), gruppe);
            saeen(QStringLiteral("Liste_PfSchutzAnwendungFrucht"), frucht);
            t.bestaetigen();
        }
        // The file is closed by path once its handle is gone, before the rename.
        Datenbank::dateischliessen(temp);
    } catch (...) {
        // On any exception the temporary file is closed and deleted, and the exception is rethrown
        // unchanged. The target path is never touched.
        Datenbank::dateischliessen(temp);
        QFile::remove(temp);
        throw;
    }
    // QFile::rename fails when pfad already exists, so creating a database over an existing file
    // throws here and leaves the old file as it is.
    if (!QFile::rename(temp, pfad)) {
        QFile::remove(temp);
        throw DatenbankFehler(QStringLiteral("Die Datenbank %1 kann nicht angelegt werden.").arg(pfad));
    }
}

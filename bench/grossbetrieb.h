/*
 * Builds the large benchmark farm straight through SQLite prepared statements. Einfueger prepares
 * one insert per table from the catalogue's column list and fills each column either from a
 * name-to-text override map or from a value derived from the row counter `n` and the column type.
 * anlegen runs inside one transaction: for each year and field it writes the field row, two parcel
 * rows and one row in each of seven booking tables, and for every fourth field an observation tied
 * to the plant-protection row just inserted. After the years it writes the year-free rows and
 * commits. The tables must already exist in `db`, because each statement is prepared against it
 * when its Einfueger is built.
 */
#pragma once
// A large farm for the benchmarks: 2,000 fields in each of 20 crop years, two parcels per field
// and year, one booking of every kind per field and year, observations of the plant-protection
// bookings, and the year-free rows (nematodes, crop plans, notes, soil tests) of every field.
// Every column of a row is filled by its type, so the rows are as wide as real ones.
#include <sqlite3.h>

#include <QDate>
#include <QString>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/katalog.h"
#include "core/schema.h"

namespace grossbetrieb {

// These are the defaults of anlegen; the benches take their newest crop year as kErstesJahr +
// kJahre - 1, that is 2009.
constexpr int kSchlaege = 2000;
constexpr int kErstesJahr = 1990;
constexpr int kJahre = 20;

// Prepared insert of every column of a table but its counter, values by type with overrides.
class Einfueger {
public:
    // The name list and the placeholder list grow in the same loop, so placeholder i + 1 always
    // belongs to spalten_[i]. Counter columns are left out of the insert.
    Einfueger(sqlite3* db, const QString& tabelle) : t_(Katalog::tabelle(tabelle)) {
        QString namen, fragen;
        for (const Spalte& s : t_->spalten) {
            if (s.typ == Spaltentyp::Counter) continue;
            spalten_.push_back(&s);
            if (!namen.isEmpty()) {
                namen += QLatin1Char(',');
                fragen += QLatin1Char(',');
            }
            // Quoting keeps every catalogue name an identifier, whatever characters it holds.
            namen += QLatin1Char('"') + s.name + QLatin1Char('"');
            fragen += QLatin1Char('?');
        }
        const QByteArray sql =
            QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(t_->name, namen, fragen).toUtf8();
        // Prepared once and reused for every row: zeile binds, steps and resets it.
        sqlite3_prepare_v2(db, sql.constData(), -1, &st_, nullptr);
    }
    // Each Einfueger has to be destroyed before its connection is closed, since its statement is
    // finalized only here.
    ~Einfueger() { sqlite3_finalize(st_); }

    // `n` varies the values; `fest` sets columns by name (texts, or numbers when they parse).
    void zeile(int n, const std::map<QString, QString>& fest, const QDate& datum) {
        for (size_t i = 0; i < spalten_.size(); ++i) {
            const Spalte& s = *spalten_[i];
            const int p = static_cast<int>(i) + 1;
            auto it = fest.find(s.name);
            // An override that parses as an integer is bound as an integer unless the column is
            // Text or Memo: Kennung "17" binds 17, while "Schlag 0005" does not parse and is bound
            // as text. An empty QString, as Selektiert gets for most fields, is bound as empty
            // text, not NULL.
            if (it != fest.end()) {
                const QByteArray b = it->second.toUtf8();
                bool zahl = false;
                const qlonglong z = it->second.toLongLong(&zahl);
                if (zahl && s.typ != Spaltentyp::Text && s.typ != Spaltentyp::Memo)
                    sqlite3_bind_int64(st_, p, z);
                else
                    sqlite3_bind_text(st_, p, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
                continue;
            }
            switch (s.typ) {
                case Spaltentyp::Text:
                case Spaltentyp::Memo: {
                    // Built from the first six letters of the column name plus n % 97 and cut to
                    // the column size, or to 40 for Memo; column "Mittel_1" with n = 200 gives
                    // "Mittel6".
                    const QByteArray b = (s.name.left(6) + QString::number(n % 97))
                                             .left(s.typ == Spaltentyp::Text ? s.groesse : 40)
                                             .toUtf8();
                    sqlite3_bind_text(st_, p, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
                    break;
                }
                case Spaltentyp::Datetime: {
                    // Dates spread over 200 days from `datum`: beginning 1 Sep 2008 with n = 250
                    // gives 2008-10-21. ISO text sorts in date order, which the benches' date
                    // ranges rely on.
                    const QByteArray b = datum.addDays(n % 200).toString(Qt::ISODate).toUtf8();
                    sqlite3_bind_text(st_, p, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
                    break;
                }
                case Spaltentyp::Byte:
                case Spaltentyp::Bit:
                    sqlite3_bind_int(st_, p, n % 2);
                    break;
                case Spaltentyp::Short:
                case Spaltentyp::Long:
                case Spaltentyp::Integer:
                    sqlite3_bind_int(st_, p, n % 1000);
                    break;
                default:
                    // Every other type gets (n % 1000) / 7 rounded through float, so n = 1007
                    // stores 1/7 at float precision.
                    sqlite3_bind_double(st_, p, static_cast<float>((n % 1000) / 7.0));
                    break;
            }
        }
        sqlite3_step(st_);
        // The old bindings stay after reset, but the next row rebinds every column.
        sqlite3_reset(st_);
    }

private:
    const Tabelle* t_;
    std::vector<const Spalte*> spalten_;
    sqlite3_stmt* st_ = nullptr;
};

// `schlaege` fields in each of `jahre` crop years from `erstesjahr` on.
inline void anlegen(sqlite3* db, int anzahlschlaege = kSchlaege, int jahre = kJahre, int erstesjahr = kErstesJahr) {
    schemaregistrieren();
    // One transaction around all inserts; without it SQLite would commit each of the hundreds of
    // thousands of rows on its own.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    const char* const eigentum[] = {"eigen", "gepachtet", "verpachtet", "fremd", "getauscht"};
    const char* const fruechte[] = {"Weizen/Dekan", "Gerste/Lomerit", "Raps/Lion", "Mais/Ronaldinio",
                                    "Zuckerrüben/Beta"};
    Einfueger schlaege(db, QStringLiteral("Schläge")), flur(db, QStringLiteral("Flurnummern"));
    std::vector<std::unique_ptr<Einfueger>> buchungen;
    for (const char* t : {"Saat", "Ernte", "Düngung", "Pflanzenschutz", "Bodenbearbeitung", "Pacht", "Schlagkosten"})
        buchungen.push_back(std::make_unique<Einfueger>(db, QString::fromUtf8(t)));
    Einfueger beobachtung(db, QStringLiteral("PfSchutz_Beobachtungen"));
    // Counts every field-year, so values differ between years too: with 2,000 fields, field 1 of
    // the second year gets n = 2000.
    int n = 0;
    for (int j = 0; j < jahre; ++j) {
        const int jahr = erstesjahr + j;
        const QString jahrtext = QString::number(jahr);
        const QDate beginn(jahr - 1, 9, 1);
        // ID is the field number in every year, so rows are told apart by Jahr. Schlag is id / 3
        // padded to four digits: fields 3, 4 and 5 all read "Schlag 0001" and differ by Parzelle
        // 1, 2 and 3.
        for (int id = 1; id <= anzahlschlaege; ++id, ++n) {
            const QString kennung = QString::number(id);
            schlaege.zeile(
                n,
                {{QStringLiteral("ID"), kennung},
                 {QStringLiteral("Jahr"), jahrtext},
                 {QStringLiteral("Schlag"), QStringLiteral("Schlag %1").arg(id / 3, 4, 10, QLatin1Char('0'))},
                 {QStringLiteral("Parzelle"), QString::number(id % 3 + 1)},
                 {QStringLiteral("Eigentum"), QString::fromUtf8(eigentum[id % 5])},
                 {QStringLiteral("Bewirtschaftet"), id % 7 == 0 ? QStringLiteral("N") : QStringLiteral("J")},
                 {QStringLiteral("Akt_Frucht"), QString::fromUtf8(fruechte[(id + j) % 5])},
                 {QStringLiteral("Selektiert"), id % 11 == 0 ? QStringLiteral("X") : QString()}},
                beginn);
            // The two parcels take n * 2 and n * 2 + 1, so their values differ from those of the
            // neighbouring fields' parcels.
            for (int f = 0; f < 2; ++f)
                flur.zeile(n * 2 + f,
                           {{QStringLiteral("Kennung"), kennung},
                            {QStringLiteral("Jahr"), jahrtext},
                            {QStringLiteral("Eigentum"), QString::fromUtf8(eigentum[id % 5])}},
                           beginn);
            qint64 pfschutz = 0;
            for (size_t b = 0; b < buchungen.size(); ++b) {
                buchungen[b]->zeile(n, {{QStringLiteral("Kennung"), kennung}, {QStringLiteral("Jahr"), jahrtext}},
                                    beginn);
                // Position 3 of the list is Pflanzenschutz. Its rowid has to be read right after
                // its own insert, before the next table's insert changes last_insert_rowid.
                if (b == 3) pfschutz = sqlite3_last_insert_rowid(db);
            }
            // Points at that plant-protection row, not at the field.
            if (id % 4 == 0) beobachtung.zeile(n, {{QStringLiteral("Kennung"), QString::number(pfschutz)}}, beginn);
        }
    }
    // The year-free rows of every field.
    for (const char* t : {"Nemathoden", "Anbauplanung", "Schlagnotizen", "Nährstoffmessung"}) {
        Einfueger e(db, QString::fromUtf8(t));
        // Three periods per field: with erstesjahr 1990 they are 1990–1994, 1995–1999 and
        // 2000–2004. `n` = id * 3 + k keeps the values of the three rows apart.
        for (int id = 1; id <= anzahlschlaege; ++id)
            for (int k = 0; k < 3; ++k)
                e.zeile(id * 3 + k,
                        {{QStringLiteral("Kennung"), QString::number(id)},
                         {QStringLiteral("Jahr_von"), QString::number(erstesjahr + k * 5)},
                         {QStringLiteral("Jahr_bis"), QString::number(erstesjahr + k * 5 + 4)}},
                        QDate(erstesjahr + k * 5, 3, 1));
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

}  // namespace grossbetrieb

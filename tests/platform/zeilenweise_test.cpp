// Selects walked row by row (Datenbank::zeilenweise) beside the record sets of the same select.
#include <sqlite3.h>

#include <stdexcept>

#include "core/globale.h"
#include "tevtest.h"

namespace {

std::vector<std::vector<Wert>> zeilenvon(const QString& sql, const Werte& werte = {}) {
    std::vector<std::vector<Wert>> zeilen;
    datenbank.zeilenweise(sql, werte, [&zeilen](const std::vector<Wert>& z) { zeilen.push_back(z); });
    return zeilen;
}

}  // namespace

using ZeilenweiseTest = TevTest;

TEST_F(ZeilenweiseTest, JedeZeileUndJederWertWieImDatensatz) {
    datenbank.ausfuehren(
        "INSERT INTO Düngung (Datum, Jahr, Fläche_ha, Mittel_1, Menge_1, Kosten_1, Kennung) VALUES "
        "('2007-04-12', 2007, 2.25, 'Körnchen', 1.1, 12.34, 3), (NULL, 2007, NULL, NULL, NULL, NULL, 4), "
        "('2008-03-01 10:30:00', 2008, 0.1, 'Streugut', 7, 0.5, 3)");
    // typed columns, an expression over one, an alias and a Null; the rows of one year by a bound value
    const QString sql =
        "SELECT Datum, Jahr, Fläche_ha, Mittel_1, Menge_1, Kosten_1, +(Menge_1) AS roh, Kennung * 2 "
        "FROM Düngung WHERE Jahr <= ? ORDER BY ID";
    for (const int jahr : {2008, 2007, 2000}) {
        SCOPED_TRACE(jahr);
        const auto zeilen = zeilenvon(sql, {Wert(jahr)});
        Datensatzgruppe r = datenbank.abfrage(sql, {Wert(jahr)});
        ASSERT_EQ(static_cast<int>(zeilen.size()), r.anzahl());
        for (const auto& z : zeilen) {
            ASSERT_EQ(static_cast<int>(z.size()), r.spaltenanzahl());
            for (int i = 0; i < r.spaltenanzahl(); ++i) {
                EXPECT_EQ(z[i].art(), r.feld(i).art()) << i;
                EXPECT_EQ(z[i], r.feld(i)) << i;
            }
            r.naechsterDatensatz();
        }
    }
    const auto zeilen = zeilenvon(sql, {Wert(2008)});
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[0][4].art(), Wert::Art::Single);
    EXPECT_EQ(zeilen[0][5].art(), Wert::Art::Waehrung);
    EXPECT_EQ(zeilen[0][6].art(), Wert::Art::Double);  // the expression keeps the stored number
    for (int i : {0, 2, 3, 4, 5, 6}) EXPECT_TRUE(zeilen[1][i].istNull()) << i;
    EXPECT_EQ(zeilen[2][0].art(), Wert::Art::Datumzeit);
}

TEST_F(ZeilenweiseTest, EinFehlerImAufrufGibtAnweisungUndDateiFrei) {
    for (int k = 1; k <= 3; ++k)
        datenbank.ausfuehren("INSERT INTO Nemathoden (Bemerkung, Kennung) VALUES ('n', ?)", {Wert(k)});
    const QString sql = "SELECT Kennung FROM Nemathoden ORDER BY Kennung";
    // the callback throws at the first row: the error reaches the caller, the statement is reset
    int gesehen = 0;
    EXPECT_THROW(datenbank.zeilenweise(sql, {},
                                       [&gesehen](const std::vector<Wert>&) {
                                           ++gesehen;
                                           throw std::runtime_error("abgebrochen");
                                       }),
                 std::runtime_error);
    EXPECT_EQ(gesehen, 1);
    // nothing holds the file: another connection gets it for itself at once
    sqlite3* anderer = nullptr;
    ASSERT_EQ(sqlite3_open_v2(datenbankpfad.toUtf8().constData(), &anderer, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(anderer, "BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(anderer);
    const auto zeilen = zeilenvon(sql);
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[0][0].ganzzahl(), 1);
    EXPECT_EQ(datenbank.abfrage(sql).anzahl(), 3);
}

TEST_F(ZeilenweiseTest, FehlerDerAnweisungWerfenDatenbankfehler) {
    const auto keinezeile = [](const std::vector<Wert>&) {};
    EXPECT_THROW(datenbank.zeilenweise("SELECT x FROM Gibtsnicht", {}, keinezeile), DatenbankFehler);
    // an error while the rows are stepped (integer overflow), then the same statement runs again
    const QString sql = "SELECT abs(?)";
    EXPECT_THROW(datenbank.zeilenweise(sql, {Wert(std::numeric_limits<qint64>::min())}, keinezeile), DatenbankFehler);
    const auto zeilen = zeilenvon(sql, {Wert(qint64(-5))});
    ASSERT_EQ(zeilen.size(), 1u);
    EXPECT_EQ(zeilen[0][0].ganzzahl(), 5);
}

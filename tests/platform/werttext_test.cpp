// Texts as the database hands them out (UTF-8), short ones kept inside the value.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/globale.h"
#include "platform/wert.h"
#include "tevtest.h"

TEST(WertText, GelesenWieQtsEigeneUtf8LesungUndAlsWertKopierbar) {
    const std::string faelle[] = {
        "",
        "J",
        "Am Bach",
        "Grünland",
        "abcdefghijkl",                         // twelve units: the longest kept inside
        "abcdefghijklm",                        // thirteen
        "ÄÖÜäöüßÄÖÜäö",                         // twelve units in 24 bytes
        "Weizen \xF0\x9F\x8C\xBE",              // a character beyond the 16-bit range
        "abcdefghijk\xF0\x9F\x8C\xBE",          // ... that does not fit any more
        "\xC3",                                 // cut off
        "a\xC0\xAF",                            // overlong
        "\xED\xA0\x80x",                        // an encoded surrogate
        "\xEF\xBB\xBF" "abc",                   // byte order mark
        std::string("a\0b", 3),                 // a zero inside
        "12,5",
        "05.03.2007",
        "Ein Text, der gewiss länger ist als zwölf Zeichen",
    };
    for (const std::string& f : faelle) {
        SCOPED_TRACE(f);
        const QString qt = QString::fromUtf8(f.data(), static_cast<qsizetype>(f.size()));
        const Wert w = Wert::ausutf8(f.data(), static_cast<qsizetype>(f.size()));
        EXPECT_EQ(w.art(), Wert::Art::Text);
        EXPECT_EQ(w.text(), qt);
        EXPECT_EQ(w.text().isNull(), qt.isNull());
        EXPECT_TRUE(w == Wert(qt));
        EXPECT_EQ(w.zahl(), Wert(qt).zahl());
        EXPECT_EQ(w.datum(), Wert(qt).datum());

        Wert kopie = w;
        Wert verschoben = std::move(kopie);
        kopie = verschoben;  // assigned after being moved from
        Wert anderer(3.5);
        anderer = kopie;
        verschoben = Wert(7);
        EXPECT_EQ(kopie.text(), qt);
        EXPECT_EQ(anderer.text(), qt);
        EXPECT_EQ(verschoben.text(), "7");
        kopie = std::move(anderer);
        EXPECT_EQ(kopie.text(), qt);
    }
    EXPECT_EQ(Wert::ausutf8("12,5", 4).zahl(), 12.5);
    EXPECT_EQ(Wert::ausutf8("05.03.2007", 10).datum(), QDate(2007, 3, 5));
    EXPECT_FALSE(Wert::ausutf8("Hafer", 5) == Wert::ausutf8("Hafer ", 6));
}

using WertTextDatenbankTest = TevTest;

// Short and long texts come back from a table exactly as stored.
TEST_F(WertTextDatenbankTest, KurzeUndLangeTexteKommenUnveraendertZurueck) {
    const QStringList texte = {"", "Au", "Über dem Bach", "Weizen 🌾", QString(300, QChar(u'ä'))};
    int id = 0;
    for (const QString& t : texte)
        datenbank.ausfuehren("insert into Schläge (ID, Jahr, Schlag, Anmerkungen) values (?, 2007, ?, ?)",
                             {++id, t.left(30), t});
    Datensatzgruppe s = datenbank.abfrage("select Schlag, Anmerkungen from Schläge order by ID");
    for (const QString& t : texte) {
        ASSERT_FALSE(s.eof());
        EXPECT_EQ(s.feld("Schlag").text(), t.left(30));
        EXPECT_EQ(s.feld("Anmerkungen").text(), t);
        s.naechsterDatensatz();
    }
}

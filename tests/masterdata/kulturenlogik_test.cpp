// The crop rename cascade and the booking recalculations after a price or yield changed.
#include <cmath>

#include "core/globale.h"
#include "masterdata/kulturenlogik.h"
#include "masterdata/kulturstammsatzfenster.h"
#include "core/routinen.h"
#include "tevtest.h"

namespace {

using Spaltenwerte = std::vector<std::pair<QString, Wert>>;

// Builds an insert with one ? per column and binds the values in pair order, so names and values
// stay aligned. The table and column names go into the SQL text itself. Returns
// datenbank.letzteid() taken right after the insert, which the tests then use to look the row up
// by ID.
qint64 einfuegen(const QString& tabelle, const Spaltenwerte& werte) {
    QStringList namen, fragen;
    Werte w;
    for (const auto& [n, v] : werte) {
        namen << n;
        fragen << QStringLiteral("?");
        w << v;
    }
    datenbank.ausfuehren(
        QStringLiteral("insert into %1 (%2) values (%3)").arg(tabelle, namen.join(','), fragen.join(',')), w);
    return datenbank.letzteid();
}

// Reads one column of the row with the given ID as a number. Only the ID is bound; the table and
// column names are spliced into the SQL text.
double zahlvon(const QString& tabelle, const QString& spalte, qint64 id) {
    return datenbank.wert(QStringLiteral("select %1 from %2 where ID = ?").arg(spalte, tabelle), {Wert(id)}).zahl();
}

// Same lookup as zahlvon, but the field is turned into text through feldtext.
QString textvon(const QString& tabelle, const QString& spalte, qint64 id) {
    return feldtext(datenbank.wert(QStringLiteral("select %1 from %2 where ID = ?").arg(spalte, tabelle), {Wert(id)}));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Plant-protection agents

using PfSchutzLogikTest = TevTest;

// The expected figures trace as follows. Slot 3 is 13 × 2 l = 26, which is also the whole agent
// cost. That gives 26 / 4 ha = 6.5 per ha. Adding the 10 for vehicle, machine and labour gives
// 16.5 per ha, and 16.5 × 4 ha = 66 in total. KfzKosten_G is checked to stay at its stored 16.
TEST_F(PfSchutzLogikTest, PreisneuberechnungRechnetDasBeispielUndNurAbDemStichtag) {
    // 2 l in slot 3 on 4 ha; vehicle, machine and labour 10 per ha together, 40 on the area.
    const Spaltenwerte basis = {{"Fläche_ha", Wert(4.0f)},       {"Mittel_3", "Fungi"},
                                {"Menge_3", Wert(2.0f)},         {"Kosten_3_kg", Wert(12.0f)},
                                {"Kosten_3", Wert(24.0f)},       {"KfzKosten_ha", Wert(4.0f)},
                                {"MaschKosten_ha", Wert(3.0f)},  {"Arbeitskosten_ha", Wert(3.0f)},
                                {"KfzKosten_G", Wert(16.0f)},    {"Maschkosten_G", Wert(12.0f)},
                                {"Arbeitskosten_G", Wert(12.0f)}};
    // Inserts a copy of basis with the given date, so amtag and davor differ only in Datum and the
    // cutoff alone decides which one is rewritten.
    auto mitdatum = [&](const char* datum) {
        Spaltenwerte w = basis;
        w.push_back({"Datum", Wert::datum(datum)});
        return einfuegen("Pflanzenschutz", w);
    };
    const qint64 amtag = mitdatum("01.03.2007");
    const qint64 davor = mitdatum("28.02.2007");
    // The same row without any Datum, to show that a dated recalculation leaves a booking with no
    // date as it was.
    const qint64 ohnedatum = einfuegen("Pflanzenschutz", basis);
    // The agent in two slots, the area 0 and slot 1 without a quantity.
    const qint64 doppelt = einfuegen("Pflanzenschutz", {{"Datum", Wert::datum("05.03.2007")},
                                                        {"Fläche_ha", Wert(0.0f)},
                                                        {"Mittel_1", "fungi"},
                                                        {"Mittel_2", "Fungi"},
                                                        {"Menge_2", Wert(1.5f)}});

    // Three is the number of agent slots the expectations below show rewritten: slot 3 of amtag
    // and slots 1 and 2 of doppelt. The lower-case 'fungi' in slot 1 counts as a match too. davor
    // and ohnedatum add nothing.
    EXPECT_EQ(pfschutzkostenneuberechnen(datenbank, "Fungi", 13.0f, QDate(2007, 3, 1)), 3);

    EXPECT_DOUBLE_EQ(zahlvon("Pflanzenschutz", "Kosten_3_kg", amtag), 13);
    EXPECT_DOUBLE_EQ(zahlvon("Pflanzenschutz", "Kosten_3", amtag), 26);
    EXPECT_DOUBLE_EQ(zahlvon("Pflanzenschutz", "PfSchutzKosten_G", amtag), 26);
    EXPECT_DOUBLE_EQ(zahlvon("Pflanzenschutz", "PfSchutzKosten_ha", amtag), 6.5);
    EXPECT_DOUBLE_EQ(zahlvon("Pflanzenschutz", "Gesamtkosten_ha", amtag), 16.5);
    EXPECT_DOUBLE_EQ(zahlvon("Pflanzenschutz", "Gesamtkosten", amtag), 66);
    EXPECT_DOUBLE_EQ(zahlvon("Pflanzenschutz", "KfzKosten_G", amtag), 16);

    // The day before the cutoff and the booking without a date both keep the old 12 per unit and
    // 24 in the slot.
    for (qint64 id : {davor, ohnedatum}) {
        EXPECT_DOUBLE_EQ(zahlvon("Pflanzenschutz", "Kosten_3_kg", id), 12);
        EXPECT_DOUBLE_EQ(zahlvon("Pflanzenschutz", "Kosten_3", id), 24);
    }

    // Slot 1 takes the new unit price even though it has no quantity and its name differs in case.
    EXPECT_DOUBLE_EQ(zahlvon("Pflanzenschutz", "Kosten_1_kg", doppelt), 13);
    // With no Menge_1 the slot cost stays NULL instead of becoming 0.
    EXPECT_TRUE(datenbank.wert("select Kosten_1 from Pflanzenschutz where ID = ?", {Wert(doppelt)}).istNull());
    // Slot 2 is 1.5 × 13 = 19.5. As the only costed slot, it is the whole agent cost and, with no
    // other costs on the row, also the total.
    EXPECT_DOUBLE_EQ(zahlvon("Pflanzenschutz", "Kosten_2", doppelt), 19.5);
    EXPECT_DOUBLE_EQ(zahlvon("Pflanzenschutz", "PfSchutzKosten_G", doppelt), 19.5);
    EXPECT_DOUBLE_EQ(zahlvon("Pflanzenschutz", "PfSchutzKosten_ha", doppelt), 0);  // no area, no quotient
    EXPECT_DOUBLE_EQ(zahlvon("Pflanzenschutz", "Gesamtkosten", doppelt), 19.5);
}

// pfschutzpreisneuberechnen asks for the cutoff through an input box and shows the old and new
// price with a decimal comma and two places, 12 and 13.5 becoming 12,00 and 13,50. It then reports
// how many bookings were rewritten.
TEST_F(PfSchutzLogikTest, PreisfrageMitDatumMeldetDieAnzahl) {
    einfuegen("Pflanzenschutz", {{"Datum", Wert::datum("10.03.2007")},
                                 {"Fläche_ha", Wert(1.0f)},
                                 {"Mittel_2", "Neu"},
                                 {"Menge_2", Wert(2.0f)}});
    dialoge.eingabe(
        "Der Preis je dt wurde geändert von 12,00 auf 13,50. Falls der neue Kostensatz auf die Buchungen "
        "übertragen werden soll, dann geben Sie jetzt bitte an, ab welchem Datum die Buchungen neu berechnet "
        "werden sollen!",
        "0503");  // completed from today's year
    dialoge.meldung("Es wurden 1 Buchungen aktualisiert!");
    pfschutzpreisneuberechnen(datenbank, "Neu", 12, 13.5f);
    EXPECT_EQ(dialoge.gezeigt.last().text, "Es wurden 1 Buchungen aktualisiert!");

    // Cancel, or an answer that is no date: nothing rewritten, nothing reported.
    dialoge.eingabe("Der Preis je dt", "");
    pfschutzpreisneuberechnen(datenbank, "Neu", 13.5f, 20);
    dialoge.eingabe("Der Preis je dt", "kein Datum");
    pfschutzpreisneuberechnen(datenbank, "Neu", 13.5f, 20);
    // A date after the booking: the count 0 is reported all the same.
    dialoge.eingabe("Der Preis je dt", "31");
    dialoge.meldung("Es wurden 0 Buchungen aktualisiert!");
    pfschutzpreisneuberechnen(datenbank, "Neu", 13.5f, 20);
    // Still 13.5 from the first call, so none of the three later calls with the price 20 rewrote
    // the booking.
    EXPECT_DOUBLE_EQ(datenbank.wert("select Kosten_2_kg from Pflanzenschutz").zahl(), 13.5);
}

// ---------------------------------------------------------------------------------------------
// Crops

using FruchtLogikTest = TevTest;

// Only rows whose kind and variety both match are renamed: andere shares the kind but has another
// variety, so it keeps Weizen. The plot row holds the crop as combined kind/variety text and as
// seed kind, and neither is touched.
TEST_F(FruchtLogikTest, UmbenennungErreichtPlaeneSaatUndErnteAberNichtDieSchlaege) {
    const qint64 plan = einfuegen("Anbauplanung", {{"Fruchtart", "Weizen"}, {"Fruchtsorte", "Akteur"}});
    const qint64 andere = einfuegen("Anbauplanung", {{"Fruchtart", "Weizen"}, {"Fruchtsorte", "Bussard"}});
    const qint64 saat = einfuegen("Saat", {{"Saatgut_Art", "Weizen"}, {"Saatgut_Sorte", "Akteur"}});
    const qint64 ernte = einfuegen("Ernte", {{"Erntegut_Art", "Weizen"}, {"Erntegut_Sorte", "Akteur"}});
    datenbank.ausfuehren(
        "insert into Schläge (ID, Jahr, Akt_Frucht, L_Saatgut) values (1, 2007, 'Weizen/Akteur', 'Weizen')");

    // The new variety contains a backtick, and the tables are expected to hold it back unchanged.
    fruchtumbenennen(datenbank, "Weizen", "Akteur", "Winterweizen", "Akteur`s");

    EXPECT_EQ(textvon("Anbauplanung", "Fruchtart", plan), "Winterweizen");
    EXPECT_EQ(textvon("Anbauplanung", "Fruchtsorte", plan), "Akteur`s");
    EXPECT_EQ(textvon("Anbauplanung", "Fruchtart", andere), "Weizen");
    EXPECT_EQ(textvon("Saat", "Saatgut_Art", saat), "Winterweizen");
    EXPECT_EQ(textvon("Saat", "Saatgut_Sorte", saat), "Akteur`s");
    EXPECT_EQ(textvon("Ernte", "Erntegut_Art", ernte), "Winterweizen");
    EXPECT_EQ(textvon("Ernte", "Erntegut_Sorte", ernte), "Akteur`s");
    EXPECT_EQ(feldtext(datenbank.wert("select Akt_Frucht from Schläge")), "Weizen/Akteur");
    EXPECT_EQ(feldtext(datenbank.wert("select L_Saatgut from Schläge")), "Weizen");
}

TEST_F(FruchtLogikTest, DurchgaengeRechnenDieBeispiele) {
    // Harvest price 20 on 50 dt (10 per ha); value content one above average at 0,5 per dt.
    const qint64 ernte = einfuegen("Ernte", {{"Datum", Wert::datum("01.08.2007")},
                                             {"Fläche_ha", Wert(5.0f)},
                                             {"Erntegut_Art", "Weizen"},
                                             {"Erntegut_Sorte", "Akteur"},
                                             {"Erntemenge", Wert(50.0f)},
                                             {"Erntemenge_ha", Wert(10.0f)},
                                             {"Tatsächl_Wertgehalt", Wert(16.0f)},
                                             {"Durchschn_Wertgehalt", Wert(15.0f)},
                                             {"Geldabweichung_je_dt", Wert(0.5f)},
                                             {"KfzKosten_ha", Wert(10.0f)},
                                             {"KfzKosten_G", Wert(50.0f)}});
    const qint64 vortag = einfuegen("Ernte", {{"Datum", Wert::datum("31.07.2007")},
                                              {"Erntegut_Art", "Weizen"},
                                              {"Erntegut_Sorte", "Akteur"},
                                              {"Ernteguteinnahmen_dt", Wert(9.0f)}});

    // Only the booking dated on the cutoff counts. vortag, one day earlier, keeps its 9 per dt, so
    // the call returns 1.
    EXPECT_EQ(fruchtbuchungenrechnen(datenbank, Fruchtdurchgang::Erntepreis, "Weizen", "Akteur", 20, QDate(2007, 8, 1)),
              1);
    EXPECT_DOUBLE_EQ(zahlvon("Ernte", "Ernteguteinnahmen_dt", ernte), 20);
    // Revenue is stored as a negative cost: 50 dt × 20 = 1000 gives -1000, and -1000 / 5 ha gives
    // -200 per ha.
    EXPECT_DOUBLE_EQ(zahlvon("Ernte", "Erntegutkosten", ernte), -1000);
    EXPECT_DOUBLE_EQ(zahlvon("Ernte", "Erntegutkosten_ha", ernte), -200);
    // The money deviation scales with Erntemenge_ha. It is -50 at 10 dt/ha here and -40 at 8 dt/ha
    // after the yield pass, and -50 × 5 ha gives -250.
    EXPECT_DOUBLE_EQ(zahlvon("Ernte", "Geldabweichung_ha", ernte), -50);
    EXPECT_DOUBLE_EQ(zahlvon("Ernte", "Geldabweichung_G", ernte), -250);
    // Per ha: -200 revenue - 50 deviation + 10 vehicle cost = -240, and -240 × 5 ha gives -1200.
    EXPECT_DOUBLE_EQ(zahlvon("Ernte", "Gesamtkosten_ha", ernte), -240);
    EXPECT_DOUBLE_EQ(zahlvon("Ernte", "Gesamtkosten", ernte), -1200);
    EXPECT_DOUBLE_EQ(zahlvon("Ernte", "Ernteguteinnahmen_dt", vortag), 9);

    // The yield pass takes the area and the price the booking now holds.
    EXPECT_EQ(fruchtbuchungenrechnen(datenbank, Fruchtdurchgang::Ertrag, "Weizen", "Akteur", 8, QDate(2007, 8, 1)), 1);
    // The new 8 dt/ha times the stored 5 ha gives 40 dt. Then 40 dt × the price 20 written by the
    // first pass gives -800.
    EXPECT_DOUBLE_EQ(zahlvon("Ernte", "Erntemenge_ha", ernte), 8);
    EXPECT_DOUBLE_EQ(zahlvon("Ernte", "Erntemenge", ernte), 40);
    EXPECT_DOUBLE_EQ(zahlvon("Ernte", "Erntegutkosten", ernte), -800);
    EXPECT_DOUBLE_EQ(zahlvon("Ernte", "Geldabweichung_ha", ernte), -40);

    // A seed booking with no area. The expected costs follow from Saatmenge 6 and Saatmenge_ha 1.5
    // at the new price alone.
    const qint64 saat = einfuegen("Saat", {{"Datum", Wert::datum("01.10.2006")},
                                           {"Saatgut_Art", "Weizen"},
                                           {"Saatgut_Sorte", "Akteur"},
                                           {"Saatmenge", Wert(6.0f)},
                                           {"Saatmenge_ha", Wert(1.5f)},
                                           {"Arbeitskosten_ha", Wert(2.0f)},
                                           {"Arbeitskosten_G", Wert(8.0f)}});
    EXPECT_EQ(fruchtbuchungenrechnen(datenbank, Fruchtdurchgang::Saatpreis, "Weizen", "Akteur", 40, QDate(2006, 10, 1)),
              1);
    // Saatgutkosten is 6 × 40 = 240 and 1.5 × 40 = 60 per ha. Adding labour gives 60 + 2 = 62 per
    // ha and 240 + 8 = 248 in total.
    EXPECT_DOUBLE_EQ(zahlvon("Saat", "Saatgutkosten_dt", saat), 40);
    EXPECT_DOUBLE_EQ(zahlvon("Saat", "Saatgutkosten", saat), 240);
    EXPECT_DOUBLE_EQ(zahlvon("Saat", "Saatgutkosten_ha", saat), 60);
    EXPECT_DOUBLE_EQ(zahlvon("Saat", "Gesamtkosten_ha", saat), 62);
    EXPECT_DOUBLE_EQ(zahlvon("Saat", "Gesamtkosten", saat), 248);
}

// fruchtbuchungenneuberechnen words its prompt after the pass: seed price, harvest price, or
// harvest quantity with 'die neuen Mengen'.
TEST_F(FruchtLogikTest, DurchgangFragtNachDemDatumUndMeldetDieAnzahl) {
    einfuegen("Ernte", {{"Datum", Wert::datum("01.07.2007")},
                        {"Erntegut_Art", "Raps"},
                        {"Erntegut_Sorte", "Neu"},
                        {"Erntemenge", Wert(10.0f)}});
    dialoge.eingabe(
        "Der Saatpreis je dt wurde geändert von 30,00 auf 31,00. Falls der neue Kostensatz auf die Buchungen "
        "übertragen werden soll, dann geben Sie jetzt bitte an, ab welchem Datum die Buchungen neu berechnet "
        "werden sollen!",
        "");
    // An empty answer cancels the seed-price pass.
    fruchtbuchungenneuberechnen(datenbank, Fruchtdurchgang::Saatpreis, "Raps", "Neu", 30, 31);
    dialoge.eingabe("Der Erntepreis je dt wurde geändert von 12,00 auf 14,00. Falls der neue Kostensatz", "01.07.2007");
    dialoge.meldung("Es wurden 1 Datensätze aktualisiert!");
    fruchtbuchungenneuberechnen(datenbank, Fruchtdurchgang::Erntepreis, "Raps", "Neu", 12, 14);
    // 10 dt at the new harvest price 14 gives revenue 140, stored as -140.
    EXPECT_DOUBLE_EQ(datenbank.wert("select Erntegutkosten from Ernte").zahl(), -140);
    dialoge.eingabe(
        "Die Erntemenge je dt wurde geändert von 70,00 auf 65,50. Falls die neuen Mengen auf die Buchungen "
        "übertragen werden soll, dann geben Sie jetzt bitte an, ab welchem Datum die Buchungen neu berechnet "
        "werden sollen!",
        "kein Datum");
    fruchtbuchungenneuberechnen(datenbank, Fruchtdurchgang::Ertrag, "Raps", "Neu", 70, 65.5f);
}

// ---------------------------------------------------------------------------------------------
// Fertilisers

using DuengerLogikTest = TevTest;

TEST_F(DuengerLogikTest, PreisAbStichtagRechnetSlotsUndSummen) {
    const Spaltenwerte basis = {
        {"Fläche_ha", Wert(5.0f)},     {"Mittel_1", "KAS"},   {"Menge_1", Wert(10.0f)},  {"Kosten_1_dt", Wert(20.0f)},
        {"Kosten_1", Wert(200.0f)},    {"Mittel_2", "Gülle"}, {"Kosten_2", Wert(30.0f)}, {"MaschKosten_ha", Wert(4.0f)},
        {"Maschkosten_G", Wert(20.0f)}};
    Spaltenwerte w1 = basis, w2 = basis;
    w1.push_back({"Datum", Wert::datum("01.03.2007")});
    w2.push_back({"Datum", Wert::datum("28.02.2007")});
    // neu sits on the cutoff 01.03.2007 and alt one day before it. Both carry KAS in slot 1 at 10
    // dt × 20 = 200, and Gülle in slot 2 with a fixed cost of 30 and no unit price.
    const qint64 neu = einfuegen("Düngung", w1), alt = einfuegen("Düngung", w2);

    // The cutoff is answered as 1.3.2007, without leading zeros. Here the report counts
    // 'Datensätze', not 'Buchungen'.
    dialoge.eingabe("Der Preis je dt wurde geändert von 20,00 auf 25,00.", "1.3.2007");
    dialoge.meldung("Es wurden 1 Datensätze aktualisiert!");
    duengekostenneuberechnen(datenbank, "KAS", 20, 25);
    EXPECT_EQ(dialoge.gezeigt.last().text, "Es wurden 1 Datensätze aktualisiert!");

    // Slot 1 is 10 × 25 = 250, and adding slot 2's 30 gives a fertiliser cost of 280, or 280 / 5
    // ha = 56 per ha. Adding the 4 machine cost per ha gives 60, and 60 × 5 ha = 300.
    EXPECT_DOUBLE_EQ(zahlvon("Düngung", "Kosten_1_dt", neu), 25);
    EXPECT_DOUBLE_EQ(zahlvon("Düngung", "Kosten_1", neu), 250);
    EXPECT_DOUBLE_EQ(zahlvon("Düngung", "Düngekosten_G", neu), 280);
    EXPECT_DOUBLE_EQ(zahlvon("Düngung", "Düngekosten_ha", neu), 56);
    EXPECT_DOUBLE_EQ(zahlvon("Düngung", "Gesamtkosten_ha", neu), 60);
    EXPECT_DOUBLE_EQ(zahlvon("Düngung", "Gesamtkosten", neu), 300);
    // alt keeps 200, and its fertiliser total stays 0 because it was never filled at insert and is
    // only summed when a row is rewritten.
    EXPECT_DOUBLE_EQ(zahlvon("Düngung", "Kosten_1", alt), 200);
    EXPECT_DOUBLE_EQ(zahlvon("Düngung", "Düngekosten_G", alt), 0);
}

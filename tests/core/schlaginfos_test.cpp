/*
 * Tests the field report. `schlaginfosanzeigen` builds the text for the current row of a list
 * window, and `schlaginfosdrucken` also writes S_INFOS.TXT and shows it in the `A_Textausgabe`
 * window. The fixture puts one row for field 7 into an `EinfachesHauptfenster`, and `allesbuchen`
 * fills many booking tables for that field through `einfuegen`, which binds every value. Settings
 * in `einstellwerte` and `einstelltexte` choose the report's sections, units and start date. The
 * results are split on CR LF and compared line by line.
 */
#include <QPlainTextEdit>

#include "core/hauptfenster.h"
#include "core/globale.h"
#include "core/schlaginfos.h"
#include "tevtest.h"
#include "platform/textdatei.h"

namespace {
// Columns of the list window. The first four head lines of `kopf` come from these cells of the
// current row.
const QStringList kopfspalten = {"ID",         "Schlag",     "Parzelle",   "Schlagfläche_ha",
                                 "Fläche_Bew", "Vor_Frucht", "Akt_Frucht", "Nach_Frucht"};

class SchlaginfosTest : public TevTest {
protected:
    void SetUp() override {
        TevTest::SetUp();
        // With the start date 01.01.1900, every booking counts unless a test moves it, as the dt
        // test does with 01.01.2007.
        einstelltexte[46] = "01.01.1900";
        // The only row is field ID 7, which matches Kennung 7 in the bookings.
        liste.zeileanfuegen({"7", "Acker 1", "Nord", "12,5000", "12,0000", "Raps", "Winterweizen", "Gerste"});
    }
    void einfuegen(const QString& tabelle, const QStringList& spalten, const Werte& werte) {
        // One placeholder per column: three columns give "?, ?, ?". `werte` must match `spalten`
        // in length and order.
        const QString fragen = QStringList(QList<QString>(spalten.size(), "?")).join(", ");
        datenbank.ausfuehren(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabelle, spalten.join(", "), fragen),
                             werte);
    }
    // Every fertilising row is for field 7, 12.5 ha, costs 125 and remark "1. Gabe". When the
    // second product is omitted, it is an empty text with quantity 0.
    void duengung(const char* datum, int jahr, const QString& mittel1, float menge1, const QString& mittel2 = {},
                  float menge2 = 0) {
        einfuegen(
            "Düngung",
            {"Datum", "Jahr", "Kennung", "Fläche_ha", "Gesamtkosten", "Mittel_1", "Menge_1_ha", "Mittel_2",
             "Menge_2_ha", "Bemerkung"},
            {Wert::datum(datum), jahr, 7, 12.5f, Wert::waehrung(125), mittel1, menge1, mittel2, menge2, "1. Gabe"});
    }
    // Every kind of record of field 7, some outside the period, one of another field.
    void allesbuchen() {
        einfuegen("Flurnummern", {"Jahr", "Kennung", "Flurnummer", "Größe_ha", "Eigentum"},
                  {2007, 7, "100/2", 5.25f, "eigen"});
        einfuegen("Flurnummern", {"Jahr", "Kennung", "Flurnummer", "Größe_ha", "Eigentum"},
                  {2007, 7, "099", 7.25f, "gepachtet"});
        einfuegen("Flurnummern", {"Jahr", "Kennung", "Flurnummer", "Größe_ha", "Eigentum"},
                  {2006, 7, "alt", 1.0f, "eigen"});
        einfuegen("Anbauplanung", {"Kennung", "Jahr_von", "Jahr_bis", "Fruchtart", "Fruchtsorte", "Hauptfrucht"},
                  {7, 2007, 2007, "Winterweizen", "Akteur", "J"});
        einfuegen("Anbauplanung", {"Kennung", "Jahr_von", "Jahr_bis", "Fruchtart", "Fruchtsorte", "Hauptfrucht"},
                  {7, 2008, 2009, "Senf", Wert(), Wert()});
        einfuegen("Pacht",
                  {"Datum", "Jahr", "Kennung", "Fläche_ha", "Pächter", "Pachteinnahmen", "Pachtausgaben", "Bemerkung"},
                  {Wert::datum("10.01.2007"), 2007, 7, 7.25f, "Huber", Wert::waehrung(0), Wert::waehrung(362.5),
                   "Jahrespacht"});
        einfuegen(
            "Saat",
            {"Datum", "Jahr", "Kennung", "Fläche_ha", "Gesamtkosten", "Saatgut_Art", "Saatgut_Sorte", "Saatmenge_ha",
             "Saatmenge"},
            {Wert::datum("01.10.2006"), 2007, 7, 12.5f, Wert::waehrung(850.5), "Winterweizen", "Akteur", 1.8f, 22.5f});
        // Dated 01.10.2005 for 2006, so it falls outside any period starting in 2007.
        einfuegen("Saat", {"Datum", "Jahr", "Kennung", "Fläche_ha", "Saatgut_Art"},
                  {Wert::datum("01.10.2005"), 2006, 7, 12.5f, "Raps"});
        // Kennung 8 is the other field, whose sowing the report for field 7 must leave out.
        einfuegen("Saat", {"Datum", "Jahr", "Kennung", "Fläche_ha", "Saatgut_Art"},
                  {Wert::datum("02.10.2006"), 2007, 8, 3.0f, "Fremd"});
        einfuegen("Ernte",
                  {"Datum", "Jahr", "Kennung", "Fläche_ha", "Gesamtkosten", "Erntegut_Art", "Erntegut_Sorte",
                   "Erntemenge_ha", "Erntemenge", "Bemerkung"},
                  {Wert::datum("01.08.2007"), 2007, 7, 12.5f, Wert::waehrung(300), "Winterweizen", "Akteur", 80.0f,
                   1000.0f, "gut"});
        einfuegen(
            "Nährstoffmessung",
            {"Datum", "Kennung", "Nmin", "P2O5", "K2O", "MgO", "pH", "Kalk", "Klasse_P2O5", "Klasse_K2O", "Klasse_MgO"},
            {Wert::datum("15.02.2007"), 7, 45.0f, 12.0f, 15.0f, 8.0f, 6.5f, 0.0f, "C", "C", "B"});
        // Nutrient values per product. KAS has only N (27). NPK gives 15 each of N, P2O5 and K2O,
        // and 2 of MgO. "Gülle privat" has no row here.
        einfuegen("StammDüngemittel", {"Mittel", "Wert_N", "Wert_P2O5", "Wert_K2O", "Wert_MgO"},
                  {"KAS", 27.0f, 0.0f, 0.0f, 0.0f});
        einfuegen("StammDüngemittel", {"Mittel", "Wert_N", "Wert_P2O5", "Wert_K2O", "Wert_MgO"},
                  {"NPK", 15.0f, 15.0f, 15.0f, 2.0f});
        duengung("10.03.2007", 2007, "KAS", 2.5f, "Gülle privat", 20.0f);
        // Dated 01.10.2006 but booked for 2007. It counts while the start date is 01.01.1900 and
        // drops out from 01.01.2007.
        duengung("01.10.2006", 2007, "NPK", 1.0f);
        einfuegen("Pflanzenschutz", {"Datum", "Jahr", "Kennung", "Fläche_ha", "Gesamtkosten", "Mittel_1", "Menge_1_ha"},
                  {Wert::datum("20.04.2007"), 2007, 7, 12.5f, Wert::waehrung(60), "Mittel A", 1.5f});
        einfuegen("Bodenbearbeitung", {"Datum", "Jahr", "Kennung", "Fläche_ha", "Gesamtkosten", "Arbeitsart"},
                  {Wert::datum("20.09.2006"), 2007, 7, 12.5f, Wert::waehrung(40), "Pflügen"});
        einfuegen("Schlagkosten", {"Datum", "Jahr", "Kennung", "Kosten_ha", "Kosten_G", "Bemerkung"},
                  {Wert::datum("01.05.2007"), 2007, 7, Wert::waehrung(10), Wert::waehrung(125), "Beratung"});
    }
    static QStringList zeilen(const QString& text) {
        QStringList z = text.split("\r\n");
        // Every line must end with CR LF, so the last split piece is empty. It is removed before
        // comparing.
        EXPECT_EQ(z.last(), "");  // every line ends with CR LF
        z.removeLast();
        return z;
    }
    EinfachesHauptfenster liste{kopfspalten};
    // Expected head block: name, parcel, size and worked area with four decimals, then the crop
    // lines. Each block ends with an empty line.
    const QStringList kopf = {
        "Schlag:   Acker 1", "Parzelle: Nord",        "Größe:        12,5000",         "Fläche_Bew:   12,0000",   "",
        "HAUPTFRÜCHTE",      "Vorfrucht:       Raps", "Aktuelle Frucht: Winterweizen", "Nachfrucht:      Gerste", ""};
};
}  // namespace

TEST_F(SchlaginfosTest, OhneBuchungenNurDieKopfzeilen) {
    struct Fall {
        int s86;
        QStringList danach;
    };
    // Setting 86 at 1 or 2 adds the event report title and its column header, which stay without
    // rows when nothing is booked. At 0 or 3 nothing follows the head.
    const QList<Fall> faelle = {
        {0, {}},
        {1, {"Ereignisbericht", "DATUM      | MASNAHME-ART     |   FLÄCHE |   KOSTEN | HINWEISE"}},
        {2, {"Ereignisbericht", "DATUM      | MASNAHME-ART     |   FLÄCHE |   KOSTEN | HINWEISE"}},
        {3, {}},
    };
    for (const auto& f : faelle) {
        einstellwerte[86] = f.s86;
        const auto text = schlaginfosanzeigen(datenbank, &liste).text;
        ASSERT_TRUE(text);
        EXPECT_EQ(zeilen(*text), kopf + f.danach) << f.s86;
    }
    // A list that shows only the ID: the other cells come from the field's row.
    datenbank.ausfuehren(
        "INSERT INTO Schläge (ID, Jahr, Schlag, Parzelle, Schlagfläche_ha, Fläche_Bew, Vor_Frucht, Akt_Frucht, "
        "Nach_Frucht) "
        "VALUES (7, 2007, 'Acker 1', 'Nord', 12.5, 12, 'Raps', 'Winterweizen', 'Gerste')");
    // The list offers only the ID column, yet the head is unchanged, so the cells come from the
    // Schläge row with ID 7.
    EinfachesHauptfenster nurid({"ID"});
    nurid.zeileanfuegen({"7"});
    einstellwerte[86] = 0;
    EXPECT_EQ(zeilen(*schlaginfosanzeigen(datenbank, &nurid).text), kopf);
}

TEST_F(SchlaginfosTest, DruckSchreibtSInfosTxtWieReferenzUndZeigtSie) {
    einstellwerte[86] = 2;
    allesbuchen();
    QString gezeigt;
    // Handles the next `A_Textausgabe` window that opens. It keeps the shown text and rejects the
    // window so the print call can return.
    fenster.dann("A_Textausgabe", [&](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Listen-Ausgabe S_INFOS.TXT");
        gezeigt = d->findChild<QPlainTextEdit*>("t")->toPlainText();
        d->reject();
    });
    const auto text = schlaginfosdrucken(datenbank, &liste, nullptr).text;
    ASSERT_TRUE(text);
    // Compares the written S_INFOS.TXT with the reference file of the same name.
    vergleichemitreferenz(pfad("S_INFOS.TXT"), "S_INFOS.TXT");
    QString datei = *text + "\r\n";
    // The file ends with CR LF after the returned text. The window shows the same content with
    // plain LF line ends.
    EXPECT_EQ(gezeigt, datei.replace("\r\n", "\n"));
    // The fertilising section's columns: area 10, costs 10, four nutrients 9 each.
    const QStringList z = zeilen(*text);
    const int titel = z.indexOf("NÄHRSTOFFGABEN/DÜNGUNGEN (in kg)");
    ASSERT_GE(titel, 0);
    EXPECT_EQ(z[titel + 1],
              "DATUM      JAHR FLÄCHE(ha)    KOSTEN  Nmin/ha  P2O5/ha   K2O/ha   MgO/ha  Mengen/ha+MITTEL");
    EXPECT_EQ(z[titel + 3],
              "10.03.2007 2007    12,5000    125,00    67,50     0,00     0,00     0,00  2,50(KAS)  20,00(Gülle "
              "privat)    1. Gabe");
    // "GESAMT" plus 30 spaces spans the 36 characters of date, year, area and costs. N sums to
    // 67,50 from KAS (2,5 × 27) plus 15,00 from NPK (1,0 × 15), which gives 82,50. "Gülle privat"
    // adds nothing.
    EXPECT_EQ(z[titel + 4], "GESAMT" + QString(30, ' ') + "    82,50    15,00    15,00     2,00");
}

TEST_F(SchlaginfosTest, ReinnaehrstoffeInDtUndZeitraumAbDatumAbsteigend) {
    allesbuchen();
    // With these settings the fertilising section reports in dt and the period starts at the date
    // set below.
    einstellwerte[80] = 1;
    einstellwerte[94] = 1;
    einstellwerte[36] = 1;
    einstelltexte[46] = "01.01.2007";
    einstellwerte[86] = 2;
    const QStringList z = zeilen(*schlaginfosanzeigen(datenbank, &liste).text);
    const int titel = z.indexOf("NÄHRSTOFFGABEN/DÜNGUNGEN (in dt)");
    ASSERT_GE(titel, 0);
    // Only the fertilising from 01.01.2007 on; 2,5 dt KAS with 27 % N give 0,675 dt.
    EXPECT_TRUE(z[titel + 2].startsWith("10.03.2007 2007    12,5000    125,00     0,68"));
    EXPECT_TRUE(z[titel + 3].startsWith("GESAMT"));
    // Crop plans ending in or after 2007, newest first; the 2006 sowing is out.
    const int plan = z.indexOf("ANBAUPLANUNG");
    ASSERT_GE(plan, 0);
    // The Senf plan has no Hauptfrucht flag and is listed as Zwischenfrucht. The 2008–2009 plan
    // comes before the 2007 one.
    EXPECT_EQ(z[plan + 2], "2008 2009 Senf                                      Zwischenfrucht");
    EXPECT_EQ(z[plan + 3], "2007 2007 Winterweizen         Akteur               Hauptfrucht");
    EXPECT_EQ(z.indexOf("SAATEN"), -1);
    // The event report runs oldest first whatever the order of the tables.
    const int bericht = z.indexOf("Ereignisbericht");
    ASSERT_GE(bericht, 0);
    QStringList daten;
    // The first ten characters of each row after the title and header are its date.
    for (int i = bericht + 2; i < z.size(); ++i) daten << z[i].left(10);
    // The four dates are the nutrient measurement, the KAS fertilising, the plant protection and
    // the harvest.
    EXPECT_EQ(daten, (QStringList{"15.02.2007", "10.03.2007", "20.04.2007", "01.08.2007"}));
}

TEST_F(SchlaginfosTest, OhneAktuelleZeileNurDieMeldung) {
    // A list without rows has no current row.
    EinfachesHauptfenster leer(kopfspalten);
    const Schlaginfo anzeige = schlaginfosanzeigen(datenbank, &leer);
    EXPECT_FALSE(anzeige.text);
    EXPECT_TRUE(anzeige.meldung.startsWith(
        "Bitte markieren Sie erst den Schlag, von dem Sie die Schlagdaten anzeigen möchten"));
    const Schlaginfo druck = schlaginfosdrucken(datenbank, &leer, nullptr);
    EXPECT_FALSE(druck.text);
    EXPECT_EQ(druck.meldung, "Sie müssen zuerst einen Schlag auswählen, bevor Sie die Daten listen/drucken können.");
    // Printing without a field writes no file.
    EXPECT_FALSE(QFile::exists(pfad("S_INFOS.TXT")));
}

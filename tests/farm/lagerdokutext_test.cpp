// The storage documentation as a text file: the lines of a store block, the order of the blocks,
// and the file the window writes and shows.
#include <QFile>

#include "core/einstellung.h"
#include "farm/V_Lagerdokumentation_neu.h"
#include "farm/lagerdokutext.h"
#include "betriebstest.h"

namespace {

// Pads with blanks or cuts to exactly n characters, so links("Name:", 12) gives "Name:" plus 7
// blanks. This matches the fixed-width columns of the report.
QString links(const QString& t, int n) { return t.leftJustified(n, QLatin1Char(' '), true); }

class Lagerdokutext : public Betriebstest {
protected:
    void SetUp() override {
        Betriebstest::SetUp();
        // These settings fill the BETRIEB column of every store block's header.
        einstelltexte[einstellung::EurepgapBetriebsnummer] = QStringLiteral("DE0123456789");
        einstelltexte[einstellung::Inhabername] = QStringLiteral("Hans Bauer");
        einstelltexte[einstellung::Inhaberstrasse] = QStringLiteral("Dorfstraße 1");
        einstelltexte[einstellung::InhaberOrt] = QStringLiteral("12345 Feldhausen");
        V_Lagerdokumentation_neu::hinweisgezeigt = false;
    }
    qint64 lager(const QString& name) {
        datenbank.ausfuehren(QStringLiteral("insert into Lagersilos (Lager) values (?)"), {name});
        return datenbank.letzteid();
    }
    void buchung(const QString& tabelle, const QString& spalten, const Werte& werte) {
        QStringList fragen;
        // One placeholder per value, so the column list and the values must have the same count.
        for (int i = 0; i < werte.size(); ++i) fragen << QStringLiteral("?");
        datenbank.ausfuehren(QStringLiteral("insert into ") + tabelle + QStringLiteral(" (") + spalten +
                                 QStringLiteral(") values (") + fragen.join(QStringLiteral(", ")) + QStringLiteral(")"),
                             werte);
    }
    // Switches on all eight report sections.
    static std::array<bool, 8> alle() { return {true, true, true, true, true, true, true, true}; }
};

TEST_F(Lagerdokutext, EinLagerblockMitAllenAbschnitten) {
    const qint64 silo = lager(QStringLiteral("Silo 1"));
    const qint64 anderes = lager(QStringLiteral("Halle"));
    const QString ein =
        QStringLiteral("Datum, Jahr, Anwender, Fruchtart, Fruchtsorte, Herkunft, Menge_dt, Feuchte, Kennung");
    // The two intakes are inserted out of date order. The report lists 01.08 before 02.08 and sums
    // 4,00 plus 10,50 to 14,50.
    buchung("Lager_Einlagern", ein,
            {Wert::datum("02.08.2007"), 2008, "Hans", "Weizen", "Akteur", "Schlag 1", 10.5f, 14, silo});
    buchung("Lager_Einlagern", ein,
            {Wert::datum("01.08.2007"), 2008, "Hans", "Weizen", "Akteur", "Schlag 2", 4.0f, 15, silo});
    // The previous content: the latest removal of the year before, of any store.
    buchung("Lager_Auslagern", "Datum, Jahr, Fruchtart, Fruchtsorte, Abnehmer, Kennung",
            {Wert::datum("01.05.2007"), 2007, "Raps", "Visby", "Mühle", anderes});
    // The method "101" ticks Besen and HD-Reiniger. Any cleaning booking turns the section header
    // to Ja, while drying has no booking and shows Nein.
    buchung("Lager_Reinigung", "Datum, Jahr, Anwender, Verfahren, Kennung",
            {Wert::datum("20.07.2007"), 2008, "Hans", "101", silo});
    buchung("Lager_Belueftung", "Datum, Jahr, Anwender, Dauer_Std, Bemerkung, Kennung",
            {Wert::datum("03.08.2007"), 2008, "Hans", 5.0f, "Nacht", silo});
    buchung("Lager_Temperatur", "Datum, Jahr, Anwender, Produkttemperatur, Aussentemperatur, Kennung",
            {Wert::datum("04.08.2007"), 2008, "Hans", 12, -3, silo});
    // This Auswahl is 12 characters long. The expected lines give the first five questions a
    // ticked Ja and leave the last two questions with blank brackets.
    buchung("Lager_Hygiene", "Datum, Jahr, Anwender, Auswahl, Kennung",
            {Wert::datum("05.08.2007"), 2008, "Hans", "101010100100", silo});

    // Only the marked store Silo 1 gets a block for crop year 2008. The other store, Halle, only
    // supplies the previous content.
    const QStringList z = lagerdokumentationzeilen(datenbank, {{QStringLiteral("Silo 1"), silo, true}}, 2008, alle());
    const QStringList kopf = {
        "Lagerdokumentation EUREPGAP",
        "",
        links("BETRIEB", 44) + links("LAGERRAUM / LAGERBEZEICHNUNG", 46) + "ERNTEJAHR 2008",
        links("Betriebsnr:", 12) + links("DE0123456789", 32) + links("Lager:", 14) + "Silo 1",
        links("Name:", 12) + links("Hans Bauer", 32) + links("Vorh. Inhalt:", 14) + "Raps / Visby",
        links("Straße:", 12) + links("Dorfstraße 1", 32),
        links("PLZ + Ort:", 12) + links("12345 Feldhausen", 32),
        "",
        "",
        "EINLAGERUNGEN",
        "DATUM       " + links("FRUCHTART", 21) + links("FRUCHTSORTE", 21) + "MENGE_DT FEUCHTE% " +
            links("HERKUNFT", 31) + links("LIEFERSCHEIN", 21) + links("ANWENDER", 21) + "BEMERKUNG",
        links("01.08.2007", 12) + links("Weizen", 21) + links("Akteur", 21) + "    4,00" + "    15" + "    " +
            links("Schlag 2", 31) + links("", 21) + links("Hans", 21),
        links("02.08.2007", 12) + links("Weizen", 21) + links("Akteur", 21) + "   10,50" + "    14" + "    " +
            links("Schlag 1", 31) + links("", 21) + links("Hans", 21),
        "Gesamt" + QString(48, ' ') + "   14,50",
        "",
        "AUSLAGERN",
        "DATUM       " + links("FRUCHTART", 21) + links("FRUCHTSORTE", 21) + "MENGE_DT FEUCHTE% " +
            links("ABNEHMER", 31) + links("LIEFERSCHEIN", 21) + links("ANWENDER", 21) + "BEMERKUNG",
        "",
        "",
        "REINIGUNGEN   [X] Ja     [ ] Nein",
        links("DATUM", 12) + links("VERFAHREN", 69) + links("SONSTIGES", 21) + links("REINIGUNGSMITTEL", 21) +
            links("ANWENDER", 21) + "BEMERKUNG",
        links("20.07.2007", 12) + links("[X]Besen  [ ]Staubsauger  [X]HD-Reiniger  [ ]Schlauch  [ ]Sonstiges", 69) +
            links("", 21) + links("", 21) + links("Hans", 21),
        "",
        "",
        "TROCKNUNG ERNTEGUT   [ ] Ja     [X] Nein",
        "",
        "",
        "BEHANDLUNGEN / AUFBEREITUNGEN / LAGERSCHUTZ",
        links("DATUM", 12) + links("PRÄPARAT", 21) + links("WIRKSTOFF", 21) + "MENGE_KG  " + links("GRUND", 21) +
            links("METHODE", 21) + links("ANWENDER", 21) + "BEMERKUNG",
        "",
        "",
        "BELÜFTUNGEN",
        links("DATUM", 12) + "DAUER " + links("ANWENDER", 21) + "BEMERKUNG",
        links("03.08.2007", 12) + "   5" + "  " + links("Hans", 21) + "Nacht",
        "",
        "",
        "TEMPERATURMESSUNG",
        links("Datum", 12) + "PROD.TEMP  AUSSENTEMP  " + links("ANWENDER", 21) + "BEMERKUNG",
        links("04.08.2007", 12) + "   12" + "          -3" + "      " + links("Hans", 21),
        "",
        "",
        "LAGERKONTROLLEN / LAGERÜBERWACHUNGEN",
        links("DATUM", 12) + links("MASNAHME", 21) + "ANWENDER",
        "",
        "",
        "LEBENSMITTELHYGIENE",
        links("HINWEIS", 75) + "ERLEDIGT",
        links("Ist der Lagerraum hygienisch geeignet zur Lebensmittellagerung?", 75) + "[X] Ja   [ ] Nein",
        links("Wurde Risikoanalyse wg. Verunreinigung durch Tiere ausgeführt?", 75) + "[X] Ja   [ ] Nein",
        links("Wurde Risikoanalyse wg. Verunreinigung durch sonst. Einflüsse ausgeführt?", 75) + "[X] Ja   [ ] Nein",
        links("Wurde eine Nagetierbekämpfung durchgeführt?", 75) + "[X] Ja   [ ] Nein   [ ] Nicht relevant",
        links("Wurde Maßnahmen zur Vogelflugverhinderung durchgeführt?", 75) + "[X] Ja   [ ] Nein   [ ] Nicht relevant",
        links("Wurde Zugangsmöglichkeiten für Haustiere beschränkt?", 75) + "[] Ja   [] Nein   [] Nicht relevant",
        links("Wurden Maßnahmen zur Verhinderung von Glasbruch durchgeführt?", 75) +
            "[] Ja   [] Nein   [] Nicht relevant",
        "",
        "",
        "",
        "Datum:_____________   Unterschrift:________________________________________",
    };
    // The line count is checked first, so a missing or extra line fails once with the whole text
    // instead of shifting every line after it.
    ASSERT_EQ(z.size(), kopf.size()) << z.join("\n").toStdString();
    for (int i = 0; i < z.size(); ++i) EXPECT_EQ(z[i], kopf[i]) << "Zeile " << i + 1;
}

TEST_F(Lagerdokutext, BloeckeVonUntenNachObenMitRauteDazwischen) {
    QList<Dokulager> liste;
    // Six stores, of which only L2 and L5 are marked.
    for (int i = 1; i <= 6; ++i)
        liste.append({QStringLiteral("L%1").arg(i), lager(QStringLiteral("L%1").arg(i)), i == 2 || i == 5});
    std::array<bool, 8> keine{};
    // With no section switched on, each block is only its header.
    const QStringList z = lagerdokumentationzeilen(datenbank, liste, 2008, keine);
    QStringList lagerzeilen;
    for (const QString& l : z)
        if (l.startsWith(QStringLiteral("Betriebsnr:"))) lagerzeilen << l.mid(58);
    // The blocks come in reverse list order, L5 before L2.
    EXPECT_EQ(lagerzeilen, (QStringList{"L5", "L2"}));
    // A single "#" separates the two blocks, and none follows the last block.
    EXPECT_EQ(z.count(QStringLiteral("#")), 1);
    EXPECT_NE(z.last(), QStringLiteral("#"));
    // Without the previous content the line ends after the label and its blank.
    EXPECT_TRUE(z.contains(links("Name:", 12) + links("Hans Bauer", 32) + "Vorh. Inhalt: "));
    // No marked row: nothing.
    for (auto& l : liste) l.markiert = false;
    // When no store is marked the result is empty, even with every section switched on.
    EXPECT_TRUE(lagerdokumentationzeilen(datenbank, liste, 2008, alle()).isEmpty());
}

TEST_F(Lagerdokutext, DasFensterSchreibtDieDateiUndZeigtSie) {
    lager(QStringLiteral("Süd"));
    V_Lagerdokumentation_neu w;
    w.laden();
    // With no marked store the window shows a message and writes no file.
    dialoge.meldung(
        QStringLiteral("Bitte markieren Sie erst das Lager, von dem Sie die Lagerdokumentation anzeigen möchten."));
    klick(&w, QStringLiteral("oktext"));
    EXPECT_FALSE(QFile::exists(pfad(lagerdokudatei)));
    w.lilager()->setzeaktuellezeile(1);
    w.lilager()->markieren(1, true);
    // The report year is taken from tjahr(2).
    kind(&w, QStringLiteral("tjahr(2)"))->setText(QStringLiteral("2008"));
    // The text display dialog is rejected as soon as it opens, so the test continues after the
    // file has been written.
    fenster.dann(QStringLiteral("A_Textausgabe"), [](QDialog* d) { d->reject(); });
    klick(&w, QStringLiteral("oktext"));
    QFile f(pfad(lagerdokudatei));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhalt = f.readAll();
    // Lines end in CRLF.
    EXPECT_TRUE(inhalt.startsWith("Lagerdokumentation EUREPGAP\r\n\r\n"));
    EXPECT_TRUE(
        inhalt.contains(QByteArray("Lager:        S\xfc"
                                   "d\r\n")));  // Windows-1252
    EXPECT_TRUE(inhalt.endsWith("Unterschrift:________________________________________\r\n"));
    // The window records the file it wrote as its output file.
    EXPECT_EQ(ausgabedatei, lagerdokudatei);
}

}  // namespace

/*
 * Builds the fertilising reference text as a list of lines and writes it to DUTABELL.TXT when that
 * file does not exist yet. Four constant tables in the anonymous namespace feed four sections. The
 * content classes, lime amounts and fertiliser rules that follow are fixed text lines.
 * duengetabellenzeilen() lays each section out the same way: a title, a blank line, a column
 * header, a dashed rule, the rows, then empty lines. duengetabellenanlegen() only passes the
 * finished list to textdateischreiben.
 */
#include "core/dutabell.h"

#include <QFileInfo>

#include "platform/textdatei.h"

namespace {

// One row of three nutrient values plus a name. The values are kept as the text to print, so they
// appear exactly as written, with a decimal comma and no number formatting. The manure table
// reuses this type, with `kultur` holding the manure's name.
struct Entzug {
    const char* p2o5;
    const char* k2o;
    const char* mgo;
    const char* kultur;
};
// The rows are printed in the order of this array.
const Entzug entzuege[] = {
    {"1,1", "2,0", "0,4", "Weizen"},
    {"1,1", "2,0", "0,4", "Durum"},
    {"1,1", "2,6", "0,4", "Roggen"},
    {"1,1", "2,3", "0,4", "Triticale"},
    {"1,1", "2,3", "0,4", "Gerste"},
    {"1,1", "3,6", "0,4", "Hafer"},
    {"1,1", "2,5", "0,4", "Dinkel mit Spelzen"},
    {"1,1", "2,5", "0,4", "Körnermais"},
    {"2,6", "6,0", "1,0", "Winterraps"},
    {"2,5", "10,0", "1,8", "Sonnenblumen"},
    {"1,4", "4,0", "0,4", "Körnererbsen"},
    {"1,5", "4,0", "0,4", "Ackerbohnen"},
    {"2,9", "5,7", "1,7", "Sojabohnen"},
    {"0,18", "0,8", "0,16", "Frühkartoffeln"},
    {"0,17", "0,8", "0,16", "Kartoffeln"},
    {"0,18", "0,75", "0,15", "Zuckerrüben"},
    {"0,09", "0,6", "0,09", "Futt. mas. rüben"},
    {"0,12", "0,75", "0,1", "Futt. geh. rüben"},
    {"0,6", "1,7", "0,23", "Silomais"},
    {"0,7", "3,2", "0,43", "Luzerne"},
    {"0,7", "3,0", "0,5", "Rotklee"},
    {"0,8", "3,2", "0,3", "Kleegras"},
    {"0,8", "4,0", "0,3", "Weidelgras"},
    {"0,9", "3,5", "0,4", "Zwischenfrucht"},
};

// One value with its name; used for both the N demand table and the N effect table.
struct Bedarf {
    const char* n;
    const char* kultur;
};
const Bedarf nbedarf[] = {
    {"2,5", "Weizen"},         {"2.2", "Winterroggen"}, {"2,0", "Futtergerste"},    {"1,8", "Braugerste"},
    {"2,2", "Hafer"},          {"6,0", "Winterraps"},   {"2,2", "Körnermais"},      {"0,4", "Zuckerrüben"},
    {"0,6", "Frühkartoffeln"}, {"0,5", "Kartoffeln"},   {"0,2", "Futterrüben (M)"}, {"0,26", "Futterrüben (G)"},
    {"4,0", "Sonnenblumen"},   {"0,38", "Silomais"},
};

const Entzug wirtschaftsduenger[] = {
    {"3,5", "7,0", "1,5", "Festmist Rinder"},       {"6,0", "4,0", "2,5", "Festmist Schweine"},
    {"3,0", "7,5", "2,0", "Festmist Schafe"},       {"3,0", "6,0", "1,0", "Festmist Pferde"},
    {"17,0", "13,0", "5,0", "Legehennenkot"},       {"24,0", "23,0", "6,0", "Masthähnchenmist"},
    {"1,4", "4,6", "7,0", "Rindergülle"},           {"1,6", "4,6", "7,0", "Gülle aus Bullenmast"},
    {"3,3", "2,4", "1,0", "Gülle aus Schweiemast"}, {"2,8", "2,4", "1,0", "Gulle aus Schweinezucht"},
};

const Bedarf nwirkung[] = {
    {"1,6", "Festmist (Rinder)"}, {"2,4", "Rindergülle"},  {"4,5", "Schweinegülle"},
    {"5,5", "Hühnergülle"},       {"2,0", "Rinderjauche"},
};

// The literals hold umlauts such as "Körnermais", so they are read as UTF-8; a Latin-1 reading
// would garble them.
QString t(const char* s) { return QString::fromUtf8(s); }
// Pads on the right to `breite`. Because leftJustified does not truncate by default, a longer
// value stays whole and shifts the following columns. For example, "1,1" becomes "1,1 ", while
// "0,18" already fills width 4.
QString links(const char* s, int breite) { return t(s).leftJustified(breite, QLatin1Char(' ')); }
// Pads on the left so that decimal values line up at their right edge; for example, "1,4" becomes
// " 1,4".
QString rechts(const char* s, int breite) { return t(s).rightJustified(breite, QLatin1Char(' ')); }

}  // namespace

QStringList duengetabellenzeilen() {
    QStringList z;
    // Appends `n` empty lines; used as the gap between sections.
    auto leer = [&z](int n) {
        for (int i = 0; i < n; ++i) z << QString();
    };
    // The dashed rule under a header; each call passes a length chosen to match that section's
    // header.
    auto striche = [&z](int n) { z << QString(n, QLatin1Char('-')); };

    z << t("Düngetabellen (Nährstoffbedarf, Gehaltsklassen, Sonstige Düngehinweise)");
    leer(3);

    z << t("Phosphor- (P2O5), Kalium- (K2O) und Magnesiumentzüge (MgO)")
      << t("der wichtigsten Fruchtarten in kg/dt Erntegut.") << QString() << t("P2O5  K2O  MgO   Kulturart");
    striche(35);
    // Values are left-aligned in 4-character slots under the header "P2O5  K2O  MgO". For example,
    // {"1,1","2,0","0,4","Weizen"} gives " 1,1  2,0  0,4   Weizen".
    for (const auto& e : entzuege)
        z << QLatin1Char(' ') + links(e.p2o5, 4) + QLatin1Char(' ') + links(e.k2o, 4) + QLatin1Char(' ') +
                 links(e.mgo, 4) + QStringLiteral("  ") + t(e.kultur);
    leer(3);

    z << t("N-Bedarf wichtiger Ackerkulturen in kg je dt Ernte") << QString() << t("  N   Kulturart");
    striche(30);
    // For example, {"2,5","Weizen"} gives "2,5   Weizen", which puts the name under "Kulturart".
    for (const auto& b : nbedarf) z << links(b.n, 4) + QStringLiteral("  ") + t(b.kultur);
    leer(3);

    z << t("Nährstoffgehalte einiger Wirtschaftsdünger in kg/qbm") << QString()
      << t("P2O5   K2O   MgO  Wirtschaftsdünger");
    striche(40);
    // This table is right-aligned, unlike the crop table. For example, {"3,5","7,0","1,5"} gives "
    // 3,5   7,0   1,5  Festmist Rinder".
    for (const auto& e : wirtschaftsduenger)
        z << rechts(e.p2o5, 4) + QStringLiteral("  ") + rechts(e.k2o, 4) + QStringLiteral("  ") + rechts(e.mgo, 4) +
                 QStringLiteral("  ") + t(e.kultur);
    leer(4);

    z << t("Faustzahlen über N-Wirkung von org. Dünger") << QString() << t("  N   Org. Dünger kg/qbm");
    striche(24);
    for (const auto& b : nwirkung) z << rechts(b.n, 4) + QStringLiteral("  ") + t(b.kultur);
    leer(4);

    z << t("Einstufung der Gehaltsklassen für Phosphat (P2O5), Kali (K2O)")
      << t("und Magnesium (MgO) bei Mineralböden und Moorböden.") << QString()
      << t("         <-------------------Mineralböden--------------------------->   <-Moorböden-->")
      << t("Klasse   P2O5     K2O bei Bodenart           MgO bei Bodenart           P2O5     MgO ")
      << t("                  leicht  mittel   schwer    leicht   mittel   schwer   K2O ");
    striche(84);
    // The class rows come from no table; their columns line up only through the spaces inside each
    // literal, so an edit must keep the widths of the header lines above.
    z << t("A       bis 10    bis 7   bis 11   bis 15    bis 3    bis 5    bis 7   bis 15    bis 9")
      << t("B        11-20     8-12    12-25    16-30     4- 6     6-12     8-14    16-30    10-15")
      << t("C        21-40    13-25    26-40    31-50     7-10    13-20    15-25    31-45    16-20")
      << t("D        41-60    26-40    41-60    51-70    11-15    21-30    26-40    46-60    21-30")
      << t("E        ab 60    ab 40    ab 60    ab 70    ab 15    ab 30    ab 40    ab 60    ab 30");
    leer(4);

    z << t("Berechnung der Kalkmengen CaO (dt/ha)") << QString()
      << t("pH-Wert     Bodenart Ackerland       Bodenart Grünland")
      << t("von-bis     leicht mittel schwer     leicht mittel schwer");
    striche(57);
    z << t("6.8 - 7.0      0      6     15          0      0      0")
      << t("6.3 - 6.7      0     15     30          0      0      0")
      << t("5.8 - 6.2      5     20     40          0      0      9")
      << t("5.3 - 5.7     11     28     50          0      7     15")
      << t("4.8 - 5.2     15     38     65          5     10     20")
      << t("4.3 - 4.7     20     50     80         10     15     25")
      << t("bis   4.2     28     63    100         15     20     30") << QString() << t("Hinweis:")
      << t("Bitte beachten Sie, daß die Kalk-Düngung max. Höchstwerte nicht überschreiten sollten.")
      << t("Die max. Höchstwerte sind:") << t("Bei sandigem Boden 10 bis 15 dt je ha.")
      << t("Bei lehmigem Boden 20 bis 25 dt ja ha.") << t("Bei tonigem Boden 40 dt ja ha.");
    leer(5);

    z << t("Berechnung der Düngemengen in Abhängigkeit von der Nährstoffabfuhr durch das Erntegut")
      << t("und der Versorgungslage bzw. der Gehaltsklasse des boden in kg/ha") << QString()
      << t("Klasse        Phosphor (P2O5)   Kalium (K2O)      Magnesium (MgO)");
    striche(65);
    z << t("A = niedrig   Abfuhr + 90 kg    Abfuhr + 100 kg   Abfuhr + 60 kg")
      << t("B = mittel    Abfuhr + 40 kg    Abfuhr + 40 kg    Abfuhr + 30 kg")
      << t("C = optimal   Abfuhr            Abfuhr            Abfuhr")
      << t("D = hoch      halbe Abfuhr      halbe Abfuhr      halbe Abfuhr")
      << t("E = sehr hoch keine Düngung     keine Düngung     keine Düngung");
    // The text ends with one empty line.
    leer(1);
    return z;
}

// The relative name resolves against the current working directory.
bool duengetabellenanlegen() {
    const QString datei = QStringLiteral("DUTABELL.TXT");
    // An existing file is neither read nor compared, so edits made by the user survive every
    // start.
    if (QFileInfo::exists(datei)) return true;
    return textdateischreiben(datei, duengetabellenzeilen());
}

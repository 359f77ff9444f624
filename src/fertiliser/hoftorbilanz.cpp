/*
 * Stores the farm-gate balance in files of the program folder. The year file holds fixed 83-byte
 * records encoded by hoftorsatz and decoded by hoftorbuchung, and its count file says how many of
 * them are valid. jahresinhalt ties the two together: every reader and rewriter of records first
 * checks that the year file holds at least the counted records. Deleting moves the later records
 * down before the count is rewritten, and sorting reorders whole records by a byte key. Catalogues
 * and the window state are plain text lines, and every failure is thrown as Bilanzfehler.
 */
#include "fertiliser/hoftorbilanz.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

#include "platform/dateien.h"

#include "core/globale.h"
#include "core/routinen.h"
#include "platform/textdatei.h"

// The index is the category number 0..9; hoftoruebersicht uses these captions as row labels.
const QStringList hoftorkategorien = {QStringLiteral("Abfuhr Tierische Produkte"),
                                      QStringLiteral("Abfuhr Pflanzl. Produkte"),
                                      QStringLiteral("Verkauf Wirtschaftsdünger"),
                                      QStringLiteral("N-Verluste (Lager, Haltung)"),
                                      QStringLiteral("Zufuhr Tiere"),
                                      QStringLiteral("Zufuhr Futtermittel"),
                                      QStringLiteral("Zufuhr Wirtschaftsdünger"),
                                      QStringLiteral("Zufuhr Mineraldünger"),
                                      QStringLiteral("Zufuhr Sonderdünger"),
                                      QStringLiteral("Zufuhr Leguminosen")};

namespace {

// Copies the float's bits and stores them as 4 little-endian bytes, so the file layout does not
// depend on the host's byte order.
void singleschreiben(char* ziel, float wert) {
    quint32 bits = 0;
    std::memcpy(&bits, &wert, 4);
    qToLittleEndian(bits, ziel);
}

// Reverse of singleschreiben: reads 4 little-endian bytes and reinterprets them as a float.
float singlelesen(const char* quelle) {
    const quint32 bits = qFromLittleEndian<quint32>(quelle);
    float wert = 0;
    std::memcpy(&wert, &bits, 4);
    return wert;
}

// A text as exactly `laenge` bytes of Windows-1252, cut or padded with blanks.
QByteArray festertext(const QString& text, int laenge) {
    // The text is cut twice, by characters before the conversion and by bytes after it, so the
    // result never exceeds laenge bytes. A short text is padded, e.g. "Heu" with laenge 25 becomes
    // "Heu" followed by 22 blanks.
    QByteArray b = nachwindows1252(text.left(laenge));
    b = b.left(laenge);
    if (b.size() < laenge) b.append(QByteArray(laenge - b.size(), ' '));
    return b;
}

// Reads the whole file; a file that cannot be opened becomes a Bilanzfehler naming the path.
QByteArray dateilesen(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        throw Bilanzfehler(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(pfad));
    return f.readAll();
}

// Turns the helper's false result into a Bilanzfehler carrying the helper's message.
void dateischreiben(const QString& pfad, const QByteArray& inhalt) {
    QString fehler;
    if (!dateiganzschreiben(pfad, inhalt, &fehler)) throw Bilanzfehler(fehler);
}

// Same as dateischreiben for text files written line by line.
void zeilenschreiben(const QString& pfad, const QStringList& zeilen) {
    QString fehler;
    if (!textdateischreiben(pfad, zeilen, &fehler)) throw Bilanzfehler(fehler);
}

// A year file's bytes, checked to hold at least `anzahl` records.
QByteArray jahresinhalt(const QString& jahr, int anzahl) {
    const QString pfad = hoftorjahresdatei(jahr);
    // A year with a count of 0 and no file yet yields empty content instead of a read error.
    if (anzahl <= 0 && !QFileInfo::exists(pfad)) return {};
    const QByteArray inhalt = dateilesen(pfad);
    // Integer division counts only complete records, e.g. 170 bytes / 83 = 2, so a count of 3
    // throws. Bytes beyond the counted records are allowed, because deletion never shortens the
    // file.
    if (inhalt.size() / hoftorsatzlaenge < anzahl)
        throw Bilanzfehler(QStringLiteral("Die Datei %1 ist beschädigt: sie enthält %2 vollständige Buchungen, "
                                          "die Zähldatei nennt aber %3.")
                               .arg(pfad)
                               .arg(inhalt.size() / hoftorsatzlaenge)
                               .arg(anzahl));
    return inhalt;
}

QString einezahl(int wert) { return ganzzahlzeile(wert); }

// A whole number written by einezahl; false when the line is none.
bool ganzzahllesen(const QString& zeile, int& wert) {
    // Surrounding blanks are accepted; an empty or non-numeric line gives false.
    bool ok = false;
    wert = zeile.trimmed().toInt(&ok);
    return ok;
}

// The four values are passed in order n, p, k, mg to hoftorkatalogzeile.
struct Katalogeintrag {
    const char* name;
    float n, p, k, mg;
};

// Default catalogues per file number; there is no table for 6, because category 6 uses 2.hof.
const Katalogeintrag katalog0[] = {
    {"Schweine", 2.56f, 1.17f, 0.24f, 0}, {"Bullen", 2.45f, 1.37f, 0.24f, 0},     {"Eber", 2.56f, 1.17f, 0.24f, 0},
    {"Eier", 1.90f, 0.41f, 0.15f, 0},     {"Ferkel", 2.56f, 1.17f, 0.24f, 0},     {"Kälber", 2.45f, 1.37f, 0.24f, 0},
    {"Kühe", 2.45f, 1.37f, 0.24f, 0},     {"Legehennen", 3.50f, 1.44f, 0.23f, 0}, {"Hähnchen", 3.43f, 1.09f, 0.16f, 0},
    {"Milch", 0.53f, 0.21f, 0.17f, 0},    {"Pferde", 3.00f, 1.71f, 0.24f, 0},     {"Puten", 3.50f, 1.58f, 0.24f, 0},
    {"Rinder", 2.45f, 1.37f, 0.24f, 0},   {"Schafe", 2.62f, 1.37f, 0.22f, 0}};
const Katalogeintrag katalog1[] = {{"Ackerbohnen", 4.10f, 1.20f, 1.40f, 0},   {"Blumenkohl", 0.35f, 0.12f, 0.40f, 0},
                                   {"Braugerste", 1.40f, 0.80f, 0.60f, 0},    {"Brokoli", 0.35f, 0.18f, 0.50f, 0},
                                   {"Buschbohnen", 0.40f, 0.15f, 0.30f, 0},   {"Erbsen", 3.60f, 1.10f, 1.30f, 0},
                                   {"Erdbeeren", 0.17f, 0.05f, 0.28f, 0},     {"Feldsalat", 0.33f, 0.12f, 0.45f, 0},
                                   {"Grünkohl", 0.50f, 0.16f, 0.55f, 0},      {"Hafer", 1.50f, 0.80f, 0.60f, 0},
                                   {"Hopfen", 3.00f, 1.40f, 3.80f, 0},        {"Kartoffeln", 0.35f, 0.14f, 0.60f, 0},
                                   {"Kernobst", 0.11f, 0.03f, 0.19f, 0},      {"Kleegras", 2.60f, 0.70f, 3.10f, 0},
                                   {"Kohlrabi", 0.30f, 0.10f, 0.45f, 0},      {"Kopfsalat", 0.20f, 0.10f, 0.40f, 0},
                                   {"Körnermais", 1.50f, 0.80f, 0.50f, 0},    {"Möhren", 0.20f, 0.10f, 0.45f, 0},
                                   {"Raps", 3.30f, 1.80f, 1.00f, 0},          {"Reben", 0.25f, 0.10f, 0.40f, 0},
                                   {"Rettich", 0.15f, 0.15f, 0.07f, 0},       {"Rosenkohl", 0.33f, 0.24f, 0.80f, 0},
                                   {"Rotkohl", 0.25f, 0.08f, 0.35f, 0},       {"Sellerie", 0.20f, 0.30f, 0.60f, 0},
                                   {"Silomais", 1.40f, 0.59f, 1.67f, 0},      {"Sonnenblumen", 2.80f, 1.60f, 2.40f, 0},
                                   {"Spargel", 0.35f, 0.15f, 0.35f, 0},       {"Spinat", 0.40f, 0.14f, 0.70f, 0},
                                   {"Stangenbohnen", 0.30f, 0.08f, 0.27f, 0}, {"Steinobst", 0.18f, 0.06f, 0.03f, 0},
                                   {"Tomaten", 0.18f, 0.07f, 0.35f, 0},       {"Weizen", 2.40f, 0.80f, 3.25f, 0},
                                   {"Weißkohl", 0.30f, 0.10f, 0.32f, 0},      {"Wintergerste", 1.70f, 0.80f, 0.60f, 0},
                                   {"Zuckerrüben", 0.18f, 0.10f, 0.25f, 0},   {"Zwiebeln", 0.20f, 0.10f, 0.20f, 0}};
const Katalogeintrag katalog2[] = {{"Hühnergülle", 9.20f, 7.00f, 5.00f, 0},   {"Hühnermist", 28.00f, 24.00f, 23.00f, 0},
                                   {"Rindergülle", 4.00f, 1.60f, 5.50f, 0},   {"Pferdemist", 6.50f, 3.00f, 6.00f, 0},
                                   {"Rinderjauche", 3.00f, 0.00f, 8.00f, 0},  {"Rindermist", 5.00f, 3.00f, 7.00f, 0},
                                   {"Schweinegülle", 3.40f, 1.90f, 2.00f, 0}, {"Schweinemist", 6.00f, 4.00f, 3.00f, 0}};
const Katalogeintrag katalog3[] = {{"Hähnchen (100 Plätze)", 28.00f, 16.00f, 18.00f, 0},
                                   {"Jungvieh 1/2 bis 1 Jahr", 28.00f, 16.00f, 32.00f, 0},
                                   {"Jungvieh 1 bis 2 Jahre", 42.00f, 19.00f, 60.00f, 0},
                                   {"Kälber", 22.00f, 8.00f, 16.00f, 0},
                                   {"Legehennen (100 Plätze)", 74.00f, 41.00f, 33.00f, 0},
                                   {"Mastbullen", 50.00f, 20.00f, 50.00f, 0},
                                   {"Mastgänse (100 Plätze)", 80.00f, 20.00f, 100.00f, 0},
                                   {"Mastschweine", 10.00f, 5.00f, 5.80f, 0},
                                   {"Milchkühe", 100.00f, 30.00f, 130.00f, 0},
                                   {"Pferde", 68.00f, 32.00f, 61.00f, 0},
                                   {"Puten (100 Plätze)", 160.00f, 80.00f, 71.00f, 0},
                                   {"Rinder über 2 Jahre", 59.00f, 24.00f, 80.00f, 0},
                                   {"Zuchtsauen", 35.00f, 20.00f, 15.00f, 0}};
const Katalogeintrag katalog4[] = {{"Ferkel", 2.56f, 1.17f, 0.24f, 0}, {"Kälber", 2.45f, 1.37f, 0.24f, 0},
                                   {"Kühe", 2.45f, 1.37f, 0.24f, 0},   {"Hähnchen", 3.43f, 1.09f, 0.16f, 0},
                                   {"Pferde", 3.00f, 1.71f, 0.24f, 0}, {"Puten", 3.50f, 1.58f, 0.24f, 0},
                                   {"Rinder", 2.45f, 1.37f, 0.24f, 0}};
const Katalogeintrag katalog5[] = {{"Gerste", 1.70f, 0.80f, 0.60f, 0},     {"Grassilage", 2.56f, 0.87f, 3.49f, 0},
                                   {"Hafer", 1.50f, 0.80f, 0.60f, 0},      {"Heu", 1.76f, 0.69f, 2.41f, 0},
                                   {"Kartoffeln", 0.35f, 0.14f, 0.60f, 0}, {"Kleegras", 2.60f, 0.70f, 3.10f, 0},
                                   {"Körnermais", 1.50f, 0.80f, 0.50f, 0}, {"Maissilage", 1.36f, 0.55f, 1.69f, 0},
                                   {"Milch", 0.59f, 0.23f, 0.17f, 0},      {"Mineralfutter", 0.00f, 13.74f, 0.00f, 0},
                                   {"Raps", 3.30f, 1.80f, 1.00f, 0},       {"Silomais", 1.40f, 0.59f, 1.67f, 0},
                                   {"Sojabohnen", 5.68f, 1.19f, 2.11f, 0}, {"Sojaschrot", 7.22f, 1.47f, 2.59f, 0},
                                   {"Weizen", 1.80f, 0.80f, 0.60f, 0}};
const Katalogeintrag katalog7[] = {
    {"Carolan 13+13+5", 0.00f, 13.00f, 13.00f, 5.00f},    {"Kalkamonsalpeter 27", 27.00f, 0.00f, 0.00f, 0.00f},
    {"NPK 10+15+20", 10.00f, 15.00f, 20.00f, 0.00f},      {"Phosphatkali 16+16", 0.00f, 16.00f, 16.00f, 0.00f},
    {"Thomaskali 11+11+4", 0.00f, 11.00f, 11.00f, 4.00f}, {"Thomasmehl 15", 0.00f, 15.00f, 0.00f, 0.00f}};
const Katalogeintrag katalog8[] = {{"Kompost", 4.90f, 2.60f, 4.50f, 0},
                                   {"Klärschlamm (fest)", 9.50f, 15.80f, 0.80f, 0},
                                   {"Klärschlamm (flüssig)", 2.70f, 2.50f, 0.30f, 0}};
const Katalogeintrag katalog9[] = {{"Ackerbohnen", 5.00f, 0, 0, 0}, {"Buschbohnen", 1.00f, 0, 0, 0},
                                   {"Erbsen", 4.40f, 0, 0, 0},      {"Kleegras", 1.40f, 0, 0, 0},
                                   {"Luzerne", 1.90f, 0, 0, 0},     {"Rotklee", 2.40f, 0, 0, 0}};

// Formats every entry as a catalogue line; the names are UTF-8 literals of this source.
template <size_t N>
QStringList katalogzeilen(const Katalogeintrag (&eintraege)[N]) {
    QStringList z;
    for (const auto& e : eintraege) z << hoftorkatalogzeile(QString::fromUtf8(e.name), {e.n, e.p, e.k, e.mg});
    return z;
}

}  // namespace

// Layout: bytes 0..3 category as float, 4..28 product, 29..38 date, then 3 quantities, 4 contents
// and 4 sums as floats from byte 39. These 11 floats take 44 bytes, ending exactly at 83. The
// buffer starts zero-filled.
QByteArray hoftorsatz(const Hoftorbuchung& b) {
    QByteArray satz(hoftorsatzlaenge, '\0');
    char* p = satz.data();
    singleschreiben(p, b.kategorie);
    std::memcpy(p + 4, festertext(b.produkt, hoftorproduktlaenge).constData(), hoftorproduktlaenge);
    std::memcpy(p + 29, festertext(b.datum, hoftordatumlaenge).constData(), hoftordatumlaenge);
    int o = 39;
    // The comma operator writes the value, then advances the offset by 4.
    for (float v : b.menge) singleschreiben(p + o, v), o += 4;
    for (float v : b.gehalt) singleschreiben(p + o, v), o += 4;
    for (float v : b.summe) singleschreiben(p + o, v), o += 4;
    return satz;
}

Hoftorbuchung hoftorbuchung(const QByteArray& satz) {
    Hoftorbuchung b;
    // Input shorter than one record yields a default booking (category 0, empty texts) instead of
    // an error.
    if (satz.size() < hoftorsatzlaenge) return b;
    const char* p = satz.constData();
    b.kategorie = singlelesen(p);
    // The texts keep their blank padding; the overview code trims them for display.
    b.produkt = vonwindows1252(QByteArray(p + 4, hoftorproduktlaenge));
    b.datum = vonwindows1252(QByteArray(p + 29, hoftordatumlaenge));
    int o = 39;
    for (float& v : b.menge) v = singlelesen(p + o), o += 4;
    for (float& v : b.gehalt) v = singlelesen(p + o), o += 4;
    for (float& v : b.summe) v = singlelesen(p + o), o += 4;
    return b;
}

QString hoftorjahresdatei(const QString& jahr) { return programmpfad + jahr + QStringLiteral(".hof"); }
QString hoftorzaehldatei(const QString& jahr) { return programmpfad + jahr + QStringLiteral(".ho1"); }
QString hoftorkatalogdatei(int kategorie) {
    // Categories 2 and 6 share the file 2.hof.
    return programmpfad + QString::number(kategorie == 6 ? 2 : kategorie) + QStringLiteral(".hof");
}
QString hoftorzustandsdatei() { return programmpfad + QStringLiteral("VHOFTOR.ST6"); }

// ---- count file ----

Hoftorzaehlung hoftorzaehlunglesen(const QString& jahr) {
    const QString pfad = hoftorzaehldatei(jahr);
    QStringList zeilen;
    // An existing but unreadable count file, or a missing one, is an error here.
    if (!textdateilesen(pfad, zeilen))
        throw Bilanzfehler(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(pfad));
    Hoftorzaehlung z;
    // An empty file, a first line that is no number, or a negative count all throw.
    if (zeilen.isEmpty() || !ganzzahllesen(zeilen[0], z.anzahl) || z.anzahl < 0)
        throw Bilanzfehler(
            QStringLiteral("Die Datei %1 ist beschädigt: die erste Zeile enthält keine Anzahl der Buchungen.")
                .arg(pfad));
    // flaechegelesen lets the caller tell an absent second line from an empty one.
    if (zeilen.size() > 1) {
        z.flaechegelesen = true;
        z.flaeche = zeilen[1];
    }
    // The content is read only to check its length and is then discarded.
    jahresinhalt(jahr, z.anzahl);  // the year file must hold the counted records
    return z;
}

void hoftorzaehlungschreiben(const QString& jahr, int anzahl, const QString& flaeche) {
    // The count file always gets exactly two lines: the count and the area text.
    zeilenschreiben(hoftorzaehldatei(jahr), {einezahl(anzahl), flaeche});
}

// ---- year file ----

QList<Hoftorbuchung> hoftorbuchungenlesen(const QString& jahr, int anzahl) {
    // Throws before any decoding when the file holds fewer than anzahl records.
    const QByteArray inhalt = jahresinhalt(jahr, anzahl);
    QList<Hoftorbuchung> liste;
    // std::max keeps reserve from getting a negative size.
    liste.reserve(std::max(anzahl, 0));
    for (int n = 1; n <= anzahl; ++n) {
        // Record n, counted from 1, starts at byte (n - 1) * 83.
        Hoftorbuchung b = hoftorbuchung(inhalt.mid((n - 1) * hoftorsatzlaenge, hoftorsatzlaenge));
        // A NaN category fails every comparison and is rejected too. The category is later used as
        // an array index, so only whole numbers 0..9 pass.
        if (!(b.kategorie >= 0 && b.kategorie <= 9 && b.kategorie == std::floor(b.kategorie)))
            throw Bilanzfehler(
                QStringLiteral("Die Datei %1 ist beschädigt: die Buchung %2 hat keine gültige Kategorie (0 bis 9).")
                    .arg(hoftorjahresdatei(jahr))
                    .arg(n));
        liste << b;
    }
    return liste;
}

void hoftorbuchungschreiben(const QString& jahr, int n, const Hoftorbuchung& b) {
    const QString pfad = hoftorjahresdatei(jahr);
    // Reads the whole file and rewrites it whole; the count file is not touched, so the caller
    // must update it.
    QByteArray inhalt = QFileInfo::exists(pfad) ? dateilesen(pfad) : QByteArray();
    const int ende = n * hoftorsatzlaenge;
    // Writing beyond the end pads the gap with zero bytes, e.g. n = 5 on a 2-record file leaves
    // records 3 and 4 all zero, which decodes as category 0.
    if (inhalt.size() < ende) inhalt.append(QByteArray(ende - inhalt.size(), '\0'));
    inhalt.replace((n - 1) * hoftorsatzlaenge, hoftorsatzlaenge, hoftorsatz(b));
    dateischreiben(pfad, inhalt);
}

void hoftorbuchungloeschen(const QString& jahr, int k, int anzahl, const QString& flaeche) {
    // An out-of-range k is ignored without error.
    if (k < 1 || k > anzahl) return;
    QByteArray inhalt = jahresinhalt(jahr, anzahl);
    // Each later record moves one slot down. For anzahl 4 and k 2, record 3 goes to slot 2 and
    // record 4 to slot 3, while slot 4 keeps its old bytes and the file keeps its length.
    for (int j = k; j < anzahl; ++j)
        inhalt.replace((j - 1) * hoftorsatzlaenge, hoftorsatzlaenge,
                       inhalt.mid(j * hoftorsatzlaenge, hoftorsatzlaenge));
    // The records are written before the count, so the count never exceeds the records present.
    dateischreiben(hoftorjahresdatei(jahr), inhalt);
    hoftorzaehlungschreiben(jahr, anzahl - 1, flaeche);
}

QByteArray hoftorsortierschluessel(const Hoftorbuchung& b, int schluessel) {
    if (schluessel == 0) {
        // The positions assume dd.mm.yyyy, e.g. "03.07.2021" gives "20210703". A blank date gives
        // all blanks, which sort before any digit.
        const QByteArray d = festertext(b.datum, hoftordatumlaenge);
        return d.mid(6, 4) + d.mid(3, 2) + d.mid(0, 2);
    }
    // The category is a single digit 0..9, so its text compares in numeric order; the product
    // follows as its 25 padded bytes.
    return QByteArray::number(b.kategorienummer()) + festertext(b.produkt, hoftorproduktlaenge);
}

void hoftorbuchungensortieren(const QString& jahr, int anzahl, int schluessel) {
    // With fewer than two records there is nothing to reorder, and the file is not even read.
    if (anzahl < 2) return;
    QByteArray inhalt = jahresinhalt(jahr, anzahl);
    QList<QByteArray> saetze;
    QList<QByteArray> schluessel_;
    for (int n = 0; n < anzahl; ++n) {
        saetze << inhalt.mid(n * hoftorsatzlaenge, hoftorsatzlaenge);
        // The key is built from the decoded record, so texts are re-padded to their fixed length
        // before comparison.
        schluessel_ << hoftorsortierschluessel(hoftorbuchung(saetze.last()), schluessel);
    }
    // Sorts indices, not records; stable_sort keeps records with equal keys in their file order.
    std::vector<int> ordnung(anzahl);
    std::iota(ordnung.begin(), ordnung.end(), 0);
    // QByteArray compares its bytes unsigned, i.e. by the character code of Windows-1252.
    std::stable_sort(ordnung.begin(), ordnung.end(), [&](int a, int b) { return schluessel_[a] < schluessel_[b]; });
    // Only the first anzahl slots are rewritten; bytes past them stay as they were.
    for (int n = 0; n < anzahl; ++n) inhalt.replace(n * hoftorsatzlaenge, hoftorsatzlaenge, saetze[ordnung[n]]);
    dateischreiben(hoftorjahresdatei(jahr), inhalt);
}

// ---- catalogues ----

QString hoftorkatalogzeile(const QString& name, const std::array<float, 4>& werte) {
    // The name takes columns 0..24, then one blank, so the values start at column 26 in four
    // 8-character fields: 26 + 32 = 58 characters.
    QString z = name.left(hoftorproduktlaenge).leftJustified(hoftorproduktlaenge, QLatin1Char(' '));
    z += QLatin1Char(' ');
    for (float w : werte) z += zahlpunktspalte(8, w);
    return z;
}

// Field f starts at 26 + 8 * f, e.g. field 1 (P2O5) at column 34; a line that is too short gives a
// shorter or empty text.
QString hoftorkatalogfeld(const QString& zeile, int feld) { return zeile.mid(26 + 8 * feld, 8); }

QStringList hoftorkatalogzeilen(int kategorie) {
    QStringList zeilen;
    const QString pfad = hoftorkatalogdatei(kategorie);
    // A missing catalogue is an empty list, not an error; an existing but unreadable one throws.
    if (!QFileInfo::exists(pfad)) return zeilen;
    if (!textdateilesen(pfad, zeilen))
        throw Bilanzfehler(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(pfad));
    return zeilen;
}

void hoftorkatalogspeichern(int kategorie, const QStringList& zeilen) {
    zeilenschreiben(hoftorkatalogdatei(kategorie), zeilen);
}

QStringList hoftorstandardkatalog(int datei) {
    switch (datei) {
        case 0:
            return katalogzeilen(katalog0);
        case 1:
            return katalogzeilen(katalog1);
        case 2:
            return katalogzeilen(katalog2);
        case 3:
            return katalogzeilen(katalog3);
        case 4:
            return katalogzeilen(katalog4);
        case 5:
            return katalogzeilen(katalog5);
        case 7:
            return katalogzeilen(katalog7);
        case 8:
            return katalogzeilen(katalog8);
        case 9:
            return katalogzeilen(katalog9);
        default:
            // Number 6 and anything outside 0..9 have no defaults.
            return {};
    }
}

void hoftorstandardkataloganlegen() {
    // Existing catalogues are never overwritten; 6 is skipped because category 6 uses 2.hof.
    for (int c : {0, 1, 2, 3, 4, 5, 7, 8, 9})
        if (!QFileInfo::exists(hoftorkatalogdatei(c))) hoftorkatalogspeichern(c, hoftorstandardkatalog(c));
}

// ---- window state ----

bool hoftorzustandlesen(Hoftorzustand& z) {
    QStringList zeilen;
    // False when the file is missing or cannot be read; z is left unchanged then.
    if (!QFileInfo::exists(hoftorzustandsdatei()) || !textdateilesen(hoftorzustandsdatei(), zeilen)) return false;
    int k = 0, j = 0;
    // A line that is not a number leaves its field at its previous value; readable numbers are
    // clamped into range.
    if (zeilen.size() > 0 && ganzzahllesen(zeilen[0], k)) z.kategorie = std::clamp(k, 0, 9);
    if (zeilen.size() > 1 && ganzzahllesen(zeilen[1], j)) z.jahrposition = std::clamp(j, 0, 109);
    return true;
}

void hoftorzustandschreiben(const Hoftorzustand& z) {
    // Writes category and year position as two numeric lines, the format hoftorzustandlesen reads
    // back.
    zeilenschreiben(hoftorzustandsdatei(), {einezahl(z.kategorie), einezahl(z.jahrposition)});
}

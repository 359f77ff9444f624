/*
 * Reads an .xlsx workbook out of its zip. Shared strings and cell styles are parsed first, then
 * the workbook's relations map each sheet id to its XML file, and each sheet becomes cells that
 * carry their value and resolved style. mappentext turns the result into sorted lines per cell
 * plus merges and page setup, which is the text form of the reference files.
 */
#include "xlsxlesen.h"

#include <zip.h>

#include "platform/tabellenblatt.h"

#include <QFile>
#include <QPair>
#include <algorithm>
#include <QXmlStreamReader>

namespace {
// Reads a whole zip entry in 8 KiB chunks; a missing entry gives an empty array, which the XML
// readers then treat as having no content.
QByteArray eintrag(zip_t* z, const QString& name) {
    zip_file_t* f = zip_fopen(z, name.toUtf8().constData(), 0);
    if (!f) return {};
    QByteArray inhalt;
    char puffer[8192];
    zip_int64_t n;
    while ((n = zip_fread(f, puffer, sizeof puffer)) > 0) inhalt.append(puffer, static_cast<int>(n));
    zip_fclose(f);
    return inhalt;
}

// Maps the listed built-in number format ids to their codes. Any other id comes out as '#' plus
// the id, so 22 gives "#22" and still shows in the text.
QString eingebautesformat(int id) {
    switch (id) {
        case 0:
            return QStringLiteral("General");
        case 1:
            return QStringLiteral("0");
        case 2:
            return QStringLiteral("0.00");
        case 3:
            return QStringLiteral("#,##0");
        case 4:
            return QStringLiteral("#,##0.00");
        case 9:
            return QStringLiteral("0%");
        case 10:
            return QStringLiteral("0.00%");
        case 14:
            return QStringLiteral("mm-dd-yy");
        case 49:
            return QStringLiteral("@");
        default:
            return QStringLiteral("#%1").arg(id);
    }
}

// A resolved cell style: entry i of the list built by stile belongs to cells with the attribute
// s="i".
struct Stil {
    QString zahlenformat = QStringLiteral("General");
    bool fett = false;
    double groesse = 11;
    QString waagerecht, senkrecht;
    bool grau = false;
    QString links, oben, unten, rechts;
};

// Collects custom number formats, fonts, fills and borders into lists indexed by id, and each
// cellXfs entry looks its ids up in them. This needs those sections to be read before cellXfs, as
// the styles part orders them; an id beyond a list keeps the defaults.
QList<Stil> stile(const QByteArray& xml) {
    QMap<int, QString> formate;
    struct Schrift {
        bool fett = false;
        double groesse = 11;
    };
    QList<Schrift> schriften;
    QList<bool> fuellungen;
    struct Rahmen {
        QString links, oben, unten, rechts;
    };
    QList<Rahmen> rahmen;
    QList<Stil> ergebnis;
    QXmlStreamReader r(xml);
    // Holds the last section start seen, so that a font, border or xf is counted only inside its
    // own section; cellStyleXfs is tracked so its xf entries are not taken as cell styles.
    QString bereich;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const auto n = r.name();
            const auto a = r.attributes();
            if (n == QLatin1String("numFmt")) {
                formate[a.value("numFmtId").toInt()] = a.value("formatCode").toString();
            } else if (n == QLatin1String("fonts") || n == QLatin1String("fills") || n == QLatin1String("borders") ||
                       n == QLatin1String("cellXfs") || n == QLatin1String("cellStyleXfs")) {
                bereich = n.toString();
            } else if (n == QLatin1String("font") && bereich == QLatin1String("fonts")) {
                schriften.append(Schrift{});
            } else if (n == QLatin1String("b") && bereich == QLatin1String("fonts")) {
                schriften.last().fett = true;
            } else if (n == QLatin1String("sz") && bereich == QLatin1String("fonts")) {
                schriften.last().groesse = a.value("val").toDouble();
            } else if (n == QLatin1String("fill")) {
                // Fills are counted in every section, and only a solid pattern counts as grey.
                fuellungen.append(false);
            } else if (n == QLatin1String("patternFill")) {
                fuellungen.last() = a.value("patternType") == QLatin1String("solid");
            } else if (n == QLatin1String("border") && bereich == QLatin1String("borders")) {
                rahmen.append(Rahmen{});
            } else if (bereich == QLatin1String("borders") && !rahmen.isEmpty() &&
                       (n == QLatin1String("left") || n == QLatin1String("right") || n == QLatin1String("top") ||
                        n == QLatin1String("bottom"))) {
                const QString s = a.value("style").toString();
                auto& b = rahmen.last();
                (n == QLatin1String("left")    ? b.links
                 : n == QLatin1String("right") ? b.rechts
                 : n == QLatin1String("top")   ? b.oben
                                               : b.unten) = s;
            } else if (n == QLatin1String("xf") && bereich == QLatin1String("cellXfs")) {
                Stil s;
                const int nf = a.value("numFmtId").toInt();
                // A custom format with this id wins over the built-in table: id 164 defined as
                // "0.0" gives "0.0", while id 4 with no definition gives "#,##0.00".
                s.zahlenformat = formate.contains(nf) ? formate[nf] : eingebautesformat(nf);
                const int fi = a.value("fontId").toInt();
                if (fi < schriften.size()) {
                    s.fett = schriften[fi].fett;
                    s.groesse = schriften[fi].groesse;
                }
                const int fu = a.value("fillId").toInt();
                s.grau = fu < fuellungen.size() && fuellungen[fu];
                const int bi = a.value("borderId").toInt();
                if (bi < rahmen.size()) {
                    s.links = rahmen[bi].links;
                    s.rechts = rahmen[bi].rechts;
                    s.oben = rahmen[bi].oben;
                    s.unten = rahmen[bi].unten;
                }
                ergebnis.append(s);
            } else if (n == QLatin1String("alignment") && bereich == QLatin1String("cellXfs") && !ergebnis.isEmpty()) {
                ergebnis.last().waagerecht = a.value("horizontal").toString();
                ergebnis.last().senkrecht = a.value("vertical").toString();
            }
        }
    }
    return ergebnis;
}

// Joins all t pieces of each si entry, so rich text runs come out as one string; the list index is
// the shared-string number that cells refer to.
QStringList gemeinsametexte(const QByteArray& xml) {
    QStringList l;
    QXmlStreamReader r(xml);
    QString aktuell;
    bool in = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("si")) {
            in = true;
            aktuell.clear();
        } else if (r.isStartElement() && r.name() == QLatin1String("t") && in) {
            aktuell += r.readElementText();
        } else if (r.isEndElement() && r.name() == QLatin1String("si")) {
            l << aktuell;
            in = false;
        }
    }
    return l;
}

// Reads one sheet: column widths, page fit and orientation, merges, and cells whose style is
// copied by their s index, which is 0 when the attribute is absent.
Xlsxblatt blattlesen(const QByteArray& xml, const QStringList& texte, const QList<Stil>& stilliste) {
    Xlsxblatt b;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement()) continue;
        const auto a = r.attributes();
        if (r.name() == QLatin1String("col")) {
            // A col element covers columns min to max: min 2, max 4, width 12 sets the widths of
            // columns 2, 3 and 4 to 12.
            for (int c = a.value("min").toInt(); c <= a.value("max").toInt(); ++c)
                b.breiten[c] = a.value("width").toDouble();
        } else if (r.name() == QLatin1String("pageSetUpPr")) {
            b.einpassen = a.value("fitToPage") == QLatin1String("1");
        } else if (r.name() == QLatin1String("mergeCell")) {
            b.verbunden << a.value("ref").toString();
        } else if (r.name() == QLatin1String("pageSetup")) {
            b.quer = a.value("orientation") == QLatin1String("landscape");
            if (a.hasAttribute("fitToWidth")) b.seitenbreit = a.value("fitToWidth").toInt();
            if (a.hasAttribute("fitToHeight")) b.seitenhoch = a.value("fitToHeight").toInt();
        } else if (r.name() == QLatin1String("c")) {
            const QString adresse = a.value("r").toString();
            const QString typ = a.value("t").toString();
            const int s = a.value("s").toInt();
            Xlsxzelle z;
            if (s < stilliste.size()) {
                const Stil& st = stilliste[s];
                z.zahlenformat = st.zahlenformat;
                z.fett = st.fett;
                z.schriftgroesse = st.groesse;
                z.waagerecht = st.waagerecht;
                z.senkrecht = st.senkrecht;
                z.grau = st.grau;
                z.links = st.links;
                z.rechts = st.rechts;
                z.oben = st.oben;
                z.unten = st.unten;
            }
            QString wert;
            bool hatwert = false;
            // Reads up to the cell's end tag and gathers the text of v and t elements, so both a
            // stored value and an inline string are caught.
            while (!(r.isEndElement() && r.name() == QLatin1String("c")) && !r.atEnd()) {
                r.readNext();
                if (r.isStartElement() && (r.name() == QLatin1String("v") || r.name() == QLatin1String("t"))) {
                    wert += r.readElementText();
                    hatwert = true;
                }
            }
            // Type s holds an index into the shared strings, and an index out of range gives an
            // empty text. Types str and inlineStr hold the text itself. Any other cell with a
            // value is a number, and a cell without one stays an empty text cell.
            if (typ == QLatin1String("s"))
                z.text = texte.value(wert.toInt());
            else if (typ == QLatin1String("str") || typ == QLatin1String("inlineStr"))
                z.text = wert;
            else if (hatwert) {
                z.istzahl = true;
                z.zahl = wert.toDouble();
            }
            b.zellen.insert(adresse, z);
        }
    }
    return b;
}
}  // namespace

QList<Xlsxblatt> xlsxlesen(const QString& pfad, QString* fehler) {
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(pfad).constData(), ZIP_RDONLY, &err);
    if (!z) {
        if (fehler) *fehler = QStringLiteral("kein zip: %1").arg(err);
        return {};
    }
    const QStringList texte = gemeinsametexte(eintrag(z, QStringLiteral("xl/sharedStrings.xml")));
    const QList<Stil> stilliste = stile(eintrag(z, QStringLiteral("xl/styles.xml")));
    // Sheet order and names from the workbook, their files from its relations.
    QMap<QString, QString> ziele;
    {
        QXmlStreamReader r(eintrag(z, QStringLiteral("xl/_rels/workbook.xml.rels")));
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.name() == QLatin1String("Relationship"))
                ziele[r.attributes().value("Id").toString()] = r.attributes().value("Target").toString();
        }
    }
    QList<Xlsxblatt> blaetter;
    QXmlStreamReader r(eintrag(z, QStringLiteral("xl/workbook.xml")));
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("sheet")) {
            const auto a = r.attributes();
            // Targets are relative to xl/ unless they start with '/': "worksheets/sheet1.xml"
            // becomes "xl/worksheets/sheet1.xml", and "/xl/worksheets/sheet1.xml" just loses its
            // slash.
            QString ziel = ziele.value(a.value("r:id").toString());
            if (!ziel.startsWith(QLatin1Char('/')))
                ziel = QStringLiteral("xl/") + ziel;
            else
                ziel = ziel.mid(1);
            Xlsxblatt b = blattlesen(eintrag(z, ziel), texte, stilliste);
            b.name = a.value("name").toString();
            blaetter << b;
        }
    }
    zip_close(z);
    if (blaetter.isEmpty() && fehler) *fehler = QStringLiteral("keine Blätter");
    return blaetter;
}

// Writes each sheet as a header line, one tab-separated line per cell, then its merges and page
// setup.
QString mappentext(const QList<Xlsxblatt>& mappe) {
    QStringList z;
    for (const Xlsxblatt& b : mappe) {
        z << "Blatt " + b.name;
        QList<QPair<QPair<int, int>, QString>> zellen;
        for (auto it = b.zellen.cbegin(); it != b.zellen.cend(); ++it) {
            // Sorts by the position parsed from the address (zeile1, then spalte1), because the
            // map's string order would put A10 before A2.
            const Bereich a = Bereich::adresse(it.key());
            zellen.append({{a.zeile1, a.spalte1}, it.key()});
        }
        std::sort(zellen.begin(), zellen.end());
        for (const auto& [ort, adresse] : zellen) {
            const Xlsxzelle c = b.zelle(adresse);
            // Numbers get Z: and up to 9 significant digits, texts get T:, and only properties
            // that differ from the defaults are appended.
            QStringList teile{adresse, c.istzahl ? "Z:" + QString::number(c.zahl, 'g', 9) : "T:" + c.text};
            if (c.zahlenformat != "General") teile << c.zahlenformat;
            if (c.fett) teile << "fett";
            if (c.schriftgroesse != 11) teile << QString::number(c.schriftgroesse);
            if (!c.waagerecht.isEmpty()) teile << c.waagerecht;
            if (!c.senkrecht.isEmpty()) teile << c.senkrecht;
            if (c.grau) teile << "grau";
            // The border edges form a four-letter code in the order left, top, bottom, right, so a
            // bottom edge alone gives "..u." and no border adds nothing.
            const QString rand = QString(c.links.isEmpty() ? "." : "l") + (c.oben.isEmpty() ? "." : "o") +
                                 (c.unten.isEmpty() ? "." : "u") + (c.rechts.isEmpty() ? "." : "r");
            if (rand != "....") teile << rand;
            z << teile.join("\t");
        }
        QStringList verbunden = b.verbunden;
        std::sort(verbunden.begin(), verbunden.end());
        z << "Verbunden " + verbunden.join(" ");
        z << QString("Seite quer=%1 einpassen=%2 breit=%3 hoch=%4")
                 .arg(b.quer)
                 .arg(b.einpassen)
                 .arg(b.seitenbreit)
                 .arg(b.seitenhoch);
    }
    return z.join("\n") + "\n";
}

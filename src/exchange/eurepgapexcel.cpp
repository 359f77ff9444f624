// The EUREPGAP field documentation of the marked fields as a workbook, one sheet per field.
#include <algorithm>

#include "core/globale.h"
#include "core/hauptfenster.h"
#include "core/routinen.h"
#include "core/sanduhr.h"
#include "exchange/eurepgapdokumentation.h"
#include "core/excelanwendung.h"
#include "exchange/feldexporte.h"

namespace {

// Selects the rectangle from row zeile1, column spalte1 to row zeile2, column spalte2; the
// formatting helpers take no range, so they work on the selection made before them.
void bereich(int zeile1, int spalte1, int zeile2, int spalte2) {
    excelanwendung.auswaehlen(zeile1, spalte1, zeile2, spalte2);
}

// The row cursor of a sheet: the title row of the current section and the offset inside it.
struct Dokumentationsblatt {
    int zeile = 0;
    // Each list section starts this at 2, because the section's title is at zeile and its column
    // heads at zeile + 1, so the first entry falls on zeile + 2.
    int blockzeile = 0;
};

// Fills rows 1 to 7. The title is merged over A1:I1, followed by three framed boxes side by side
// for the holder (A–C), the field (D–F) and the crop year (G–I). Each box's title in row 3 is
// formatted as a heading and merged.
void blattkopfdokumentieren(const Eurepgapdokument& d) {
    Excelanwendung& x = excelanwendung;
    x.text(1, 1, QStringLiteral("Schlagdokumentation EUREPGAP"));
    x.auswaehlen(QStringLiteral("A1"));
    x.fett();
    x.schriftgroesse(20);
    x.auswaehlen(QStringLiteral("A1:I1"));
    zellenverbinden();

    x.text(3, 1, QStringLiteral("Betrieb"));
    x.auswaehlen(QStringLiteral("A3:C3"));
    kopfformatieren();
    zellenverbinden();
    const QString inhabermarken[] = {QStringLiteral("Betriebsnr:"), QStringLiteral("Name:"), QStringLiteral("Straße:"),
                                     QStringLiteral("PLZ + Ort:")};
    const QString inhaber[] = {d.betriebsnr, d.inhaber, d.strasse, d.ort};
    // Labels stand bold in column A, and values go in B, merged with C row by row, so each value
    // spans two columns.
    for (int i = 0; i < 4; ++i) x.text(4 + i, 1, inhabermarken[i]);
    x.auswaehlen(QStringLiteral("A4:A7"));
    x.fett();
    for (int i = 0; i < 4; ++i) x.text(4 + i, 2, inhaber[i]);
    for (int z = 4; z <= 7; ++z) {
        bereich(z, 2, z, 3);
        zellenverbinden();
    }
    x.auswaehlen(QStringLiteral("A3:C7"));
    rahmenziehen();

    x.text(3, 4, QStringLiteral("Schladaten"));
    x.auswaehlen(QStringLiteral("D3:F3"));
    kopfformatieren();
    zellenverbinden();
    const QString schlagmarken[] = {QStringLiteral("Schlag:"), QStringLiteral("Parzelle:"), QStringLiteral("Größe ha:"),
                                    QStringLiteral("Wasserschutz:")};
    for (int i = 0; i < 4; ++i) x.text(4 + i, 4, schlagmarken[i]);
    x.auswaehlen(QStringLiteral("D4:D7"));
    x.fett();
    x.text(4, 5, d.schlag);
    x.text(5, 5, d.parzelle);
    // The area is written as a number and shown with four decimals, matching the text rendering.
    x.zahl(6, 5, d.flaeche);
    x.auswaehlen(QStringLiteral("E6"));
    x.zahlenformat(QStringLiteral("#,##0.0000"));
    x.text(7, 5, d.wasserschutz ? QStringLiteral("Ja") : QStringLiteral("Nein"));
    for (int z = 4; z <= 7; ++z) {
        bereich(z, 5, z, 6);
        zellenverbinden();
    }
    x.auswaehlen(QStringLiteral("D3:F7"));
    rahmenziehen();

    x.text(3, 7, QStringLiteral("Erntejahr"));
    x.auswaehlen(QStringLiteral("G3"));
    x.fett();
    x.auswaehlen(QStringLiteral("G3:I3"));
    kopfformatieren();
    zellenverbinden();
    // The year sits in H5, merged with H6, bold and set large.
    x.text(5, 8, d.jahr);
    x.auswaehlen(QStringLiteral("H5:H6"));
    zellenverbinden();
    x.fett();
    x.schriftgroesse(20);
    x.auswaehlen(QStringLiteral("G3:I7"));
    rahmenziehen();
}

void fruechtedokumentieren(const Eurepgapdokument& d) {
    Excelanwendung& x = excelanwendung;
    // The main and the previous crop: title, two labels, the merged values and the frame.
    auto fruchtkasten = [&](int spalte, const QString& titel, const std::optional<Fruchtangabe>& f) {
        x.text(8, spalte, titel);
        bereich(8, spalte, 8, spalte + 2);
        kopfformatieren();
        zellenverbinden();
        x.text(9, spalte, QStringLiteral("Fruchtart:"));
        x.text(10, spalte, QStringLiteral("Sorte:"));
        bereich(9, spalte, 10, spalte);
        x.fett();
        // Without a crop the value cells stay empty, but they are still merged and framed, so the
        // box keeps its shape.
        if (f) {
            x.text(9, spalte + 1, f->art);
            x.text(10, spalte + 1, f->sorte);
        }
        for (int z = 9; z <= 10; ++z) {
            bereich(z, spalte + 1, z, spalte + 2);
            zellenverbinden();
        }
        bereich(8, spalte, 10, spalte + 2);
        rahmenziehen();
    };
    fruchtkasten(1, QStringLiteral("Hauptfrucht"), d.hauptfrucht);
    fruchtkasten(4, QStringLiteral("Vorfrucht"), d.vorfrucht);

    x.text(8, 7, QStringLiteral("Zwischenfrüchte"));
    x.auswaehlen(QStringLiteral("G8:I8"));
    kopfformatieren();
    zellenverbinden();
    // At most the first two catch crops are shown, in rows 9 and 10 of column G, each as "art /
    // sorte".
    for (int i = 0; i < d.zwischenfruechte.size() && i < 2; ++i)
        x.text(9 + i, 7, d.zwischenfruechte[i].art + QStringLiteral(" / ") + d.zwischenfruechte[i].sorte);
    for (int z = 9; z <= 10; ++z) {
        bereich(z, 7, z, 9);
        zellenverbinden();
    }
    x.auswaehlen(QStringLiteral("G8:I10"));
    rahmenziehen();
}

// Title row of a list section over `breite` columns, merged, bold on grey.
void abschnittstitel(int zeile, int breite, const QString& titel) {
    excelanwendung.text(zeile, 1, titel);
    bereich(zeile, 1, zeile, breite);
    kopfformatieren();
    zellenverbinden();
}

void aussaatendokumentieren(const Eurepgapdokument& d, Dokumentationsblatt& b) {
    Excelanwendung& x = excelanwendung;
    // The sowings always begin at row 11, directly under the crop boxes of rows 8 to 10.
    b.zeile = 11;
    abschnittstitel(11, 9, QStringLiteral("Aussaten / Pflanzungen"));
    const QString koepfe[] = {
        QStringLiteral("Datum"),      QStringLiteral("Fruchtart"),  QStringLiteral("Sorte"),
        QStringLiteral("Menge/ha"),   QStringLiteral("Anerk_Nr"),   QStringLiteral("Eurep_Nr"),
        QStringLiteral("Kathegorie"), QStringLiteral("Beizmittel"), QStringLiteral("Gen-Veränd.")};
    for (int s = 0; s < 9; ++s) x.text(12, s + 1, koepfe[s]);
    x.auswaehlen(QStringLiteral("A12:I12"));
    x.fett();
    kopfformatieren();
    b.blockzeile = 2;
    // Each sowing goes to zeile + blockzeile and raises blockzeile, so after n sowings blockzeile
    // is 2 + n.
    for (const auto& a : d.aussaaten) {
        const int z = b.zeile + b.blockzeile;
        x.text(z, 1, a.datum);
        x.text(z, 2, a.art);
        x.text(z, 3, a.sorte);
        x.zahl(z, 4, zahlausstring(a.menge));
        x.text(z, 5, a.anerkennungsnr);
        x.text(z, 6, a.eurepgapnr);
        x.text(z, 7, a.kathegorie);
        x.text(z, 8, a.beizmittel);
        x.text(z, 9, a.genveraendert ? QStringLiteral("Ja") : QStringLiteral("Nein"));
        ++b.blockzeile;
    }
    // The number format range ends at zeile + blockzeile, one row below the last sowing. With
    // three sowings the entries fill rows 13 to 15, the format and frame reach row 16, and the
    // next section starts at row 17.
    if (!d.aussaaten.isEmpty()) {
        bereich(b.zeile + 2, 4, b.zeile + b.blockzeile, 4);
        x.zahlenformat(QStringLiteral("#,##0.00"));
        x.waagerecht(Waagerecht::Rechts);
        x.auswaehlen(QStringLiteral("D12:D12"));
        x.waagerecht(Waagerecht::Rechts);
    }
    bereich(b.zeile, 1, b.zeile + b.blockzeile, 9);
    rahmenziehen();
    b.zeile += b.blockzeile + 1;
}

// Starts at the first free row the sowings left in b and sets blockzeile to 2 itself.
void bodenbearbeitungendokumentieren(const Eurepgapdokument& d, Dokumentationsblatt& b) {
    Excelanwendung& x = excelanwendung;
    const int r = b.zeile;
    abschnittstitel(r, 5, QStringLiteral("Bodenbearbeitungen"));
    x.text(r + 1, 1, QStringLiteral("Datum"));
    x.text(r + 1, 2, QStringLiteral("Arbeitsgang"));
    bereich(r + 1, 1, r + 1, 5);
    kopfformatieren();
    bereich(r + 1, 2, r + 1, 5);
    zellenverbinden();
    b.blockzeile = 2;
    for (const auto& a : d.bodenbearbeitungen) {
        x.text(r + b.blockzeile, 1, a.datum);
        x.text(r + b.blockzeile, 2, a.arbeitsart);
        bereich(r + b.blockzeile, 2, r + b.blockzeile, 5);
        zellenverbinden();
        ++b.blockzeile;
    }
    // The empty row below the entries is merged like the entry rows, so the frame's last row
    // matches them.
    bereich(r + b.blockzeile, 2, r + b.blockzeile, 5);
    zellenverbinden();
    bereich(r, 1, r + b.blockzeile, 5);
    rahmenziehen();

    x.text(r, 6, QStringLiteral("Letzte Bodenuntersuchung:"));
    bereich(r, 6, r, 8);
    zellenverbinden();
    x.text(r + 1, 6, QStringLiteral("Letzte Klärschl./Bioabf.-Düngung:"));
    bereich(r + 1, 6, r + 1, 8);
    zellenverbinden();
    if (!d.letztebodenuntersuchung.isEmpty()) x.text(r, 9, d.letztebodenuntersuchung);
    if (!d.letzteklaerschlammduengung.isEmpty()) x.text(r + 1, 9, d.letzteklaerschlammduengung);
    bereich(r, 6, r + b.blockzeile, 9);
    rahmenziehen();
    b.zeile = r + b.blockzeile + 1;
    // Resets blockzeile to 2 because duengungendokumentieren uses it as it finds it; running the
    // sections in another order would shift the fertilising entries.
    b.blockzeile = 2;
}

void duengungendokumentieren(const Eurepgapdokument& d, Dokumentationsblatt& b) {
    Excelanwendung& x = excelanwendung;
    const int r = b.zeile;
    abschnittstitel(r, 9, QStringLiteral("Düngungen seit Ernte Vorfrucht"));
    const QString koepfe[] = {QStringLiteral("Datum"),     QStringLiteral("Mittel"),     QStringLiteral("dt/m3/ha"),
                              QStringLiteral("N kg/ha"),   QStringLiteral("P2O5 kg/ha"), QStringLiteral("K2O kg/ha"),
                              QStringLiteral("MgO kg/ha"), QStringLiteral("Methode"),    QStringLiteral("Anwender")};
    for (int s = 0; s < 9; ++s) x.text(r + 1, s + 1, koepfe[s]);
    // The title and head rows are formatted as headings together, and the five number columns C–G
    // are right-aligned in the head row.
    bereich(r, 1, r + 1, 9);
    kopfformatieren();
    bereich(r + 1, 3, r + 1, 7);
    x.waagerecht(Waagerecht::Rechts);
    for (const auto& e : d.duengungen) {
        const int z = r + b.blockzeile;
        x.text(z, 1, e.datum);
        x.text(z, 2, e.mittel);
        x.zahl(z, 3, zahlausstring(e.menge));
        // Without nutrients the four nutrient cells of the entry are left empty.
        if (e.naehrstoffe) {
            x.zahl(z, 4, e.naehrstoffe->n);
            x.zahl(z, 5, e.naehrstoffe->p2o5);
            x.zahl(z, 6, e.naehrstoffe->k2o);
            x.zahl(z, 7, e.naehrstoffe->mgo);
        }
        x.text(z, 8, e.methode);
        x.text(z, 9, e.anwender);
        ++b.blockzeile;
    }
    // Two decimals apply to columns C–G from the first entry row down to the empty row below the
    // last entry.
    bereich(r + 2, 3, r + b.blockzeile, 7);
    x.zahlenformat(QStringLiteral("#,##0.00"));
    x.waagerecht(Waagerecht::Rechts);
    bereich(r, 1, r + b.blockzeile, 9);
    rahmenziehen();
    b.zeile = r + b.blockzeile + 1;
    // Reset to 2 again for pflanzenschutzdokumentieren, which does not set it.
    b.blockzeile = 2;
}

void pflanzenschutzdokumentieren(const Eurepgapdokument& d, Dokumentationsblatt& b) {
    Excelanwendung& x = excelanwendung;
    const int r = b.zeile;
    abschnittstitel(r, 9, QStringLiteral("Pflanzenschutzmaßnahmen seit Ernte Vorfrucht"));
    const QString koepfe[] = {QStringLiteral("Datum"),    QStringLiteral("Präparat"),  QStringLiteral("l/kg/ha"),
                              QStringLiteral("Grund"),    QStringLiteral("Methode"),   QStringLiteral("Wartezeit"),
                              QStringLiteral("Anwender"), QStringLiteral("Wirkstoffe")};
    for (int s = 0; s < 8; ++s) x.text(r + 1, s + 1, koepfe[s]);
    bereich(r, 1, r + 1, 9);
    kopfformatieren();
    bereich(r + 1, 3, r + 1, 3);
    x.waagerecht(Waagerecht::Rechts);
    for (const auto& e : d.pflanzenschutz) {
        const int z = r + b.blockzeile;
        x.text(z, 1, e.datum);
        x.text(z, 2, e.mittel);
        x.zahl(z, 3, zahlausstring(e.menge));
        x.text(z, 4, e.grund);
        x.text(z, 5, e.methode);
        x.text(z, 6, e.wartezeit);
        x.text(z, 7, e.anwender);
        if (e.wirkstoffe) {
            x.text(z, 8, *e.wirkstoffe);
            bereich(z, 8, z, 9);
            zellenverbinden();
        }
        ++b.blockzeile;
    }
    bereich(r + 2, 3, r + b.blockzeile, 3);
    // Agent quantities get three decimals, one more than the fertiliser quantities.
    x.zahlenformat(QStringLiteral("#,##0.000"));
    x.waagerecht(Waagerecht::Rechts);
    bereich(r + b.blockzeile, 8, r + b.blockzeile, 9);
    zellenverbinden();
    bereich(r, 1, r + b.blockzeile, 9);
    rahmenziehen();
    b.zeile = r + b.blockzeile + 1;
    b.blockzeile = 2;
}

void erntendokumentieren(const Eurepgapdokument& d, Dokumentationsblatt& b) {
    Excelanwendung& x = excelanwendung;
    const int r = b.zeile;
    // Sets blockzeile itself, so it does not depend on the previous section's reset.
    b.blockzeile = 2;
    abschnittstitel(r, 9, QStringLiteral("Ernten"));
    x.text(r + 1, 1, QStringLiteral("Datum"));
    x.text(r + 1, 2, QStringLiteral("dt/ha"));
    x.text(r + 1, 3, QStringLiteral("Fruchtart"));
    bereich(r + 1, 1, r + 1, 9);
    kopfformatieren();
    bereich(r + 1, 2, r + 1, 2);
    x.waagerecht(Waagerecht::Rechts);
    bereich(r + 1, 3, r + 1, 9);
    zellenverbinden();
    for (const auto& e : d.ernten) {
        const int z = r + b.blockzeile;
        x.text(z, 1, e.datum);
        // The stored quantity as typed text: with its decimal comma it becomes a number.
        x.eingabe(z, 2, e.menge);
        x.text(z, 3, e.art + QStringLiteral(" / ") + e.sorte);
        // Crop type and variety share one cell merged over C–I.
        bereich(z, 3, z, 9);
        zellenverbinden();
        ++b.blockzeile;
    }
    bereich(r + 2, 2, r + b.blockzeile, 2);
    x.zahlenformat(QStringLiteral("#,##0.00"));
    x.waagerecht(Waagerecht::Rechts);
    bereich(r + b.blockzeile, 3, r + b.blockzeile, 9);
    zellenverbinden();
    bereich(r, 1, r + b.blockzeile, 9);
    rahmenziehen();
    // Leaves b.zeile one row below the harvest frame, the row unterschriftdokumentieren counts
    // from.
    b.zeile = r + b.blockzeile + 1;
}

void unterschriftdokumentieren(const Dokumentationsblatt& b) {
    // The signature row is two rows further down, leaving a gap under the harvest frame.
    const int s = b.zeile + 2;
    excelanwendung.text(s, 1, QStringLiteral("Datum:_____________"));
    bereich(s, 1, s, 3);
    zellenverbinden();
    excelanwendung.text(s, 4, QStringLiteral("Unterschrift:________________________________________"));
    bereich(s, 4, s, 9);
    zellenverbinden();
}

void eurepgapblattschreiben(const Eurepgapdokument& d) {
    Dokumentationsblatt b;
    // The sections must run in this order: the header and crop boxes fill rows 1 to 10, and each
    // list section starts at the row the previous one left in b.
    blattkopfdokumentieren(d);
    fruechtedokumentieren(d);
    aussaatendokumentieren(d, b);
    bodenbearbeitungendokumentieren(d, b);
    duengungendokumentieren(d, b);
    pflanzenschutzdokumentieren(d, b);
    erntendokumentieren(d, b);
    unterschriftdokumentieren(b);
    blattabschliessen();
}

}  // namespace

void eurepgapschlagexcel(QWidget*) {
    // Returns without doing anything when the current-row check fails; an invalid year is reported
    // and also stops before the spreadsheet application is started.
    if (!aktuellezeilepruefen()) return;
    Hauptfenster* liste = hauptfenster();
    if (const QString f = jahrpruefen(gewaehlteswj); !f.isEmpty()) {
        meldung(f);
        return;
    }
    excelstarten();
    if (uebergabetext == QLatin1String("xyz")) return;
    Sanduhr sanduhr;
    excelanwendung.neuemappe();
    const QSet<int> markiert = markiertezeilen(*liste);
    // As in eurepgaptext, rows are visited from last to first, and a sheet is added after every
    // document except that of the smallest marked row.
    const int erste = markiert.isEmpty() ? 0 : *std::min_element(markiert.cbegin(), markiert.cend());
    try {
        for (int i = liste->zeilenanzahl(); i >= 1; --i) {
            if (!markiert.contains(i)) continue;
            const Eurepgapdokument d = eurepgapdokument(datenbank, *liste, i, gewaehlteswj);
            // Each document is written onto the sheet erstesblattwaehlen returns, which is named
            // from the field and parcel.
            excelanwendung.erstesblattwaehlen().name = blattnamevon(d.schlag, d.parzelle);
            eurepgapblattschreiben(d);
            if (i > erste) excelanwendung.blatthinzufuegen();
        }
    } catch (const DatenbankFehler& f) {
        // A database error stops the loop, ends the hourglass, reports its text and returns before
        // the workbook is made visible.
        sanduhr.beenden();
        meldung(f.text());
        return;
    }
    QString fehler;
    // The workbook is shown under the name Eurepgap_Schlag.xlsx; on failure the error text filled
    // in by sichtbarmachen is reported after the hourglass has ended.
    const bool gezeigt = excelanwendung.sichtbarmachen(QStringLiteral("Eurepgap_Schlag.xlsx"), &fehler);
    sanduhr.beenden();
    if (!gezeigt) meldung(fehler);
}

/*
 * Writes the stock documentation workbook through the global excelanwendung, one sheet for each
 * marked store. Each sheet starts with a framed header block in rows 1 to 7. The chosen sections
 * follow from row 9 down, tracked by a Lagerblatt cursor, and a signature line closes the sheet.
 * Every section writer begins at abschnittszeile and leaves the cursor below its own frame, so
 * each section lands where the previous one ended and call order fixes the layout. Formatting
 * calls act on the range last selected with auswaehlen or bereich, so every format step follows
 * its selection.
 */
#include "farm/lagerdokuexcel.h"

#include "core/einstellung.h"
#include "core/excelanwendung.h"
#include "core/globale.h"
#include "core/routinen.h"

namespace {

// Selects a rectangle by row and column; the next formatting call applies to it.
void bereich(int zeile1, int spalte1, int zeile2, int spalte2) {
    excelanwendung.auswaehlen(zeile1, spalte1, zeile2, spalte2);
}

// Column names are read as UTF-8 because some contain umlauts, such as "Präparat".
QString feld(const Datensatzgruppe& r, const char* spalte) { return feldtextsql(r.feld(QString::fromUtf8(spalte))); }
float zahl(const Datensatzgruppe& r, const char* spalte) { return zahlausstring(feld(r, spalte)); }

// The row cursor of a store's sheet: the title row of the next section and, inside a section,
// the offset of the next row to write.
struct Lagerblatt {
    qint64 id = 0;
    int jahr = 0;
    // Row 9 leaves row 8 blank below the header block, which ends at row 7.
    int abschnittszeile = 9;
    // Offset from abschnittszeile: 0 is the title, 1 the captions, 2 the first data row. After a
    // loop it points one past the last written row.
    int zeilenversatz = 0;
};

void kopfschreiben(const Datenbank& db, const Dokulager& l, int jahr, bool vorherigerinhalt) {
    Excelanwendung& x = excelanwendung;
    x.text(1, 1, QStringLiteral("Lagerdokumentation EUREPGAP"));
    x.auswaehlen(QStringLiteral("A1"));
    x.fett();
    x.schriftgroesse(20);
    x.auswaehlen(QStringLiteral("A1:I1"));
    // The title is merged across A to I, the full width used by the sections.
    zellenverbinden();

    x.text(3, 1, QStringLiteral("Betrieb"));
    x.auswaehlen(QStringLiteral("A3:C3"));
    kopfformatieren();
    zellenverbinden();
    const QString marken[] = {QStringLiteral("Betriebsnr:"), QStringLiteral("Name:"), QStringLiteral("Straße:"),
                              QStringLiteral("PLZ + Ort:")};
    const einstellung::Text halter[] = {einstellung::EurepgapBetriebsnummer, einstellung::Inhabername,
                                        einstellung::Inhaberstrasse, einstellung::InhaberOrt};
    for (int i = 0; i < 4; ++i) x.text(4 + i, 1, marken[i]);
    x.auswaehlen(QStringLiteral("A4:A7"));
    x.fett();
    for (int i = 0; i < 4; ++i) {
        // Each label in column A gets its setting's text in B, merged with C.
        x.text(4 + i, 2, einstelltexte[halter[i]]);
        bereich(4 + i, 2, 4 + i, 3);
        zellenverbinden();
    }
    x.auswaehlen(QStringLiteral("A3:C7"));
    rahmenziehen();

    x.text(3, 4, QStringLiteral("Lagerraum / Lagerbezeichnung"));
    x.auswaehlen(QStringLiteral("D3:F3"));
    kopfformatieren();
    zellenverbinden();
    x.text(4, 4, QStringLiteral("Lager:"));
    x.text(5, 4, QStringLiteral("Vorh. Inhalt:"));
    x.auswaehlen(QStringLiteral("D4:D7"));
    x.fett();
    x.text(4, 5, l.lager);
    // The previous content is written only when section flag 1 is set.
    if (vorherigerinhalt) x.text(5, 5, vorherigerlagerinhalt(db, jahr));
    // E:F is merged in all four rows, although only rows 4 and 5 receive text.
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
    // The year is written in H5 and merged down over H6 in 20 point.
    x.text(5, 8, QString::number(jahr));
    x.auswaehlen(QStringLiteral("H5:H6"));
    zellenverbinden();
    x.fett();
    x.schriftgroesse(20);
    x.auswaehlen(QStringLiteral("G3:I7"));
    rahmenziehen();
}

// The title of a section in row r over the columns `von` to `bis`: bold on grey, merged.
void titelschreiben(int r, int von, int bis, const QString& titel) {
    excelanwendung.text(r, von, titel);
    bereich(r, von, r, bis);
    kopfformatieren();
    zellenverbinden();
}

// The captions of a section in row r from column `von` on, the range `von` to `bis` bold on grey.
void kopfzeileschreiben(int r, int von, int bis, const QStringList& koepfe) {
    // Empty captions are skipped but keep their position: caption i always lands in column von +
    // i.
    for (int i = 0; i < koepfe.size(); ++i)
        if (!koepfe[i].isEmpty()) excelanwendung.text(r, von + i, koepfe[i]);
    bereich(r, von, r, bis);
    excelanwendung.fett();
    kopfformatieren();
}

// Frames the section from its title to the row at `zeilenversatz` and puts the cursor below it.
void abschnittschliessen(Lagerblatt& b) {
    // Example: title in row 9 with zeilenversatz 4 frames rows 9 to 13 across A to I, and the next
    // section starts at row 14.
    bereich(b.abschnittszeile, 1, b.abschnittszeile + b.zeilenversatz, 9);
    rahmenziehen();
    b.abschnittszeile += b.zeilenversatz + 1;
}

void einauslagernschreiben(const Datenbank& db, Lagerblatt& b, bool aus) {
    Excelanwendung& x = excelanwendung;
    const int r = b.abschnittszeile;
    // Incoming and outgoing goods share one layout. Only column 6 differs: Herkunft or Abnehmer.
    titelschreiben(r, 1, 9, aus ? QStringLiteral("Auslagern") : QStringLiteral("Einlagerungen"));
    kopfzeileschreiben(
        r + 1, 1, 9,
        {QStringLiteral("Datum"), QStringLiteral("Fruchtart"), QStringLiteral("Sorte"), QStringLiteral("Menge dt"),
         QStringLiteral("Feuchte %"), aus ? QStringLiteral("Abnehmer") : QStringLiteral("Herkunft"),
         QStringLiteral("Lieferschein"), QStringLiteral("Anwender"), QStringLiteral("Bemerkung")});
    b.zeilenversatz = 2;
    float mengensumme = 0;
    Datensatzgruppe rs = lagerdokubuchungen(
        db, aus ? QStringLiteral("Lager_Auslagern") : QStringLiteral("Lager_Einlagern"), b.id, b.jahr);
    if (!rs.eof()) {
        for (; !rs.eof(); rs.naechsterDatensatz()) {
            const int z = r + b.zeilenversatz;
            const float menge = zahl(rs, "Menge_dt");
            x.text(z, 1, feld(rs, "Datum"));
            x.text(z, 2, feld(rs, "Fruchtart"));
            x.text(z, 3, feld(rs, "Fruchtsorte"));
            x.zahl(z, 4, menge);
            x.zahl(z, 5, zahl(rs, "Feuchte"));
            x.text(z, 6, feld(rs, aus ? "Abnehmer" : "Herkunft"));
            x.text(z, 7, feld(rs, "Lieferschein"));
            x.text(z, 8, feld(rs, "Anwender"));
            x.text(z, 9, feld(rs, "Bemerkung"));
            mengensumme += menge;
            ++b.zeilenversatz;
        }
        // The total only under two rows or more, as a value.
        if (mengensumme != 0 && b.zeilenversatz >= 4) {
            x.text(r + b.zeilenversatz, 1, QStringLiteral("Gesamt"));
            x.zahl(r + b.zeilenversatz, 4, mengensumme);
            ++b.zeilenversatz;
        }
        // These ranges reach r + zeilenversatz, one row past the last written, which covers the
        // total row when there is one.
        bereich(r + 2, 4, r + b.zeilenversatz, 4);
        x.zahlenformat(QStringLiteral("#,##0.00"));
        bereich(r + 2, 4, r + b.zeilenversatz, 5);
        x.waagerecht(Waagerecht::Rechts);
        bereich(r + 1, 4, r + 1, 5);
        x.waagerecht(Waagerecht::Rechts);
    }
    // With no rows, only the title and captions are framed (rows r to r + 2).
    abschnittschliessen(b);
}

void reinigungschreiben(const Datenbank& db, Lagerblatt& b) {
    Excelanwendung& x = excelanwendung;
    const int r = b.abschnittszeile;
    // The query runs before the title, so the title's mark can show whether any cleaning exists.
    Datensatzgruppe rs = lagerdokubuchungen(db, QStringLiteral("Lager_Reinigung"), b.id, b.jahr);
    titelschreiben(r, 1, 9, QStringLiteral("Reinigungen   ") + janeinmarke(!rs.eof()));
    if (rs.eof()) {
        // Without rows there are no captions, and the frame covers r to r + 1.
        b.zeilenversatz = 1;
    } else {
        kopfzeileschreiben(r + 1, 1, 9,
                           {QStringLiteral("Datum"),
                            QStringLiteral("Verfahren"),
                            {},
                            {},
                            {},
                            QStringLiteral("Sonstiges"),
                            QStringLiteral("Mittel"),
                            QStringLiteral("Anwender"),
                            QStringLiteral("Bemerkung")});
        // Verfahren spans B to E. The three empty captions keep those cells free, and each data
        // row is merged the same way.
        bereich(r + 1, 2, r + 1, 5);
        zellenverbinden();
        b.zeilenversatz = 2;
        for (; !rs.eof(); rs.naechsterDatensatz()) {
            const int z = r + b.zeilenversatz;
            x.text(z, 1, feld(rs, "Datum"));
            x.text(z, 2, verfahrenkaesten(feld(rs, "Verfahren")));
            x.text(z, 6, feld(rs, "Sonstiges"));
            x.text(z, 7, feld(rs, "Reinigungsmittel"));
            x.text(z, 8, feld(rs, "Anwender"));
            x.text(z, 9, feld(rs, "Bemerkung"));
            bereich(z, 2, z, 5);
            zellenverbinden();
            ++b.zeilenversatz;
        }
    }
    abschnittschliessen(b);
}

void trocknungschreiben(const Datenbank& db, Lagerblatt& b) {
    // Only whether any drying record exists is used; no drying rows are listed.
    const bool getrocknet = !lagerdokubuchungen(db, QStringLiteral("Lager_Trocknung"), b.id, b.jahr).eof();
    titelschreiben(b.abschnittszeile, 1, 9, QStringLiteral("Trocknung Erntegut   ") + janeinmarke(getrocknet));
    b.zeilenversatz = 1;
    abschnittschliessen(b);
}

void behandlungschreiben(const Datenbank& db, Lagerblatt& b) {
    Excelanwendung& x = excelanwendung;
    const int r = b.abschnittszeile;
    titelschreiben(r, 1, 9, QStringLiteral("Behandlungen / Aufbereitungen / Lagerschutz"));
    kopfzeileschreiben(
        r + 1, 1, 9,
        {QStringLiteral("Datum"), QStringLiteral("Präparat"), QStringLiteral("Wirkstoff"), QStringLiteral("Menge kg"),
         QStringLiteral("Grund"), QStringLiteral("Methode"), QStringLiteral("Anwender"), QStringLiteral("Bemerkung")});
    b.zeilenversatz = 2;
    Datensatzgruppe rs = lagerdokubuchungen(db, QStringLiteral("Lager_Behandlung"), b.id, b.jahr);
    if (!rs.eof()) {
        for (; !rs.eof(); rs.naechsterDatensatz()) {
            const int z = r + b.zeilenversatz;
            x.text(z, 1, feld(rs, "Datum"));
            x.text(z, 2, feld(rs, "Präparat"));
            x.text(z, 3, feld(rs, "Wirkstoff"));
            x.zahl(z, 4, zahl(rs, "Menge_kg"));
            x.text(z, 5, feld(rs, "Grund"));
            x.text(z, 6, feld(rs, "Methode"));
            x.text(z, 7, feld(rs, "Anwender"));
            x.text(z, 8, feld(rs, "Bemerkung"));
            ++b.zeilenversatz;
        }
        bereich(r + 2, 4, r + b.zeilenversatz, 4);
        x.zahlenformat(QStringLiteral("#,##0.00"));
        x.waagerecht(Waagerecht::Rechts);
        bereich(r + 1, 4, r + 1, 4);
        x.waagerecht(Waagerecht::Rechts);
    }
    abschnittschliessen(b);
}

// Ventilations in columns A to D beside the temperature readings in E to I, both framed down to
// the longer of the two.
void belueftungtemperaturschreiben(const Datenbank& db, Lagerblatt& b) {
    Excelanwendung& x = excelanwendung;
    const int r = b.abschnittszeile;
    titelschreiben(r, 1, 4, QStringLiteral("Belüftungen"));
    kopfzeileschreiben(r + 1, 1, 4,
                       {QStringLiteral("Datum"), QStringLiteral("Dauer Std"), QStringLiteral("Anwender"),
                        QStringLiteral("Bemerkung")});
    // Ventilation rows use zeilenversatz, and the temperature table keeps its own cursor.
    b.zeilenversatz = 2;
    Datensatzgruppe rs = lagerdokubuchungen(db, QStringLiteral("Lager_Belueftung"), b.id, b.jahr);
    if (!rs.eof()) {
        for (; !rs.eof(); rs.naechsterDatensatz()) {
            const int z = r + b.zeilenversatz;
            x.text(z, 1, feld(rs, "Datum"));
            x.zahl(z, 2, zahl(rs, "Dauer_Std"));
            x.text(z, 3, feld(rs, "Anwender"));
            x.text(z, 4, feld(rs, "Bemerkung"));
            ++b.zeilenversatz;
        }
        bereich(r + 2, 2, r + b.zeilenversatz, 2);
        x.zahlenformat(QStringLiteral("#,##0.00"));
        x.waagerecht(Waagerecht::Rechts);
        bereich(r + 1, 2, r + 1, 2);
        x.waagerecht(Waagerecht::Rechts);
    }

    // The temperature table shares title row r, in columns E to I.
    titelschreiben(r, 5, 9, QStringLiteral("Temperaturmessung"));
    kopfzeileschreiben(r + 1, 5, 9,
                       {QStringLiteral("Datum"), QStringLiteral("Prod.Temp."), QStringLiteral("Aussentemp."),
                        QStringLiteral("Anwender"), QStringLiteral("Bemerkung")});
    int temperaturversatz = 2;
    rs = lagerdokubuchungen(db, QStringLiteral("Lager_Temperatur"), b.id, b.jahr);
    if (!rs.eof()) {
        for (; !rs.eof(); rs.naechsterDatensatz()) {
            const int z = r + temperaturversatz;
            x.text(z, 5, feld(rs, "Datum"));
            x.zahl(z, 6, zahl(rs, "Produkttemperatur"));
            x.zahl(z, 7, zahl(rs, "Aussentemperatur"));
            x.text(z, 8, feld(rs, "Anwender"));
            x.text(z, 9, feld(rs, "Bemerkung"));
            ++temperaturversatz;
        }
        bereich(r + 2, 6, r + temperaturversatz, 7);
        x.waagerecht(Waagerecht::Rechts);
        bereich(r + 1, 6, r + 1, 6);
        x.waagerecht(Waagerecht::Rechts);
    }

    // Both frames reach the taller table. Example: three ventilation rows (5) and one reading (3)
    // give 5, so both frames cover r to r + 5 and the next section starts at r + 6.
    b.zeilenversatz = std::max(b.zeilenversatz, temperaturversatz);
    bereich(r, 1, r + b.zeilenversatz, 4);
    rahmenziehen();
    bereich(r, 5, r + b.zeilenversatz, 9);
    rahmenziehen();
    // The cursor is moved here directly, because two frames replace the single one of
    // abschnittschliessen.
    b.abschnittszeile = r + b.zeilenversatz + 1;
}

void ueberwachungschreiben(const Datenbank& db, Lagerblatt& b) {
    Excelanwendung& x = excelanwendung;
    const int r = b.abschnittszeile;
    titelschreiben(r, 1, 9, QStringLiteral("Lagerkontrollen / Lagerüberwachungen"));
    // Three captions; the full-width frame still covers A to I.
    kopfzeileschreiben(r + 1, 1, 9, {QStringLiteral("Datum"), QStringLiteral("Masnahme"), QStringLiteral("Anwender")});
    b.zeilenversatz = 2;
    for (Datensatzgruppe rs = lagerdokubuchungen(db, QStringLiteral("Lager_Ueberwachung"), b.id, b.jahr); !rs.eof();
         rs.naechsterDatensatz()) {
        const int z = r + b.zeilenversatz;
        x.text(z, 1, feld(rs, "Datum"));
        x.text(z, 2, feld(rs, "Masnahme"));
        x.text(z, 3, feld(rs, "Anwender"));
        ++b.zeilenversatz;
    }
    abschnittschliessen(b);
}

void hygieneschreiben(const Datenbank& db, Lagerblatt& b) {
    Excelanwendung& x = excelanwendung;
    const int r = b.abschnittszeile;
    titelschreiben(r, 1, 9, QStringLiteral("Lebensmittelhygiene"));
    kopfzeileschreiben(r + 1, 1, 9, {QStringLiteral("Hinweis"), {}, {}, {}, {}, {}, QStringLiteral("Erledigt")});
    bereich(r + 1, 1, r + 1, 6);
    zellenverbinden();
    bereich(r + 1, 7, r + 1, 9);
    zellenverbinden();
    b.zeilenversatz = 2;
    // Without a selection only the captions are written and framed.
    if (const auto auswahl = hygieneauswahl(db, b.id, b.jahr)) {
        for (const auto& [frage, antwort] : hygieneantworten(*auswahl)) {
            const int z = r + b.zeilenversatz;
            x.text(z, 1, frage);
            x.text(z, 7, antwort);
            bereich(z, 1, z, 6);
            zellenverbinden();
            bereich(z, 7, z, 9);
            zellenverbinden();
            ++b.zeilenversatz;
        }
    }
    abschnittschliessen(b);
}

void unterschriftschreiben(Lagerblatt& b) {
    // Leaves two blank rows below the last section; the signature line gets no frame.
    b.abschnittszeile += 3;
    const int f = b.abschnittszeile;
    excelanwendung.text(f, 1, QStringLiteral("Datum:_____________"));
    bereich(f, 1, f, 3);
    zellenverbinden();
    excelanwendung.text(f, 4, QStringLiteral("Unterschrift:________________________________________"));
    bereich(f, 4, f, 9);
    zellenverbinden();
}

void lagerblattschreiben(const Datenbank& db, const Dokulager& l, int jahr, const std::array<bool, 8>& a) {
    kopfschreiben(db, l, jahr, a[1]);
    // id and jahr are set; the cursor keeps its defaults, row 9 and offset 0.
    Lagerblatt b{l.id, jahr};
    // Flag 0 covers both incoming and outgoing goods, in that order. Flags 2 to 7 each add one
    // section, and flag 1 is the header's previous content.
    if (a[0]) {
        einauslagernschreiben(db, b, false);
        einauslagernschreiben(db, b, true);
    }
    if (a[2]) reinigungschreiben(db, b);
    if (a[3]) trocknungschreiben(db, b);
    if (a[4]) behandlungschreiben(db, b);
    if (a[5]) belueftungtemperaturschreiben(db, b);
    if (a[6]) ueberwachungschreiben(db, b);
    if (a[7]) hygieneschreiben(db, b);
    // The signature line is written whatever sections were chosen.
    unterschriftschreiben(b);
    blattabschliessen();
}

}  // namespace

void lagerdokumentationmappe(const Datenbank& db, const QList<Dokulager>& lager, int jahr,
                             const std::array<bool, 8>& abschnitte) {
    // Starts a fresh workbook whose first sheet receives the last marked store.
    excelanwendung.neuemappe();
    // From the bottom of the list up, each new sheet in front: the sheets end in list order.
    for (int i = static_cast<int>(lager.size()) - 1; i >= 0; --i) {
        if (!lager[i].markiert) continue;
        // The first sheet is named after the store, as filtered by zeichenfiltern, before it is
        // filled.
        excelanwendung.erstesblattwaehlen().name = zeichenfiltern(lager[i].lager);
        lagerblattschreiben(db, lager[i], jahr, abschnitte);
        bool weiterer = false;
        // A new sheet is added only while a marked store remains earlier in the list, so no empty
        // sheet is left over. Example: stores 0 and 2 marked: i = 2 writes and adds a sheet, then
        // i = 0 writes and adds none. With nothing marked, the starting sheet stays untouched.
        for (int o = 0; o < i && !weiterer; ++o) weiterer = lager[o].markiert;
        if (weiterer) excelanwendung.blatthinzufuegen();
    }
}

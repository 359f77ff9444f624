// The Excel field overview: one sheet per marked field with head, crops, parcels, the soil test,
// the last sowing, and the fertilising, plant protection and soil cultivation of the period.
#include <algorithm>

#include "core/einstellung.h"
#include "core/globale.h"
#include "core/hauptfenster.h"
#include "core/routinen.h"
#include "core/sanduhr.h"
#include "exchange/eurepgapdokumentation.h"
#include "core/excelanwendung.h"
#include "exchange/feldexporte.h"

namespace {

// The run context of the sheet being written.
struct Uebersichtsblatt {
    // Bound as the first value of every query on this field.
    Wert schlagid;
    QString sortierung;         // " DESC" or ""
    // Placeholders are filled from zeitraumwerte in order: the field id, then either the start
    // date or the two year bounds.
    QString zeitraumbedingung;  // condition and order of the period queries, with bound values
    Werte zeitraumwerte;
    QString zeitraumtext;
    // Last sheet row used so far. Each block starts from it, and the list blocks push it down.
    int zeile = 0;
    // Offset of the last used row inside the current list block, counted from its title row. It is
    // set to 1 for the head row and grows by one per written line.
    int blockzeile = 0;
};

// Only selects the rectangle. The next fett, zahlenformat, waagerecht or rahmenziehen call acts on
// this selection, so it must come right before them.
void bereich(int zeile1, int spalte1, int zeile2, int spalte2) {
    excelanwendung.auswaehlen(zeile1, spalte1, zeile2, spalte2);
}

void fettzelle(int zeile, int spalte) {
    bereich(zeile, spalte, zeile, spalte);
    excelanwendung.fett();
}

// Both read a column of the current record. satzzahl converts the text with zahlausstring, so a
// number and its text go through one path.
QString satztext(const Datensatzgruppe& r, const QString& spalte) { return feldtextsql(r.feld(spalte)); }
float satzzahl(const Datensatzgruppe& r, const QString& spalte) { return zahlausstring(satztext(r, spalte)); }

// Writes rows 1 to 5. Row 1 holds four bordered label/value pairs across columns 1 to 8. Rows 3 to
// 5 hold the field name, parcel and size in A to B and the three crops in C to H. zelle reads a
// column of the field row being written.
void blattkopfschreiben(const Uebersichtsblatt&, const std::function<QString(const char*)>& zelle) {
    Excelanwendung& x = excelanwendung;
    // One pair: a bold label at spalte, the value beside it, and a border around both cells.
    auto kasten = [&](int spalte, const QString& marke, const QString& wert) {
        x.text(1, spalte, marke);
        fettzelle(1, spalte);
        x.text(1, spalte + 1, wert);
        bereich(1, spalte, 1, spalte + 1);
        rahmenziehen();
    };
    kasten(1, QStringLiteral("Wirtschaftsjahr:"), gewaehlteswj);
    kasten(3, QStringLiteral("Betriebsnummer:"), einstelltexte[einstellung::Betriebsnummer]);
    kasten(5, QStringLiteral("Inhaber:"), einstelltexte[einstellung::Inhabername]);
    kasten(7, QStringLiteral("Erstellt am:"), tagesdatum);

    x.text(3, 1, QStringLiteral("Schlag:"));
    x.text(4, 1, QStringLiteral("Parzelle:"));
    x.text(5, 1, QStringLiteral("Größe:"));
    x.auswaehlen(QStringLiteral("A3:A5"));
    x.fett();
    x.text(3, 2, zelle("Schlag"));
    x.text(4, 2, zelle("Parzelle"));
    // The size comes in as text and is written as a number, so the four-decimal format below
    // applies to it.
    x.zahl(5, 2, zahlausstring(zelle("Schlagfläche_ha")));
    x.auswaehlen(QStringLiteral("B5"));
    x.zahlenformat(QStringLiteral("#,##0.0000"));
    x.auswaehlen(QStringLiteral("A3:B5"));
    rahmenziehen();

    const QString titel[] = {QStringLiteral("Aktuelle Frucht"), QStringLiteral("Vorfrucht"),
                             QStringLiteral("Nachfrucht")};
    // Crop i takes columns 3+2i and 4+2i: the current crop C to D, the previous crop E to F, the
    // next crop G to H.
    for (int i = 0; i < 3; ++i) {
        x.text(3, 3 + 2 * i, titel[i]);
        x.text(4, 3 + 2 * i, QStringLiteral("Fruchtart"));
        x.text(4, 4 + 2 * i, QStringLiteral("Fruchtsorte"));
    }
    x.auswaehlen(QStringLiteral("C3:H4"));
    x.fett();
    const char* fruechte[] = {"Akt_Frucht", "Vor_Frucht", "Nach_Frucht"};
    for (int i = 0; i < 3; ++i)
        if (const auto f = fruchtangabe(zelle(fruechte[i]))) {
            x.text(5, 3 + 2 * i, f->art);
            x.text(5, 4 + 2 * i, f->sorte);
        }
    for (int i = 0; i < 3; ++i) {
        bereich(3, 3 + 2 * i, 5, 4 + 2 * i);
        rahmenziehen();
    }
}

// Puts the label in A6 and the numbers from B onward, seven per row in columns 2 to 8. For
// example, 9 numbers fill B6 to H6 and then B7 to C7, leaving b.zeile at 7. With no numbers
// b.zeile stays 6.
void flurnummernschreiben(const Datenbank& db, Uebersichtsblatt& b) {
    Excelanwendung& x = excelanwendung;
    Datensatzgruppe r = db.abfrage(
        QStringLiteral("select Flurnummer from Flurnummern where Kennung = ? order by Flurnummer"), {b.schlagid});
    x.text(6, 1, QStringLiteral("Flurnummern:"));
    fettzelle(6, 1);
    b.zeile = 6;
    int spalte = 1;
    for (r.ersterDatensatz(); !r.eof(); r.naechsterDatensatz()) {
        // spalte starts at 1, so the first number lands in column 2. Reaching 9 wraps to column 2
        // of the next row.
        if (++spalte == 9) {
            spalte = 2;
            ++b.zeile;
        }
        x.text(b.zeile, spalte, satztext(r, QStringLiteral("Flurnummer")));
    }
    r.schliessen();
    // The border always spans columns 1 to 8, down to the last row with numbers.
    bereich(6, 1, b.zeile, 8);
    rahmenziehen();
}

void bodenuntersuchungschreiben(const Datenbank& db, Uebersichtsblatt& b, const QString& bodenart) {
    Excelanwendung& x = excelanwendung;
    // The soil test starts one row below the parcel numbers and fills nine rows, r to r+8, in
    // columns 1 to 5. b.zeile is left at r, so the sowing block can use the same top row beside
    // it.
    const int r = ++b.zeile;
    x.text(r, 1, QStringLiteral("Bodenunters."));
    fettzelle(r, 1);
    x.text(r, 2, QStringLiteral("Datum:"));
    fettzelle(r, 2);
    x.text(r, 4, QStringLiteral("Bodenart:"));
    fettzelle(r, 4);
    const QString koepfe[] = {QStringLiteral("Art"), QStringLiteral("Messung mg/100g"), QStringLiteral("Gehaltsklasse"),
                              QStringLiteral("EUF (1)"), QStringLiteral("EUF (2)")};
    for (int s = 0; s < 5; ++s) x.text(r + 1, s + 1, koepfe[s]);
    bereich(r + 1, 1, r + 1, 5);
    x.fett();
    const QString naehrstoffe[] = {QStringLiteral("N"),   QStringLiteral("P2O5"),     QStringLiteral("K2O"),
                                   QStringLiteral("MgO"), QStringLiteral("Schwefel"), QStringLiteral("Kalk"),
                                   QStringLiteral("pH")};
    for (int i = 0; i < 7; ++i) x.text(r + 2 + i, 1, naehrstoffe[i]);
    bereich(r + 2, 1, r + 8, 1);
    x.fett();
    // The value cells of the measurement table are centred, whether or not a measurement is found.
    bereich(r + 1, 2, r + 8, 5);
    x.waagerecht(Waagerecht::Mitte);

    // Only the first record is shown. With " DESC" this is the latest date, otherwise the
    // earliest, and ID breaks ties.
    Datensatzgruppe m = db.abfrage(
        QStringLiteral("select * from Nährstoffmessung where Kennung = ? order by Datum%1, ID").arg(b.sortierung),
        {b.schlagid});
    if (m.anzahl() != 0) {
        m.ersterDatensatz();
        x.text(r, 3, satztext(m, QStringLiteral("Datum")));
        // Bodenart 0 to 3 names its soil class; another value has no name to show.
        const int klasse = static_cast<int>(zahlausstring(feldtextsql(Wert(bodenart))));
        if (klasse >= 0 && klasse <= 3) x.text(r, 5, einstelltexte[einstellung::Bodenklasse0 + klasse]);
        const char* werte[] = {"Nmin", "P2O5", "K2O", "MgO", "Schwefel", "Kalk", "pH"};
        // The names match the row labels in order, except that the Nmin column fills the N row.
        for (int i = 0; i < 7; ++i) x.zahl(r + 2 + i, 2, satzzahl(m, QString::fromUtf8(werte[i])));
        const char* klassen[] = {"Klasse_P2O5", "Klasse_K2O", "Klasse_MgO"};
        // Classes exist only for the P2O5, K2O and MgO rows, r+3 to r+5.
        for (int i = 0; i < 3; ++i) x.text(r + 3 + i, 3, satztext(m, QString::fromUtf8(klassen[i])));
        const char* euf[] = {"N", "P", "K", "Ca"};
        // Four EUF pairs fill rows r+2 to r+5. For example, i = 0 reads EUF_N1 into column 4 and
        // EUF_N2 into column 5. Ca lands on the fourth row, labelled MgO.
        for (int i = 0; i < 4; ++i) {
            x.zahl(r + 2 + i, 4, satzzahl(m, QStringLiteral("EUF_%1%2").arg(QString::fromUtf8(euf[i])).arg(1)));
            x.zahl(r + 2 + i, 5, satzzahl(m, QStringLiteral("EUF_%1%2").arg(QString::fromUtf8(euf[i])).arg(2)));
        }
    }
    m.schliessen();
    // Formats and the border are applied even with no measurement, so an empty grid is still
    // drawn.
    bereich(r + 2, 2, r + 8, 2);
    x.zahlenformat(QStringLiteral("#,##0.00"));
    bereich(r + 2, 4, r + 8, 5);
    x.zahlenformat(QStringLiteral("#,##0.00"));
    bereich(r, 1, r + 8, 5);
    rahmenziehen();
}

// Uses the same top row as the soil test, in columns F to H, nine rows deep. b is const, so
// b.zeile does not move. duengungenschreiben skips these nine rows.
void letztesaatschreiben(const Datenbank& db, const Uebersichtsblatt& b) {
    Excelanwendung& x = excelanwendung;
    const int r = b.zeile;
    const QString marken[] = {QStringLiteral("Letzte Saat"),     QStringLiteral("Datum:"),
                              QStringLiteral("Saatgut (Art):"),  QStringLiteral("Saatgut (Sorte):"),
                              QStringLiteral("Menge/ha:"),       QStringLiteral("Menge/qm:"),
                              QStringLiteral("Kathegorie:"),     QStringLiteral("Anerk./Eurepgapnr:"),
                              QStringLiteral("Gent. verändert:")};
    for (int i = 0; i < 9; ++i) x.text(r + i, 6, marken[i]);
    bereich(r, 6, r + 8, 6);
    x.fett();
    // Takes the first record of the period query, which is the latest date with descending order
    // and the earliest otherwise.
    Datensatzgruppe s = db.abfrage(QStringLiteral("select * from Saat") + b.zeitraumbedingung, b.zeitraumwerte);
    if (s.anzahl() != 0) {
        s.ersterDatensatz();
        x.text(r + 1, 7, satztext(s, QStringLiteral("Datum")));
        x.text(r + 2, 7, satztext(s, QStringLiteral("Saatgut_Art")));
        x.text(r + 3, 7, satztext(s, QStringLiteral("Saatgut_Sorte")));
        x.zahl(r + 4, 7, satzzahl(s, QStringLiteral("Saatmenge_ha")));
        x.zahl(r + 5, 7, satzzahl(s, QStringLiteral("Pflanzen_je_qm")));
        x.text(r + 6, 7, satztext(s, QStringLiteral("Kathegorie")));
        x.text(r + 7, 7, satztext(s, QStringLiteral("Anerkennungs_Nr")));
        // Both numbers share the row of the one label: the recognition number goes in G, the
        // EUREPGAP number in H.
        x.text(r + 7, 8, satztext(s, QStringLiteral("Eurepgap_Nr")));
        // Only the exact text "1" gives Ja. An empty or any other value gives Nein.
        x.text(r + 8, 7,
               satztext(s, QStringLiteral("Gen_verändert")) == QLatin1String("1") ? QStringLiteral("Ja")
                                                                           : QStringLiteral("Nein"));
    }
    s.schliessen();
    bereich(r + 4, 7, r + 5, 7);
    x.zahlenformat(QStringLiteral("#,##0.00"));
    bereich(r, 6, r + 8, 8);
    rahmenziehen();
}

// Title, period text and column heads of a list block, bold.
void blockkopf(int zeile, const QString& titel, const QString& zeitraumtext, const QStringList& koepfe) {
    excelanwendung.text(zeile, 1, titel);
    excelanwendung.text(zeile, 2, zeitraumtext);
    for (int s = 0; s < koepfe.size(); ++s) excelanwendung.text(zeile + 1, s + 1, koepfe[s]);
    bereich(zeile, 1, zeile + 1, 8);
    excelanwendung.fett();
}

void duengungenschreiben(const Datenbank& db, Uebersichtsblatt& b) {
    Excelanwendung& x = excelanwendung;
    // Skips the nine rows of the soil test and sowing blocks. blockzeile = 1 marks the head row
    // r+1 as the last one used.
    b.zeile += 9;
    b.blockzeile = 1;
    const int r = b.zeile;
    const bool indt = einstellwerte[einstellung::ReinnaehrstoffeInDt] != 0;
    const QString einheit = indt ? QStringLiteral("(dt/ha)") : QStringLiteral("(kg/ha)");
    blockkopf(r, QStringLiteral("Düngungen"), b.zeitraumtext,
              {QStringLiteral("Datum"), QStringLiteral("Stadium"), QStringLiteral("Mittel"), QStringLiteral("Menge/ha"),
               QStringLiteral("N") + einheit, QStringLiteral("P2O5") + einheit, QStringLiteral("K2O") + einheit,
               QStringLiteral("MgO/S/K") + einheit});
    Stammsuche stamm(db, QStringLiteral("StammDüngemittel"));
    Datensatzgruppe d = db.abfrage(QStringLiteral("select * from Düngung") + b.zeitraumbedingung, b.zeitraumwerte);
    // With dt selected the nutrient amounts are divided by 100 instead of 1.
    const double teiler = indt ? 100.0 : 1.0;
    for (d.ersterDatensatz(); !d.eof(); d.naechsterDatensatz())
        for (int n = 1; n <= 5; ++n) {
            const QString name = satztext(d, QStringLiteral("Mittel_%1").arg(n));
            if (name.isEmpty()) continue;
            const int zeile = r + ++b.blockzeile;
            const QString menge = satztext(d, QStringLiteral("Menge_%1_ha").arg(n));
            x.text(zeile, 1, satztext(d, QStringLiteral("Datum")));
            x.text(zeile, 2, satztext(d, QStringLiteral("Stadium")));
            x.text(zeile, 3, name);
            x.zahl(zeile, 4, zahlausstring(menge));
            // A product missing from the master table keeps only date, stage, name and amount. Its
            // nutrient columns stay empty.
            if (!stamm.finde(name)) continue;
            auto menge_von = [&](const char* wert) {
                // Each nutrient comes from the booked amount text, the product's master value for
                // that nutrient and the unit divisor.
                return naehrstoffmenge(menge, satzzahl(stamm.zeile(), QString::fromUtf8(wert)), teiler);
            };
            x.zahl(zeile, 5, menge_von("Wert_N"));
            x.zahl(zeile, 6, menge_von("Wert_P2O5"));
            x.zahl(zeile, 7, menge_von("Wert_K2O"));
            // The three values are joined as text, each with two decimals, so column 8 is not
            // touched by the number format below.
            x.text(zeile, 8,
                   zahlformatieren(Wert(menge_von("Wert_MgO")), 2) + QStringLiteral(" / ") +
                       zahlformatieren(Wert(menge_von("Wert_Schwefel")), 2) + QStringLiteral(" / ") +
                       zahlformatieren(Wert(menge_von("Wert_Kalk")), 2));
        }
    d.schliessen();
    stamm.schliessen();
    bereich(r + 2, 4, r + b.blockzeile, 7);
    x.zahlenformat(QStringLiteral("#,##0.00"));
    bereich(r, 1, r + b.blockzeile, 8);
    rahmenziehen();
}

void pflanzenschutzschreiben(const Datenbank& db, Uebersichtsblatt& b) {
    Excelanwendung& x = excelanwendung;
    // The block starts one row below the previous block's last row. For example, fertilising at r
    // = 20 with three product rows ends at blockzeile 4, row 24, so this block starts at row 25.
    b.zeile += b.blockzeile + 1;
    b.blockzeile = 1;
    const int r = b.zeile;
    blockkopf(r, QStringLiteral("Pflanzenschutz"), b.zeitraumtext,
              {QStringLiteral("Datum"), QStringLiteral("Stadium"), QStringLiteral("Mittel"), QStringLiteral("Menge/ha"),
               QStringLiteral("Einheit"), QStringLiteral("Herb Fung Insekt"), QStringLiteral("Wasserschutz erl."),
               QStringLiteral("Zulassung bis")});
    Stammsuche stamm(db, QStringLiteral("StammPfSchutz"));
    Datensatzgruppe p =
        db.abfrage(QStringLiteral("select * from Pflanzenschutz") + b.zeitraumbedingung, b.zeitraumwerte);
    for (p.ersterDatensatz(); !p.eof(); p.naechsterDatensatz())
        for (int n = 1; n <= 5; ++n) {
            const QString name = satztext(p, QStringLiteral("Mittel_%1").arg(n));
            if (name.isEmpty()) continue;
            // As with fertilising, each named product of up to five gets its own row. One without
            // a master entry shows only date, stage, name and amount.
            const int zeile = r + ++b.blockzeile;
            x.text(zeile, 1, satztext(p, QStringLiteral("Datum")));
            x.text(zeile, 2, satztext(p, QStringLiteral("Stadium")));
            x.text(zeile, 3, name);
            x.zahl(zeile, 4, satzzahl(p, QStringLiteral("Menge_%1_ha").arg(n)));
            if (!stamm.finde(name)) continue;
            const Datensatzgruppe& m = stamm.zeile();
            x.text(zeile, 5, satztext(m, QStringLiteral("Einheit")));
            // Each group is added with a leading space, so a product marked as herbicide and
            // fungicide shows " H F".
            QString gruppen;
            if (satztext(m, QStringLiteral("Herbizid")) == QLatin1String("J")) gruppen += QStringLiteral(" H");
            if (satztext(m, QStringLiteral("Fungizid")) == QLatin1String("J")) gruppen += QStringLiteral(" F");
            if (satztext(m, QStringLiteral("Insektizid")) == QLatin1String("J")) gruppen += QStringLiteral(" I");
            x.text(zeile, 6, gruppen);
            // The stored value itself, untrimmed.
            x.text(zeile, 7,
                   m.feld(QStringLiteral("Wasserschutz_erlaubt")).text() == QLatin1String("J")
                       ? QStringLiteral("Ja")
                       : QStringLiteral("Nein"));
            x.text(zeile, 8, satztext(m, QStringLiteral("Zulassung_bis")));
        }
    p.schliessen();
    stamm.schliessen();
    // Only the amount column gets three decimals.
    bereich(r + 2, 4, r + b.blockzeile, 4);
    x.zahlenformat(QStringLiteral("#,##0.000"));
    bereich(r, 1, r + b.blockzeile, 8);
    rahmenziehen();
}

void bodenbearbeitungschreiben(const Datenbank& db, Uebersichtsblatt& b) {
    Excelanwendung& x = excelanwendung;
    // Starts one row below the plant protection block, using the same rule as that block.
    b.zeile += b.blockzeile + 1;
    b.blockzeile = 1;
    const int r = b.zeile;
    blockkopf(
        r, QStringLiteral("Bodenbearbeitung"), b.zeitraumtext,
        {QStringLiteral("Datum"), QStringLiteral("Art"), QStringLiteral("Fahrzeug_1"), QStringLiteral("Fahrzeug_2"),
         QStringLiteral("Maschine_1"), QStringLiteral("Maschine_2"), QStringLiteral("Bemerkung")});
    Datensatzgruppe a =
        db.abfrage(QStringLiteral("select * from Bodenbearbeitung") + b.zeitraumbedingung, b.zeitraumwerte);
    const QString spalten[] = {QStringLiteral("Datum"),    QStringLiteral("Arbeitsart"), QStringLiteral("Kfz_1"),
                               QStringLiteral("Kfz_2"),    QStringLiteral("Maschine_1"), QStringLiteral("Maschine_2"),
                               QStringLiteral("Bemerkung")};
    // Unlike the product blocks, each record fills exactly one row. Its seven columns match the
    // heads in order.
    for (a.ersterDatensatz(); !a.eof(); a.naechsterDatensatz()) {
        ++b.blockzeile;
        for (int s = 0; s < 7; ++s) x.text(r + b.blockzeile, s + 1, satztext(a, spalten[s]));
    }
    a.schliessen();
    bereich(r, 1, r + b.blockzeile, 8);
    rahmenziehen();
}

}  // namespace

// Writes one sheet per marked field of the field list, block by block in a fixed order. Each
// block's start row comes from the one written before it in b.
void excelschlaguebersicht(QWidget*) {
    if (!aktuellezeilepruefen()) return;
    Hauptfenster* liste = hauptfenster();
    const bool nachdatum = einstellwerte[einstellung::SchlaginfoAbDatum] == 1;
    const QString startdatum = einstelltexte[einstellung::SchlaginfoStartdatum];
    // Only a hint: the export goes on with the 01.01.1900 start date.
    if (nachdatum && startdatum == QLatin1String("01.01.1900"))
        meldung(QStringLiteral("Hinweis") + zeilenumbruch + zeilenumbruch +
                QStringLiteral("In den Einstellungen (Register Berichte/Listen) ist angegeben, daß die Daten ab dem "
                               "01.01.1900 gelistet werden sollen. Sie können den Zeitraum auch ab einen neueren Datum "
                               "listen, wenn Sie das Datum in den Einstellungen entsprechend ändern."));
    if (const QString f = jahrpruefen(gewaehlteswj); !f.isEmpty()) {
        meldung(f);
        return;
    }
    Uebersichtsblatt b;
    b.sortierung = einstellwerte[einstellung::Absteigend] == 1 ? QStringLiteral(" DESC") : QString();
    const int jahr = gewaehlteswj.trimmed().toInt();
    // With selected year J, 2 years before and 1 after, the period is J-2 to J+1, shown as "(WJ
    // J-2 bis J+1)".
    const int y1 = jahr - einstellwerte[einstellung::SchlaginfoJahreDavor];
    const int y2 = jahr + einstellwerte[einstellung::SchlaginfoJahreDanach];
    // Bookings of equal date keep the order they were booked in.
    if (nachdatum) {
        b.zeitraumbedingung =
            QStringLiteral(" where Kennung = ? and Datum >= ? order by Datum%1, ID").arg(b.sortierung);
        b.zeitraumtext = QStringLiteral("(ab ") + startdatum + QLatin1Char(')');
    } else {
        b.zeitraumbedingung =
            QStringLiteral(" where Kennung = ? and Jahr >= ? and Jahr <= ? order by Datum%1, ID").arg(b.sortierung);
        b.zeitraumtext = QStringLiteral("(WJ %1 bis %2)").arg(y1).arg(y2);
    }

    excelstarten();
    // excelstarten reports back through uebergabetext. This value ends the export before the
    // hourglass and the workbook.
    if (uebergabetext == QLatin1String("xyz")) return;
    Sanduhr sanduhr;
    excelanwendung.neuemappe();
    const QSet<int> markiert = markiertezeilen(*liste);
    // erste is the lowest marked row number. Since the loop runs downward, it is the last field
    // written.
    const int erste = markiert.isEmpty() ? 0 : *std::min_element(markiert.cbegin(), markiert.cend());
    try {
        // Rows are numbered from 1. Unmarked rows are skipped.
        for (int n = liste->zeilenanzahl(); n >= 1; --n) {
            if (!markiert.contains(n)) continue;
            auto zelle = [&](const char* spalte) {
                return schlagzelle(datenbank, *liste, n, QString::fromUtf8(spalte), gewaehlteswj);
            };
            b.schlagid = schlagidwert(zelle("ID"));
            // Rebuilt for each field so the values match the placeholders of zeitraumbedingung:
            // the id, then the date or the two years.
            b.zeitraumwerte.clear();
            b.zeitraumwerte << b.schlagid;
            if (nachdatum)
                b.zeitraumwerte << Wert::datum(startdatum);
            else
                b.zeitraumwerte << Wert(y1) << Wert(y2);
            // Each field is written into the sheet selected by erstesblattwaehlen, named from
            // field and parcel.
            excelanwendung.erstesblattwaehlen().name = blattnamevon(zelle("Schlag"), zelle("Parzelle"));
            blattkopfschreiben(b, zelle);
            flurnummernschreiben(datenbank, b);
            bodenuntersuchungschreiben(datenbank, b, zelle("Bodenart"));
            letztesaatschreiben(datenbank, b);
            duengungenschreiben(datenbank, b);
            pflanzenschutzschreiben(datenbank, b);
            bodenbearbeitungschreiben(datenbank, b);
            blattabschliessen();
            // A new sheet follows every field except the last one written, so the workbook does
            // not end with an extra empty sheet.
            if (n > erste) excelanwendung.blatthinzufuegen();
        }
    } catch (const DatenbankFehler& f) {
        sanduhr.beenden();
        meldung(f.text());
        return;
    }
    QString fehler;
    // Any failure text from showing the workbook comes back in fehler and is shown after the
    // hourglass ends.
    const bool gezeigt = excelanwendung.sichtbarmachen(QStringLiteral("Schlagübersicht.xlsx"), &fehler);
    sanduhr.beenden();
    if (!gezeigt) meldung(fehler);
}

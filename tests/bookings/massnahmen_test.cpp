// The booking list: messages, listing, copy, delete, fields, kinds and column widths.
#include <QComboBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QSettings>

#include "bookings/M_Massnahmen.h"
#include "bookings/buchungsliste.h"
#include "bookings/massnahmen.h"
#include "buchungslistentest.h"
#include "core/fensteroeffner.h"
#include "core/routinen.h"
#include "core/tevfenster.h"
#include "platform/raster.h"

namespace {

// The lease window stands for every booking window here: it records how it was opened.
QStringList pachtaufrufe;
// Registers an opener for the lease window that appends "mode:booking" to pachtaufrufe and then
// shows the window modally over the caller. The booking is the open list's current one, or -1 when
// no list is open, so an empty list opened in "Neu" logs "Neu:0".
void pachtfensterregistrieren() {
    fensteroeffnerregistrieren(QStringLiteral("M_Maßnahmen_Pacht"), [](QWidget* oeffner) {
        Buchungsliste* l = offenebuchungsliste();
        pachtaufrufe << bearbeitungsmodus + ":" + QString::number(l ? l->aktuellebuchung() : -1);
        TevFenster f(QStringLiteral("M_Maßnahmen_Pacht"));
        // The tests queue a rejecting handler with pachtfenster before every action that should
        // reach this window.
        zeigemodal(&f, oeffner);
    });
}

// Fixture with three fields, Acker / 1, Wiese / 2 and Feld / 3, in rows 1 to 3 of the main list.
// Row 1 is current, so windows open on Acker / 1 unless a test moves the row.
class MassnahmenTest : public BuchungslistenTest {
protected:
    void SetUp() override {
        BuchungslistenTest::SetUp();
        // The log is cleared before the opener is registered, so calls from an earlier test never
        // count in this one.
        pachtaufrufe.clear();
        pachtfensterregistrieren();
        schlag(1, "Acker", "1");
        schlag(2, "Wiese", "2");
        schlag(3, "Feld", "3");
        hauptliste.setzeaktuellezeile(1);
    }
    // Queues one rejection for the next lease window; call it once before each action expected to
    // open that window.
    void pachtfenster() {
        fenster.dann(QStringLiteral("M_Maßnahmen_Pacht"), [](QDialog* d) { d->reject(); });
    }
    // Reads one column of the field row for the given ID and year, 2007 by default. The column
    // name is spliced into the SQL while ID and year are bound. NULL comes back as "<Null>" so
    // that it differs from empty text, as L_Saat and L_Saatgut show after a delete.
    QString schlagspalte(const QString& spalte, qint64 id, int jahr = 2007) {
        Datensatzgruppe r = datenbank.abfrage(QString("select %1 from Schläge where ID = ? and Jahr = ?").arg(spalte),
                                              {Wert(id), Wert(jahr)});
        return r.feld(0).istNull() ? QString("<Null>") : feldtext(r.feld(0));
    }
};

// With no bookings, change, copy and delete each answer with their own message, while new still
// opens the lease window in "Neu" with booking 0.
TEST_F(MassnahmenTest, OhneBuchungMeldungenUndNeuOeffnetDasFenster) {
    tabellenart = 7;
    M_Massnahmen w;
    w.laden();
    EXPECT_EQ(w.windowTitle(), "Maßnahmen für den Schlag:  Acker / 1");
    EXPECT_EQ(offenebuchungsliste(), &w);
    EXPECT_EQ(w.liste()->zeilenanzahl(), 0);
    dialoge.meldung("Bitte markieren Sie zuerst den Datensatz, den Sie ändern möchten.")
        .meldung(
            "Bitte markieren Sie zuerst einen Datensatz, der kopiert und unter einem anderen Datum wieder "
            "eingefügt werden soll!")
        .meldung("Bitte markieren Sie zuerst den Datensatz, den Sie löschen möchten.");
    // The buttons are clicked in the same order as the messages were queued.
    for (const char* k : {"ändern", "kopieren", "löschen"}) klick(&w, QString::fromUtf8(k));
    pachtfenster();
    klick(&w, "neu");
    EXPECT_EQ(pachtaufrufe, QStringList{"Neu:0"});

    // Two marked fields: "Ändern" refuses before it looks at the booking.
    hauptliste.markieren(1, true);
    hauptliste.markieren(2, true);
    dialoge.meldung("Bei Änderungen darf im Hauptmodul nur ein Schlag markiert sein!");
    klick(&w, "ändern");
    // Closing the window removes it as the open booking list.
    klick(&w, "cmdschließen");
    EXPECT_EQ(offenebuchungsliste(), nullptr);
}

// For each kind 0 to 9, new and change are enabled exactly when an opener is registered for that
// kind's window. Copy is hidden only for kinds 5 and 9, and the observation button is shown only
// for kind 3.
TEST_F(MassnahmenTest, ArtOhneFensterHatKeinNeuUndAendern) {
    for (int art = 0; art < 10; ++art) {
        tabellenart = art;
        M_Massnahmen w;
        w.laden();
        const bool da = fensteroeffnerda(massnahmenart(art).fenster);
        EXPECT_EQ(w.findChild<QAbstractButton*>("neu")->isEnabled(), da) << art;
        EXPECT_EQ(w.findChild<QAbstractButton*>("ändern")->isEnabled(), da) << art;
        EXPECT_EQ(w.findChild<QAbstractButton*>("kopieren")->isVisibleTo(&w), art != 5 && art != 9) << art;
        EXPECT_EQ(w.findChild<QAbstractButton*>("compfschutzbeobacht")->isVisibleTo(&w), art == 3) << art;
    }
}

// Field 1's bookings from all years are listed in date order, 2005 in row 1 and 2008 in row 3,
// while field 2's booking is left out, giving rows b, c, a.
TEST_F(MassnahmenTest, AlleJahreSortiertNeuesteAktuellUndZielbuchung) {
    const qint64 a = buchung("Pacht", 1, "01.10.2007", 2008);
    const qint64 b = buchung("Pacht", 1, "05.05.2005", 2005);
    const qint64 c = buchung("Pacht", 1, "01.01.2007", 2007);
    buchung("Pacht", 2, "01.01.2009", 2009);  // another field
    tabellenart = 7;
    // zielbuchung names a booking to open for change as soon as the list loads; it is expected
    // back at 0 afterwards.
    zielbuchung = c;
    pachtfenster();
    M_Massnahmen w;
    w.laden();
    // The search's booking was opened in "Ändern" at once, then forgotten.
    EXPECT_EQ(pachtaufrufe, QStringList{QString("Ändern:%1").arg(c)});
    EXPECT_EQ(zielbuchung, 0);
    Raster* li = w.liste();
    ASSERT_EQ(li->zeilenanzahl(), 3);
    EXPECT_EQ(li->zelle("Datum", 1), "05.05.2005");
    EXPECT_EQ(li->zelle("Datum", 3), "01.10.2007");
    EXPECT_EQ(li->aktuellezeile(), 3);  // read again after the booking window closed
    EXPECT_EQ(w.aktuellebuchung(), a);
    // Row 3 is the last, so naechste wraps to row 1 (b) and vorherige wraps back to row 3 (a).
    w.naechste();
    EXPECT_EQ(w.aktuellebuchung(), b);
    w.vorherige();
    EXPECT_EQ(w.aktuellebuchung(), a);

    // Double-click opens the current booking for change.
    pachtfenster();
    emit li->doppelgeklickt();
    EXPECT_EQ(pachtaufrufe.last(), QString("Ändern:%1").arg(a));
}

// Kind 1 lists field 1's single booking. Switching to kind 0 sets tabellenart to 0 and reloads the
// grid with Saat columns such as Saatgut_Art. Field 3 has two Saat bookings and field 2 none,
// which the row counts below follow.
TEST_F(MassnahmenTest, ArtWechselUndFelderSchalten) {
    buchung("Saat", 1, "01.04.2007");
    buchung("Saat", 3, "02.04.2007");
    buchung("Saat", 3, "03.04.2007");
    buchung("Ernte", 1, "01.08.2007");
    tabellenart = 1;
    M_Massnahmen w;
    w.laden();
    EXPECT_TRUE(w.findChild<QRadioButton*>("opti(1)")->isChecked());
    EXPECT_EQ(w.liste()->zeilenanzahl(), 1);
    klick(&w, "opti(0)");
    EXPECT_EQ(tabellenart, 0);
    EXPECT_EQ(w.liste()->zeilenanzahl(), 1);
    EXPECT_TRUE(w.liste()->spaltennummer("Saatgut_Art") > 0);

    // The combo lists each field as "name; number", and its index is the main row minus one.
    auto* kombi = w.findChild<QComboBox*>("komschlag");
    ASSERT_EQ(kombi->count(), 3);
    EXPECT_EQ(kombi->itemText(1), "Wiese; 2");
    klick(&w, "comnächster(0)");  // previous on the first field: the last
    EXPECT_EQ(hauptliste.aktuellezeile(), 3);
    EXPECT_EQ(kombi->currentIndex(), 2);
    EXPECT_EQ(w.windowTitle(), "Maßnahmen für den Schlag:  Feld / 3");
    EXPECT_EQ(w.liste()->zeilenanzahl(), 2);
    klick(&w, "comnächster(1)");  // next on the last: the first
    EXPECT_EQ(hauptliste.aktuellezeile(), 1);
    // Picking index 1 moves the main list to row 2, field Wiese, which has no bookings.
    kombi->setCurrentIndex(1);
    EXPECT_EQ(hauptliste.aktuellezeile(), 2);
    EXPECT_EQ(w.liste()->zeilenanzahl(), 0);

    // Marks made in the field grid become the main window's marks.
    auto* schlagli = w.findChild<Raster*>("schlagli");
    // A click in the field grid carries the grid's current row 3 and its two marks over to the
    // main list, and the booking list reloads for field 3.
    schlagli->setzeaktuellezeile(3);
    schlagli->markieren(1, true);
    schlagli->markieren(3, true);
    emit schlagli->mausgeklickt(1);
    EXPECT_EQ(hauptliste.aktuellezeile(), 3);
    EXPECT_EQ(hauptliste.markiertanzahl(), 2);
    EXPECT_EQ(w.liste()->zeilenanzahl(), 2);
}

// With setting 85 on, the copy dated 12.08.2007 gets Jahr 2008. The six-digit answer "120807"
// reads as 12.08.2007. The copy keeps Kennung, amounts and costs and takes a higher new ID. Two
// stock bookings appear on the new date, and the source booking had two agents filled.
TEST_F(MassnahmenTest, KopieAufNeuesDatumMitLager) {
    einstellwerte[15] = 1;
    einstellwerte[85] = 1;  // crop year by date, from 1 July
    const qint64 id =
        buchung("Düngung", 1, "01.04.2007", 2007, "Mittel_1, Menge_1, Mittel_3, Menge_3, Gesamtkosten, Fläche_ha",
                {Wert("KAS"), Wert(5.5f), Wert("Gülle"), Wert(20.0f), Wert(123.45), Wert(2.5f)});
    tabellenart = 2;
    M_Massnahmen w;
    w.laden();
    dialoge
        .eingabe(
            "Bitte geben Sie an, zu welchem neuen Datum der markierte Datensatz kopiert und eingetragen "
            "werden soll! Wenn Sie nichts eintragen, wird der Datensatz nicht kopiert.\r\n\r\nTipp: Das "
            "Datum kann in Kurzschreibweise (2, 4 oder 6-stellig) eingegeben werden.",
            "120807")
        .meldung("Die markierte Buchung wurde auf das Datum 12.08.2007 kopiert.");
    klick(&w, "kopieren");
    Datensatzgruppe r = datenbank.abfrage("select * from Düngung where ID <> ?", {Wert(id)});
    ASSERT_EQ(r.anzahl(), 1);
    EXPECT_EQ(feldtext(r["Datum"]), "12.08.2007");
    EXPECT_EQ(r["Jahr"].ganzzahl(), 2008);
    EXPECT_EQ(r["Kennung"].ganzzahl(), 1);
    EXPECT_GT(r["ID"].ganzzahl(), id);
    EXPECT_FLOAT_EQ(r["Menge_3"].single(), 20.0f);
    EXPECT_DOUBLE_EQ(r["Gesamtkosten"].zahl(), 123.45);
    EXPECT_EQ(anzahl("select count(*) from Lagerbuchungen where Datum = '2007-08-12'"), 2);
    EXPECT_EQ(w.liste()->zeilenanzahl(), 2);

    // Empty answer: nothing, no message; an answer that is no date: the message.
    dialoge.eingabe("Bitte geben Sie an", "")
        .eingabe("Bitte geben Sie an", "abc")
        .meldung("Die markierte Buchung wurde nicht kopiert.");
    // The empty answer comes first and shows no message. "abc" comes second and gives the "not
    // copied" message. Two clicks therefore leave the count at 2.
    klick(&w, "kopieren");
    klick(&w, "kopieren");
    EXPECT_EQ(anzahl("select count(*) from Düngung"), 2);
}

// Kind 6 holds soil tests stored with year 0. The two-digit answer "12" gives 12.03.2007, not a
// day in the source's April. Only the date changes, Nmin 45 stays, and no stock booking is
// written.
TEST_F(MassnahmenTest, KopieEinerBodenprobeErsetztNurDasDatumOhneLager) {
    einstellwerte[15] = 1;
    buchung("Nährstoffmessung", 1, "01.04.2007", 0, "Nmin", {Wert(45.0f)});
    tabellenart = 6;
    M_Massnahmen w;
    w.laden();
    dialoge.eingabe("", "12").meldung("Die markierte Buchung wurde auf das Datum 12.03.2007 kopiert.");
    klick(&w, "kopieren");
    EXPECT_EQ(anzahl("select count(*) from Nährstoffmessung where Datum = '2007-03-12' and Nmin = 45"), 1);
    EXPECT_EQ(anzahl("select count(*) from Lagerbuchungen"), 0);
}

// Setting 92 makes delete ask first: No keeps the row and Yes removes it. With no Saat booking
// left, the field's L_Saat becomes NULL and L_Saatgut empty text, replacing the values set by hand
// above.
TEST_F(MassnahmenTest, LoeschenHaeltDieSchlagspaltenNach) {
    einstellwerte[92] = 1;
    datenbank.ausfuehren("update Schläge set L_Saat = '2007-04-01', L_Saatgut = 'Weizen' where ID = 1");
    buchung("Saat", 1, "01.04.2007", 2007, "Saatgut_Art", {Wert("Weizen")});
    tabellenart = 0;
    M_Massnahmen w;
    w.laden();
    dialoge.frage("Soll der ausgewählte Datensatz wirklich gelöscht werden?", Antwort::Nein);
    klick(&w, "löschen");
    EXPECT_EQ(anzahl("select count(*) from Saat"), 1);
    dialoge.frage("Soll der ausgewählte Datensatz wirklich gelöscht werden?", Antwort::Ja);
    klick(&w, "löschen");
    EXPECT_EQ(anzahl("select count(*) from Saat"), 0);
    EXPECT_EQ(w.liste()->zeilenanzahl(), 0);
    EXPECT_EQ(schlagspalte("L_Saat", 1), "<Null>");
    EXPECT_EQ(schlagspalte("L_Saatgut", 1), "");
}

// One observation row belongs to alt and two belong to neu. Delete acts on the current booking,
// the newest, and takes its two observations with it. Alt's observation stays, the field's
// L_PfSchutz falls back to alt's date, and alt becomes current.
TEST_F(MassnahmenTest, LoeschenEinesPflanzenschutzesMitBeobachtungen) {
    const qint64 alt = buchung("Pflanzenschutz", 1, "01.04.2007");
    const qint64 neu = buchung("Pflanzenschutz", 1, "01.05.2007");
    for (qint64 k : {alt, neu, neu})
        datenbank.ausfuehren("insert into PfSchutz_Beobachtungen (Kennung) values (?)", {Wert(k)});
    tabellenart = 3;
    M_Massnahmen w;
    w.laden();
    klick(&w, "löschen");  // without confirmation (setting 92 off); the newest is current
    EXPECT_EQ(anzahl("select count(*) from Pflanzenschutz"), 1);
    EXPECT_EQ(anzahl("select count(*) from PfSchutz_Beobachtungen"), 1);
    EXPECT_EQ(anzahl("select count(*) from PfSchutz_Beobachtungen where Kennung = ?", {Wert(alt)}), 1);
    EXPECT_EQ(schlagspalte("L_PfSchutz", 1), "01.04.2007");
    EXPECT_EQ(w.aktuellebuchung(), alt);
}

// The field gets a 2008 row besides 2007, and both start with 'alt' crops. After the 2008 plan is
// deleted, 2007 shows "Weizen/A" (kind and variety joined by a slash) and no following crop. 2008
// keeps Weizen/A as its previous crop and has no current one.
TEST_F(MassnahmenTest, LoeschenEinerAnbauplanungBerechnetDieFruchtfolge) {
    schlag(1, "Acker", "1", 2008);
    datenbank.ausfuehren("update Schläge set Akt_Frucht = 'alt', Vor_Frucht = 'alt' where ID = 1");
    datenbank.ausfuehren(
        "insert into Anbauplanung (Jahr_von, Jahr_bis, Fruchtart, Fruchtsorte, Hauptfrucht, Kennung) values "
        "(2007, 2007, 'Weizen', 'A', 'J', 1), (2008, 2008, 'Raps', 'B', 'J', 1)");
    tabellenart = 5;
    M_Massnahmen w;
    w.laden();
    ASSERT_EQ(w.liste()->zeilenanzahl(), 2);
    klick(&w, "löschen");  // the plan of 2008
    EXPECT_EQ(schlagspalte("Akt_Frucht", 1, 2007), "Weizen/A");
    EXPECT_EQ(schlagspalte("Nach_Frucht", 1, 2007), "");
    EXPECT_EQ(schlagspalte("Vor_Frucht", 1, 2008), "Weizen/A");
    EXPECT_EQ(schlagspalte("Akt_Frucht", 1, 2008), "");
}

// Column widths are kept per kind under QSettings "TEV70", application "masnahme<kind>", as a
// semicolon list; removing them at the start and end keeps runs apart. spaltenbreite counts from 1
// where the header counts from 0, so section 0 dragged to 10 reads back as column 1 at the minimum
// of 25.
TEST_F(MassnahmenTest, SpaltenbreitenJeArt) {
    for (int art : {3, 4}) QSettings("TEV70", QString("masnahme%1").arg(art)).remove("ColWidths");
    buchung("Pflanzenschutz", 1, "01.04.2007");
    tabellenart = 3;
    M_Massnahmen w;
    w.laden();
    w.liste()->horizontalHeader()->resizeSection(0, 10);  // dragged narrower than 25
    EXPECT_EQ(w.liste()->spaltenbreite(1), 25);
    EXPECT_TRUE(QSettings("TEV70", "masnahme3").value("ColWidths").toString().startsWith("25;"));
    w.liste()->horizontalHeader()->resizeSection(1, 140);
    // Kind 4 loads its own widths, so its column 2 is not the 140 just set for kind 3. Going back
    // restores kind 3's 25 and 140.
    klick(&w, "opti(4)");
    EXPECT_NE(w.liste()->spaltenbreite(2), 140);
    klick(&w, "opti(3)");
    EXPECT_EQ(w.liste()->spaltenbreite(1), 25);
    EXPECT_EQ(w.liste()->spaltenbreite(2), 140);
    for (int art : {3, 4}) QSettings("TEV70", QString("masnahme%1").arg(art)).remove("ColWidths");
}

// With buchunggespeichert "Ja", aktivieren clears it and writes each marked field's latest
// plant-protection date into L_PfSchutz. Field 1 is not marked and stays NULL.
TEST_F(MassnahmenTest, AktivierungNachSpeichernSchreibtLetzteMassnahmenDerMarkiertenSchlaege) {
    buchung("Pflanzenschutz", 2, "03.05.2007");
    buchung("Pflanzenschutz", 3, "04.05.2007");
    hauptliste.markieren(2, true);
    hauptliste.markieren(3, true);
    tabellenart = 3;
    M_Massnahmen w;
    w.laden();
    buchunggespeichert = "Ja";
    w.aktivieren();
    EXPECT_EQ(buchunggespeichert, "");
    EXPECT_EQ(schlagspalte("L_PfSchutz", 2), "03.05.2007");
    EXPECT_EQ(schlagspalte("L_PfSchutz", 3), "04.05.2007");
    EXPECT_EQ(schlagspalte("L_PfSchutz", 1), "<Null>");
}

}  // namespace

// The master-data window: kinds, copy, delete, the list print and the detail windows.
#include <QFile>
#include <QPlainTextEdit>

#include "masterdata/E_Maschinenkosten.h"
#include "core/H_Hilfe.h"
#include "masterdata/V_Stichworte.h"

#include "masterdata/V_Stammdaten.h"
#include "masterdata/V_Stammdaten_Fahrzeug.h"
#include "platform/raster.h"
#include "stammfenstertest.h"
#include "masterdata/stammliste.h"

namespace {

// Fixture for the master-data list window. It adds vehicle rows to StammFahrzeug with a fixed set
// of column values.
class Stammdatenfenster : public Stammfenstertest {
protected:
    // Besides the name and Kosten_h, each vehicle gets Baujahr '2001', PS 50, KW 36.8, Kosten_ha
    // 1, interest 2, depreciation 3 and Hinweise 'Hinweis'. The copy checks below find these in
    // the copy.
    void fahrzeug(const QString& name, double kostenh = 0) {
        datenbank.ausfuehren(
            QStringLiteral(
                "insert into StammFahrzeug (Fahrzeug, Baujahr, PS, KW, Kosten_ha, Kosten_h, "
                "Zinskosten_Jahr, Abschreibung_Jahr, Hinweise) values (?, '2001', 50, 36.8, 1, ?, 2, 3, 'Hinweis')"),
            {name, kostenh});
    }
};

// Kind 0, the staff table, is empty. Change, copy, delete and the list each give their message, in
// the order registered. Afterwards the mode is "Ändern" and the button opti(0) for kind 0 is
// checked.
TEST_F(Stammdatenfenster, LeeresPersonalGibtDieMeldungenDerBefehle) {
    tabellenart = 0;
    V_Stammdaten w;
    w.laden();
    dialoge.meldung(QStringLiteral("Bitte markieren Sie zuerst den Datensatz, den Sie ändern möchten."))
        .meldung(QStringLiteral("Bitte markieren Sie zuerst den Datensatz, von dem eine Kopie erstellt werden soll!"))
        .meldung(QStringLiteral("Bitte markieren Sie zuerst den Datensatz, den Sie löschen möchten."))
        .meldung(QStringLiteral("Es wurden keine Stammdaten in der aktuellen Auswahl gefunden!"));
    for (const char* k : {"ändern", "kopieren", "löschen", "comlisten"}) klick(&w, QString::fromUtf8(k));
    EXPECT_EQ(bearbeitungsmodus, QStringLiteral("Ändern"));
    EXPECT_TRUE(kind<QPushButton>(&w, QStringLiteral("opti(0)"))->isChecked());
}

// stammsatzkopieren copies one row of a kind under a new key. It returns the refusal text, or an
// empty string when the copy is made or the source row is missing.
TEST_F(Stammdatenfenster, KopieUnterNeuemSchluesselOderAbweisungBeiVorhandenem) {
    fahrzeug(QStringLiteral("Schlepper 1"), 45.5);
    fahrzeug(QStringLiteral("schlepper 2"));
    const QString vorhanden = QStringLiteral(
        "Es existiert bereits ein Datenfeld 'Fahrzeug' mit dem Inhalt 'Schlepper 2'. Es wird deshalb keine Kopie "
        "angelegt.");
    // The key is trimmed and compared ignoring case: "  Schlepper 2 " meets "schlepper 2", and the
    // message quotes the trimmed input.
    EXPECT_EQ(stammsatzkopieren(datenbank, 1, 1, QStringLiteral("  Schlepper 2 ")), vorhanden);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from StammFahrzeug")), 2);
    // Its own key is taken too; an apostrophe is stored as a backtick; a long key is cut.
    EXPECT_FALSE(stammsatzkopieren(datenbank, 1, 1, QStringLiteral("Schlepper 1")).isEmpty());
    // " Bauer's Trac " is stored as 'Bauer`s Trac' with the id 3. The 24 digits are cut to the
    // first 20.
    EXPECT_EQ(stammsatzkopieren(datenbank, 1, 1, QStringLiteral(" Bauer's Trac ")), QString());
    EXPECT_EQ(stammsatzkopieren(datenbank, 1, 1, QStringLiteral("123456789012345678901234")), QString());
    Datensatzgruppe rs =
        datenbank.abfrage(QStringLiteral("select * from StammFahrzeug where Fahrzeug = 'Bauer`s Trac'"));
    ASSERT_EQ(rs.anzahl(), 1);
    EXPECT_EQ(rs.feld(QStringLiteral("ID")).ganzzahl(), 3);
    EXPECT_FLOAT_EQ(rs.feld(QStringLiteral("Kosten_h")).single(), 45.5f);
    EXPECT_FLOAT_EQ(rs.feld(QStringLiteral("KW")).single(), 36.8f);
    EXPECT_EQ(rs.feld(QStringLiteral("Hinweise")).text(), QStringLiteral("Hinweis"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from StammFahrzeug where Fahrzeug = '12345678901234567890'")), 1);
    // A source row that is gone copies nothing and says nothing.
    EXPECT_EQ(stammsatzkopieren(datenbank, 1, 99, QStringLiteral("Neu")), QString());
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from StammFahrzeug")), 4);
}

// Fruits (kind 5) take the variety as the key within one kind. 'akteur' is refused under Weizen,
// while 'Dekan', which exists only under Gerste, is copied from row 1 with its TKG 48.
TEST_F(Stammdatenfenster, KopieEinerFruchtBehaeltDieArt) {
    datenbank.ausfuehren(
        QStringLiteral("insert into Stammfrüchte (Art, Sorte, TKG) values ('Weizen', 'Akteur', 48), "
                       "('Gerste', 'Dekan', 40)"));
    EXPECT_FALSE(stammsatzkopieren(datenbank, 5, 1, QStringLiteral("akteur"), QStringLiteral("Weizen")).isEmpty());
    EXPECT_EQ(stammsatzkopieren(datenbank, 5, 1, QStringLiteral("Dekan"), QStringLiteral("Weizen")), QString());
    EXPECT_EQ(anzahl(QStringLiteral(
                  "select count(*) from Stammfrüchte where Art = 'Weizen' and Sorte = 'Dekan' and TKG = 48")),
              1);
}

// Copy through the window. The input dialog asks for the key; a duplicate gives the shorter window
// message, and blank input copies nothing. A valid key rereads the list, where 'A-Traktor' shows
// as row 1.
TEST_F(Stammdatenfenster, KopieUeberDasEingabefeldUndNeulesenDerListe) {
    fahrzeug(QStringLiteral("Schlepper 1"));
    fahrzeug(QStringLiteral("schlepper 2"));
    tabellenart = 1;
    V_Stammdaten w;
    w.laden();
    auto* li = kind<Raster>(&w, QStringLiteral("li"));
    ASSERT_EQ(li->zeilenanzahl(), 2);
    li->setzeaktuellezeile(1);
    dialoge
        .eingabe(QStringLiteral("Bitte geben Sie die Bezeichung für den neuen Inhalt des Datenfeldes 'Fahrzeug' ein."),
                 QStringLiteral("  Schlepper 2 "))
        .meldung(QStringLiteral("Es existiert bereits ein Datenfeld 'Fahrzeug' mit dem Inhalt 'Schlepper 2'."));
    klick(&w, QStringLiteral("kopieren"));
    li->setzeaktuellezeile(1);
    dialoge.eingabe(QStringLiteral("Wenn Sie nichts eintragen oder abbrechen"), QStringLiteral("   "));
    klick(&w, QStringLiteral("kopieren"));
    EXPECT_EQ(li->zeilenanzahl(), 2);
    li->setzeaktuellezeile(1);
    dialoge.eingabe(QStringLiteral("Fahrzeug"), QStringLiteral("A-Traktor"));
    klick(&w, QStringLiteral("kopieren"));
    ASSERT_EQ(li->zeilenanzahl(), 3);
    EXPECT_EQ(li->zelle(QStringLiteral("Fahrzeug"), 1), QStringLiteral("A-Traktor"));
}

// With setting 92 at 1, deleting asks first. Nein keeps both rows; Ja deletes the marked row from
// the table and the list, and the Saat booking that names 'A' stays.
TEST_F(Stammdatenfenster, LoeschenFragtNachEinstellungUndLaesstBuchungenStehen) {
    fahrzeug(QStringLiteral("A"));
    fahrzeug(QStringLiteral("B"));
    datenbank.ausfuehren(QStringLiteral("insert into Saat (Kfz_1) values ('A')"));
    einstellwerte[92] = 1;
    tabellenart = 1;
    V_Stammdaten w;
    w.laden();
    auto* li = kind<Raster>(&w, QStringLiteral("li"));
    li->setzeaktuellezeile(1);
    dialoge.frage(QStringLiteral("Soll der ausgewählte Datensatz wirklich gelöscht werden?"), Antwort::Nein);
    klick(&w, QStringLiteral("löschen"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from StammFahrzeug")), 2);
    dialoge.frage(QStringLiteral("Soll der ausgewählte Datensatz wirklich gelöscht werden?"), Antwort::Ja);
    klick(&w, QStringLiteral("löschen"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from StammFahrzeug")), 1);
    EXPECT_EQ(li->zeilenanzahl(), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Saat where Kfz_1 = 'A'")), 1);
}

// Clicking opti(7) sets the kind to 7 and reads the Pächter table, with 'Albers' first. Only the
// button of the new kind stays checked.
TEST_F(Stammdatenfenster, ArtwechselLiestDieTabelleDerArt) {
    fahrzeug(QStringLiteral("A"));
    datenbank.ausfuehren(QStringLiteral("insert into Pächter (Pächter) values ('Meier'), ('Albers')"));
    tabellenart = 1;
    V_Stammdaten w;
    w.laden();
    auto* li = kind<Raster>(&w, QStringLiteral("li"));
    EXPECT_EQ(li->zeilenanzahl(), 1);
    klick(&w, QStringLiteral("opti(7)"));
    EXPECT_EQ(tabellenart, 7);
    ASSERT_EQ(li->zeilenanzahl(), 2);
    EXPECT_EQ(li->zelle(QStringLiteral("Pächter"), 1), QStringLiteral("Albers"));
    EXPECT_TRUE(kind<QPushButton>(&w, QStringLiteral("opti(7)"))->isChecked());
    EXPECT_FALSE(kind<QPushButton>(&w, QStringLiteral("opti(1)"))->isChecked());
}

// Change opens the vehicle window in change mode on the current row, B. Inside, 7,5 is saved with
// ok(2), which moves on to A; ok(1) steps back to B, now showing 7,50.
TEST_F(Stammdatenfenster, AendernOeffnetDasDetailfensterAufDerAktuellenZeile) {
    fahrzeug(QStringLiteral("A"), 5);
    fahrzeug(QStringLiteral("B"), 6);
    tabellenart = 1;
    V_Stammdaten w;
    w.laden();
    auto* li = kind<Raster>(&w, QStringLiteral("li"));
    li->setzeaktuellezeile(2);
    // The handler runs on the vehicle window that the click below opens; that click returns only
    // after the window is cancelled.
    fenster.dann(QStringLiteral("V_Stammdaten_Fahrzeug"), [](QDialog* d) {
        auto* f = static_cast<V_Stammdaten_Fahrzeug*>(d);
        EXPECT_EQ(bearbeitungsmodus, QStringLiteral("Ändern"));
        EXPECT_EQ(f->t(0), QStringLiteral("B"));
        EXPECT_EQ(f->tz(3), QStringLiteral("6,00"));
        f->setzetz(3, QStringLiteral("7,5"));
        d->findChild<QPushButton*>(QStringLiteral("ok(2)"))->click();
        EXPECT_EQ(f->t(0), QStringLiteral("A"));
        d->findChild<QPushButton*>(QStringLiteral("ok(1)"))->click();
        // The row saved before shows what is stored.
        EXPECT_EQ(f->tz(3), QStringLiteral("7,50"));
        d->findChild<QPushButton*>(QStringLiteral("abbrechen"))->click();
    });
    klick(&w, QStringLiteral("ändern"));
    // After the detail window closes, the list is read again and shows the stored 7,5.
    EXPECT_EQ(li->zelle(QStringLiteral("Kosten_h"), 2), QStringLiteral("7,5"));
}

// stammdatenlistenzeilen returns the columns of a kind, a right-alignment flag per column and one
// tab-joined text per row. Numbers are right-aligned, money is shown in German form with the euro
// sign, an apostrophe becomes a backtick, and each row ends with a tab.
TEST_F(Stammdatenfenster, ListendruckMitSpaltenAusrichtungUndZellen) {
    datenbank.ausfuehren(
        QStringLiteral("insert into StammPersonal (Name_Person, Beruf, Lohn_h, Anzahl_Personen, Anstellung, "
                       "Bemerkung) values ('Hans', 'Fahrer', 1234.5, 2, 'F', 'O''Neil')"));
    datenbank.ausfuehren(
        QStringLiteral("insert into StammMaschine (Maschine, Arbeitsbreite_m) values ('Egge', 1.5), ('Pflug', null)"));
    Stammdatenliste p = stammdatenlistenzeilen(datenbank, 0);
    EXPECT_EQ(p.spalten, (QStringList{QStringLiteral("Name_Person"), QStringLiteral("Beruf"), QStringLiteral("Lohn_h"),
                                      QStringLiteral("Anzahl_Personen"), QStringLiteral("Anstellung"),
                                      QStringLiteral("Bemerkung"), QStringLiteral("ID")}));
    EXPECT_EQ(p.rechts, (QList<bool>{false, false, true, true, false, false, true}));
    ASSERT_EQ(p.zeilen.size(), 1);
    EXPECT_EQ(p.zeilen[0], QStringLiteral("Hans\tFahrer\t1.234,50 €\t2\tF\tO`Neil\t1\t"));
    Stammdatenliste m = stammdatenlistenzeilen(datenbank, 2);
    const int breite = static_cast<int>(m.spalten.indexOf(QStringLiteral("Arbeitsbreite_m")));
    EXPECT_EQ(m.zeilen[0].split(QLatin1Char('\t'))[breite], QStringLiteral("1,50"));
    // A null width is printed as 0,00.
    EXPECT_EQ(m.zeilen[1].split(QLatin1Char('\t'))[breite], QStringLiteral("0,00"));

    tabellenart = 0;
    V_Stammdaten w;
    w.laden();
    // The preview dialog is rejected, yet the list file gridli.txt has already been written.
    fenster.dann(QStringLiteral("A_Zwischenliste"), [](QDialog* d) { d->reject(); });
    klick(&w, QStringLiteral("comlisten"));
    EXPECT_TRUE(QFile::exists(pfad(QStringLiteral("gridli.txt"))));
}

// For three windows, the help button opens H_Hilfe on the window's own topic with the matching
// text. Each pass sets a hand-over value first.
TEST_F(Stammdatenfenster, HilfeZeigtDenAbschnittDesFensters) {
    ASSERT_TRUE(hilfedateianlegen());
    struct Fall {
        std::function<TevFenster*()> machen;
        const char* thema;
        const char* text;
    };
    const Fall faelle[] = {
        {[] { return new V_Stammdaten; }, "V_Stammdaten", "Kopie: legt eine Kopie"},
        {[] { return new V_Stichworte; }, "V_Stichworte", "Die Stichwortlisten füllen"},
        {[] { return new E_Maschinenkosten; }, "E_Maschinenkosten", "Kosten je Jahr"},
    };
    for (const Fall& f : faelle) {
        // Each window is made fresh and loaded before its help button is clicked.
        std::unique_ptr<TevFenster> w(f.machen());
        w->laden();
        QString text;
        fenster.dann(QStringLiteral("H_Hilfe"), [&](QDialog* d) {
            if (auto* t = d->findChild<QPlainTextEdit*>()) text = t->toPlainText();
            d->reject();
        });
        uebergabetext = QStringLiteral("3,86");
        klick(w.get(), QStringLiteral("comhilfe"));
        EXPECT_EQ(hilfethema, QString::fromUtf8(f.thema));
        EXPECT_TRUE(text.contains(QString::fromUtf8(f.text))) << f.thema;
    }
    // The calculator's activation after the help forgets a hand-over.
    EXPECT_TRUE(uebergabetext.isEmpty());
}

}  // namespace

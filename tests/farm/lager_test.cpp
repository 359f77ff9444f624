// The stock: the stock window, its deletes and take-over, the article and movement windows.
#include <QTabWidget>

#include "bookings/lagerbestand.h"
#include "farm/V_Lager.h"
#include "farm/V_Lagerartikel.h"
#include "farm/V_Lagerbuchungen.h"
#include "farm/lager.h"
#include "betriebstest.h"

namespace {

// Adds stock articles and movements directly to the database, and reads the stock back.
class Lager : public Betriebstest {
protected:
    void artikel(const QString& gruppe, const QString& name, double bestand, double minimum = 0) {
        datenbank.ausfuehren(QStringLiteral("insert into Lagerartikel (Warengruppe, Artikel, Bestand, Mindestbestand, "
                                            "Lieferant) values (?, ?, ?, ?, '')"),
                             {gruppe, name, bestand, minimum});
    }
    void bewegung(const QString& datum, const QString& gruppe, const QString& name, double ein, double aus) {
        datenbank.ausfuehren(QStringLiteral("insert into Lagerbuchungen (Datum, Warengruppe, Artikel, Wareneingang, "
                                            "Warenausgang) values (?, ?, ?, ?, ?)"),
                             {Wert::datum(datum), gruppe, name, ein, aus});
    }
    // Reads the stock of the first article with that name, whatever its group.
    double bestand(const QString& name) {
        return datenbank.wert(QStringLiteral("select Bestand from Lagerartikel where Artikel = ?"), {name}).zahl();
    }
};

// Movements sort by date: C (01.01.), A (02.01.), B (05.01.), so the last row is B.
TEST_F(Lager, OeffnetAufDenBuchungenMitDerLetztenAktuell) {
    bewegung(QStringLiteral("02.01.2007"), QStringLiteral("D"), QStringLiteral("A"), 1, 0);
    bewegung(QStringLiteral("05.01.2007"), QStringLiteral("D"), QStringLiteral("B"), 1, 0);
    bewegung(QStringLiteral("01.01.2007"), QStringLiteral("D"), QStringLiteral("C"), 1, 0);
    V_Lager w;
    w.laden();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Lagerverwaltung"));
    auto* tab = kind<QTabWidget>(&w, QStringLiteral("sstab"));
    EXPECT_EQ(tab->tabText(tab->currentIndex()), QStringLiteral("Lager-Buchungen"));
    EXPECT_EQ(w.li()->aktuellezeile(), 3);
    EXPECT_EQ(w.li()->zelle(QStringLiteral("Artikel"), 3), QStringLiteral("B"));
    // The row number stays over a rebuild.
    w.li()->setzeaktuellezeile(2);
    // listeeinlesen keeps the current row at 2 when it rebuilds the list.
    w.listeeinlesen();
    EXPECT_EQ(w.li()->aktuellezeile(), 2);
}

// KAS starts at 4. Row 1 is the 10 in on 01.01.; deleting it gives 4 - 10, which stops at 0. Next,
// row 1 is the 3 out; deleting it adds 3 back, giving 3.
TEST_F(Lager, LoeschenNimmtDieMengenZurueckNichtUnterNull) {
    artikel(QStringLiteral("Dünger"), QStringLiteral("KAS"), 4);
    bewegung(QStringLiteral("01.01.2007"), QStringLiteral("Dünger"), QStringLiteral("KAS"), 10, 0);
    bewegung(QStringLiteral("02.01.2007"), QStringLiteral("Dünger"), QStringLiteral("KAS"), 0, 3);
    bewegung(QStringLiteral("03.01.2007"), QStringLiteral("Dünger"), QStringLiteral("Weg"), 0, 5);
    V_Lager w;
    w.laden();
    w.li()->setzeaktuellezeile(1);
    klick(&w, QStringLiteral("löschen"));
    EXPECT_DOUBLE_EQ(bestand(QStringLiteral("KAS")), 0);
    ASSERT_EQ(w.li()->zeilenanzahl(), 2);
    w.li()->setzeaktuellezeile(1);
    klick(&w, QStringLiteral("löschen"));
    EXPECT_DOUBLE_EQ(bestand(QStringLiteral("KAS")), 3);
    // A movement whose article is gone is deleted alone.
    klick(&w, QStringLiteral("löschen"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Lagerbuchungen")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Lagerartikel")), 1);
}

TEST_F(Lager, UebernahmeDerStammdatenNurEinmal) {
    // KAS is in both master tables and already exists as a Düngemittel article with a stock of 7.
    datenbank.ausfuehren(QStringLiteral("insert into StammDüngemittel (Mittel) values ('KAS'), ('Harnstoff')"));
    datenbank.ausfuehren(QStringLiteral("insert into StammPfSchutz (Mittel) values ('KAS')"));
    artikel(QStringLiteral("Düngemittel"), QStringLiteral("KAS"), 7);
    V_Lager w;
    w.laden();
    const QString f = QStringLiteral("Sollen die Düngemittel und Pflanzenschutzmittel wirklich");
    // Three answers are queued for the import question, which the later clicks consume.
    dialoge.frage(f, Antwort::Ja).frage(f, Antwort::Ja).frage(f, Antwort::Nein);
    klick(&w, QStringLiteral("comimport"));
    // The import adds Harnstoff and the plant-protection KAS, giving 3 articles. New articles
    // start at 0, and the existing KAS keeps its 7.
    EXPECT_EQ(w.liartikel()->zeilenanzahl(), 3);
    EXPECT_DOUBLE_EQ(bestand(QStringLiteral("Harnstoff")), 0);
    EXPECT_DOUBLE_EQ(datenbank
                         .wert(QStringLiteral("select Bestand from Lagerartikel where Warengruppe = 'Düngemittel' and "
                                              "Artikel = 'KAS'"))
                         .zahl(),
                     7);
    klick(&w, QStringLiteral("comimport"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Lagerartikel")), 3);
    datenbank.ausfuehren(QStringLiteral("insert into StammDüngemittel (Mittel) values ('Kalk')"));
    klick(&w, QStringLiteral("comimport"));
    // Kalk added to the master data does not reach the articles through the button, but the direct
    // call below adds it and returns 1.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Lagerartikel")), 3);
    EXPECT_EQ(lagerartikeluebernehmen(datenbank), 1);
}

TEST_F(Lager, ArtikelDoppeltAbgewiesenUndUmbenennungInDieBuchungen) {
    artikel(QStringLiteral("A"), QStringLiteral("B"), 5);
    artikel(QStringLiteral("A"), QStringLiteral("X"), 1);
    bewegung(QStringLiteral("01.01.2007"), QStringLiteral("A"), QStringLiteral("B"), 5, 0);
    V_Lager v;
    v.laden();
    v.liartikel()->setzeaktuellezeile(1);
    dann(QStringLiteral("V_Lagerartikel"), [this](QDialog* d) {
        auto* w = static_cast<V_Lagerartikel*>(d);
        EXPECT_EQ(w->kom(1), QStringLiteral("B"));
        EXPECT_EQ(w->tz(0), QStringLiteral("5,00"));
        // "x" is refused because an article "X" exists in group A, so the check ignores case.
        w->setzekom(1, QStringLiteral("x"));
        dialoge.meldung(QStringLiteral("Dieser Artikel existiert bereits in der Warenliste"));
        klick(w, QStringLiteral("ok(0)"));
        // Its own names pass; only the supplier changed: no question.
        w->setzekom(1, QStringLiteral("B"));
        w->setzekom(2, QStringLiteral("Handel"));
        // ok(2) saves and moves to the next article, X; from the last row it goes back to B, which
        // shows the supplier Handel it saved.
        klick(w, QStringLiteral("ok(2)"));
        EXPECT_EQ(w->kom(1), QStringLiteral("X"));
        klick(w, QStringLiteral("ok(2)"));
        EXPECT_EQ(w->kom(2), QStringLiteral("Handel"));
        w->setzekom(1, QStringLiteral("C"));
        // The article is renamed from B to C; answering Ja carries the new name into the
        // movements.
        dialoge.frage(QStringLiteral("Der Lagerartikel wurde von A / B auf A / C geändert. Soll die Änderung auch auf "
                                     "die Lagerbuchungen ausgeführt werden?"),
                      Antwort::Ja);
        klick(w, QStringLiteral("ok(0)"));
    });
    klick(&v, QStringLiteral("ändernartikel"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Lagerbuchungen where Artikel = 'C'")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Lagerartikel where Artikel = 'C' and Lieferant = 'Handel'")),
              1);
}

// Movement tests that go through the entry window.
class Lagerbuchung : public Lager {
protected:
    std::unique_ptr<Tabellenliste> liste() {
        return std::make_unique<Tabellenliste>(datenbank, QStringLiteral("Lagerbuchungen"),
                                               QStringLiteral("Datum, Warengruppe, Artikel"));
    }
    // A new movement saved with OK.
    void buchen(const QString& gruppe, const QString& name, const QString& ein, const QString& aus) {
        // Each call opens a new entry window in Neu mode on a fresh list and saves with OK.
        eingabemodus = QStringLiteral("Neu");
        auto l = liste();
        V_Lagerbuchungen w(l.get());
        w.laden();
        w.setzekom(0, gruppe);
        w.setzekom(1, name);
        w.setzetz(0, ein);
        w.setzetz(1, aus);
        klick(&w, QStringLiteral("ok(0)"));
    }
};

TEST_F(Lagerbuchung, NeueBewegungenAendernDenBestand) {
    artikel(QStringLiteral("D"), QStringLiteral("A"), 5);
    // 5 + 10 gives 15; then 23 out from 15 stops at 0.
    buchen(QStringLiteral("D"), QStringLiteral("A"), QStringLiteral("10,00"), QStringLiteral("0,00"));
    EXPECT_DOUBLE_EQ(bestand(QStringLiteral("A")), 15);
    buchen(QStringLiteral("D"), QStringLiteral("A"), QStringLiteral("0,00"), QStringLiteral("23,00"));
    EXPECT_DOUBLE_EQ(bestand(QStringLiteral("A")), 0);
    // With stock and minimum both at 10, a movement of zero in and zero out is refused with a
    // message. 0,50 out leaves 9,50, which is below 10 and gives the hint. 0,50 in brings the
    // stock back to exactly 10, and that gives no hint.
    datenbank.ausfuehren(QStringLiteral("update Lagerartikel set Bestand = 10, Mindestbestand = 10"));
    dialoge.meldung(QStringLiteral("Die Wareneingänge und/oder Warenausgänge müssen angegeben werden."))
        .meldung(QStringLiteral("Hinweis!"));
    buchen(QStringLiteral("D"), QStringLiteral("A"), QStringLiteral("0,00"), QStringLiteral("0,00"));
    buchen(QStringLiteral("D"), QStringLiteral("A"), QStringLiteral("0,00"), QStringLiteral("0,50"));
    buchen(QStringLiteral("D"), QStringLiteral("A"), QStringLiteral("0,50"), QStringLiteral("0,00"));  // exactly 10
    ASSERT_EQ(dialoge.gezeigt.size(), 2);
    EXPECT_EQ(dialoge.gezeigt.value(1).text,
              QStringLiteral("Hinweis!\r\n\r\nDer Mindestbestand von 10,00 wurde unterschritten. Der aktuelle "
                             "Lagerbestand liegt bei 9,50 Einheiten."));
    // The four movements stored are the 10 in, the 23 out and the two of 0,50; the zero movement
    // was refused.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Lagerbuchungen")), 4);
}

TEST_F(Lagerbuchung, GruppeMitGenauEinemArtikelSetztDiesen) {
    artikel(QStringLiteral("Düngemittel"), QStringLiteral("KAS"), 0);
    artikel(QStringLiteral("Saatgut"), QStringLiteral("Ritmo"), 0);
    artikel(QStringLiteral("Saatgut"), QStringLiteral("Julius"), 0);
    eingabemodus = QStringLiteral("Neu");
    auto l = liste();
    V_Lagerbuchungen w(l.get());
    w.laden();
    w.setzekom(1, QStringLiteral("vorher"));
    struct Fall {
        const char* gruppe;
        const char* artikel;
    };
    // One article: it is taken; two or none: the article box stays as it was.
    for (const Fall& f : {Fall{"Düngemittel", "KAS"}, Fall{"Saatgut", "KAS"}, Fall{"Sonstiges", "KAS"}}) {
        w.setzekom(0, QString::fromUtf8(f.gruppe));
        w.gruppegewaehlt();
        EXPECT_EQ(w.kom(1), QString::fromUtf8(f.artikel)) << f.gruppe;
    }
}

TEST_F(Lagerbuchung, FehlenderArtikelAufWunschAngelegtOhneMenge) {
    // Without an article the movement is refused with this message before any question.
    dialoge.meldung(QStringLiteral("Das Datum, die Warengruppe und der Artikel muß eingegeben werden."));
    buchen(QStringLiteral("D"), QString(), QStringLiteral("3,00"), QStringLiteral("0,00"));
    const QString f = QStringLiteral(
        "Die Warengruppe existiert noch nicht in der Warenliste. Soll diese jetzt eingetragen werden?\r\n\r\nDen "
        "Bestand und die Mindestbestände müssen noch angepaßt werden.");
    // With Nein no article is created, yet the movement is stored; that is one of the 2 movements
    // counted at the end.
    dialoge.frage(f, Antwort::Nein);
    buchen(QStringLiteral("D"), QStringLiteral("Neu"), QStringLiteral("3,00"), QStringLiteral("0,00"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Lagerartikel")), 0);
    dialoge.frage(f, Antwort::Ja);
    buchen(QStringLiteral("D"), QStringLiteral("Neu"), QStringLiteral("3,00"), QStringLiteral("0,00"));
    // With Ja the article is created with a stock of 0, although 3 come in.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Lagerartikel where Bestand = 0 and Artikel = 'Neu'")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Lagerbuchungen")), 2);
}

TEST_F(Lagerbuchung, AendernVerrechnetAlteMengenAuchBeiArtikelwechsel) {
    artikel(QStringLiteral("D"), QStringLiteral("A"), 15);
    artikel(QStringLiteral("D"), QStringLiteral("B"), 2);
    bewegung(QStringLiteral("01.01.2007"), QStringLiteral("D"), QStringLiteral("A"), 10, 0);
    bewegung(QStringLiteral("02.01.2007"), QStringLiteral("D"), QStringLiteral("A"), 4, 0);
    eingabemodus = QStringLiteral("Ändern");
    auto l = liste();
    // The rows sort by date, so row 1 is the movement of 10 in on 01.01.
    l->setzeaktuellezeile(1);
    V_Lagerbuchungen w(l.get());
    w.laden();
    EXPECT_EQ(w.tz(0), QStringLiteral("10,00"));
    w.setzekom(1, QStringLiteral("B"));
    // Moving row 1 from A to B takes the 10 back from A (15 - 10 = 5) and adds it to B (2 + 10 =
    // 12).
    klick(&w, QStringLiteral("ok(2)"));
    EXPECT_DOUBLE_EQ(bestand(QStringLiteral("A")), 5);
    EXPECT_DOUBLE_EQ(bestand(QStringLiteral("B")), 12);
    // Row 2: from 4 in to 3 out on A (5): 5 - 3 - 4 is below 0.
    EXPECT_EQ(w.tz(0), QStringLiteral("4,00"));
    w.setzetz(0, QStringLiteral("0,00"));
    w.setzetz(1, QStringLiteral("3,00"));
    klick(&w, QStringLiteral("ok(2)"));
    // Changing 4 in to 3 out on A gives 5 - 4 - 3 = -2, which stops at 0.
    EXPECT_DOUBLE_EQ(bestand(QStringLiteral("A")), 0);
    // Back on row 1 the stored values show, and saving them again changes nothing.
    EXPECT_EQ(w.kom(1), QStringLiteral("B"));
    // Saving row 1 again with its stored values leaves B at 12.
    klick(&w, QStringLiteral("ok(1)"));
    EXPECT_DOUBLE_EQ(bestand(QStringLiteral("B")), 12);
}

TEST_F(Lagerbuchung, FehlerZwischenBewegungUndBestandLaesstBeidesUnveraendert) {
    artikel(QStringLiteral("D"), QStringLiteral("A"), 5);
    // The trigger makes every update of Lagerartikel fail, so the stock change after the movement
    // insert fails.
    datenbank.ausfuehren(QStringLiteral(
        "create trigger bestandsperre before update on Lagerartikel begin select raise(abort, 'gesperrt'); end"));
    dialoge.meldung();
    // The error message is shown; the movement is not stored and the stock stays at 5.
    buchen(QStringLiteral("D"), QStringLiteral("A"), QStringLiteral("10,00"), QStringLiteral("0,00"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Lagerbuchungen")), 0);
    EXPECT_DOUBLE_EQ(bestand(QStringLiteral("A")), 5);
    bewegung(QStringLiteral("01.01.2007"), QStringLiteral("D"), QStringLiteral("A"), 1, 0);
    const qint64 id = datenbank.wert(QStringLiteral("select max(ID) from Lagerbuchungen")).ganzzahl();
    // Deleting fails on the same trigger, throws DatenbankFehler, and the movement stays.
    EXPECT_THROW(lagerbuchungloeschen(datenbank, id), DatenbankFehler);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Lagerbuchungen")), 1);
}

TEST_F(Lager, BestandslistenUndBuchungsliste) {
    artikel(QStringLiteral("D"), QStringLiteral("A"), 4, 5);
    artikel(QStringLiteral("D"), QStringLiteral("B"), 5, 5);
    artikel(QStringLiteral("C"), QStringLiteral("Z"), 0, 0);
    // The list of articles below their minimum has only A (4 < 5). B, at exactly 5, is not below
    // its minimum.
    Listeninhalt l = lagerbestandsliste(datenbank, true);
    ASSERT_EQ(l.zeilen.size(), 1);
    EXPECT_EQ(l.zeilen[0], QStringList({QStringLiteral("D"), QStringLiteral("A"), QStringLiteral("4,00"),
                                        QStringLiteral("5,00"), QString(), QStringLiteral("1")}));
    // The full list has all three articles, and group C sorts before D, so Z comes first.
    l = lagerbestandsliste(datenbank, false);
    ASSERT_EQ(l.zeilen.size(), 3);
    EXPECT_EQ(l.zeilen[0].value(1), QStringLiteral("Z"));
    EXPECT_TRUE(l.spalten[5].rechtsbuendig);

    bewegung(QStringLiteral("01.07.2006"), QStringLiteral("D"), QStringLiteral("A"), 1234.5, 0);
    bewegung(QStringLiteral("30.06.2007"), QStringLiteral("D"), QStringLiteral("A"), 0, 200);
    // The third movement has no group and lies one day after the range below.
    bewegung(QStringLiteral("01.07.2007"), QString(), QStringLiteral("A"), 0, 1);
    QString fehler;
    Lagerbuchungsauswahl a;
    a.spalten = QStringList{QStringLiteral("Datum"), QStringLiteral("Wareneingang"), QStringLiteral("Warenausgang")};
    a.von = QStringLiteral("01.07.2006");
    a.bis = QStringLiteral("30.06.2007");
    // Both range ends count: the movements on 01.07.2006 and on 30.06.2007 are listed, and the
    // total in row 3 sums their amounts.
    l = lagerbuchungsliste(datenbank, a, fehler);
    ASSERT_EQ(l.zeilen.size(), 4);
    EXPECT_EQ(l.zeilen[0],
              QStringList({QStringLiteral("01.07.2006"), QStringLiteral("1234,50"), QStringLiteral("0,00")}));
    EXPECT_EQ(l.zeilen[1],
              QStringList({QStringLiteral("30.06.2007"), QStringLiteral("0,00"), QStringLiteral("200,00")}));
    EXPECT_EQ(l.zeilen[3],
              QStringList({QStringLiteral("GESAMT"), QStringLiteral("1234,50"), QStringLiteral("200,00")}));
    a.bis = QStringLiteral("31.12.2007");
    // Grouped up to 31.12.2007: D has 1234,50 in and 200,00 out, a difference of 1034,50 from 2
    // movements. GESAMT repeats D's figures, with 200,00 out rather than 201,00.
    l = lagergruppiert(datenbank, 0, a.von, a.bis, fehler);
    ASSERT_EQ(l.zeilen.size(), 3);
    EXPECT_EQ(l.spalten[1].titel, QStringLiteral("Wareneingang"));
    EXPECT_EQ(l.zeilen[0], QStringList({QStringLiteral("D"), QStringLiteral("1234,50"), QStringLiteral("200,00"),
                                        QStringLiteral("1034,50"), QStringLiteral("2")}));
    EXPECT_EQ(l.zeilen[2], QStringList({QStringLiteral("GESAMT"), QStringLiteral("1234,50"), QStringLiteral("200,00"),
                                        QStringLiteral("1034,50")}));
}

}  // namespace

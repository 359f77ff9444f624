// The EUREPGAP storage documentation window: stores, booking kinds, the entry panel and saving.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "core/einstellung.h"
#include "core/routinen.h"
#include "farm/V_Lagerdokumentation_neu.h"
#include "farm/lagerdokumentation.h"
#include "betriebstest.h"
#include "fensterbild.h"

namespace {

class Lagerdoku : public Betriebstest {
protected:
    // Resets every setting the window reads or writes, so each test starts from year 0, an empty
    // box pattern and a hint flag that is not yet set. The flag is static and shared by every
    // window, and the hint test depends on it being false at the start.
    void SetUp() override {
        Betriebstest::SetUp();
        gewaehlteswj = QStringLiteral("2008");
        einstellwerte[einstellung::LagerdokumentationAbJahr] = 0;
        einstellwerte[einstellung::LagerdokumentationJahr] = 0;
        einstelltexte[einstellung::LagerdokumentationKaestchen].clear();
        V_Lagerdokumentation_neu::hinweisgezeigt = false;
    }
    // Inserts a store row and returns its new ID. Tests use this ID as the Kennung of bookings.
    qint64 lager(const QString& name) {
        datenbank.ausfuehren(QStringLiteral("insert into Lagersilos (Lager) values (?)"), {name});
        return datenbank.letzteid();
    }
    // Inserts one intake for the store. It is dated 1 August of the year before the crop year, so
    // the crop year 2008 gives 01.08.2007. The user is always Hans and the origin always Schlag 1.
    void einlagern(qint64 kennung, int jahr, const QString& frucht) {
        datenbank.ausfuehren(
            QStringLiteral("insert into Lager_Einlagern (Datum, Jahr, Anwender, Fruchtart, "
                           "Herkunft, Kennung) values (?, ?, 'Hans', ?, 'Schlag 1', ?)"),
            {Wert::datum(QStringLiteral("01.08.") + QString::number(jahr - 1)), jahr, frucht, kennung});
    }
    // The user's click on a store row.
    static void lagerklicken(V_Lagerdokumentation_neu& w, int zeile) {
        // Sets the current row and marks it before the signal, because the window reads both when
        // it handles the click.
        w.lilager()->setzeaktuellezeile(zeile);
        w.lilager()->markieren(zeile, true);
        emit w.lilager()->mausgeklickt(1);
    }
    static void buchungklicken(V_Lagerdokumentation_neu& w, int zeile) {
        // Bookings are only made current, not marked. The click signal then loads that booking
        // into the entry panel.
        w.li()->setzeaktuellezeile(zeile);
        emit w.li()->mausgeklickt(1);
    }
    static void setzen(V_Lagerdokumentation_neu& w, const QString& name, const QString& text) {
        // A combo box takes the text as its edit text; any other named child gets it through
        // setText. This lets one helper fill both kinds of box.
        if (auto* k = w.findChild<QComboBox*>(name))
            k->setEditText(text);
        else
            kind(&w, name)->setText(text);
    }
    // Clicks the radio button of a booking kind, from 0 for intake to 8 for hygiene.
    static void art(V_Lagerdokumentation_neu& w, int i) { klick(&w, QStringLiteral("schalterart(%1)").arg(i)); }
    static void ankreuzen(V_Lagerdokumentation_neu& w, const QString& name, bool an) {
        auto* k = kind<QCheckBox>(&w, name);
        // Clicks only when the state differs, so a box already in the wanted state is left alone
        // and its click handler does not run.
        if (k->isChecked() != an) k->click();
    }
};

TEST_F(Lagerdoku, OeffnetMitDenEinstellungenUndLeererBuchungsliste) {
    const qint64 silo = lager(QStringLiteral("Silo 1"));
    einlagern(silo, 2008, QStringLiteral("Weizen"));
    // AbJahr 1 must select optijahr(1). In the pattern "10100000", position 0 and position 2 are
    // ticked, so koneurep(0) and koneurep(2) are checked and koneurep(1) is not.
    einstellwerte[einstellung::LagerdokumentationAbJahr] = 1;
    einstelltexte[einstellung::LagerdokumentationKaestchen] = QStringLiteral("10100000");
    V_Lagerdokumentation_neu w;
    w.laden();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Lagerdokumentation EUREPGAP"));
    EXPECT_TRUE(kind<QRadioButton>(&w, QStringLiteral("schalterart(0)"))->isChecked());
    EXPECT_TRUE(kind<QRadioButton>(&w, QStringLiteral("optijahr(1)"))->isChecked());
    // A year of 0 (a new settings file) gives the chosen crop year.
    EXPECT_EQ(text(&w, QStringLiteral("tjahr(1)")), QStringLiteral("2008"));
    EXPECT_EQ(text(&w, QStringLiteral("tjahr(2)")), QStringLiteral("2008"));
    EXPECT_EQ(text(&w, QStringLiteral("tdat")), tagesdatum);
    EXPECT_TRUE(kind<QCheckBox>(&w, QStringLiteral("koneurep(0)"))->isChecked());
    EXPECT_FALSE(kind<QCheckBox>(&w, QStringLiteral("koneurep(1)"))->isChecked());
    EXPECT_TRUE(kind<QCheckBox>(&w, QStringLiteral("koneurep(2)"))->isChecked());
    // The store list is filled on load. The booking list stays empty until a store is clicked.
    EXPECT_EQ(w.lilager()->zeilenanzahl(), 1);
    EXPECT_EQ(w.li()->zeilenanzahl(), 0);
    // The crop box lists the crops found in the intakes, here only Weizen.
    EXPECT_EQ(kind<QComboBox>(&w, QStringLiteral("komart"))->itemText(0), QStringLiteral("Weizen"));
    // Clicking the store puts its name into t(3) and lists its one intake, which belongs to crop
    // year 2008.
    lagerklicken(w, 1);
    EXPECT_EQ(text(&w, QStringLiteral("t(3)")), QStringLiteral("Silo 1"));
    EXPECT_EQ(w.li()->zeilenanzahl(), 1);
    // The filter year hides older bookings.
    setzen(w, QStringLiteral("tjahr(1)"), QStringLiteral("2009"));
    // The filter change does not refresh the list by itself, so the bookings are read again
    // explicitly.
    w.buchungeneinlesen();
    EXPECT_EQ(w.li()->zeilenanzahl(), 0);
    // The close keeps filter, its year and the output choice; closing otherwise keeps nothing.
    w.jahrblaettern(1, 1);
    // koneurep(7) was unticked by the loaded pattern. The click ticks it, so the saved pattern
    // becomes "10100001".
    klick(&w, QStringLiteral("koneurep(7)"));
    klick(&w, QStringLiteral("cmdschließen"));
    EXPECT_EQ(einstellwerte[einstellung::LagerdokumentationAbJahr], 1);
    EXPECT_EQ(einstellwerte[einstellung::LagerdokumentationJahr], 2010);
    EXPECT_EQ(einstelltexte[einstellung::LagerdokumentationKaestchen], QStringLiteral("10100001"));
}

TEST_F(Lagerdoku, DieJahrboxenBleibenZwischen1900Und2099) {
    V_Lagerdokumentation_neu w;
    w.laden();
    struct Fall {
        QString text;
        int schritt;
        QString erwartet;
    };
    // The cases cover the upper bound 2099 stepped up, the lower bound 1900 stepped down, an empty
    // box that becomes 1900, and a normal step from 2007 to 2008.
    for (const Fall& f :
         {Fall{"2099", 1, "2099"}, Fall{"1900", -1, "1900"}, Fall{"", 1, "1900"}, Fall{"2007", 1, "2008"}}) {
        // All three year boxes follow the same limits.
        for (int i = 0; i < 3; ++i) {
            setzen(w, QStringLiteral("tjahr(%1)").arg(i), f.text);
            w.jahrblaettern(i, f.schritt);
            EXPECT_EQ(text(&w, QStringLiteral("tjahr(%1)").arg(i)), f.erwartet) << f.text.toStdString();
        }
    }
}

TEST_F(Lagerdoku, LagerAnlegenUmbenennenUndLoeschen) {
    V_Lagerdokumentation_neu w;
    w.laden();
    zeigen(&w);
    // The padded name is stored trimmed. Because of this, the later "Silo 1" is refused as already
    // existing.
    setzen(w, QStringLiteral("t(3)"), QStringLiteral("  Silo 1 "));
    klick(&w, QStringLiteral("neulager(0)"));
    // Another letter case is another store; an apostrophe is stored as a backtick.
    setzen(w, QStringLiteral("t(3)"), QStringLiteral("silo 1"));
    klick(&w, QStringLiteral("neulager(0)"));
    setzen(w, QStringLiteral("t(3)"), QStringLiteral("Bauer's Halle"));
    klick(&w, QStringLiteral("neulager(0)"));
    // After saving, the box shows the name as stored, with the apostrophe replaced by a backtick.
    EXPECT_EQ(text(&w, QStringLiteral("t(3)")), QStringLiteral("Bauer`s Halle"));
    // The expected message is registered before the click that should raise it.
    dialoge.meldung(QStringLiteral("Die Änderung wird nicht ausgeführt, weil das Lager Silo 1 bereits existiert."));
    setzen(w, QStringLiteral("t(3)"), QStringLiteral("Silo 1"));
    klick(&w, QStringLiteral("neulager(0)"));
    // Three stores remain: "Silo 1", "silo 1" and "Bauer`s Halle". The second "Silo 1" was not
    // added.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Lagersilos")), 3);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Lagersilos where Lager = 'Bauer`s Halle'")), 1);

    // A name of only blanks counts as empty, so the window asks for a name and stores nothing.
    dialoge.meldung(QStringLiteral("Bitte geben Sie zuerst die Lagerbezeichnung ein."));
    setzen(w, QStringLiteral("t(3)"), QStringLiteral("  "));
    klick(&w, QStringLiteral("neulager(0)"));

    // Rename: to its own name is fine, to another store's name refused; the ID stays.
    ASSERT_EQ(w.lilager()->zelle(QStringLiteral("Lager"), 2), QStringLiteral("Silo 1"));
    const qint64 id = w.lilager()->zelle(QStringLiteral("ID"), 2).toLongLong();
    lagerklicken(w, 2);
    // t(3) still holds the clicked store's own name, so this rename goes through without a
    // message.
    klick(&w, QStringLiteral("neulager(1)"));
    lagerklicken(w, 2);
    dialoge.meldung(QStringLiteral("weil das Lager silo 1 bereits existiert"));
    setzen(w, QStringLiteral("t(3)"), QStringLiteral("silo 1"));
    klick(&w, QStringLiteral("neulager(1)"));
    lagerklicken(w, 2);
    setzen(w, QStringLiteral("t(3)"), QStringLiteral("Silo Nord"));
    klick(&w, QStringLiteral("neulager(1)"));
    // The renamed row keeps the ID read before the renames.
    EXPECT_EQ(datenbank.wert(QStringLiteral("select Lager from Lagersilos where ID = ?"), {id}).text(),
              QStringLiteral("Silo Nord"));

    // Delete: the bookings of every kind and year go with the store, another store keeps its own.
    const qint64 anderes =
        datenbank.wert(QStringLiteral("select ID from Lagersilos where Lager = 'silo 1'")).ganzzahl();
    // For each of the 9 booking kinds, one row is added for each of the two stores, with year 2000
    // plus the kind.
    for (int a = 0; a < 9; ++a)
        for (qint64 k : {id, anderes})
            datenbank.ausfuehren(QStringLiteral("insert into ") + lagerbuchungstabelle(a) +
                                     QStringLiteral(" (Datum, Jahr, Kennung) values ('2007-01-01', ?, ?)"),
                                 {2000 + a, k});
    // The store list is read again so the row of "Silo Nord" can be found by name.
    w.lagereinlesen();
    const int zeile = w.lilager()->findeersten({{QStringLiteral("Lager"), QStringLiteral("Silo Nord")}});
    ASSERT_GT(zeile, 0);
    lagerklicken(w, zeile);
    dialoge.frage(QStringLiteral("Soll das Lager Silo Nord wirklich gelöscht werden?"), Antwort::Nein);
    klick(&w, QStringLiteral("neulager(2)"));
    // The answer No leaves all three stores in place.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Lagersilos")), 3);
    dialoge.frage(QStringLiteral("Soll das Lager Silo Nord wirklich gelöscht werden?"), Antwort::Ja);
    klick(&w, QStringLiteral("neulager(2)"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Lagersilos where ID = ?"), {id}), 0);
    for (int a = 0; a < 9; ++a) {
        const QString t = lagerbuchungstabelle(a);
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ") + t + QStringLiteral(" where Kennung = ?"), {id}), 0)
            << t.toStdString();
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ") + t + QStringLiteral(" where Kennung = ?"), {anderes}),
                  1);
    }
    // Only the deleted store leaves the list, so two rows remain.
    EXPECT_EQ(w.lilager()->zeilenanzahl(), 2);
}

TEST_F(Lagerdoku, JedeBuchungsartOrdnetDieEingabeAn) {
    struct Fall {
        int art;
        QString titel;
        QStringList beschriftungen;  // bezi(3) onwards
        QString tabelle;
    };
    // Each case gives a kind, the heading of the entry panel, the labels from bezi(3) on and the
    // table the kind is written to. Cleaning has two empty labels, and hygiene has no labels at
    // all.
    const QList<Fall> faelle = {
        {0,
         "Einlagern",
         {"Fruchtart:", "Fruchtsorte:", "Herkunft:", "Menge dt:", "Feuchte %:", "Lieferschein:", "Bemerkung:"},
         "Lager_Einlagern"},
        {1,
         "Auslagern",
         {"Fruchtart:", "Fruchtsorte:", "Abnehmer:", "Menge dt:", "Feuchte %:", "Lieferschein:", "Bemerkung:"},
         "Lager_Auslagern"},
        {2, "Belüftung", {"Dauer Std:", "Bemerkung:"}, "Lager_Belueftung"},
        {3, "Temperaturmessung", {"Produkt Temp:", "Aussen Temp:", "Bemerkung:"}, "Lager_Temperatur"},
        {4,
         "Behandlung",
         {"Präparat:", "Menge kg:", "Wirkstoff:", "Grund:", "Methode:", "Bemerkung:"},
         "Lager_Behandlung"},
        {5, "Reinigung", {"Verfahren:", "", "", "Sonstiges:", "Reinigungsmittel:", "Bemerkung:"}, "Lager_Reinigung"},
        {6, "Trocknung", {"Bemerkung:"}, "Lager_Trocknung"},
        {7, "Überwachung", {"Masnahme:"}, "Lager_Ueberwachung"},
        {8, "Hygiene", {}, "Lager_Hygiene"},
    };
    lager(QStringLiteral("Silo 1"));
    V_Lagerdokumentation_neu w;
    w.laden();
    zeigen(&w);
    // A store must be current; the kind switches then happen on its panel.
    lagerklicken(w, 1);
    for (const Fall& f : faelle) {
        art(w, f.art);
        EXPECT_EQ(w.buchungsart(), f.art);
        EXPECT_EQ(lagerbuchungstabelle(f.art), f.tabelle);
        EXPECT_EQ(kind<QLabel>(&w, QStringLiteral("bezueber"))->text(), f.titel);
        // The panel has seven labels, bezi(3) to bezi(9). A hidden label and a label past the
        // case's list are both expected to be empty.
        for (int n = 0; n < 7; ++n) {
            auto* l = kind<QLabel>(&w, QStringLiteral("bezi(%1)").arg(n + 3));
            const QString soll = n < f.beschriftungen.size() ? f.beschriftungen[n] : QString();
            EXPECT_EQ(l->isVisible() ? l->text() : QString(), soll) << f.art << " Zeile " << n + 1;
        }
        // The cleaning tick boxes appear only for kind 5. The Frame3 group appears only for
        // hygiene, kind 8.
        EXPECT_EQ(kind<QCheckBox>(&w, QStringLiteral("kon(0)"))->isVisible(), f.art == 5);
        EXPECT_EQ(kind<QGroupBox>(&w, QStringLiteral("Frame3"))->isVisible(), f.art == 8);
        // The list shows every column of the kind's table.
        EXPECT_EQ(w.li()->spaltennummer(QStringLiteral("Kennung")), w.li()->spaltenanzahl() - 1) << f.art;
    }
}

// A change of kind empties the pick boxes of the new panel as it empties its value boxes: after
// an intake with crop and origin, "Auslagern" shows no crop and no buyer, and a kind whose first
// box is the remark shows no crop there. The user box stays.
TEST_F(Lagerdoku, ArtwechselLeertDieAuswahlfelder) {
    lager(QStringLiteral("Silo 1"));
    V_Lagerdokumentation_neu w;
    w.laden();
    zeigen(&w);
    lagerklicken(w, 1);
    // The user box is filled once before the loops and must survive all 72 kind changes.
    setzen(w, QStringLiteral("kom(0)"), QStringLiteral("Hans"));
    for (int von = 0; von < 9; ++von) {
        for (int nach = 0; nach < 9; ++nach) {
            if (nach == von) continue;
            SCOPED_TRACE(QStringLiteral("%1 -> %2").arg(von).arg(nach).toStdString());
            art(w, von);
            // Fills every pick box and both value boxes on the old kind, whether or not they are
            // visible there.
            for (int i = 1; i < 6; ++i) setzen(w, QStringLiteral("kom(%1)").arg(i), QStringLiteral("Winterweizen"));
            for (int i = 0; i < 2; ++i) setzen(w, QStringLiteral("t(%1)").arg(i), QStringLiteral("12"));
            art(w, nach);
            for (int i = 1; i < 6; ++i) {
                auto* k = kind<QComboBox>(&w, QStringLiteral("kom(%1)").arg(i));
                // Only visible boxes are checked, because a hidden box plays no part in the new
                // kind.
                if (k->isVisible()) {
                    EXPECT_EQ(k->currentText(), QString()) << "kom(" << i << ")";
                }
            }
            for (int i = 0; i < 2; ++i) {
                auto* t = kind(&w, QStringLiteral("t(%1)").arg(i));
                if (t->isVisible()) {
                    EXPECT_EQ(t->text(), QString()) << "t(" << i << ")";
                }
            }
            EXPECT_EQ(text(&w, QStringLiteral("kom(0)")), QStringLiteral("Hans"));
        }
    }
}

TEST_F(Lagerdoku, EinfuegenBeiAllenMarkiertenLagernOderNurBeimAktuellen) {
    // Three stores are created. In this list, Silo 1 is row 2, as the count on Silo 1 below
    // confirms.
    for (const char* n : {"Halle", "Silo 1", "Silo 2"}) lager(QString::fromUtf8(n));
    datenbank.ausfuehren(QStringLiteral("insert into Stammfrüchte (Art, Sorte) values ('Weizen', 'Akteur')"));
    // With the acknowledgement sound switched on, a successful insert is expected to add exactly
    // one sound.
    einstellwerte[einstellung::Quittungston] = 1;
    V_Lagerdokumentation_neu w;
    w.laden();
    zeigen(&w);
    lagerklicken(w, 2);
    // Rows 1 and 3 are marked in addition to the current row 2, so three stores are marked. That
    // count appears in the question.
    for (int r : {1, 3}) w.lilager()->markieren(r, true);
    setzen(w, QStringLiteral("tdat"), QStringLiteral("15.08.2007"));
    setzen(w, QStringLiteral("tjahr(0)"), QStringLiteral("2008"));
    // The padded user is stored trimmed as Hans. It is added once to the user list, and the box
    // shows the trimmed name afterwards.
    setzen(w, QStringLiteral("kom(0)"), QStringLiteral(" Hans "));
    setzen(w, QStringLiteral("kom(1)"), QStringLiteral("Weizen"));
    setzen(w, QStringLiteral("kom(2)"), QStringLiteral("Akteur"));
    // Unlike a store name, the origin keeps its apostrophe, as the query's doubled quote shows.
    setzen(w, QStringLiteral("kom(3)"), QStringLiteral("Schlag's Acker"));
    // The decimal comma is read as 123.45; the query allows 0.001 of rounding.
    setzen(w, QStringLiteral("t(0)"), QStringLiteral("123,45"));
    setzen(w, QStringLiteral("t(1)"), QStringLiteral("14"));
    const int toene = quittungstonanzahl();
    dialoge.frage(QStringLiteral("Es sind mehere Lager ausgewählt. Soll die Buchung bei allen 3 Lagern vorgenommen "
                                 "werden?"),
                  Antwort::Ja);
    klick(&w, QStringLiteral("einfügen(0)"));
    EXPECT_EQ(quittungstonanzahl(), toene + 1);
    EXPECT_EQ(
        anzahl(QStringLiteral("select count(*) from Lager_Einlagern where Datum = '2007-08-15' and Jahr = 2008 "
                              "and Anwender = 'Hans' and Fruchtart = 'Weizen' and Fruchtsorte = 'Akteur' and "
                              "Herkunft = 'Schlag''s Acker' and abs(Menge_dt - 123.45) < 0.001 and Feuchte = 14")),
        3);
    // The Yes answer wrote one row for each of the three marked stores.
    EXPECT_EQ(anzahl(QStringLiteral("select count(distinct Kennung) from Lager_Einlagern")), 3);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Liste_Anwender where Inhalt = 'Hans'")), 1);
    EXPECT_EQ(text(&w, QStringLiteral("kom(0)")), QStringLiteral("Hans"));
    // The booking list shows only the current store's bookings, so only one of the three rows
    // appears.
    EXPECT_EQ(w.li()->zeilenanzahl(), 1);

    // No: the current store only.
    dialoge.frage(QStringLiteral("Soll die Buchung bei allen 3 Lagern"), Antwort::Nein);
    // With No, only the current store, Silo 1, gets a row. Silo 1 then has two intakes and the
    // table has four rows.
    klick(&w, QStringLiteral("einfügen(0)"));
    const qint64 silo1 = datenbank.wert(QStringLiteral("select ID from Lagersilos where Lager = 'Silo 1'")).ganzzahl();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Lager_Einlagern where Kennung = ?"), {silo1}), 2);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Lager_Einlagern")), 4);
    EXPECT_EQ(w.li()->zeilenanzahl(), 2);
}

TEST_F(Lagerdoku, UeberschreibenAendertNurDieAktuelleBuchung) {
    const qint64 a = lager(QStringLiteral("A"));
    lager(QStringLiteral("B"));
    datenbank.ausfuehren(QStringLiteral("insert into Lager_Belueftung (Datum, Jahr, Anwender, Dauer_Std, Bemerkung, "
                                        "Kennung) values ('2007-09-01', 2008, 'Hans', 5, 'Nacht', ?)"),
                         {a});
    V_Lagerdokumentation_neu w;
    w.laden();
    zeigen(&w);
    art(w, 2);
    dialoge.meldung(QStringLiteral("Bitte markieren Sie zuerst den Datensatz, den Sie ändern möchten!"));
    // Overwriting without a current booking is refused.
    klick(&w, QStringLiteral("einfügen(1)"));
    lagerklicken(w, 1);
    // Marking a second store makes two marked stores, which triggers the notice that the overwrite
    // applies to store A only.
    w.lilager()->markieren(2, true);
    buchungklicken(w, 1);
    EXPECT_EQ(text(&w, QStringLiteral("tdat")), QStringLiteral("01.09.2007"));
    EXPECT_EQ(text(&w, QStringLiteral("tjahr(0)")), QStringLiteral("2008"));
    // The stored 5 hours shows with two decimals and a decimal comma.
    EXPECT_EQ(text(&w, QStringLiteral("t(0)")), QStringLiteral("5,00"));
    EXPECT_EQ(text(&w, QStringLiteral("kom(1)")), QStringLiteral("Nacht"));
    setzen(w, QStringLiteral("t(0)"), QStringLiteral("12"));
    dialoge.meldung(
        QStringLiteral("Es sind 2 Lager ausgewählt. Beachten Sie, daß Sammelbuchungen nur bei neuen "
                       "Dateneingaben möglich sind.\r\n\r\nDie Buchung wird deshalb nur beim aktuellen "
                       "Lager A vorgenommen."));
    klick(&w, QStringLiteral("einfügen(1)"));
    // Still one row: the overwrite changed the booking in place and added no row.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Lager_Belueftung")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Lager_Belueftung where Dauer_Std = 12 and Kennung = ?"), {a}),
              1);
    // The overwritten booking stays the current row of the list.
    EXPECT_EQ(w.li()->aktuellezeile(), 1);

    // Deleting: without a current booking a message, otherwise the booking goes.
    einstellwerte[einstellung::Loeschenbestaetigen] = 1;
    dialoge.frage(QStringLiteral("Soll der ausgewählte Datensatz wirklich gelöscht werden?"), Antwort::Ja);
    klick(&w, QStringLiteral("entfernen"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Lager_Belueftung")), 0);
}

// The hours of a ventilation are a single: a booking of 2,5 hours shows "2,50" and is written
// back as 2,5 hours, not cut to a whole number.
TEST_F(Lagerdoku, BelueftungsdauerMitNachkommastellenBleibtBeimUeberschreiben) {
    const qint64 a = lager(QStringLiteral("A"));
    datenbank.ausfuehren(QStringLiteral("insert into Lager_Belueftung (Datum, Jahr, Anwender, Dauer_Std, Kennung) "
                                        "values ('2007-09-01', 2008, 'Hans', 2.5, ?)"),
                         {a});
    V_Lagerdokumentation_neu w;
    w.laden();
    zeigen(&w);
    art(w, 2);
    lagerklicken(w, 1);
    buchungklicken(w, 1);
    EXPECT_EQ(text(&w, QStringLiteral("t(0)")), QStringLiteral("2,50"));
    // Overwriting without editing must write back 2.5, so the value shown as "2,50" is read back
    // with its decimals.
    klick(&w, QStringLiteral("einfügen(1)"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Lager_Belueftung where abs(Dauer_Std - 2.5) < 0.001")), 1);
}

TEST_F(Lagerdoku, UnvollstaendigeEingabenWerdenAbgelehnt) {
    lager(QStringLiteral("A"));
    struct Fall {
        int art;
        QString datum;
        QString t0;
        QList<int> kon;  // ticked cleaning boxes
        QString gruende;
    };
    // Each expected message is this opening followed by every failed check, each ending in CRLF.
    // In the first case, the invalid 31 February, the missing crop and the missing origin all
    // appear in one message.
    const QString anfang = QStringLiteral("Ihre Eingabe kann nicht gespeichert werden, weil...\r\n\r\n");
    const QList<Fall> faelle = {
        {0,
         "31.02.2007",
         "",
         {},
         "...das Datum nicht korrekt ist.\r\n...die Fruchtart fehlt.\r\n...die Herkunft (Schlagbezeichnung oder "
         "Lieferant) fehlt.\r\n"},
        {1, "01.02.2007", "", {}, "...die Fruchtart fehlt.\r\n...der Abnehmer (Empfänger der Lieferung) fehlt.\r\n"},
        {2, "01.02.2007", "0", {}, "...die Belüftungsdauer über 0 Stunden sein muß.\r\n"},
        {2, "01.02.2007", "-3", {}, "...die Belüftungsdauer über 0 Stunden sein muß.\r\n"},
        {4, "01.02.2007", "", {}, "...das Behandlungspräparat fehlt.\r\n...der Grund der Behandlung fehlt.\r\n"},
        {5,
         "01.02.2007",
         "",
         {4},
         "...bei der Auswahl 'Sonstiges' auch muß das Reinigungsverfahren eingetragen werden.\r\n"},
        {5, "01.02.2007", "", {}, "...mindestens ein Reinigungsverfahren ausgewählt werden muß.\r\n"},
        {7, "01.02.2007", "", {}, "...die Art der Überwachungsmaßnahme vermerkt werden muß.\r\n"},
    };
    V_Lagerdokumentation_neu w;
    w.laden();
    zeigen(&w);
    lagerklicken(w, 1);
    for (const Fall& f : faelle) {
        art(w, f.art);
        // The pick boxes are emptied for every case, so no text from an earlier case passes a
        // check.
        for (int i = 1; i < 6; ++i) setzen(w, QStringLiteral("kom(%1)").arg(i), QString());
        setzen(w, QStringLiteral("tdat"), f.datum);
        setzen(w, QStringLiteral("t(0)"), f.t0);
        // Ticks exactly the boxes listed in the case and unticks the rest. Only box 4 in the first
        // cleaning case triggers the Sonstiges rule.
        for (int i = 0; i < 5; ++i) ankreuzen(w, QStringLiteral("kon(%1)").arg(i), f.kon.contains(i));
        dialoge.meldung(anfang + f.gruende);
        klick(&w, QStringLiteral("einfügen(0)"));
    }
    // An empty error list means each case showed exactly its expected message.
    EXPECT_TRUE(dialoge.fehler.isEmpty()) << dialoge.fehler.join("\n").toStdString();
    // the refusal is a plain box: an OK button and no icon
    for (const Dialogaufruf& d : dialoge.gezeigt) EXPECT_EQ(d.symbol, Symbol::Keins) << d.text.toStdString();
    // None of the refused inputs reached any of the 9 tables.
    for (int a = 0; a < 9; ++a) EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ") + lagerbuchungstabelle(a)), 0);

    // Without a store the check comes after the input checks.
    w.lilager()->setzeaktuellezeile(0);
    art(w, 6);
    setzen(w, QStringLiteral("tdat"), QStringLiteral("01.02.2007"));
    dialoge.meldung(QStringLiteral("Bitte wählen Sie links noch ein Lager aus"));
    klick(&w, QStringLiteral("einfügen(0)"));
}

TEST_F(Lagerdoku, TemperaturReinigungUndHygieneHinUndZurueck) {
    lager(QStringLiteral("A"));
    V_Lagerdokumentation_neu w;
    w.laden();
    zeigen(&w);
    lagerklicken(w, 1);
    // Empty temperature boxes are written as 0.
    art(w, 3);
    setzen(w, QStringLiteral("tdat"), QStringLiteral("01.02.2007"));
    klick(&w, QStringLiteral("einfügen(0)"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Lager_Temperatur where Produkttemperatur = 0 and "
                                    "Aussentemperatur = 0")),
              1);
    // A whole-number box takes digits and the minus sign, at most three of them.
    tippen(kind(&w, QStringLiteral("t(0)")), QStringLiteral("-1a2,3"), kind(&w, QStringLiteral("tdat")));
    EXPECT_EQ(text(&w, QStringLiteral("t(0)")), QStringLiteral("-12"));
    // Cleaning: the ticks make Verfahren; three characters fill three boxes.
    art(w, 5);
    // Ticking boxes 0 and 4 gives the pattern "10001". The text in kom(1) satisfies the rule that
    // Sonstiges needs a method.
    for (int i : {0, 4}) ankreuzen(w, QStringLiteral("kon(%1)").arg(i), true);
    setzen(w, QStringLiteral("kom(1)"), QStringLiteral("Druckluft"));
    klick(&w, QStringLiteral("einfügen(0)"));
    EXPECT_EQ(datenbank.wert(QStringLiteral("select Verfahren from Lager_Reinigung")).text(), QStringLiteral("10001"));
    // A three-character pattern "011" ticks boxes 1 and 2 and leaves boxes 3 and 4 unticked, which
    // reads back as "01100".
    datenbank.ausfuehren(QStringLiteral("update Lager_Reinigung set Verfahren = '011'"));
    w.buchungeneinlesen();
    buchungklicken(w, 1);
    QString kon;
    for (int i = 0; i < 5; ++i) kon += kind<QCheckBox>(&w, QStringLiteral("kon(%1)").arg(i))->isChecked() ? "1" : "0";
    EXPECT_EQ(kon, QStringLiteral("01100"));
    // Hygiene: one answer per question; a short Auswahl fills all J answers.
    art(w, 8);
    // kondat(7) and kondat(8) answer the same question, so clicking 8 unticks 7. The stored
    // pattern has only positions 1 and 8 set.
    klick(&w, QStringLiteral("kondat(7)"));
    klick(&w, QStringLiteral("kondat(8)"));
    klick(&w, QStringLiteral("kondat(1)"));
    klick(&w, QStringLiteral("einfügen(0)"));
    EXPECT_EQ(datenbank.wert(QStringLiteral("select Auswahl from Lager_Hygiene")).text(),
              QStringLiteral("010000001000000000"));
    datenbank.ausfuehren(QStringLiteral("update Lager_Hygiene set Auswahl = '0101'"));
    w.buchungeneinlesen();
    buchungklicken(w, 1);
    QString auswahl;
    // All 18 hygiene boxes are read back to compare the pattern built from the short stored value.
    for (int i = 0; i < 18; ++i)
        auswahl += kind<QCheckBox>(&w, QStringLiteral("kondat(%1)").arg(i))->isChecked() ? "1" : "0";
    EXPECT_EQ(auswahl, QStringLiteral("101010100100100100"));
}

TEST_F(Lagerdoku, LagerMarkierenNachFruchtUndJahr) {
    const qint64 a = lager(QStringLiteral("A"));
    const qint64 b = lager(QStringLiteral("B"));
    const qint64 c = lager(QStringLiteral("C"));
    // C has two 2008 wheat intakes and A one. B's wheat is from 2007 and its 2008 intake is
    // barley, so B must not be marked.
    einlagern(c, 2008, QStringLiteral("Weizen"));
    einlagern(c, 2008, QStringLiteral("Weizen"));
    einlagern(a, 2008, QStringLiteral("Weizen"));
    einlagern(b, 2007, QStringLiteral("Weizen"));
    einlagern(b, 2008, QStringLiteral("Gerste"));
    V_Lagerdokumentation_neu w;
    w.laden();
    zeigen(&w);
    auto* komart = kind<QComboBox>(&w, QStringLiteral("komart"));
    // The crop box lists each crop once: Weizen and Gerste.
    EXPECT_EQ(komart->count(), 2);
    komart->setCurrentText(QStringLiteral("Weizen"));
    lagerklicken(w, 2);
    // Marks the stores with a wheat intake in the year of tjahr(2), which starts at the chosen
    // crop year 2008. That gives A in row 1 and C in row 3, and the earlier click on B in row 2 is
    // replaced.
    klick(&w, QStringLiteral("lagermarkieren"));
    EXPECT_EQ(w.lilager()->markiertanzahl(), 2);
    EXPECT_TRUE(w.lilager()->istmarkiert(1));
    EXPECT_TRUE(w.lilager()->istmarkiert(3));
    EXPECT_EQ(w.lilager()->aktuellezeile(), 3);  // the first store the query gives
    // A crop and year without intake: nothing marked, no current store.
    setzen(w, QStringLiteral("tjahr(2)"), QStringLiteral("2006"));
    klick(&w, QStringLiteral("lagermarkieren"));
    EXPECT_EQ(w.lilager()->markiertanzahl(), 0);
    EXPECT_EQ(w.lilager()->aktuellezeile(), 0);
    // An empty year box makes the window ask for crop and year instead of marking.
    setzen(w, QStringLiteral("tjahr(2)"), QString());
    dialoge.meldung(
        QStringLiteral("Bitte wählen Sie zuerst die gelagerte Fruchtart sowie (rechts bei der "
                       "EUERPGAP-Dokumentation) das Wirtschaftsjahr aus."));
    klick(&w, QStringLiteral("lagermarkieren"));
}

TEST_F(Lagerdoku, HinweisAufUnvollstaendigeAuswahlNurEinmal) {
    V_Lagerdokumentation_neu w;
    w.laden();
    // Unticks all eight output boxes.
    for (int i = 0; i < 8; ++i) ankreuzen(w, QStringLiteral("koneurep(%1)").arg(i), false);
    // With no box ticked, the check ticks all eight and shows no message.
    w.auswertungspruefen();  // none ticked: all ticked, no message
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(kind<QCheckBox>(&w, QStringLiteral("koneurep(%1)").arg(i))->isChecked());
    ankreuzen(w, QStringLiteral("koneurep(3)"), false);
    // One box unticked raises the warning. The second call at the next line must not show it
    // again.
    dialoge.meldung(QStringLiteral("ACHTUNG:\r\n\r\nSie haben nicht alle Punkte für EUREPGAP ausgewählt."));
    w.auswertungspruefen();
    w.auswertungspruefen();
    // A second window also shows no warning, because the flag that records the warning is static.
    V_Lagerdokumentation_neu zweites;
    zweites.laden();
    ankreuzen(zweites, QStringLiteral("koneurep(1)"), false);
    zweites.auswertungspruefen();
}

}  // namespace

namespace {

// With TEV_BILDSCHIRMFOTOS set to a folder and a real display the window is saved there as PNG,
// once per arrangement of the entry panel that differs.
TEST_F(Lagerdoku, Bildschirmfoto) {
    const QString ordner = qEnvironmentVariable("TEV_BILDSCHIRMFOTOS");
    // Without the variable the test is skipped, so normal runs write no files.
    if (ordner.isEmpty()) GTEST_SKIP() << "TEV_BILDSCHIRMFOTOS nicht gesetzt";
    const qint64 a = lager(QStringLiteral("Silo 1"));
    lager(QStringLiteral("Halle Nord"));
    einlagern(a, 2008, QStringLiteral("Weizen"));
    V_Lagerdokumentation_neu w;
    w.laden();
    zeigen(&w);
    // Row 2 is made current, so the panel belongs to Halle Nord while the intake belongs to Silo
    // 1.
    lagerklicken(w, 2);
    // an intake typed in, then the other kinds: each starts with empty boxes
    setzen(w, QStringLiteral("kom(0)"), QStringLiteral("Hans"));
    setzen(w, QStringLiteral("kom(1)"), QStringLiteral("Winterweizen"));
    setzen(w, QStringLiteral("kom(3)"), QStringLiteral("Am Bach"));
    setzen(w, QStringLiteral("t(0)"), QStringLiteral("120"));
    // Kind 0 is already selected when the window opens, so it is captured without a switch. The
    // others are switched to first.
    for (int i : {0, 1, 4, 5, 6, 8}) {
        if (i != 0) art(w, i);
        // Lets pending events run before each capture.
        QTest::qWait(200);
        EXPECT_TRUE(fensterbild(&w).save(ordner + QStringLiteral("/V_Lagerdokumentation_neu_%1.png").arg(i)));
    }
}

}  // namespace

/*
 * Tests copying fields from another year into the target year shown as 2007. The copying is tested
 * through the S_Schlaege_aus_anderem_WJ window and also through schlaegeuebernehmen and
 * uebernahmemeldung directly. The fixture helpers insert field and parcel rows, open the window,
 * read or mark its list rows, and flatten query results to text. listenneulesen is reset in SetUp
 * so that each test can see whether an OK asked for the lists to be reloaded. The cases cover the
 * year list and its fixed-column rows, skipping of names or IDs that already exist, copying of
 * parcels, recomputing of the derived crop columns, and the hints the OK button gives.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "fields/S_Schlaege_aus_anderem_WJ.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "fields/schlaegeuebernehmen.h"
#include "tevtest.h"

namespace {

class SchlaegeUebernehmenTest : public TevTest {
protected:
    void SetUp() override {
        TevTest::SetUp();
        listenneulesen = 0;
    }
    // A null name or parcel is stored as SQL NULL. Every row is marked 'X' and starts with an old
    // sowing date and the crop "alt", so recomputed columns are visible afterwards.
    void schlag(qint64 id, int jahr, const QVariant& name, const QVariant& parzelle, float flaeche = 2.5f) {
        datenbank.ausfuehren(
            "insert into Schläge (Schlag, Parzelle, Schlagfläche_ha, Jahr, ID, Selektiert, L_Saat, Akt_Frucht) "
            "values (?, ?, ?, ?, ?, 'X', '2001-01-01', 'alt')",
            {name.isNull() ? Wert() : Wert(name.toString()), parzelle.isNull() ? Wert() : Wert(parzelle.toString()),
             Wert(flaeche), Wert(jahr), Wert(id)});
    }
    void flur(qint64 kennung, int jahr, const QString& nummer) {
        datenbank.ausfuehren("insert into Flurnummern (Jahr, Flurnummer, Größe_ha, Kennung) values (?, ?, 1.25, ?)",
                             {Wert(jahr), Wert(nummer), Wert(kennung)});
    }
    // The caller owns the window; the tests keep it in a QScopedPointer.
    S_Schlaege_aus_anderem_WJ* oeffnen() {
        auto* f = new S_Schlaege_aus_anderem_WJ;
        f->laden();
        return f;
    }
    QStringList zeilen(S_Schlaege_aus_anderem_WJ* f) {
        QStringList z;
        auto* li = f->element<QListWidget>("li");
        for (int i = 0; i < li->count(); ++i) z << li->item(i)->text();
        return z;
    }
    void markieren(S_Schlaege_aus_anderem_WJ* f, const QString& anfang) {
        auto* li = f->element<QListWidget>("li");
        for (int i = 0; i < li->count(); ++i)
            if (li->item(i)->text().startsWith(anfang)) li->item(i)->setSelected(true);
    }
    // Columns are joined by a space and rows by "; ", and NULL is written "<Null>". For example,
    // ID 2 with an empty parcel reads "2 Wiese  2,5 X", with a double space.
    QString werte(const QString& sql) {
        QStringList z;
        Datensatzgruppe r = datenbank.abfrage(sql);
        for (; !r.eof(); r.naechsterDatensatz()) {
            QStringList s;
            for (int i = 0; i < r.spaltenanzahl(); ++i)
                s << (r.feld(i).istNull() ? QString("<Null>") : feldtext(r.feld(i)));
            z << s.join(" ");
        }
        return z.join("; ");
    }
};

TEST_F(SchlaegeUebernehmenTest, ListeZeigtDasVorjahrSortiertInFestenSpalten) {
    // Rows exist for 2005 to 2007; the window offers all three years and preselects 2006, the year
    // before the target.
    schlag(3, 2006, "Wiese", "2", 12.5f);
    schlag(1, 2006, "acker", "1");
    schlag(2, 2006, "Äußeres", "", 0);
    schlag(4, 2005, "Alt", "1");
    schlag(5, 2007, "Neu", "1");
    QScopedPointer<S_Schlaege_aus_anderem_WJ> f(oeffnen());
    auto* kom = f->element<QComboBox>("kom");
    QStringList jahre;
    for (int i = 0; i < kom->count(); ++i) jahre << kom->itemText(i);
    EXPECT_EQ(jahre, QStringList({"2005", "2006", "2007"}));
    EXPECT_EQ(kom->currentText(), "2006");
    EXPECT_EQ(f->element<QLabel>("bezjahr")->text(), "--> 2007");
    const QString leer31(31, ' ');
    // Each row has the name padded to 31 characters, then the parcel padded to 31, then the area
    // with four decimals right-aligned, then the ID. Rows sort by name regardless of case, with
    // "Äußeres" among the A's.
    EXPECT_EQ(zeilen(f.get()), QStringList({
                                   "acker" + QString(26, ' ') + "1" + QString(30, ' ') + "  2,5000  1",
                                   "Äußeres" + QString(24, ' ') + leer31 + "  0,0000  2",
                                   "Wiese" + QString(26, ' ') + "2" + QString(30, ' ') + " 12,5000  3",
                               }));
    EXPECT_EQ(f->element<QListWidget>("li")->selectedItems().size(), 0);
    // markieren(0) selects every row.
    f->element<QPushButton>("markieren(0)")->click();
    EXPECT_EQ(f->element<QListWidget>("li")->selectedItems().size(), 3);
}

TEST_F(SchlaegeUebernehmenTest, DreiMarkierteEinerVorhandenZweiUebernommenUndSpaltenNeuBerechnet) {
    // All three 2006 fields get marked. "Acker 1" clashes with ID 9's "acker 1", so two are copied
    // and one is skipped.
    schlag(1, 2006, "Acker", "1");
    schlag(2, 2006, "Wiese", "");
    schlag(3, 2006, "Hang", "A");
    schlag(9, 2007, "acker", "1");   // the same name under another ID, case apart
    schlag(8, 2007, "Bleibt", "1");  // not marked, still recomputed
    // Field 1's parcel goes with the skipped field; only field 2's two 2006 parcels are copied,
    // and its 2005 parcel is not.
    flur(1, 2006, "100/1");
    flur(2, 2006, "200/1");
    flur(2, 2006, "200/2");
    flur(2, 2005, "200/alt");
    // A sowing booked for 2007, and a crop plan for field 2 spanning 2007 to 2008 as main crop,
    // feed the derived columns checked below.
    datenbank.ausfuehren(
        "insert into Saat (Datum, Jahr, Saatgut_Art, Kennung) values ('2006-09-20', 2007, 'Weizen', 2)");
    datenbank.ausfuehren(
        "insert into Anbauplanung (Kennung, Jahr_von, Jahr_bis, Fruchtart, Fruchtsorte, Hauptfrucht) "
        "values (2, 2007, 2008, 'Weizen', 'Ritmo', 'J')");

    QScopedPointer<S_Schlaege_aus_anderem_WJ> f(oeffnen());
    f->element<QPushButton>("markieren(0)")->click();
    // The question has to be answered yes for anything to be copied.
    dialoge.frage(
        "Sollen die 3 Schläge wirklich vom Jahr 2006 in das Jahr 2007 übertragen werden. Beachten Sie dabei, "
        "daß die Schläge nur übertragen werden, wenn im Jahr 2007 der Schlag bzw. die Schlag-ID noch nicht existiert.",
        Antwort::Ja);
    dialoge.meldung(
        "Es wurden 2 Schläge vom Jahr 2006 in das Jahr 2007 übernommen.\r\n\r\n1 Schläge konnten nicht "
        "übernommen werden, weil der Schlagname (Schlag+Parzelle) oder die Schlag-ID bereits existiert hatte.");
    f->element<QPushButton>("cmdok")->click();
    // One reload is asked for, and the marks stay in place after the copy.
    EXPECT_EQ(listenneulesen, 1);
    EXPECT_EQ(f->element<QListWidget>("li")->selectedItems().size(), 3);

    EXPECT_EQ(
        werte("select ID, Schlag, Parzelle, Schlagfläche_ha, Selektiert from Schläge where Jahr = 2007 order by ID"),
        "2 Wiese  2,5 X; 3 Hang A 2,5 X; 8 Bleibt 1 2,5 X; 9 acker 1 2,5 X");
    EXPECT_EQ(werte("select Kennung, Flurnummer, Größe_ha from Flurnummern where Jahr = 2007 order by ID"),
              "2 200/1 1,25; 2 200/2 1,25");
    // The 2006 rows remain, so fields are copied, not moved.
    EXPECT_EQ(werte("select count(*) from Schläge where Jahr = 2006"), "3");
    // Derived columns of every field of 2007: the newest sowing of any year, the crop plan.
    EXPECT_EQ(werte("select ID, L_Saat, L_Saatgut, Vor_Frucht, Akt_Frucht, Nach_Frucht from Schläge where Jahr = 2007 "
                    "order by ID"),
              "2 20.09.2006 Weizen  Weizen/Ritmo Weizen/Ritmo; 3 <Null>    ; 8 <Null>    ; 9 <Null>    ");

    // A second run with the same marks skips all three.
    dialoge.frage("Sollen die 3 Schläge", Antwort::Ja);
    dialoge.meldung("Es wurden 0 Schläge vom Jahr 2006 in das Jahr 2007 übernommen.\r\n\r\n3 Schläge konnten nicht");
    f->element<QPushButton>("cmdok")->click();
    EXPECT_EQ(werte("select count(*) from Schläge where Jahr = 2007"), "4");
}

TEST_F(SchlaegeUebernehmenTest, GleicheIDUnterAnderemNamenWirdUebersprungen) {
    schlag(1, 2006, "Acker", "1");
    schlag(1, 2007, "Umbenannt", "1");
    // ID 1 already exists in 2007 under another name, so the field is skipped.
    const Uebernahmeergebnis e = schlaegeuebernehmen({{1, "Acker", "1", 0}}, 2006, 2007);
    EXPECT_EQ(e.uebernommen, 0);
    EXPECT_EQ(e.uebersprungen, 1);
    // With nothing skipped, the message has no second paragraph about skipped fields.
    EXPECT_EQ(uebernahmemeldung({3, 0}, 2005, 2007), "Es wurden 3 Schläge vom Jahr 2005 in das Jahr 2007 übernommen.");
}

TEST_F(SchlaegeUebernehmenTest, GewaehltesJahrAlsQuelleListetNichts) {
    schlag(1, 2006, "Acker", "1");
    schlag(2, 2007, "Wiese", "1");
    QScopedPointer<S_Schlaege_aus_anderem_WJ> f(oeffnen());
    auto* kom = f->element<QComboBox>("kom");
    const QString meldung =
        "Sie können aus dem ausgewählten Wirtschaftsjahr keine Schläge übernehmen, weil das ausgewählte "
        "Jahr nicht mit dem aktuell in TEV ausgewählten Wirtschftsjahr übereinstimmen darf.";
    dialoge.meldung(meldung);
    // setCurrentIndex does not emit activated, so the signal is raised by hand to reproduce a
    // user's choice of the current year.
    kom->setCurrentIndex(kom->findText("2007"));
    emit kom->activated(kom->currentIndex());
    EXPECT_TRUE(zeilen(f.get()).isEmpty());
    dialoge.meldung(meldung);
    // OK on the current year as source warns again, copies nothing and asks for no reload.
    f->element<QPushButton>("cmdok")->click();
    EXPECT_EQ(listenneulesen, 0);
}

TEST_F(SchlaegeUebernehmenTest, HinweiseVorDerUebernahme) {
    schlag(1, 2006, "Acker", "1");
    QScopedPointer<S_Schlaege_aus_anderem_WJ> f(oeffnen());
    auto* kom = f->element<QComboBox>("kom");
    auto* ok = f->element<QPushButton>("cmdok");

    dialoge.meldung(
        "Bitte wählen Sie zuerst die Schläge aus, die vom Jahr 2006 in das Jahr 2007 übertragen werden sollen.");
    ok->click();

    // A typed year that is no year is refused before it reaches the database.
    kom->setEditText("20x6");
    // Only years from 1900 to 2099 are accepted.
    dialoge.meldung("Bitte geben Sie das Jahr als Zahl von 1900 bis 2099 ein.");
    ok->click();

    // A typed year is listed first, so nothing of it is marked yet.
    kom->setEditText("2005");
    // The typed year is valid, but its rows have not been listed yet, so no field is marked.
    dialoge.meldung("Bitte wählen Sie zuerst die Schläge aus, die vom Jahr 2005");
    ok->click();
    EXPECT_TRUE(zeilen(f.get()).isEmpty());

    kom->setEditText("");
    dialoge.meldung("Bitte wählen Sie zuerst das Jahr aus, aus dem Schläge übernommen werden sollen.");
    ok->click();

    kom->setEditText("2006");
    // Finishing the edit lists the typed year's fields.
    emit kom->lineEdit()->editingFinished();
    ASSERT_EQ(zeilen(f.get()).size(), 1);
    markieren(f.get(), "Acker");
    // Answering no leaves the database and the reload request untouched.
    dialoge.frage("Sollen die 1 Schläge", Antwort::Nein);
    ok->click();
    EXPECT_EQ(werte("select count(*) from Schläge"), "1");
    EXPECT_EQ(listenneulesen, 0);
}

TEST_F(SchlaegeUebernehmenTest, OhneSchlaegeMeldungBeimLaden) {
    dialoge.meldung(
        "Es können keine Schläge aus einem anderen Wirtschaftsjahr bzw. Erntejahr übernommen werden, weil "
        "noch keine Schläge existieren.");
    // With no fields at all, loading warns and leaves the year list empty; OK then asks for a
    // year.
    QScopedPointer<S_Schlaege_aus_anderem_WJ> f(oeffnen());
    EXPECT_EQ(f->element<QComboBox>("kom")->count(), 0);
    dialoge.meldung("Bitte wählen Sie zuerst das Jahr aus");
    f->element<QPushButton>("cmdok")->click();
}

TEST_F(SchlaegeUebernehmenTest, VorjahrOhneSchlaegeLaesstDasJahrLeer) {
    schlag(1, 2004, "Acker", "1");
    // Only 2004 has fields; the year box stays empty instead of falling back to another year, and
    // no rows are listed.
    QScopedPointer<S_Schlaege_aus_anderem_WJ> f(oeffnen());
    EXPECT_EQ(f->element<QComboBox>("kom")->currentText(), "");
    EXPECT_TRUE(zeilen(f.get()).isEmpty());
}

TEST_F(SchlaegeUebernehmenTest, SchlagMitLeererParzelleWirdWirklichKopiert) {
    schlag(1, 2006, "Acker", QVariant());  // Parzelle Null
    const Uebernahmeergebnis e = schlaegeuebernehmen(schlaegedesjahres(2006), 2006, 2007);
    EXPECT_EQ(e.uebernommen, 1);
    EXPECT_EQ(werte("select ID, Schlag, Parzelle from Schläge where Jahr = 2007"), "1 Acker <Null>");
    // The same field again is found by its name despite the Null.
    schlag(5, 2008, "Acker", "");
    gewaehlteswj = "2008";
    EXPECT_EQ(schlaegeuebernehmen(schlaegedesjahres(2007), 2007, 2008).uebersprungen, 1);
}

}  // namespace

// Storage and transport records: what an action expects, the entry window and the list.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>

#include "app/fensteroeffner_app.h"
#include "betriebstest.h"
#include "farm/V_Transportdokumentation.h"
#include "farm/V_Transportdokumentation_Buchen.h"
#include "farm/V_Transportdokumentation_Listen.h"
#include "farm/transport.h"

namespace {

// Each case fills a Transporteingabe in the order of the column comment, leaving later fields
// empty. transportfehlend is expected to name what the action lacks, or to return an empty string
// when nothing is missing.
TEST(Transportfehlend, WasDieAktionErwartet) {
    // Whenever any required field is missing, the whole list comes back, not just the missing
    // part. Transport with crop, machine and supplier but no delivery note still gets all four
    // items. Either crop or sort satisfies Fruchtart/Sorte, and either vehicle or machine
    // satisfies Fahrzeug/Maschine, as the Ritmo case shows.
    const QString transport =
        QStringLiteral("die Fruchtart/Sorte, das Fahrzeug/Maschine, der Lieferpartner und die Lieferschein-Nummer");
    const QString reinigung = QStringLiteral("das Lager, das Reinigungsmittel und das Fahrzeug/Maschine");
    struct Fall {
        Transporteingabe e;
        QString erwartet;
    };
    const Fall faelle[] = {
        // aktion, lagerplatz, frucht, sorte, fahrzeug, maschine, lieferant, lieferschein, mittel
        {{"Temperatur", "Silo 1"}, {}},
        {{"Temperatur"}, QStringLiteral("das Lager")},
        {{"Reinigung", "", "", "", "Fenko", "", "", "", "Wasser"}, {}},
        {{"Reinigung", "", "", "", "", "", "", "", "Wasser"}, reinigung},
        {{"Reinigung", "Silo 1"}, reinigung},
        {{"Transport", "", "Weizen", "", "", "Hänger", "Mühle", ""}, transport},
        {{"Transport", "", "", "Ritmo", "Fenko", "", "Mühle", "L-1"}, {}},
        {{"Lagerung", "Silo 1", "Weizen", "", "Fenko"}, {}},
        {{"Lagerung", "", "Weizen", "", "Fenko"},
         QStringLiteral("der Lagerplatz, die Fruchtart/Sorte und das "
                        "Fahrzeug/Maschine")},
        {{"Bekämpfung", "Silo 1", "", "", "", "", "", "", "Phosphin"}, {}},
        {{"Bekämpfung", "Silo 1"}, QStringLiteral("das Lager und das Bekämpfungsmittel")},
    };
    // The action name labels a failing case.
    for (const Fall& f : faelle) EXPECT_EQ(transportfehlend(f.e), f.erwartet) << f.e.aktion.toStdString();
}

// Fixture for the storage and transport windows; today is 15.03.2007.
class Transport : public Betriebstest {
protected:
    void SetUp() override {
        Betriebstest::SetUp();
        fensteroeffnerallesregistrieren();
        einstellwerte[21] = 40;
        tagesdatum = QStringLiteral("15.03.2007");
    }
    // Writes a row straight into Transportdokumentation without any dialog. The date goes through
    // Wert::datum, and the temperature defaults to 0.
    void eintrag(const QString& aktion, const QString& datum, const QString& lager, const QString& frucht,
                 float temperatur = 0) {
        datenbank.ausfuehren(QStringLiteral("insert into Transportdokumentation (Aktion, Datum, Lagerplatz, Fruchtart, "
                                            "Temperatur) values (?, ?, ?, ?, ?)"),
                             {aktion, Wert::datum(datum), lager, frucht, temperatur});
    }
};

TEST_F(Transport, EingabeNachAktion) {
    // Weizen has one sort and Gerste two, which the sort-box checks below rely on.
    datenbank.ausfuehren(
        QStringLiteral("insert into \"StammFrüchte\" (Art, Sorte) values ('Weizen', 'Ritmo'), "
                       "('Gerste', 'A'), ('Gerste', 'B')"));
    // Umlagern is reopened later to see how an action outside the box is shown.
    eintrag(QStringLiteral("Umlagern"), QStringLiteral("01.02.2007"), QStringLiteral("Silo 1"), QStringLiteral("Mais"),
            12.5f);
    V_Transportdokumentation v;
    v.laden();
    EXPECT_EQ(v.windowTitle(), QStringLiteral("Lager- und Transportdokumentation"));
    dann(QStringLiteral("V_Transportdokumentation_Buchen"), [&](QDialog* dlg) {
        auto* w = static_cast<V_Transportdokumentation_Buchen*>(dlg);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Lager- und Transportdokumentations-Eingabe"));
        // A new entry starts with action Transport and today's date.
        EXPECT_EQ(w->aktion(), QStringLiteral("Transport"));
        EXPECT_EQ(w->t(0), QStringLiteral("15.03.2007"));
        // "Reinigung" empties and hides crop, sort, supplier and delivery note.
        w->setzekom(2, QStringLiteral("Weizen"));
        w->setzet(1, QStringLiteral("L-1"));
        auto* aktion = kind<QComboBox>(w, QStringLiteral("kom(0)"));
        // Index 2 is Reinigung: the crop box and t(1) hide, and kom(9) appears.
        aktion->setCurrentIndex(2);
        EXPECT_FALSE(kind<QComboBox>(w, QStringLiteral("kom(2)"))->isVisible());
        EXPECT_FALSE(kind(w, QStringLiteral("t(1)"))->isVisible());
        EXPECT_TRUE(kind<QComboBox>(w, QStringLiteral("kom(9)"))->isVisible());
        // Back at index 0 the hidden boxes return, but Weizen and L-1 are gone.
        aktion->setCurrentIndex(0);
        EXPECT_TRUE(kind<QComboBox>(w, QStringLiteral("kom(2)"))->isVisible());
        EXPECT_EQ(w->kom(2), QString());
        EXPECT_EQ(w->t(1), QString());
        // A crop with one sort fills it; one with two leaves it empty with its sorts.
        auto* frucht = kind<QComboBox>(w, QStringLiteral("kom(2)"));
        frucht->setCurrentIndex(frucht->findText(QStringLiteral("Weizen")));
        // The test calls fruchtgewaehlt after each pick. Weizen's only sort Ritmo is filled in,
        // while for Gerste the text stays empty and both sorts are offered.
        w->fruchtgewaehlt();
        EXPECT_EQ(w->kom(3), QStringLiteral("Ritmo"));
        frucht->setCurrentIndex(frucht->findText(QStringLiteral("Gerste")));
        w->fruchtgewaehlt();
        EXPECT_EQ(w->kom(3), QString());
        EXPECT_EQ(kind<QComboBox>(w, QStringLiteral("kom(3)"))->count(), 2);
        // The temperature box left empty shows 0,0; a store typed anew joins its list only.
        tippen(kind(w, QStringLiteral("t(2)")), QString(), kind(w, QStringLiteral("t(3)")));
        EXPECT_EQ(w->t(2), QStringLiteral("0,0"));
        // findText not being -1 shows that the newly typed store joined the box's list; it is
        // saved later with backticks.
        tippen(kind<QComboBox>(w, QStringLiteral("kom(1)")), QStringLiteral("Halle 'Nord'"),
               kind(w, QStringLiteral("t(3)")));
        EXPECT_GE(kind<QComboBox>(w, QStringLiteral("kom(1)"))->findText(QStringLiteral("Halle 'Nord'")), 0);
        aktion->setCurrentIndex(4);  // Temperatur with a store: no question
        // The ticked box is saved as X in Belüftung.
        kind<QCheckBox>(w, QStringLiteral("kon"))->setChecked(true);
        // ok(2) saves with a store, so no question appears. Afterwards the store box is empty
        // while the action and the tick remain, so the next ok(0) meets an empty store.
        klick(w, QStringLiteral("ok(2)"));
        EXPECT_TRUE(dialoge.gezeigt.isEmpty());
        EXPECT_EQ(w->kom(1), QString());
        EXPECT_EQ(w->aktion(), QStringLiteral("Temperatur"));
        EXPECT_TRUE(w->belueftet());
        // Without a store: the question naming it; No saves nothing.
        dialoge.frage(QStringLiteral("Bei der ausgewählten Aktion sollte das Lager eingegeben werden. Soll Ihre "
                                     "Eingabe dennoch gebucht werden?"),
                      Antwort::Nein);
        klick(w, QStringLiteral("ok(0)"));
        EXPECT_TRUE(w->isVisible());
    });
    klick(&v, QStringLiteral("neu"));
    // Exactly one row holds the values saved by ok(2): backticks for the apostrophes, temperature
    // 0 from the empty box, Belüftung X, Gerste as the last crop picked, and the date as ISO text.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Transportdokumentation where Aktion = 'Temperatur' and "
                                    "Lagerplatz = 'Halle `Nord`' and Temperatur = 0 and \"Belüftung\" = 'X' and "
                                    "Fruchtart = 'Gerste' and Datum = '2007-03-15'")),
              1);
    // An action outside the list is shown and saved as "Transport"; the temperature keeps one decimal.
    v.li()->setzeaktuellezeile(1);
    // Row 1 is the Umlagern row: it opens as Transport and shows 12,5 with one decimal.
    dann(QStringLiteral("V_Transportdokumentation_Buchen"), [&](QDialog* dlg) {
        auto* w = static_cast<V_Transportdokumentation_Buchen*>(dlg);
        EXPECT_EQ(w->aktion(), QStringLiteral("Transport"));
        EXPECT_EQ(w->kom(2), QStringLiteral("Mais"));
        EXPECT_EQ(w->t(2), QStringLiteral("12,5"));
        // As a Transport without sort, vehicle, supplier or delivery note, the question lists all
        // four items. Yes saves anyway, under Transport.
        dialoge.frage(QStringLiteral("die Fruchtart/Sorte, das Fahrzeug/Maschine, der Lieferpartner und die "
                                     "Lieferschein-Nummer"),
                      Antwort::Ja);
        klick(w, QStringLiteral("ok(0)"));
    });
    klick(&v, QStringLiteral("ändern"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Transportdokumentation where Aktion = 'Transport' and "
                                    "Temperatur = 12.5 and Fruchtart = 'Mais'")),
              1);
}

TEST_F(Transport, ListeNachDatumUndFiltern) {
    // The dates straddle both edges of the crop year 01.07.2006 to 30.06.2007. 30.06.2006 and
    // 01.07.2007 lie just outside it, 01.07.2006 and 30.06.2007 just inside.
    eintrag(QStringLiteral("Lagerung"), QStringLiteral("30.06.2006"), QStringLiteral("Silo 1"),
            QStringLiteral("Weizen"));
    eintrag(QStringLiteral("Lagerung"), QStringLiteral("01.07.2006"), QStringLiteral("Silo 1"),
            QStringLiteral("Weizen"), 14.25f);
    eintrag(QStringLiteral("Transport"), QStringLiteral("30.06.2007"), QStringLiteral("Silo 2"),
            QStringLiteral("Mais"));
    eintrag(QStringLiteral("Lagerung"), QStringLiteral("01.07.2007"), QStringLiteral("Silo 1"), QStringLiteral("Mais"));
    // A row with only an action: no date and no place.
    datenbank.ausfuehren(QStringLiteral("insert into Transportdokumentation (Aktion) values ('Lagerung')"));
    einstellwerte[12] = 0;
    einstellwerte[14] = 0;  // the crop year of today: 01.07.2006 to 30.06.2007
    // The chosen columns; the expected header shows them as Aktion|Datum|Temperatur.
    einstelltexte[19] = QStringLiteral(";Datum;Aktion;Temperatur;");
    einstellwerte[2] = 12;  // Temperatur, first sort box
    auto d = std::make_unique<V_Transportdokumentation_Listen>();
    d->laden();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Lager- und Transportdokumentation listen"));
    // Setting 14 at 0 starts the period at 01.07.2006, shown in bezdatum(0).
    EXPECT_EQ(kind<QLabel>(d.get(), QStringLiteral("bezdatum(0)"))->text(), QStringLiteral("01.07.2006"));
    EXPECT_EQ(kind<QLabel>(d.get(), QStringLiteral("bezdaten(10)"))->text(), QStringLiteral("Bemerkung = "));
    // The place list: an empty entry, then the places named (the row without a place adds none).
    EXPECT_EQ(kind<QComboBox>(d.get(), QStringLiteral("komdaten(1)"))->count(), 3);
    EXPECT_EQ(kind<QComboBox>(d.get(), QStringLiteral("komsort(0)"))->currentText(), QStringLiteral("Temperatur"));
    // mid(1) drops the title. Only the two rows inside the crop year remain, sorted by temperature
    // from 0 to 14.25, and the list shows two decimals.
    EXPECT_EQ(uebergabe(d.get(), QStringLiteral("ok")).mid(1),
              QStringList({QStringLiteral("Aktion|Datum|Temperatur"), QStringLiteral("Transport|30.06.2007|0,00"),
                           QStringLiteral("Lagerung|01.07.2006|14,25")}));
    kind<QComboBox>(d.get(), QStringLiteral("komdaten(0)"))->setCurrentText(QStringLiteral("Lagerung"));
    kind<QComboBox>(d.get(), QStringLiteral("komdaten(1)"))->setCurrentText(QStringLiteral("Silo 1"));
    // With Lagerung and Silo 1 as filters, option 3 lists all three Lagerung rows at Silo 1 across
    // both years.
    d->optionwaehlen(3);
    EXPECT_EQ(uebergabe(d.get(), QStringLiteral("ok")).size(), 5);  // title, head, three dated records
    // The only Silo 2 row is a Transport, so the Lagerung filter leaves nothing and the no-data
    // message appears.
    kind<QComboBox>(d.get(), QStringLiteral("komdaten(1)"))->setCurrentText(QStringLiteral("Silo 2"));
    dialoge.meldung(QStringLiteral("Es wurden lt. den aktuellen Einstellungen keine Daten gefunden!"));
    klick(d.get(), QStringLiteral("ok"));
    klick(d.get(), QStringLiteral("beenden"));
    // After the close, setting 2 still holds 12 and setting 14 holds 3 from option 3.
    EXPECT_EQ(einstellwerte[2], 12);
    EXPECT_EQ(einstellwerte[14], 3);
}

}  // namespace

// Maintenance and repair costs: the list window's copy, the entry window and the reports.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "app/fensteroeffner_app.h"
#include "betriebstest.h"
#include "farm/V_WartungReperatur.h"
#include "farm/V_WartungReperatur_Buchen.h"
#include "farm/V_Transportdokumentation_Listen.h"
#include "farm/V_Wartung_Reperatur_Listen.h"
#include "farm/wartung.h"

namespace {

// Fixture for the maintenance windows. kosten writes cost rows straight into the table, and
// ankreuzen sets the column list.
class Wartung : public Betriebstest {
protected:
    void SetUp() override {
        Betriebstest::SetUp();
        fensteroeffnerallesregistrieren();
        einstellwerte[21] = 40;
    }
    void kosten(const QString& art, const QString& datum, int jahr, double ein, double aus, const QString& fahrzeug,
                const QString& maschine, const QString& bemerkung = QString()) {
        // The parameters follow the column list in order, and Wert::datum converts the dd.MM.yyyy
        // text.
        datenbank.ausfuehren(QStringLiteral("insert into Reperaturkosten (Art_der_Reperatur, Datum, Jahr, Einnahmen, "
                                            "Ausgaben, Fahrzeug, Maschine, Bemerkung) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                             {art, Wert::datum(datum), jahr, ein, aus, fahrzeug, maschine, bemerkung});
    }
    // An entry ends up ticked exactly when its text is in spalten, and every other entry is
    // unticked. Names that are not in the list are ignored.
    static void ankreuzen(QWidget* d, const QStringList& spalten) {
        auto* l = kind<QListWidget>(d, QStringLiteral("liste"));
        for (int i = 0; i < l->count(); ++i)
            l->item(i)->setCheckState(spalten.contains(l->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
    }
};

TEST_F(Wartung, KopieBehaeltDasWirtschaftsjahr) {
    tagesdatum = QStringLiteral("20.05.2007");
    // One row: Ölwechsel on 15.03.2006, year 2006, expense 80.5, vehicle Fendt, note Werkstatt.
    kosten(QStringLiteral("Ölwechsel"), QStringLiteral("15.03.2006"), 2006, 0, 80.5, QStringLiteral("Fendt"), QString(),
           QStringLiteral("Werkstatt"));
    V_WartungReperatur w;
    w.laden();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Wartung und Reparaturen"));
    // findChild returns nullptr because this list window has no deckungsbeitraglisten button.
    EXPECT_EQ(w.findChild<QPushButton*>(QStringLiteral("deckungsbeitraglisten")), nullptr);
    // The answer typed into the date prompt, the message expected after it (nullptr for none), and
    // the row count after the click.
    struct Fall {
        const char* antwort;
        const char* meldung;
        int zeilen;
    };
    // An empty answer cancels without a message. abc is no date and gives the not-copied message.
    // 010407 is read as 01.04.2007 and adds a second row.
    const Fall faelle[] = {
        {"", nullptr, 1},
        {"abc", "Die markierte Buchung wurde nicht kopiert.", 1},
        {"010407", "Die markierte Buchung wurde auf das Datum 01.04.2007 kopiert.", 2},
    };
    for (const Fall& f : faelle) {
        // The source row is reselected before each attempt, since a successful copy leaves the
        // copy current.
        w.li()->setzeaktuellezeile(1);
        // The prompt is matched by its opening text.
        dialoge.eingabe(QStringLiteral("Tipp: Das Datum kann"), QString::fromUtf8(f.antwort));
        if (f.meldung) dialoge.meldung(QString::fromUtf8(f.meldung));
        klick(&w, QStringLiteral("kopieren"));
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Reperaturkosten")), f.zeilen) << f.antwort;
    }
    // The copy gets ID 2 and the new date, yet keeps Jahr 2006 from the source instead of 2007
    // from the new date, along with every other field.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Reperaturkosten where ID = 2 and Datum = '2007-04-01' and "
                                    "Jahr = 2006 and Ausgaben = 80.5 and Fahrzeug = 'Fendt' and Bemerkung = "
                                    "'Werkstatt' and Art_der_Reperatur = 'Ölwechsel'")),
              1);
    // The list is reread with the copy current.
    EXPECT_EQ(w.li()->aktuellezeile(), 2);
}

TEST_F(Wartung, EingabePruefungenVorschlagUndRundlauf) {
    tagesdatum = QStringLiteral("15.03.2007");
    einstellwerte[85] = 1;  // the year from the date
    kosten(QStringLiteral("Reifen"), QStringLiteral("01.02.2007"), 2007, 0, 400, QStringLiteral("Fendt"), QString(),
           QStringLiteral("alt"));
    kosten(QStringLiteral("Reifen"), QStringLiteral("02.02.2007"), 2007, 0, 450, QString(), QStringLiteral("Pflug"),
           QStringLiteral("neu"));
    // Only Fendt is entered in StammFahrzeug.
    datenbank.ausfuehren(QStringLiteral("insert into StammFahrzeug (Fahrzeug) values ('Fendt')"));
    V_WartungReperatur v;
    v.laden();
    dann(QStringLiteral("V_WartungReperatur_Buchen"), [&](QDialog* dlg) {
        auto* w = static_cast<V_WartungReperatur_Buchen*>(dlg);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Wartungs- und Reparaturkosteneingabe"));
        // In new mode ok(1) is hidden.
        EXPECT_FALSE(kind<QPushButton>(w, QStringLiteral("ok(1)"))->isVisible());
        EXPECT_EQ(w->t(0), QStringLiteral("15.03.2007"));
        // A new entry shows 0,00 here, with two decimals.
        EXPECT_EQ(w->tz(0), QStringLiteral("0,00"));
        // The kind is checked first: ok(0) with it empty shows this message and saves nothing.
        dialoge.meldung(QStringLiteral("Die Art der Reperatur muß eingegeben werden."));
        klick(w, QStringLiteral("ok(0)"));
        // Picking a kind with rows proposes the values of the newest one.
        auto* art = kind<QComboBox>(w, QStringLiteral("kom(3)"));
        art->setCurrentIndex(art->findText(QStringLiteral("Reifen")));
        w->artgewaehlt();
        EXPECT_EQ(w->tz(1), QStringLiteral("450,00"));
        EXPECT_EQ(w->kom(1), QStringLiteral("Pflug"));
        EXPECT_EQ(w->kom(2), QStringLiteral("neu"));
        // Clearing the date brings up the date check next.
        w->setzet(0, QString());
        dialoge.meldung(QStringLiteral("Das Datum muß eingegeben werden."));
        klick(w, QStringLiteral("ok(0)"));
        w->setzet(0, QStringLiteral("01.03.2007"));
        // Fendt as vehicle next to the proposed machine Pflug is refused with the following
        // message.
        w->setzekom(0, QStringLiteral("Fendt"));
        dialoge.meldung(
            QStringLiteral("Die Reperaturkosten dürfen nur auf ein Fahrzeug oder eine Maschine (nicht "
                           "zusammen) verbucht werden."));
        klick(w, QStringLiteral("ok(0)"));
        // Neither vehicle nor machine: the question; No keeps the input.
        w->setzekom(0, QString());
        w->setzekom(1, QString());
        w->setzekom(3, QStringLiteral("Bremse 'vorn'"));
        dialoge.frage(QStringLiteral("Soll die Buchung trotzdem ausgeführt werden?"), Antwort::Nein);
        klick(w, QStringLiteral("ok(2)"));
        EXPECT_EQ(w->kom(3), QStringLiteral("Bremse 'vorn'"));
        EXPECT_EQ(art->findText(QStringLiteral("Bremse 'vorn'")), -1);
        // Yes saves; the year left empty comes from the date; the new kind joins the list.
        dialoge.frage(QStringLiteral("Eine Buchung ohne Fahrzeug/Maschineneingabe bzw. ohne Kostenangabe macht "
                                     "theoretisch keinen Sinn.\r\n\r\nSoll die Buchung trotzdem ausgeführt werden?"),
                      Antwort::Ja);
        klick(w, QStringLiteral("ok(2)"));
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->t(0), QStringLiteral("01.03.2007"));
        EXPECT_EQ(w->t(1), QString());
        EXPECT_EQ(w->kom(3), QString());
        EXPECT_EQ(w->tz(1), QStringLiteral("0,00"));
        EXPECT_GE(art->findText(QStringLiteral("Bremse 'vorn'")), 0);
        // Five dialogs in all: the kind, the date, vehicle and machine together, and the two
        // questions.
        EXPECT_EQ(dialoge.gezeigt.size(), 5);
    });
    klick(&v, QStringLiteral("neu"));
    // Saved with backticks, Jahr 2007 derived from 01.03.2007, the proposed 450 unchanged, and an
    // empty text rather than Null for the machine.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Reperaturkosten where Art_der_Reperatur = 'Bremse `vorn`' "
                                    "and Jahr = 2007 and Ausgaben = 450 and Maschine = '' and Datum = '2007-03-01'")),
              1);
    // "Ändern" on the last row: on to row 1 and back, as saved.
    EXPECT_EQ(v.li()->aktuellezeile(), 3);
    dann(QStringLiteral("V_WartungReperatur_Buchen"), [&](QDialog* dlg) {
        auto* w = static_cast<V_WartungReperatur_Buchen*>(dlg);
        // Row 3 is the new one; its stored backticks show in kom(3), and t(1) holds the derived
        // year 2007.
        EXPECT_EQ(w->kom(3), QStringLiteral("Bremse `vorn`"));
        EXPECT_EQ(w->t(1), QStringLiteral("2007"));
        w->setzetz(1, QStringLiteral("470,00"));
        // Leaving the kind box with a kind of the list is no pick: the amounts stay.
        tippen(kind<QComboBox>(w, QStringLiteral("kom(3)")), QStringLiteral("Reifen"), kind(w, QStringLiteral("t(0)")));
        EXPECT_EQ(w->tz(1), QStringLiteral("470,00"));
        // The kind goes back to its stored value. ok(2) in change mode saves and moves on: from
        // the last row it wraps to row 1, whose note is alt and whose vehicle is Fendt.
        w->setzekom(3, QStringLiteral("Bremse `vorn`"));
        dialoge.frage(QStringLiteral("trotzdem"), Antwort::Ja);
        klick(w, QStringLiteral("ok(2)"));
        EXPECT_EQ(w->kom(2), QStringLiteral("alt"));  // row 1
        EXPECT_EQ(w->kom(0), QStringLiteral("Fendt"));
        // ok(1) goes back from row 1 to the last row, which shows the saved 470,00.
        klick(w, QStringLiteral("ok(1)"));
        EXPECT_EQ(w->tz(1), QStringLiteral("470,00"));
        EXPECT_EQ(w->kom(3), QStringLiteral("Bremse `vorn`"));
        // The question comes again because this row still has neither vehicle nor machine.
        dialoge.frage(QStringLiteral("trotzdem"), Antwort::Ja);
        klick(w, QStringLiteral("ok(0)"));
    });
    klick(&v, QStringLiteral("ändern"));
    // Exactly one row holds 470, so the change was saved in place.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Reperaturkosten where Ausgaben = 470")), 1);
}

TEST_F(Wartung, ListeGruppenUndJahresuebersicht) {
    // For the rows dated 2008 the Jahr column differs from the date, which shows that the list
    // selects by Jahr.
    kosten(QStringLiteral("Reifen"), QStringLiteral("01.02.2007"), 2007, 0, 400, QStringLiteral("Fendt"), QString());
    kosten(QStringLiteral("Öl"), QStringLiteral("03.02.2007"), 2007, 50, 20, QStringLiteral("Fendt"), QString());
    kosten(QStringLiteral("Reifen"), QStringLiteral("05.05.2008"), 2006, 0, 100, QString(), QStringLiteral("Pflug"));
    kosten(QStringLiteral("Öl"), QStringLiteral("05.05.2008"), 2005, 0, 30, QStringLiteral("Deutz"), QString());
    // Setting 14 at 1, with texts 32 and 33, gives the years 2006 to 2007. That keeps the first
    // three rows and drops Deutz with Jahr 2005.
    einstellwerte[14] = 1;
    einstelltexte[32] = QStringLiteral("2006");
    einstelltexte[33] = QStringLiteral("2007");
    einstelltexte[20] = QStringLiteral(";Einnahmen;Bemerkung;");
    einstellwerte[64] = 2;  // by Datum
    auto d = std::make_unique<V_Wartung_Reperatur_Listen>();
    d->laden();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Wartungs- und Reparaturkosten  listen"));
    // The vehicle list: an empty entry, then the vehicles named, without the rows that have none.
    auto* fahrzeuge = kind<QComboBox>(d.get(), QStringLiteral("komdaten(0)"));
    ASSERT_EQ(fahrzeuge->count(), 3);
    EXPECT_EQ(fahrzeuge->itemText(0), QString());
    EXPECT_EQ(fahrzeuge->itemText(1), QStringLiteral("Deutz"));
    // Deutz is listed although its only row falls outside the years, so the list is taken from the
    // whole table.
    EXPECT_EQ(fahrzeuge->itemText(2), QStringLiteral("Fendt"));
    // Selected by the crop year, whatever the date; Einnahmen first: no "GESAMT".
    EXPECT_EQ(uebergabe(d.get(), QStringLiteral("ok")),
              QStringList({QString(), QStringLiteral("Einnahmen|Bemerkung"), QStringLiteral("0,00 €|"),
                           QStringLiteral("50,00 €|"), QStringLiteral("0,00 €|"), QStringLiteral("|"),
                           QStringLiteral("50,00 €|")}));
    ankreuzen(d.get(), {QStringLiteral("Datum"), QStringLiteral("Ausgaben")});
    kind<QComboBox>(d.get(), QStringLiteral("komdaten(0)"))->setCurrentText(QStringLiteral("Fendt"));
    // With Fendt as filter, two rows remain, and their 400 plus 20 gives GESAMT 420 in the first
    // column, which is Datum.
    EXPECT_EQ(
        uebergabe(d.get(), QStringLiteral("ok")).mid(1),
        QStringList({QStringLiteral("Datum|Ausgaben"), QStringLiteral("01.02.2007|400,00 €"),
                     QStringLiteral("03.02.2007|20,00 €"), QStringLiteral("|"), QStringLiteral("GESAMT|420,00 €")}));
    // The ticks are written to setting text 20 after the run.
    EXPECT_EQ(einstelltexte[20], QStringLiteral(";Datum;Ausgaben;"));

    // Fendt: 50 minus 420 gives -370 over 2 bookings; Pflug: -100. Together 50, 520 and -470.
    // Pflug appears although Fendt is set in the vehicle filter.
    EXPECT_EQ(uebergabe(d.get(), QStringLiteral("okgruppiert(0)")).mid(1),
              QStringList({QStringLiteral("Fahrzeug/Maschine|Einnahmen|Ausgaben|Gesamt|Anzahl Buchungen"),
                           QStringLiteral("Fendt|50,00 €|420,00 €|-370,00 €|2"),
                           QStringLiteral("SUMME FAHRZEUGE|50,00 €|420,00 €|-370,00 €|"), QStringLiteral("||||"),
                           QStringLiteral("Pflug|0,00 €|100,00 €|-100,00 €|1"),
                           QStringLiteral("SUMME MASCHINEN|0,00 €|100,00 €|-100,00 €|"), QStringLiteral("||||"),
                           QStringLiteral("GESAMTSUMME|50,00 €|520,00 €|-470,00 €|")}));
    QStringList art = uebergabe(d.get(), QStringLiteral("okgruppiert(1)")).mid(1);
    // The header of the grouping by kind, spelled as the code gives it.
    EXPECT_EQ(art.value(0), QStringLiteral("Repteratur/Wartung|Einnahmen|Ausgaben|Gesamt|Anzahl Buchungen"));
    EXPECT_EQ(art.last(), QStringLiteral("GESAMT|50,00 €|520,00 €|-470,00 €|"));

    // The yearly overview: every vehicle and machine of the table, 0 in a year without costs.
    EXPECT_EQ(
        uebergabe(d.get(), QStringLiteral("okjahresübersicht")).mid(1),
        QStringList({QStringLiteral("Fahrzeug/Maschine|Jahr 2006|Jahr 2007|Gesamt"),
                     QStringLiteral("Deutz|0,00 €|0,00 €|0,00 €"), QStringLiteral("Fendt|0,00 €|-370,00 €|-370,00 €"),
                     QStringLiteral("SUMME FAHRZEUGE|0,00 €|-370,00 €|-370,00 €"), QStringLiteral("|||"),
                     QStringLiteral("Pflug|-100,00 €|0,00 €|-100,00 €"),
                     QStringLiteral("SUMME MASCHINEN|-100,00 €|0,00 €|-100,00 €"), QStringLiteral("|||"),
                     QStringLiteral("SUMME GESAMT|-100,00 €|-370,00 €|-470,00 €")}));
    struct Fall {
        const char* von;
        const char* bis;
        const char* meldung;
    };
    // The range 2000 to 2010 spans 11 years. Then come an empty start, a start after the end, and
    // 2099 to 2100; each gives the message shown.
    const Fall faelle[] = {
        {"2000", "2010", "darf max. 10 Jahre betragen."},
        {"", "2007", "Die Jahreszahlen 'Wirtschaftsjahr von... bis...' sind nicht korrekt."},
        {"2008", "2007", "sind nicht korrekt."},
        {"2099", "2100", "sind nicht korrekt."},
    };
    for (const Fall& f : faelle) {
        kind(d.get(), QStringLiteral("t(0)"))->setText(QString::fromUtf8(f.von));
        kind(d.get(), QStringLiteral("t(1)"))->setText(QString::fromUtf8(f.bis));
        dialoge.meldung(QString::fromUtf8(f.meldung));
        klick(d.get(), QStringLiteral("okjahresübersicht"));
    }
    kind(d.get(), QStringLiteral("t(0)"))->setText(QStringLiteral("2000"));
    kind(d.get(), QStringLiteral("t(1)"))->setText(QStringLiteral("2009"));
    // 2000 to 2009 is ten years, and value(1), the header after the title, holds ten Jahr columns.
    EXPECT_EQ(uebergabe(d.get(), QStringLiteral("okjahresübersicht")).value(1).count(QStringLiteral("Jahr ")), 10);
    d->optionwaehlen(3);
    dialoge.meldung(
        QStringLiteral("Die Jahresübersicht kann nur erstellt werden, wenn Sie den Zeitraum "
                       "'Wirtschaftsjahr von... bis...' ausgewählt haben."));
    // After option 3 the yearly overview is refused.
    klick(d.get(), QStringLiteral("okjahresübersicht"));
    // Five messages: four from the invalid ranges and this last one.
    EXPECT_EQ(dialoge.gezeigt.size(), 5);
}

// Grouped by kind every row of the range falls into a group, also one whose kind is empty or
// Null (taken over from older data), so GESAMT is the total of the range; the vehicle and
// machine groups still leave out the rows without a vehicle or machine.
TEST_F(Wartung, GruppiertNachArtZaehltAuchZeilenOhneArt) {
    kosten(QStringLiteral("Reifen"), QStringLiteral("01.02.2007"), 2007, 0, 100, QStringLiteral("Fendt"), QString());
    // A row with an empty kind and neither vehicle nor machine.
    kosten(QString(), QStringLiteral("02.02.2007"), 2007, 0, 50, QString(), QString());
    // Kind, vehicle and machine are left out here, so these columns stay Null.
    datenbank.ausfuehren(QStringLiteral("insert into Reperaturkosten (Datum, Jahr, Einnahmen, Ausgaben) "
                                        "values (?, ?, ?, ?)"),
                         {Wert::datum(QStringLiteral("03.02.2007")), 2007, 0.0, 25.0});
    QString fehler;
    // Called directly with grouping 1 (by kind) and the years 2007 to 2007. fehler staying empty
    // signals success.
    const Listeninhalt art = wartunggruppiert(datenbank, 1, {true, QStringLiteral("2007"), QStringLiteral("2007")},
                                              fehler);
    ASSERT_TRUE(fehler.isEmpty());
    QStringList gruppen;
    // The last two lines are the separator and the total, so i + 2 < size skips them. The sort
    // fixes the group order: Reifen comes first because | sorts after the letters.
    for (int i = 0; i + 2 < art.zeilen.size(); ++i) gruppen << art.zeilen[i].join(QLatin1Char('|'));
    gruppen.sort();
    // The empty and the Null kind form two groups, both with an empty label: 25 and 50.
    EXPECT_EQ(gruppen, QStringList({QStringLiteral("Reifen|0,00 €|100,00 €|-100,00 €|1"),
                                    QStringLiteral("|0,00 €|25,00 €|-25,00 €|1"),
                                    QStringLiteral("|0,00 €|50,00 €|-50,00 €|1")}));
    // GESAMT sums all three rows: 100 + 50 + 25 = 175.
    EXPECT_EQ(art.zeilen.last().join(QLatin1Char('|')), QStringLiteral("GESAMT|0,00 €|175,00 €|-175,00 €"));

    // Grouping 0, by vehicle and machine, counts only the Fendt row, so GESAMTSUMME is 100.
    const Listeninhalt fm = wartunggruppiert(datenbank, 0, {true, QStringLiteral("2007"), QStringLiteral("2007")},
                                             fehler);
    EXPECT_EQ(fm.zeilen.last().join(QLatin1Char('|')), QStringLiteral("GESAMTSUMME|0,00 €|100,00 €|-100,00 €|"));
}

// The year arrows of both column-choice dialogs of these records tick "WJ/Erntejahr von" and
// give the focus to their box; the filters stand in their own frame.
TEST_F(Wartung, JahrpfeileKreuzenDieJahreAnUndSetzenDenFokus) {
    // Builders for both list dialogs, each handled as a Berichtsrahmen.
    const std::function<std::unique_ptr<Berichtsrahmen>()> dialoge_[] = {
        [] { return std::make_unique<V_Wartung_Reperatur_Listen>(); },
        [] { return std::make_unique<V_Transportdokumentation_Listen>(); }};
    for (const auto& bau : dialoge_) {
        std::unique_ptr<Berichtsrahmen> d = bau();
        d->laden();
        // A hidden widget cannot take focus, so the dialog is shown. processEvents lets the focus
        // request on t(2) take effect before jahrstellen runs.
        zeigen(d.get());
        SCOPED_TRACE(d->objectName().toStdString());
        // Option 3 is chosen first, so the tick on optizeit(1) afterwards can only come from
        // jahrstellen.
        d->optionwaehlen(3);
        kind(d.get(), QStringLiteral("t(2)"))->setFocus();
        QApplication::processEvents();
        // The focus check below expects this call to move the focus from t(2) to t(1).
        d->jahrstellen(1, 1);
        EXPECT_TRUE(kind<QRadioButton>(d.get(), QStringLiteral("optizeit(1)"))->isChecked());
        EXPECT_EQ(QApplication::focusWidget(), kind(d.get(), QStringLiteral("t(1)")));
        EXPECT_EQ(kind<QGroupBox>(d.get(), QStringLiteral("Frame1(3)"))->title(),
                  QStringLiteral("Nur folgende Daten berücksichtigen, wenn..."));
        d->berichtschliessen();
    }
}

}  // namespace

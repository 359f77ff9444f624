// The keyword pick lists.
#include <QAbstractItemView>

#include "masterdata/V_Stichworte.h"
#include "platform/raster.h"
#include "stammfenstertest.h"

namespace {

// Works the keyword window. Its helper writes into the grid's cell editor, which it finds as the
// focused line edit and not through the grid.
class Stichwortfenster : public Stammfenstertest {
protected:
    // Types a value into the open cell of the grid and confirms it with Enter.
    static void eingeben(Raster* li, const QString& text) {
        QApplication::processEvents();
        // After events are processed, the open cell's editor is the focus widget. Without one the
        // test stops here.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        // Return confirms the cell, and any check on the value runs then. A message it causes must
        // therefore be queued before this call.
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        (void)li;
    }
};

// Two keywords are stored before loading, and "Hofnah" is expected in grid row 1.
TEST_F(Stichwortfenster, NeuerWertUndVorhandenerWertMitMeldung) {
    datenbank.ausfuehren(QStringLiteral("insert into Liste_Bemerkungen (Inhalt) values ('Nass'), ('Hofnah')"));
    V_Stichworte w;
    w.laden();
    zeigen(&w);
    auto* li = kind<Raster>(&w, QStringLiteral("li"));
    ASSERT_EQ(li->zeilenanzahl(), 2);
    EXPECT_EQ(li->zelle(QStringLiteral("Inhalt"), 1), QStringLiteral("Hofnah"));

    klick(&w, QStringLiteral("neu"));
    // Each message is queued before the input that causes it: "Nass" is refused as already
    // present, and blanks are refused as no value.
    dialoge.meldung(
        QStringLiteral("Die Eingabe wird nicht übernommen, weil der Wert bereits vorhanden ist.\r\n\r\n"
                       "Bitte korrigieren Sie die Eingabe oder brechen brechen Sie die Eingabe mit ESC ab."));
    eingeben(li, QStringLiteral("Nass"));
    dialoge.meldung(QStringLiteral("Bitte geben Sie einen Wert ein oder brechen Sie die Eingabe mit ESC ab."));
    eingeben(li, QStringLiteral("  "));
    // Another letter case is another value here.
    eingeben(li, QStringLiteral("nass"));
    // Only "nass" was stored, giving three rows. The binary collation confirms that the lower case
    // was kept.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Liste_Bemerkungen")), 3);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Liste_Bemerkungen where Inhalt = 'nass' collate binary")), 1);
}

TEST_F(Stichwortfenster, NeuOhneWertHinterlaesstKeineLeereZeile) {
    V_Stichworte w;
    w.laden();
    zeigen(&w);
    auto* li = kind<Raster>(&w, QStringLiteral("li"));
    klick(&w, QStringLiteral("neu"));
    QApplication::processEvents();
    // Escape on the editor that neu opened removes the new row, so neither the grid nor the table
    // keeps an empty row.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(li->zeilenanzahl(), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Liste_Bemerkungen")), 0);
}

TEST_F(Stichwortfenster, LoeschenMitBestaetigungUndOhneZeileDerBedienhinweis) {
    datenbank.ausfuehren(QStringLiteral("insert into Liste_Wirkstoff (Inhalt) values ('Glyphosat')"));
    einstellwerte[92] = 1;
    V_Stichworte w;
    w.laden();
    // opti(2) shows the list that holds the inserted row.
    klick(&w, QStringLiteral("opti(2)"));
    auto* li = kind<Raster>(&w, QStringLiteral("li"));
    ASSERT_EQ(li->zeilenanzahl(), 1);
    // Row 0 holds no record, so löschen shows the hint instead of asking.
    li->setzeaktuellezeile(0);
    dialoge.meldung(QStringLiteral("Wenn Sie einen Datensatz ändern oder löschen möchten"));
    klick(&w, QStringLiteral("löschen"));
    li->setzeaktuellezeile(1);
    // The first question is answered No and keeps the record; the second is answered Yes and
    // deletes it.
    dialoge.frage(QStringLiteral("Soll der ausgewählte Datensatz wirklich gelöscht werden?"), Antwort::Nein)
        .frage(QStringLiteral("Soll der ausgewählte Datensatz wirklich gelöscht werden?"), Antwort::Ja);
    klick(&w, QStringLiteral("löschen"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Liste_Wirkstoff")), 1);
    klick(&w, QStringLiteral("löschen"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Liste_Wirkstoff")), 0);
}

TEST_F(Stichwortfenster, BankenOhneDoppelpruefungUndListendruck) {
    datenbank.ausfuehren(
        QStringLiteral("insert into Liste_Banken (Bank, BLZ) values ('Volksbank', '1'), ('Bank Nord', '2')"));
    V_Stichworte w;
    w.laden();
    zeigen(&w);
    klick(&w, QStringLiteral("opti(7)"));
    auto* li = kind<Raster>(&w, QStringLiteral("li"));
    ASSERT_EQ(li->spaltenanzahl(), 2);
    EXPECT_EQ(li->spaltenueberschrift(1), QStringLiteral("Bank"));
    EXPECT_EQ(li->zelle(QStringLiteral("Bank"), 1), QStringLiteral("Bank Nord"));
    // Row 2 holds Volksbank. Renaming it to "Bank Nord" is stored without the duplicate message,
    // leaving two rows with that name.
    li->setzeaktuellezeile(2);
    klick(&w, QStringLiteral("ändern"));
    eingeben(li, QStringLiteral("Bank Nord"));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from Liste_Banken where Bank = 'Bank Nord'")), 2);

    // With opti(9) selected, printing finds no list contents and shows the message.
    klick(&w, QStringLiteral("opti(9)"));
    dialoge.meldung(QStringLiteral("Es wurden keine Listeninhalte in der aktuellen Auswahl gefunden!"));
    klick(&w, QStringLiteral("comlisten"));
    klick(&w, QStringLiteral("opti(7)"));
    // With the bank list selected, printing opens A_Zwischenliste, which is dismissed here.
    fenster.dann(QStringLiteral("A_Zwischenliste"), [](QDialog* d) { d->reject(); });
    klick(&w, QStringLiteral("comlisten"));
}

}  // namespace

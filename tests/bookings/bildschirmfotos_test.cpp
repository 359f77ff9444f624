// Pictures of the booking windows for docs/, taken only when TEV_FOTOS names a folder (run under
// Xvfb with QT_QPA_PLATFORM=xcb): the windows as a user sees them, with a few rows.
#include <QDir>
#include <QPixmap>

#include "bookings/M_Aktualisierungen.h"
#include "bookings/M_Buchungen_aus_Vorjahr.h"
#include "bookings/M_Massnahmen.h"
#include "bookings/M_Massnahmen_N_Aktualisierung.h"
#include "bookings/M_Massnahmen_PfSchutz_Beobacht.h"
#include "bookings/M_Massnahmen_PfSchutz_Beobacht1.h"
#include "bookings/M_Massnahmen_Rueckgaengig.h"
#include "bookings/M_Massnahmen_Suchen.h"
#include "bookings/buchungsjournal.h"
#include "buchungslistentest.h"
#include "fensterbild.h"

namespace {

class Bildschirmfotos : public BuchungslistenTest {
protected:
    // The window is shown and events are processed, then a 200 ms wait lets layout and painting
    // finish before the grab. The picture goes into the TEV_FOTOS folder as name.png, and the
    // window is hidden so the next picture holds it alone.
    void foto(QWidget* w, const QString& name) {
        w->show();
        QApplication::processEvents();
        QTest::qWait(200);
        fensterbild(w).save(QDir(qEnvironmentVariable("TEV_FOTOS")).filePath(name + ".png"));
        w->hide();
    }
};

TEST_F(Bildschirmfotos, Buchungsfenster) {
    // Without the variable the test is skipped, so ordinary runs write no files.
    if (qEnvironmentVariableIsEmpty("TEV_FOTOS")) GTEST_SKIP() << "TEV_FOTOS nicht gesetzt";
    schlag(1, "Am Berg", "2");
    schlag(2, "Wiese", "1");
    schlag(3, "Hinterm Hof", "3");
    hauptliste.setzeaktuellezeile(1);
    hauptliste.markieren(1, true);
    // Bookings in two years, an observation on the 2007 booking and a journal entry give each
    // window a few rows to show.
    const qint64 ps = buchung("Pflanzenschutz", 1, "14.05.2007", 2007, "Mittel_1, Menge_1_ha, Fläche_ha",
                              {Wert("Fyx"), Wert(0.5f), Wert(2.5f)});
    buchung("Pflanzenschutz", 1, "02.06.2006", 2006, "Mittel_1, Menge_1_ha, Fläche_ha",
            {Wert("Brumo"), Wert(1.5f), Wert(2.5f)});
    datenbank.ausfuehren(
        "insert into PfSchutz_Beobachtungen (Kennung, Datum, Stadium, Alter_Tage, Wirkung) values "
        "(?, '2007-05-20', 'EC 31', 6, 'gut')",
        {Wert(ps)});
    datenbank.ausfuehren("insert into Stammfrüchte (Art, Sorte) values ('Weizen', 'Batis'), ('Gerste', 'Xena')");
    buchungsverlaufeintragen("14.05.2007", "Pflanzenschutz", "Fyx    ", {ps});
    tabellenart = 3;
    M_Massnahmen liste;
    liste.laden();
    foto(&liste, "buchungsliste");
    // The observation list and the entry window are built with their parent windows, the way the
    // booking list opens them.
    M_Massnahmen_PfSchutz_Beobacht beob(&liste);
    beob.laden();
    foto(&beob, "beobachtungen");
    eingabemodus = "Neu";
    M_Massnahmen_PfSchutz_Beobacht1 eingabe(&beob);
    eingabe.laden();
    foto(&eingabe, "beobachtungseingabe");
    M_Massnahmen_Rueckgaengig rueck;
    rueck.laden();
    foto(&rueck, "rueckgaengig");
    M_Aktualisierungen akt;
    akt.laden();
    foto(&akt, "datenaktualisierung");
    M_Massnahmen_N_Aktualisierung nmin;
    nmin.laden();
    foto(&nmin, "n_aktualisierung");
    M_Massnahmen_Suchen suche;
    suche.laden();
    foto(&suche, "massnahmensuche");
    M_Buchungen_aus_Vorjahr vorjahr;
    vorjahr.laden();
    foto(&vorjahr, "buchungen_aus_vorjahr");
}

}  // namespace

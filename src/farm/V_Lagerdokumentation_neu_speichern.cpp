// Saving and deleting a booking of the storage documentation window, and its two outputs: the
// documentation of the marked stores as text and as a workbook. Called by the buttons
// einfügen(0), einfügen(1), entfernen, oktext and okexcel.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

#include "core/A_Textausgabe.h"
#include "core/excelanwendung.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "core/sanduhr.h"
#include "farm/V_Lagerdokumentation_neu.h"
#include "farm/lagerdokuexcel.h"
#include "farm/lagerdokumentation.h"
#include "farm/lagerdokupanel.h"
#include "farm/lagerdokutext.h"
#include "masterdata/fehlendestammdaten.h"
#include "platform/raster.h"
#include "platform/textdatei.h"

// Saves the panel as a booking. i is 0 to add and 1 to rewrite the current booking. The input is
// checked first, then a current store is needed. Next come the store IDs to book, then the values
// trimmed and cut as written, then the write. Afterwards the pick lists are extended, the crop is
// created, the list is reread and the current row is restored.
void V_Lagerdokumentation_neu::buchungspeichern(int i) {
    const int buchungszeile = li_->aktuellezeile();
    if (i == 1 && buchungszeile == 0) {
        meldung(QStringLiteral("Bitte markieren Sie zuerst den Datensatz, den Sie ändern möchten!"));
        return;
    }
    Lagereingabe e;
    e.art = buchungsart_;
    e.datum = tdat_->text();
    for (int k = 0; k < 6; ++k) e.kom[static_cast<size_t>(k)] = kombitext(k);
    e.t0 = t_[0]->text();
    for (int k = 0; k < 5; ++k) e.verfahren[static_cast<size_t>(k)] = kon_[static_cast<size_t>(k)]->isChecked();
    // Each reason from lagereingabefehler goes on its own line under one heading, and nothing is
    // written.
    const QStringList gruende = lagereingabefehler(e);
    if (!gruende.isEmpty()) {
        QString text =
            QStringLiteral("Ihre Eingabe kann nicht gespeichert werden, weil...") + zeilenumbruch + zeilenumbruch;
        for (const QString& g : gruende) text += g + zeilenumbruch;
        meldung(text, Symbol::Keins);
        return;
    }
    const int lagerzeile = lilager_->aktuellezeile();
    if (lagerzeile == 0) {
        meldung(
            QStringLiteral("Bitte wählen Sie links noch ein Lager aus, auf das sich die Eingabe bezieht. Neue "
                           "Lager geben Sie über das Textfeld links unten ein."));
        return;
    }
    QList<qint64> kennungen;
    auto kennung = [&](int r) { return lilager_->zelle(QStringLiteral("ID"), r).toLongLong(); };
    const int n = lilager_->markiertanzahl();
    // Example: three stores are marked during an add. Answering Ja books all three IDs; Nein books
    // only the current store. A rewrite with several marked stores gets a notice and books the
    // current store only.
    if (n >= 2 && i == 0 &&
        frage(QStringLiteral("Es sind mehere Lager ausgewählt. Soll die Buchung bei allen ") + QString::number(n) +
                  QStringLiteral(" Lagern vorgenommen werden?"),
              Knoepfe::JaNein, Antwort::Ja) == Antwort::Ja) {
        for (int r = 1; r <= lilager_->zeilenanzahl(); ++r)
            if (lilager_->istmarkiert(r)) kennungen << kennung(r);
    } else {
        if (n >= 2 && i == 1)
            meldung(QStringLiteral("Es sind ") + QString::number(n) +
                    QStringLiteral(" Lager ausgewählt. Beachten Sie, daß Sammelbuchungen nur bei neuen "
                                   "Dateneingaben möglich sind.") +
                    zeilenumbruch + zeilenumbruch +
                    QStringLiteral("Die Buchung wird deshalb nur beim aktuellen Lager ") +
                    lilager_->zelle(QStringLiteral("Lager"), lagerzeile) + QStringLiteral(" vorgenommen."));
        kennungen << kennung(lagerzeile);
    }

    // The boxes show what is written: trimmed and cut to the column.
    jahrverlassen(0);
    Lagerbuchung b;
    b.datum = gueltigesdatum(tdat_->text());
    b.jahr = lagerjahrgrenzen(tjahr_[0]->text());
    // The user text is trimmed and cut to 20 characters in the box, then passed through
    // feldtextsql for the booking.
    b.anwender = feldtextsql(Wert(kombischreiben(0, 20)));
    auto text = [&](int k, const QString& spalte) {
        const int breite = lagertextbreite(spalte);
        QString t = kombischreiben(k, breite);
        // Crop and variety also pass through feldtextsql, and the box is set to that result so it
        // matches what is stored.
        if (spalte == QLatin1String("Fruchtart") || spalte == QLatin1String("Fruchtsorte")) {
            t = feldtextsql(Wert(t));
            kom_[static_cast<size_t>(k)]->setEditText(t);
        }
        b.spalten.append({spalte, Wert(t)});
    };
    auto dezimal = [&](int k, const QString& spalte) {
        b.spalten.append({spalte, Wert(zahlausstring(t_[static_cast<size_t>(k)]->text()))});
    };
    auto ganz = [&](int k, const QString& spalte) {
        b.spalten.append({spalte, Wert(static_cast<int>(zahlamanfang(t_[static_cast<size_t>(k)]->text())))});
    };
    QList<int> listen;  // the combos whose text goes to their pick list
    const Lagerpanel panel = lagerpanel(buchungsart_);
    for (const Panelzeile& z : panel.zeilen) {
        if (z.wertbox) {
            if (z.dezimal)
                dezimal(z.index, z.spalte);
            else
                ganz(z.index, z.spalte);
        } else {
            text(z.index, z.spalte);
            listen << z.index;
        }
    }
    // Stored as five characters in box order. Ticking boxes 0 and 2 gives "10100", which
    // buchunganzeigen reads back. Hygiene likewise stores one character for each of the 18 boxes.
    if (panel.haken == Lagerhaken::Verfahren) {
        QString v;
        for (QCheckBox* k : kon_) v += k->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        b.spalten.append({QStringLiteral("Verfahren"), Wert(v)});
    }
    if (panel.haken == Lagerhaken::Hygiene) {
        QString a;
        for (QCheckBox* k : kondat_) a += k->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
        b.spalten.append({QStringLiteral("Auswahl"), Wert(a)});
    }

    try {
        // The booking ID is 0 for an add, otherwise the ID of the current booking. Only when the
        // call returns true is the user name added to kom_[0]'s list and set in the box again.
        if (lagerbuchungschreiben(db_, buchungsart_,
                                  i == 1 ? li_->zelle(QStringLiteral("ID"), buchungszeile).toLongLong() : 0, kennungen,
                                  b)) {
            listenwertergaenzen(b.anwender, 0);
            kom_[0]->setEditText(b.anwender);
        }
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
        return;
    }
    std::sort(listen.begin(), listen.end());
    for (int k : listen) listenwertergaenzen(kombitext(k), k);
    // For kinds 0 and 1 with both crop and variety filled, fruchtanlegen is called with these two
    // texts at most once per booked store. The loop stops at the first call returning 1, which
    // also adds both texts to their lists.
    if ((buchungsart_ == 0 || buchungsart_ == 1) && !kombitext(1).isEmpty() && !kombitext(2).isEmpty()) {
        for (int k = 0; k < kennungen.size(); ++k) {
            if (fruchtanlegen(kombitext(1), kombitext(2)) == 1) {
                listenwertergaenzen(kombitext(1), 1);
                listenwertergaenzen(kombitext(2), 2);
                break;
            }
        }
    }
    quittungston();
    buchungeneinlesen();
    // After a rewrite, the same row number is made current again if the reread list still has that
    // many rows.
    if (i == 1 && buchungszeile <= li_->zeilenanzahl()) li_->setzeaktuellezeile(buchungszeile);
}

// Needs a current booking and a Ja to the confirmation. The tone sounds only if zeileloeschen
// returns true.
void V_Lagerdokumentation_neu::buchungloeschen() {
    const int r = li_->aktuellezeile();
    if (r == 0) {
        meldung(QStringLiteral("Bitte wählen Sie erst den zu löschenden Datensatz aus."));
        return;
    }
    if (loeschenbestaetigen() != Antwort::Ja) return;
    if (li_->zeileloeschen(r)) quittungston();
}

// With no output box ticked, all eight are ticked. With some but not all ticked, the warning
// appears once per program run through the static hinweisgezeigt. With all eight ticked, nothing
// happens.
void V_Lagerdokumentation_neu::auswertungspruefen() {
    int an = 0;
    for (QCheckBox* k : koneurep_) an += k->isChecked() ? 1 : 0;
    if (an == 0) {
        for (QCheckBox* k : koneurep_) k->setChecked(true);
    } else if (an < 8 && !hinweisgezeigt) {
        meldung(QStringLiteral("ACHTUNG:") + zeilenumbruch + zeilenumbruch +
                QStringLiteral("Sie haben nicht alle Punkte für EUREPGAP ausgewählt. Je nach Bundesland kann es "
                               "unterschiedliche Vorgaben über die Pflichtdokumentation geben. Wenn Sie alle Punkte "
                               "auswählen, sind Sie auf der sicheren Seite."));
        hinweisgezeigt = true;
    }
}

bool V_Lagerdokumentation_neu::dokumentationvorbereiten(QList<Dokulager>& lager, int& jahr,
                                                        std::array<bool, 8>& abschnitte) {
    auswertungspruefen();
    if (lilager_->aktuellezeile() == 0) {
        meldung(
            QStringLiteral("Bitte markieren Sie erst das Lager, von dem Sie die Lagerdokumentation anzeigen "
                           "möchten."));
        return false;
    }
    bool ok = false;
    // Example: "2023 " gives 2023. "20a" fails toInt and gets the message, as does 1850, which is
    // below lagerjahrmin.
    jahr = tjahr_[2]->text().trimmed().toInt(&ok);
    if (!ok || jahr < lagerjahrmin || jahr > lagerjahrmax) {
        meldung(QStringLiteral("Bitte geben Sie das Wirtschaftsjahr der Dokumentation ein (1900 bis 2099)."));
        return false;
    }
    lager.clear();
    // Every store row is passed, with its name, its ID and whether it is marked. The unmarked rows
    // are included too.
    for (int r = 1; r <= lilager_->zeilenanzahl(); ++r)
        lager.append({lilager_->zelle(QStringLiteral("Lager"), r),
                      lilager_->zelle(QStringLiteral("ID"), r).toLongLong(), lilager_->istmarkiert(r)});
    for (int i = 0; i < 8; ++i) abschnitte[static_cast<size_t>(i)] = koneurep_[static_cast<size_t>(i)]->isChecked();
    return true;
}

// The Sanduhr lives only inside the block, so it has ended before the text window opens. On each
// early return it is ended before the message. The lines go to programmpfad + lagerdokudatei, and
// only after a successful write is ausgabedatei set and the text window shown.
void V_Lagerdokumentation_neu::textdokumentation() {
    QList<Dokulager> lager;
    int jahr = 0;
    std::array<bool, 8> abschnitte{};
    if (!dokumentationvorbereiten(lager, jahr, abschnitte)) return;
    QStringList zeilen;
    {
        Sanduhr sanduhr;
        ruecksprung_ = QStringLiteral("x");
        try {
            zeilen = lagerdokumentationzeilen(db_, lager, jahr, abschnitte);
        } catch (const DatenbankFehler& f) {
            sanduhr.beenden();
            meldung(f.text());
            return;
        }
        if (!textdateischreiben(programmpfad + lagerdokudatei, zeilen)) {
            sanduhr.beenden();
            meldung(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.").arg(programmpfad + lagerdokudatei));
            return;
        }
    }
    ausgabedatei = lagerdokudatei;
    textausgabezeigen(this);
}

void V_Lagerdokumentation_neu::exceldokumentation() {
    QList<Dokulager> lager;
    int jahr = 0;
    std::array<bool, 8> abschnitte{};
    if (!dokumentationvorbereiten(lager, jahr, abschnitte)) return;
    ruecksprung_ = QStringLiteral("x");
    // If the global uebergabetext equals "xyz" after excelstarten, no workbook is built.
    excelstarten();
    if (uebergabetext == QLatin1String("xyz")) return;
    Sanduhr sanduhr;
    try {
        lagerdokumentationmappe(db_, lager, jahr, abschnitte);
    } catch (const DatenbankFehler& f) {
        sanduhr.beenden();
        meldung(f.text());
        return;
    }
    QString fehler;
    // The workbook is shown through excelanwendung. If that fails, the error text it filled is
    // shown after the Sanduhr has ended.
    const bool gezeigt = excelanwendung.sichtbarmachen(lagerdokumappe, &fehler);
    sanduhr.beenden();
    if (!gezeigt) meldung(fehler);
}

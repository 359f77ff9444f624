#include "core/excelanwendung.h"

#include <algorithm>
#include <charconv>

#include "core/globale.h"
#include "core/routinen.h"
#include "platform/standardprogramm.h"

QString zellbereich(int zeile1, int spalte1, int zeile2, int spalte2) {
    return spaltenbuchstaben(spalte1) + QString::number(zeile1) + QLatin1Char(':') + spaltenbuchstaben(spalte2) +
           QString::number(zeile2);
}

Arbeitsmappe& Excelanwendung::neuemappe() {
    mappe_.emplace();
    tabelle_ = &mappe_->blatt(1);
    auswahl_ = Bereich();
    return *mappe_;
}

Tabellenblatt& Excelanwendung::erstesblattwaehlen() {
    tabelle_ = &mappe_->blatt(1);
    auswahl_ = Bereich();
    return *tabelle_;
}

void Excelanwendung::blatthinzufuegen() { mappe_->blattvorne(); }

Tabellenblatt& Excelanwendung::tabelle() { return *tabelle_; }

void Excelanwendung::text(int zeile, int spalte, const QString& text) { tabelle_->text(zeile, spalte, text); }

void Excelanwendung::zahl(int zeile, int spalte, float zahl) {
    // The cell holds the decimal the program shows for the single (9,36), not its binary
    // value widened to double (9.35999965...): the shortest text that reads back as the
    // same single, read as a double.
    char text[32];
    const auto ende = std::to_chars(text, text + sizeof text, zahl).ptr;
    double wert = static_cast<double>(zahl);
    std::from_chars(text, ende, wert);
    tabelle_->zahl(zeile, spalte, wert);
}

void Excelanwendung::eingabe(int zeile, int spalte, const QString& text) { tabelle_->eingabe(zeile, spalte, text); }

void Excelanwendung::auswaehlen(const QString& adresse) { auswahl_ = Bereich::adresse(adresse); }

void Excelanwendung::auswaehlen(int zeile1, int spalte1, int zeile2, int spalte2) {
    auswaehlen(zellbereich(zeile1, spalte1, zeile2, spalte2));
}

void Excelanwendung::allesauswaehlen() {
    // The cells in use stand for the whole sheet.
    auswahl_ = {1, 1, std::max(1, tabelle_->letztezeile()), std::max(1, tabelle_->letztespalte())};
}

void Excelanwendung::fett() { tabelle_->formatieren(auswahl_, {.fett = true}); }

void Excelanwendung::schriftgroesse(double punkte) { tabelle_->formatieren(auswahl_, {.schriftgroesse = punkte}); }

void Excelanwendung::zahlenformat(const QString& format) { tabelle_->formatieren(auswahl_, {.zahlenformat = format}); }

void Excelanwendung::waagerecht(Waagerecht ausrichtung) {
    tabelle_->formatieren(auswahl_, {.waagerecht = ausrichtung});
}

void Excelanwendung::senkrecht(Senkrecht ausrichtung) { tabelle_->formatieren(auswahl_, {.senkrecht = ausrichtung}); }

void Excelanwendung::grau() { tabelle_->formatieren(auswahl_, {.grau = true}); }

void Excelanwendung::verbinden() { tabelle_->verbinden(auswahl_); }

void Excelanwendung::umrahmen() { tabelle_->umrahmen(auswahl_); }

void Excelanwendung::spaltenbreitenanpassen() { tabelle_->spaltenbreitenanpassen(); }

void Excelanwendung::querformateinpassen() {
    tabelle_->querformat = true;
    tabelle_->seitenbreit = 1;
    tabelle_->seitenhoch = 0;
}

bool Excelanwendung::sichtbarmachen(const QString& datei, QString* fehler) {
    const QString pfad = programmpfad + datei;
    if (!mappe_ || !mappe_->speichern(pfad, fehler)) return false;
    if (!standardprogrammoeffnen(pfad)) {
        if (fehler) *fehler = nichtgezeigtmeldung(pfad);
        return false;
    }
    return true;
}

void excelstarten() {
    // The workbook is built in memory and shown at the end of a run, so the start cannot fail
    // here; a program that cannot open the written file is reported when it is shown.
    uebergabetext.clear();
}

void kopfformatieren() {
    excelanwendung.fett();
    excelanwendung.grau();
}

void zellenverbinden() {
    excelanwendung.waagerecht(Waagerecht::Links);
    excelanwendung.senkrecht(Senkrecht::Unten);
    excelanwendung.verbinden();
}

void rahmenziehen() { excelanwendung.umrahmen(); }

void blattabschliessen() {
    excelanwendung.allesauswaehlen();
    excelanwendung.spaltenbreitenanpassen();
    excelanwendung.auswaehlen(QStringLiteral("A1"));
    excelanwendung.querformateinpassen();
}

QString blattnamevon(const QString& schlag, const QString& parzelle) {
    return zeichenfiltern(schlag).left(15) + QLatin1Char(' ') + zeichenfiltern(parzelle).left(15);
}

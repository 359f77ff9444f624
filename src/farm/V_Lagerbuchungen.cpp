/*
 * Edits one stock movement and keeps the article's level in step with it. fuellenaendern remembers
 * the group and article of the loaded movement, and uebergabe remembers its quantities.
 * nachpruefen asks whether a missing article should be created. mitschreiben applies the net
 * quantity change to the level or creates the article, and nachspeichern warns about a level below
 * the minimum or adds a created article to the lists. The flags anlegen_ and angelegt_ and the
 * result stand_ carry state between these steps and are reset in nachpruefen on every save.
 */
#include "farm/V_Lagerbuchungen.h"

#include <QComboBox>

#include "core/globale.h"
#include "core/routinen.h"

V_Lagerbuchungen::V_Lagerbuchungen(Stammliste* liste, QWidget* parent)
    : Betriebssatzfenster(QStringLiteral("V_Lagerbuchungen"), QStringLiteral("Lagerein- und ausgänge buchen"),
                          QStringLiteral("Lagerbuchungen"), QStringLiteral("Lagerbuchungen"), liste, parent) {
    datumfeld(0, QStringLiteral("Datum:"));
    auswahlfeld(0, QStringLiteral("Warengruppe:"), 20);
    // Picking a group runs gruppegewaehlt, which may fill in the article.
    beiauswahl(0, [this] { gruppegewaehlt(); });
    auswahlfeld(1, QStringLiteral("Artikel:"), 20);
    zahlfeld(0, QStringLiteral("Wareneingang:"));
    zahlfeld(1, QStringLiteral("Warenausgang:"));
}

void V_Lagerbuchungen::ladenzusatz() {
    auswahlfuellen(0, QStringLiteral("select DISTINCT Warengruppe from Lagerartikel"));
    auswahlfuellen(1, QStringLiteral("select DISTINCT Artikel from Lagerartikel"));
}

void V_Lagerbuchungen::gruppegewaehlt() {
    const QString gruppe = kom(0);
    if (gruppe.isEmpty()) return;
    Datensatzgruppe rs =
        verbindung().abfrage(QStringLiteral("select Artikel from Lagerartikel where Warengruppe = ?"), {gruppe});
    // When there are no rows or several, the article field is left as it was.
    if (rs.anzahl() == 1) setzekom(1, feldtext(rs.feld(0)));
}

void V_Lagerbuchungen::fuellenneu() {
    // The date is set only when the field is empty, so consecutive new movements keep the date
    // last used; the group and article fields are not cleared either.
    if (t(0).isEmpty()) setzet(0, tagesdatum);
    setzetz(0, QStringLiteral("0,00"));
    setzetz(1, QStringLiteral("0,00"));
}

void V_Lagerbuchungen::fuellenaendern(int) {
    setzet(0, zelle(QStringLiteral("Datum")));
    setzetz(0, zahlformatieren(Wert(zelle(QStringLiteral("Wareneingang"))), 2));
    setzetz(1, zahlformatieren(Wert(zelle(QStringLiteral("Warenausgang"))), 2));
    setzekom(0, zelle(QStringLiteral("Warengruppe")));
    setzekom(1, zelle(QStringLiteral("Artikel")));
    altgruppe_ = kom(0);
    altartikel_ = kom(1);
}

void V_Lagerbuchungen::uebergabe() {
    // The quantities in the fields at this moment are taken as the amounts already booked;
    // mitschreiben subtracts them from the level before adding the new ones.
    altein_ = tzzahl(0);
    altaus_ = tzzahl(1);
}

bool V_Lagerbuchungen::eingabenpruefen() {
    if (t(0).trimmed().isEmpty() || kom(0).trimmed().isEmpty() || kom(1).trimmed().isEmpty()) {
        meldung(QStringLiteral("Das Datum, die Warengruppe und der Artikel muß eingegeben werden."));
        return false;
    }
    // This rejects the entry only when both fields read exactly "0,00", the text fuellenneu puts
    // there.
    if (tz(0) == QStringLiteral("0,00") && tz(1) == QStringLiteral("0,00")) {
        meldung(QStringLiteral("Die Wareneingänge und/oder Warenausgänge müssen angegeben werden."));
        return false;
    }
    return true;
}

// The question for a missing article comes before anything is written, so the movement and
// the stock change are stored together.
bool V_Lagerbuchungen::nachpruefen() {
    // Reset on every save, so that no answer or level from an earlier save reaches mitschreiben or
    // nachspeichern.
    anlegen_ = angelegt_ = false;
    stand_ = {};
    if (lagerstand(verbindung(), feldtextsql(Wert(kom(0))), feldtextsql(Wert(kom(1)))).gefunden) return true;
    // Saving goes on whatever the answer; only anlegen_ records whether the article is to be
    // created.
    anlegen_ = frage(QStringLiteral("Die Warengruppe existiert noch nicht in der Warenliste. Soll diese jetzt "
                                    "eingetragen werden?") +
                         zeilenumbruch + zeilenumbruch +
                         QStringLiteral("Den Bestand und die Mindestbestände müssen noch angepaßt werden."),
                     Knoepfe::JaNein, Antwort::Ja) == Antwort::Ja;
    return true;
}

void V_Lagerbuchungen::schreiben(Datensatzgruppe& rs) {
    rs.setze(QStringLiteral("Datum"), tstamm(0));
    rs.setze(QStringLiteral("Wareneingang"), tzzahl(0));
    rs.setze(QStringLiteral("Warenausgang"), tzzahl(1));
    rs.setze(QStringLiteral("Warengruppe"), feldtextsql(Wert(kom(0))));
    rs.setze(QStringLiteral("Artikel"), feldtextsql(Wert(kom(1))));
}

void V_Lagerbuchungen::mitschreiben(Datensatzgruppe&) {
    const QString gruppe = feldtextsql(Wert(kom(0))), artikel = feldtextsql(Wert(kom(1)));
    // Working copies, because the old quantities are dropped to 0 once they have been given back
    // to a previous article.
    float altein = altein_, altaus = altaus_;
    if (!neumodus() && (gruppe != altgruppe_ || artikel != altartikel_)) {
        // The movement named another article before: that one gets its quantities back.
        lagerbestandaendern(verbindung(), altgruppe_, altartikel_, altaus - altein);
        altein = altaus = 0;
    }
    if (anlegen_) {
        // Creating the article takes the place of the level change; the question in nachpruefen
        // tells the user the levels must still be adjusted.
        angelegt_ = lagerartikelanlegen(verbindung(), gruppe, artikel);
        return;
    }
    // Net change is new in minus new out plus old out minus old in. For example, a movement
    // changed from 5 in / 2 out to 7 in / 1 out on the same article adds 7 - 1 + 2 - 5 = 3.
    stand_ = lagerbestandaendern(verbindung(), gruppe, artikel, tzzahl(0) - tzzahl(1) + altaus - altein);
}

void V_Lagerbuchungen::nachspeichern() {
    // A minimum of 0 turns the warning off. For example, with a minimum of 10 a level of 8 warns,
    // but a level of 10 does not.
    if (stand_.gefunden && stand_.mindestbestand != 0 && stand_.bestand < stand_.mindestbestand)
        meldung(QStringLiteral("Hinweis!") + zeilenumbruch + zeilenumbruch + QStringLiteral("Der Mindestbestand von ") +
                zahlformatieren(Wert(stand_.mindestbestand), 2) +
                QStringLiteral(" wurde unterschritten. Der aktuelle Lagerbestand liegt bei ") +
                zahlformatieren(Wert(stand_.bestand), 2) + QStringLiteral(" Einheiten."));
    // After an article has been created, a tone confirms it, and the group and article are added
    // to the lists kom(0) and kom(1).
    if (angelegt_) {
        quittungston();
        for (int i = 0; i < 2; ++i)
            if (auto* k = element<QComboBox>(QStringLiteral("kom(%1)").arg(i))) eintraghinzufuegen(k, kom(i));
    }
}

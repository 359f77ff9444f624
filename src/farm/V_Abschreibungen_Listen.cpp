/*
 * Runs the report dialog for the depreciation objects. aufbau describes a list with column choice,
 * one sort key and two year boxes; mitgliedladen blanks a kept year of 0. listen checks the two
 * years, saves the column choice, gathers the choices into an Abschreibungsauswahl and hands the
 * list that abschreibungsliste builds to the frame.
 */
#include "farm/V_Abschreibungen_Listen.h"

#include <QLineEdit>

#include "core/einstellung.h"
#include "core/globale.h"
#include "farm/abschreibung.h"
#include "farm/betriebsbericht.h"
#include "platform/dialoge.h"

namespace {
Berichtsaufbau aufbau() {
    Berichtsaufbau a = Betriebsberichtsrahmen::listenaufbau(
        QStringLiteral("V_Abschreibungen_Listen"), QStringLiteral("Abschreibungen  listen"),
        QStringLiteral("Abschreibungen"), Zeitrahmen::nurjahre(2, Zeitrahmen::Verlassen::LeerBleibt, false),
        einstellung::Abschreibungspalten, {QStringLiteral("Sortierung:")});
    // The year frame has no title; its two boxes sit between the texts "between the years" and
    // "and the years ... additionally compute" and are tied to the settings AbschreibungVon and
    // AbschreibungBis.
    a.zeit.titel = QString();
    a.zeit.vortext = QStringLiteral("Abschreibungen zwischen den Jahren...");
    a.zeit.nachtext = QStringLiteral("und den Jahren... zusätzlich berechnen");
    a.zeit.boxzahlen = {einstellung::AbschreibungVon, einstellung::AbschreibungBis};
    return a;
}
}  // namespace

V_Abschreibungen_Listen::V_Abschreibungen_Listen(QWidget* eltern)
    : Betriebsberichtsrahmen(aufbau(), {einstellung::Abschreibungsortierung}, eltern) {}

void V_Abschreibungen_Listen::mitgliedladen() {
    // The base load runs first, so the boxes already hold their kept values when a "0" is blanked.
    Betriebsberichtsrahmen::mitgliedladen();
    // a kept year of 0 shows as an empty box
    for (int i = 0; i < 2; ++i)
        if (auto* t = findChild<QLineEdit*>(QStringLiteral("t(%1)").arg(i)); t && t->text() == QStringLiteral("0"))
            t->clear();
}

void V_Abschreibungen_Listen::listen(int) {
    if (!laufpruefen()) return;
    const QString von = findChild<QLineEdit*>(QStringLiteral("t(0)"))->text();
    const QString bis = findChild<QLineEdit*>(QStringLiteral("t(1)"))->text();
    // An empty text from abschreibungsjahrefehler means the two years are acceptable; any other
    // text is shown and nothing is listed.
    const QString fehler = abschreibungsjahrefehler(von, bis);
    if (!fehler.isEmpty()) {
        meldung(fehler);
        return;
    }
    spaltenwahlspeichern();
    Abschreibungsauswahl a;
    a.spalten = angekreuztespalten();
    a.sortierung = sortierspalte(0);
    a.absteigend = absteigend();
    a.jahrvon = von;
    a.jahrbis = bis;
    Listeninhalt l;
    // When sicher reports failure, nothing is handed over.
    if (!sicher([&] { l = abschreibungsliste(datenbankverbindung(), a); })) return;
    uebergeben(l);
}

/*
 * Sets up the soil-test list as a Spaltenwahldialog over the table "Nährstoffmessung", with all of
 * its columns except the id. Each row is headed by Schlag, Parzelle and Schlagfläche_ha, and the
 * rows are sorted by Schlag, Parzelle and Datum. One check box, kept under setting 40, asks for
 * only the newest test. Before a run, vordemlauf forces the sort and columns that this option
 * depends on.
 */
#include "reports/B_Naehrstoffmessung.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "core/globale.h"
#include "platform/dialoge.h"

namespace {
Berichtsaufbau aufbau() {
    Berichtsaufbau a;
    a.name = QStringLiteral("B_Nährstoffmessung");
    a.titel = QStringLiteral("Nährstoffmessungen listen");
    a.zeit = Zeitrahmen::voll(Beschriftung::Daten);
    a.spaltenwahl = 13;
    a.sortierwahl = {39};
    return a;
}
Spaltenwahl wahl() {
    Spaltenwahl w;
    w.tabelle = QStringLiteral("Nährstoffmessung");
    w.schlagspalten = {QStringLiteral("Schlag"), QStringLiteral("Parzelle"), QStringLiteral("Schlagfläche_ha")};
    // The column list comes from the table at build time.
    w.tabellenspalten = tabellenspaltenohneid(w.tabelle);
    w.ersteSortierung = {QStringLiteral("Schlag"), QStringLiteral("Parzelle"), QStringLiteral("Datum")};
    return w;
}
}  // namespace

B_Naehrstoffmessung::B_Naehrstoffmessung(QWidget* eltern) : Spaltenwahldialog(aufbau(), wahl(), eltern) {
    nurletztemessung_ = new QCheckBox(QStringLiteral("Nur die letzte Messung innerhalb des Zeitbereichs"), this);
    nurletztemessung_->setObjectName(QStringLiteral("nurletztemessung"));
    eigenbereich()->addWidget(nurletztemessung_);
    // The state of the check box is kept under setting number 40.
    behalten(nurletztemessung_, 40);
}

bool B_Naehrstoffmessung::nurletzte() const { return nurletztemessung_->isChecked(); }

bool B_Naehrstoffmessung::vordemlauf() {
    // With the box unticked, any columns and any sort are accepted.
    if (!nurletzte()) return true;
    // the newest test per field needs Schlag and Parzelle listed first and the rows by date ascending
    if (sortierung() != 0 || absteigend() || !spalteangekreuzt(0) || !spalteangekreuzt(1)) {
        meldung(QStringLiteral("Sie haben ausgewählt, daß Sie jeweils nur die letzte Messung anzeigen möchten. Hierzu "
                               "muß der Sclag und die Parzelle gelistet werden und die Sortierung nach Schlag, "
                               "Parzelle und Datum aufsteigend gewählt werden.") +
                zeilenumbruch + zeilenumbruch + QStringLiteral("Diese Einstellungen werden jetzt vorgenommen."));
        setzesortierung(0);
        setzespalte(0, true);
        setzespalte(1, true);
        setzeabsteigend(false);
    }
    // The run goes on after the correction, so the user does not need to press the button again.
    return true;
}

/*
 * Checks a transport record for missing inputs according to its action, and builds the filtered
 * list of Transportdokumentation rows. transportfehlend picks the rule by the action text.
 * transportliste turns the chosen period into a condition on Datum and passes the columns, filters
 * and sort order to detailliste.
 */
#include "farm/transport.h"

QStringList transportaktionen() {
    return {QStringLiteral("Transport"), QStringLiteral("Lagerung"), QStringLiteral("Reinigung"),
            QStringLiteral("Bekämpfung"), QStringLiteral("Temperatur")};
}

QString transportfehlend(const Transporteingabe& e) {
    // Whitespace-only inputs count as empty.
    const auto leer = [](const QString& s) { return s.trimmed().isEmpty(); };
    // A pair counts as given when either side has text, so a crop without a variety is enough.
    const bool fruchtfehlt = leer(e.frucht) && leer(e.sorte);
    const bool geraetfehlt = leer(e.fahrzeug) && leer(e.maschine);
    if (e.aktion == QStringLiteral("Transport")) {
        if (fruchtfehlt || geraetfehlt || leer(e.lieferant) || leer(e.lieferschein))
            return QStringLiteral(
                "die Fruchtart/Sorte, das Fahrzeug/Maschine, der Lieferpartner und die Lieferschein-Nummer");
    } else if (e.aktion == QStringLiteral("Lagerung")) {
        if (geraetfehlt || fruchtfehlt || leer(e.lagerplatz))
            return QStringLiteral("der Lagerplatz, die Fruchtart/Sorte und das Fahrzeug/Maschine");
    } else if (e.aktion == QStringLiteral("Reinigung")) {
        // Cleaning needs an agent, plus either a storage place or a vehicle or machine.
        if (leer(e.mittel) || (leer(e.lagerplatz) && geraetfehlt))
            return QStringLiteral("das Lager, das Reinigungsmittel und das Fahrzeug/Maschine");
    } else if (e.aktion == QStringLiteral("Bekämpfung")) {
        if (leer(e.mittel) || leer(e.lagerplatz)) return QStringLiteral("das Lager und das Bekämpfungsmittel");
    } else if (e.aktion == QStringLiteral("Temperatur")) {
        if (leer(e.lagerplatz)) return QStringLiteral("das Lager");
    }
    // An action text that matches none of the five is never reported as incomplete.
    return {};
}

Listeninhalt transportliste(const Datenbank& db, const Transportauswahl& auswahl, QString& fehler) {
    Detailauswahl d;
    d.tabelle = QStringLiteral("Transportdokumentation");
    d.spalten = auswahl.spalten;
    d.bedingung = zeitraumbedingung(auswahl.zeitraum, QStringLiteral("Datum"), d.werte, fehler);
    // An empty condition means the period was rejected: no query runs, and `fehler` is left as
    // zeitraumbedingung set it.
    if (d.bedingung.isEmpty()) return {};
    d.filter = auswahl.filter;
    d.sortierung = auswahl.sortierung;
    d.absteigend = auswahl.absteigend;
    return detailliste(db, d);
}

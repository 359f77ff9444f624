/*
 * Builds the in-memory version-6 source shared by the window tests and the take-over tests.
 * tev6leerequelle creates each table it lists with only an ID column. The booking tables from
 * tev6buchungstabellen also get Kennung, Datum and Jahr, and PfSchutz_Beobachtungen gets Kennung
 * and Stadium. Tests then replace single tables with tabellesetzen.
 */
#pragma once
// A version-6 database held in memory with every table the take-over reads, empty and with a
// few columns; each test fills the tables it looks at.
#include "exchange/tev6quelle.h"

// The seven booking tables, kept in one static list so that tests can loop over them; the returned
// reference stays valid for the whole program.
inline const QStringList& tev6buchungstabellen() {
    static const QStringList t = {"Düngung",      "Pflanzenschutz",  "Saat", "Ernte", "Pacht",
                                  "Schlagkosten", "Bodenbearbeitung"};
    return t;
}

inline Speicherquelle tev6leerequelle() {
    Speicherquelle q;
    for (const QString t : {"Schläge",
                            "Flurnummern",
                            "Nemathoden",
                            "Anbauplanung",
                            "Pächter",
                            "Schlagnotizen",
                            "Transportdokumentation",
                            "Reperaturkosten",
                            "Ein_Verkauf",
                            "Nährstoffmessung",
                            "Termine",
                            "Abschreibungen",
                            "Lagerartikel",
                            "Lagerbuchungen",
                            "Stammfrüchte",
                            "StammPfSchutz",
                            "StammDüngemittel",
                            "StammFahrzeug",
                            "StammMaschine",
                            "StammPersonal",
                            "StammArbeitsart",
                            "Liste_Geogr_Lage",
                            "Liste_PfSchutzGruppe",
                            "Liste_PfSchutzAnwendungFrucht",
                            "Liste_Bemerkungen",
                            "Liste_Banken",
                            "Liste_Stadium",
                            "Liste_Sonstigesbeobacht",
                            "Liste_Lieferant",
                            "Liste_Wirkstoff"})
        q.tabellesetzen(t, {"ID"});
    // Booking tables get the field key, a date and a crop year, the columns from which a run
    // derives years.
    for (const QString& t : tev6buchungstabellen()) q.tabellesetzen(t, {"ID", "Kennung", "Datum", "Jahr"});
    // Observations point with Kennung to a plant-protection booking.
    q.tabellesetzen("PfSchutz_Beobachtungen", {"ID", "Kennung", "Stadium"});
    return q;
}

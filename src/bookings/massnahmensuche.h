#pragma once
// The booking search: the bookings of one kind (0 Saat .. 4 Bodenbearbeitung) that name one
// master entry, on the fields of a scope in the chosen crop year, within a time range. Every
// value is bound.
#include <QString>
#include <QStringList>

class Datenbank;
struct Listeninhalt;

struct Suchauftrag {
    int art = 0;        // 0 Saat, 1 Ernte, 2 Düngung, 3 Pflanzenschutz, 4 Bodenbearbeitung
    QStringList stamm;  // Art and Sorte (0, 1), Mittel (2, 3), Arbeitsart (4)
    int umfang = 0;     // field scope 0..8 (schlagfilter)
    int zeitmodus = 0;  // 0, 1: by the booking's Jahr; 2, 3: by its Datum
    QString von;        // year or date ("dd.mm.yyyy") from
    QString bis;        // year or date to
};

// The table searched for a kind 0..4 ("Saat" .. "Bodenbearbeitung").
QString suchtabelle(int art);
// The master list of a kind: its query's columns and rows (Art, Sorte | Mittel | Arbeitsart).
Listeninhalt suchstammliste(const Datenbank& db, int art);
// The found bookings: columns Schlag, Parzelle, Datum, Jahr, Fläche_ha and the kind's own,
// numbers right-aligned; cells formatted as the list shows them (areas 4 decimals, agent
// quantities 3, other quantities 2). Fertilising and plant protection give one row per slot
// that holds the product, slot 1 first. An unusable year gives no rows.
Listeninhalt massnahmensuchen(const Datenbank& db, const Suchauftrag& auftrag);

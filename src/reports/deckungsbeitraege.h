#pragma once
// The contribution-margin reports: the margin of every field of a scope (per parcel, per field or
// as the farm total, in amounts or per ha), of every main crop of a harvest year, of lease per
// field or per lessee, the depreciation spread over years, and the purchases and sales per
// product or customer. Each gives the finished list its dialog hands to the list window.
//
// Amounts are read as the database sums them, taken to single precision and summed in single
// precision one query result at a time; a Null sum counts as 0.
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

#include "reports/berichtswerkzeug.h"

// The sixteen components of the margin by field, in list order (index = slot):
// 0 "Personalkosten" ... 14 "Verkäufe", 15 "Gesamt".
const QStringList& deckungsbeitragskomponenten();
// The twelve entries of the margin by crop: components 0 to 10 and "Gesamt".
const QStringList& fruchtkomponenten();

// What the margin by field lists.
struct Schlagdeckungsauswahl {
    Sqlbedingung umfang;  // the field scope (schlagbedingung)
    Zeitauswahl zeit;
    std::array<bool, 16> komponenten{};  // the ticked components
    bool zusammenfassen = false;         // one row per field name, parcels merged
    bool nursumme = false;               // only the farm total row
    bool jeha = false;                   // every amount divided by the managed area
};
// The margin by field. No value when the scope holds no field. `hinweis` is called once, before
// the list is built, when a component of the farm (repairs, purchases and sales) is ticked.
std::optional<Berichtsliste> deckungsbeitragschlag(const Datenbank& db, const Schlagdeckungsauswahl& auswahl,
                                                   const std::function<void()>& hinweis = {},
                                                   const std::function<void(int anzahl)>& beginn = {},
                                                   const std::function<void()>& schritt = {});

// What the margin by crop lists.
struct Fruchtdeckungsauswahl {
    int erntejahr = 0;        // the harvest year Y of the bookings and crop plans
    int wirtschaftsjahr = 0;  // the crop year whose field rows give the areas
    bool nurart = false;      // one row per crop species instead of species and variety
    std::array<bool, 12> komponenten{};
};
// The margin by crop. No value when the master crops are empty.
std::optional<Berichtsliste> deckungsbeitragfrucht(const Datenbank& db, const Fruchtdeckungsauswahl& auswahl,
                                                   const std::function<void(int anzahl)>& beginn = {},
                                                   const std::function<void()>& schritt = {});

// The lease receipts and payments per field of the scope, or per lessee of the master table
// (`jepaechter`), over the time range. No value when the scope holds no field (per field) or the
// master table no lessee (per lessee).
std::optional<Berichtsliste> deckungsbeitragpacht(const Datenbank& db, bool jepaechter, const Sqlbedingung& umfang,
                                                  const Zeitauswahl& zeit,
                                                  const std::function<void(int anzahl)>& beginn = {},
                                                  const std::function<void()>& schritt = {});

// The depreciation report takes the years from `von` to `bis`: not reversed, at most 31 years.
bool abschreibungszeitraumgueltig(int von, int bis);
// One row per depreciation object with the yearly amount in each year from `von` to `bis`
// (a valid range). No value when there is no object.
std::optional<Berichtsliste> deckungsbeitragabschreibungen(const Datenbank& db, int von, int bis,
                                                           const std::function<void(int anzahl)>& beginn = {},
                                                           const std::function<void()>& schritt = {});

// The purchases and sales of the time range per product, or per customer (`nachkunden`). No
// value when none lies in the range.
std::optional<Berichtsliste> deckungsbeitrageinverkauf(const Datenbank& db, bool nachkunden, const Zeitauswahl& zeit,
                                                       const std::function<void(int anzahl)>& beginn = {},
                                                       const std::function<void()>& schritt = {});

#pragma once
// The booking files of version 5: one text file per field and crop year, named by the year, the
// field's record number and ".se5". A file holds six sections in a fixed order: soil
// cultivation, fertilising, harvest, lease and field costs, plant protection with one
// observation per pass, sowing. Each section is its highest record index (-1 for none), then
// the records 0 to that index, each a fixed sequence of lines and comma-separated numbers.
// Every admitted record becomes a booking row of the field in the crop year after the year of
// the file's name.
struct Tev5Lauf;

// The step of the run: for every version-5 year from the lowest to the highest and every field
// of the field list, reads the field's booking file of that year when there is one and writes
// its rows into Bodenbearbeitung, Düngung, Ernte, Pacht, Schlagkosten, Pflanzenschutz,
// PfSchutz_Beobachtungen and Saat, remarks, growth stages and other notes into their pick
// lists. A damaged file (it ends inside a record, a section counts more than 101 records, a
// whole number beyond 16 bits) stops the run with a German text naming the file.
bool tev5buchungenuebernehmen(Tev5Lauf& lauf);

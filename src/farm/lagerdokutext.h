#pragma once
// The EUREPGAP storage documentation as a fixed-column text file (Eurepgap_Lager.txt): one
// block per marked store, the last store of the list first, a line "#" between two blocks.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "platform/datenbank.h"

// One row of the store list as the documentation reads it.
struct Dokulager {
    QString lager;
    qint64 id = 0;
    bool markiert = false;
};

inline const QString lagerdokudatei = QStringLiteral("Eurepgap_Lager.txt");

// The lines of the documentation of the marked stores for the crop year `jahr` (1900..2099)
// with the sections ticked in `abschnitte` (the eight output boxes). The holder comes from the
// text settings 49 to 52.
QStringList lagerdokumentationzeilen(const Datenbank& db, const QList<Dokulager>& lager, int jahr,
                                     const std::array<bool, 8>& abschnitte);

// ---- what the text file and the workbook show alike ----
// The rows of one kind's table ("Lager_Reinigung", ...) for the store and crop year, by date.
Datensatzgruppe lagerdokubuchungen(const Datenbank& db, const QString& tabelle, qint64 id, int jahr);
// The previous content: "Fruchtart / Fruchtsorte" of the latest removal of the year before
// `jahr`, else of the latest intake of that year, of any store; "" when there is neither.
QString vorherigerlagerinhalt(const Datenbank& db, int jahr);
// "[X] Ja     [ ] Nein" when `ja`, else "[ ] Ja     [X] Nein".
QString janeinmarke(bool ja);
// The cleaning methods of a Verfahren text as boxes: "[X]Besen  [ ]Staubsauger  ...".
QString verfahrenkaesten(const QString& verfahren);
// The seven hygiene questions, each with its answer boxes filled from an Auswahl text.
QList<QPair<QString, QString>> hygieneantworten(const QString& auswahl);
// The Auswahl of the store's newest hygiene check of the crop year; nothing when there is none.
std::optional<QString> hygieneauswahl(const Datenbank& db, qint64 id, int jahr);

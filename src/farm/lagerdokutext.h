#pragma once
// The EUREPGAP storage documentation as a fixed-column text file (Eurepgap_Lager.txt): one
// block per marked store, the last store of the list first, a line "#" between two blocks.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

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

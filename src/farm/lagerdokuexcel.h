#pragma once
// The EUREPGAP storage documentation as a workbook: one sheet per marked store, in the order
// of the store list, with the farm and store head, the sections ticked in the window and the
// lines for date and signature.
#include <QList>
#include <QString>
#include <array>

#include "farm/lagerdokutext.h"
#include "platform/datenbank.h"

inline const QString lagerdokumappe = QStringLiteral("Eurepgap_Lager.xlsx");

// Writes the documentation of the marked stores for the crop year `jahr` (1900..2099) into a
// new workbook of `excelanwendung`, the sections ticked in `abschnitte` (the eight output
// boxes). The holder comes from the text settings 49 to 52. With no marked store the new
// workbook stays empty. Throws DatenbankFehler.
void lagerdokumentationmappe(const Datenbank& db, const QList<Dokulager>& lager, int jahr,
                             const std::array<bool, 8>& abschnitte);

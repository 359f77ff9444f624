#pragma once
// Stand-in until the booking core's journal and stock routines are on main: the same signatures.
#include <QList>
#include <QString>

bool buchungsverlaufeintragen(const QString& datum, const QString& tabelle, const QString& beschreibung,
                              const QList<qint64>& ids);
void lagerabgangpfschutz(qint16 anzahl);
void lagerabgangduengung(qint16 anzahl);

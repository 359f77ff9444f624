/*
 * Builds the humus balance dialog only from a Bilanzdialog description, with the flags opposite to
 * the field-stall dialog and a split option, "konsplit", that divides the years into humus
 * formation and decomposition.
 */
#include "fertiliser/D_Humusbilanz.h"

D_Humusbilanz::D_Humusbilanz(QWidget* eltern)
    : Bilanzdialog(
          {QStringLiteral("D_Humusbilanz"), QStringLiteral("Humusbilanz"),
           QStringLiteral("Zeitraum für die Humusbilanz"), true, false, QStringLiteral("konsplit"),
           QStringLiteral("Die Jahre aufsplitten nach Humusbildung und Abbau"),
           QStringLiteral("Das wichtigste zur Humusbilanz"), QStringLiteral("HUMUS.TXT"), &humushinweise, &humusbilanz},
          eltern) {}

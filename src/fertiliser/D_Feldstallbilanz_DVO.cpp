/*
 * Builds the Feld-Stall-Bilanz dialog only from a Bilanzdialog description: name, titles, two
 * flags, the hint caption and file, and the addresses of the hint text and of the balance routine.
 * The two split texts that D_Humusbilanz fills are left empty here.
 */
#include "fertiliser/D_Feldstallbilanz_DVO.h"

D_Feldstallbilanz_DVO::D_Feldstallbilanz_DVO(QWidget* eltern)
    : Bilanzdialog({QStringLiteral("D_Feldstallbilanz_DVO"),
                    QStringLiteral("Dünge-Verordnung (Feld-Stall-Bilanz)"),
                    QStringLiteral("Zeitraum für die Düngebilanz"),
                    false,
                    true,
                    {},
                    {},
                    QStringLiteral("Das wichtigste zur Düngeverordnung"),
                    QStringLiteral("BDUVO1.TXT"),
                    &duengeverordnunghinweise,
                    &feldstallbilanz},
                   eltern) {}

/*
 * Sets up the nutrient-inputs report by handing Bilanzdialog its window name, title, period
 * caption, a "konalles" check box for listing single bookings per field, and naehrstoffgaben as
 * its calculation.
 */
#include "fertiliser/D_Naehrstoffgaben.h"

D_Naehrstoffgaben::D_Naehrstoffgaben(QWidget* eltern)
    : Bilanzdialog({QStringLiteral("D_Nährstoffgaben"),
                    QStringLiteral("Nährstoffgaben durch Düngungen"),
                    QStringLiteral("Zeitraum für die Berechnung"),
                    false,
                    true,
                    QStringLiteral("konalles"),
                    QStringLiteral("Die Einzelbuchungen je Schlag mit auflisten"),
                    {},
                    {},
                    nullptr,
                    &naehrstoffgaben},
                   eltern) {}

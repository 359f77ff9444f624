/*
 * Describes, for each booking kind, the entry rows of the storage panel, plus the fixed texts of
 * its check boxes and of the printout sections. lagerpanel builds the rows from two helpers. Combo
 * rows take their pick list from the column they feed in the kind's own table. Value rows carry
 * length, typing and decimal rules. Kinds 0 and 1 instead take crop and variety from Stammfrüchte.
 * The kom and t indices match what lagereingabefehler checks, and the box tables match the
 * positions the text report reads.
 */
#include "farm/lagerdokupanel.h"

#include "farm/lagerdokumentation.h"

Lagerpanel lagerpanel(int art) {
    // lagerbuchungstabelle uses at(), so a kind outside 0..8 throws std::out_of_range here, before
    // the switch is reached.
    const QString t = lagerbuchungstabelle(art);
    // In a combo row the pick list's table is this kind's table and its column is the column the
    // row feeds.
    auto kom = [&](int z, const QString& text, int i, const QString& spalte, int tab) {
        return Panelzeile{z, text, false, i, spalte, tab, 0, 0, false, t, spalte};
    };
    // The quantities and the ventilation hours are singles (a booking taken into the panel may
    // show "2,50" hours); the moisture and the temperatures are whole numbers.
    auto wert = [](int z, const QString& text, int i, const QString& spalte, int tab, int laenge, int typ,
                   bool dezimal) { return Panelzeile{z, text, true, i, spalte, tab, laenge, typ, dezimal, {}, {}}; };
    switch (art) {
        case 0:
        case 1:
            // Intake and removal share their rows; only row 3 differs, Herkunft for intake and
            // Abnehmer for removal. Both use kom(3), the box lagereingabefehler checks for these
            // kinds. Menge allows 8 characters typed as a decimal, Feuchte 2 whole-number
            // characters.
            return {{Panelzeile{1, QStringLiteral("Fruchtart:"), false, 1, QStringLiteral("Fruchtart"), 3, 0, 0, false,
                                QStringLiteral("Stammfrüchte"), QStringLiteral("Art")},
                     Panelzeile{2, QStringLiteral("Fruchtsorte:"), false, 2, QStringLiteral("Fruchtsorte"), 4, 0, 0, false,
                                QStringLiteral("Stammfrüchte"), QStringLiteral("Sorte")},
                     art == 0 ? kom(3, QStringLiteral("Herkunft:"), 3, QStringLiteral("Herkunft"), 5)
                              : kom(3, QStringLiteral("Abnehmer:"), 3, QStringLiteral("Abnehmer"), 5),
                     wert(4, QStringLiteral("Menge dt:"), 0, QStringLiteral("Menge_dt"), 6, 8, 1, true),
                     wert(5, QStringLiteral("Feuchte %:"), 1, QStringLiteral("Feuchte"), 7, 2, 2, false),
                     kom(6, QStringLiteral("Lieferschein:"), 4, QStringLiteral("Lieferschein"), 8),
                     kom(7, QStringLiteral("Bemerkung:"), 5, QStringLiteral("Bemerkung"), 9)}};
        case 2:
            return {{wert(1, QStringLiteral("Dauer Std:"), 0, QStringLiteral("Dauer_Std"), 3, 3, 2, true),
                     kom(2, QStringLiteral("Bemerkung:"), 1, QStringLiteral("Bemerkung"), 4)}};
        case 3:
            // The temperatures use t(0) and t(1) while Bemerkung uses kom(1), because combo and
            // value boxes are numbered separately.
            return {{wert(1, QStringLiteral("Produkt Temp:"), 0, QStringLiteral("Produkttemperatur"), 3, 3, 2, false),
                     wert(2, QStringLiteral("Aussen Temp:"), 1, QStringLiteral("Aussentemperatur"), 4, 3, 2, false),
                     kom(3, QStringLiteral("Bemerkung:"), 1, QStringLiteral("Bemerkung"), 5)}};
        case 4:
            return {{kom(1, QStringLiteral("Präparat:"), 1, QStringLiteral("Präparat"), 3),
                     wert(2, QStringLiteral("Menge kg:"), 0, QStringLiteral("Menge_kg"), 4, 8, 1, true),
                     kom(3, QStringLiteral("Wirkstoff:"), 2, QStringLiteral("Wirkstoff"), 5),
                     kom(4, QStringLiteral("Grund:"), 3, QStringLiteral("Grund"), 6),
                     kom(5, QStringLiteral("Methode:"), 4, QStringLiteral("Methode"), 7),
                     kom(6, QStringLiteral("Bemerkung:"), 5, QStringLiteral("Bemerkung"), 8)}};
        case 5:
            // Cleaning rows begin at row 4 and tab index 8, so rows 1 to 3 have no Panelzeile.
            // kom(1) is the Sonstiges text that lagereingabefehler requires when kon(4) is ticked.
            return {{kom(4, QStringLiteral("Sonstiges:"), 1, QStringLiteral("Sonstiges"), 8),
                     kom(5, QStringLiteral("Reinigungsmittel:"), 2, QStringLiteral("Reinigungsmittel"), 9),
                     kom(6, QStringLiteral("Bemerkung:"), 3, QStringLiteral("Bemerkung"), 10)},
                    Lagerhaken::Verfahren};
        case 6:
            return {{kom(1, QStringLiteral("Bemerkung:"), 1, QStringLiteral("Bemerkung"), 3)}};
        case 7:
            return {{kom(1, QStringLiteral("Masnahme:"), 1, QStringLiteral("Masnahme"), 3)}};
        case 8:
            // Hygiene has no variable rows; only the answer boxes follow date, crop year and user.
            return {{}, Lagerhaken::Hygiene};
        default:
            return {};
    }
}

// The report pads these columns to 31 and 21 characters, one more than the width here. A text cut
// to full width therefore still leaves a space before the next column.
int lagertextbreite(const QString& spalte) {
    return spalte == QLatin1String("Herkunft") || spalte == QLatin1String("Abnehmer") ||
                   spalte == QLatin1String("Bemerkung")
               ? 30
               : 20;
}

// The order matches the characters of the Verfahren column and the boxes printed by
// verfahrenkaesten: Besen is character 0 and Sonstiges character 4.
const QStringList verfahrentexte = {QStringLiteral("Besen"), QStringLiteral("Staubsauger"),
                                    QStringLiteral("HD-Reiniger"), QStringLiteral("Schlauch"),
                                    QStringLiteral("Sonstiges")};
const QStringList hygienefragen = {QStringLiteral("Lager hygienisch für LM geeignet?"),
                                   QStringLiteral("Risikoanalyse Verunreinigung Tier?"),
                                   QStringLiteral("Risikoanalyse Verunreingung Sonst.?"),
                                   QStringLiteral("Nagetierbekämpfung durchgeführt?"),
                                   QStringLiteral("Vogelzuflug verhindert?"),
                                   QStringLiteral("Zugangsmögl. Haustiere beschränkt?"),
                                   QStringLiteral("Masnahmen gegen Glasbruch?")};
// Each pair is a first box and a count. The counts add up to 18, kondat(0..17), and each question
// starts where the previous one ends. hygieneantworten uses the same starts counted from 1, so {6,
// 3} here is its question starting at 7.
const std::array<std::pair<int, int>, 7> hygieneboxen = {{{0, 2}, {2, 2}, {4, 2}, {6, 3}, {9, 3}, {12, 3}, {15, 3}}};
// Index i is section a[i] of the printout: 0 intake and removal, 1 previous content, 2 cleaning, 3
// drying, 4 treatments, 5 ventilation with temperature, 6 monitoring, 7 hygiene.
const QStringList eureptexte = {QStringLiteral("Ein- und Auslagern"), QStringLiteral("Vorher. Lagerinhalt"),
                                QStringLiteral("Reinigung"),          QStringLiteral("Trocknung"),
                                QStringLiteral("Behandlungen"),       QStringLiteral("Belüftung und Temperaturmessung"),
                                QStringLiteral("Überwachung"),        QStringLiteral("Hygiene")};

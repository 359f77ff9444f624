/*
 * Builds the text rows of the fertiliser proposal lists and the column layouts that go with them.
 * The crop and soil-test lists only read master or measurement tables. The tabular, target/actual
 * and detailed lists translate the window's options once, then run duengebedarfberechnen for each
 * field in the record set. Each row is tab-separated text, in the same column order that
 * vorschlagsspalten gives for that list kind. Except for the target/actual list, the need lists
 * also return kg target values, which zielwerteschreiben stores in a text file in the program
 * folder.
 */
#include "fertiliser/duengevorschlag.h"

#include <algorithm>
#include <cmath>

#include "core/globale.h"
#include "core/routinen.h"
#include "fertiliser/duengebedarf.h"
#include "platform/textdatei.h"

namespace {

const QString naehrstoffnamen[6] = {QStringLiteral("N"),   QStringLiteral("P2O5"), QStringLiteral("K2O"),
                                    QStringLiteral("MgO"), QStringLiteral("Kalk"), QStringLiteral("Schwefel")};
const QString tab = QStringLiteral("\t");

QString zahl(float w) { return zahlformatieren(Wert(w), 2); }
QString zahltext(const Wert& w) {
    QString t = feldtextsql(w);
    return zahlformatieren(t, 2);
}

// The six values of a matrix row or a sum, each followed by a tab.
QString werte(const std::array<float, 6>& w) {
    QString t;
    for (float v : w) t += zahl(v) + tab;
    return t;
}

Listenspalte spalte(const QString& schluessel, const QString& titel, bool zahlspalte) {
    Listenspalte s;
    s.schluessel = schluessel;
    s.titel = titel;
    s.rechtsbuendig = zahlspalte;
    return s;
}

std::array<float, 6> zeile(const Duengebedarf& e, int z) {
    std::array<float, 6> w{};
    for (int n = 0; n < 6; ++n) w[n] = e.matrix[z][n];
    return w;
}

// The nutrient contents of the chosen fertiliser, 0 when it is not in the master data.
std::array<float, 6> duengemittelgehalte(const Datenbank& db, const QString& mittel) {
    std::array<float, 6> g{};
    Datensatzgruppe r = db.abfrage(
        QStringLiteral("select Wert_N, Wert_P2O5, Wert_K2O, Wert_MgO, Wert_Kalk, Wert_Schwefel from StammDüngemittel"
                       " where Mittel = ?"),
        {Wert(mittel)});
    if (!r.eof())
        for (int n = 0; n < 6; ++n) {
            QString t = feldtextsql(r.feld(n));
            g[n] = zahlausstring(t);
        }
    return g;
}

// Example: inkg 0 with jeschlag 0 gives "Düngemittel-Mengen dt/ha", and inkg 1 per field gives
// "Düngemittel-Mengen kg".
QString mengenbeschriftung(const Vorschlagsoptionen& o) {
    return QStringLiteral("Düngemittel-Mengen ") + (o.inkg == 1 ? QStringLiteral("kg") : QStringLiteral("dt")) +
           (o.jeschlag == 0 ? QStringLiteral("/ha") : QString());
}

void fruechtezeilen(const Datenbank& db, QStringList& zeilen) {
    static const char* const spalten[13] = {"Erntemenge_ha_dt", "Entzug_N",    "Entzug_P2O5",     "Entzug_K2O",
                                            "Entzug_MgO",       "Entzug_Kalk", "Entzug_Schwefel", "Zugabe_N",
                                            "Zugabe_P2O5",      "Zugabe_K2O",  "Zugabe_MgO",      "Zugabe_Kalk",
                                            "Zugabe_Schwefel"};
    // Fields are read by name, so each row follows the order of the spalten array rather than the
    // table's own column order.
    for (Datensatzgruppe r = db.abfrage(QStringLiteral("select * from Stammfrüchte order by Art, Sorte")); !r.eof();
         r.naechsterDatensatz()) {
        QString t = feldtextsql(r.feld("Art")) + tab + feldtextsql(r.feld("Sorte")) + tab;
        for (const char* s : spalten) t += zahltext(r.feld(s)) + tab;
        zeilen << t;
    }
}

void messwertzeilen(const Datenbank& db, Datensatzgruppe& schlaege, bool alle, QStringList& zeilen) {
    static const char* const spalten[7] = {"Nmin", "P2O5", "K2O", "MgO", "pH", "Kalk", "Schwefel"};
    // The cursor is rewound first, so a record set that was already read through still lists every
    // field.
    for (schlaege.ersterDatensatz(); !schlaege.eof(); schlaege.naechsterDatensatz()) {
        Datensatzgruppe m =
            db.abfrage(QStringLiteral("select * from Nährstoffmessung where Kennung = ? order by Datum DESC, ID DESC"),
                       {schlaege.feld("ID")});
        // A field without any soil test adds no row and no blank separator.
        if (m.eof()) continue;
        for (; !m.eof(); m.naechsterDatensatz()) {
            QString t = feldtextsql(schlaege.feld("Schlag")) + tab + feldtextsql(schlaege.feld("Parzelle")) + tab +
                        feldtextsql(m.feld("Datum")) + tab;
            for (const char* s : spalten) t += zahltext(m.feld(s)) + tab;
            for (const char* s : {"Klasse_P2O5", "Klasse_K2O", "Klasse_MgO", "Bodenbewertung"})
                t += feldtextsql(m.feld(s)) + tab;
            zeilen << t;
            if (!alle) break;
        }
        // With alle, a blank line separates the tests of one field from those of the next.
        if (alle) zeilen << QString();
    }
}

}  // namespace

int ganzprozent(const QString& text) {
    // The comma must end the number, so it is kept out of the reading.
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char(';'));
    // nearbyint rounds to nearest under the default rounding mode, with ties to even. Clamping to
    // the 16-bit range keeps a huge entry from overflowing the int cast. Example: "12.7" gives 13,
    // and "12,7" gives 12.
    const double w = std::nearbyint(static_cast<double>(zahlausstring(t)));
    return static_cast<int>(std::clamp(w, -32768.0, 32767.0));
}

std::array<float, 6> duengemittelmengen(const std::array<float, 6>& gehalte, const std::array<float, 6>& bedarf) {
    std::array<float, 6> m{};
    for (int n = 0; n < 6; ++n)
        if (gehalte[n] > 0 && bedarf[n] > 0) m[n] = bedarf[n] * 100.0f / gehalte[n];
    return m;
}

QString vorschlagseinheit(const Vorschlagsoptionen& o) {
    return (o.inkg == 1 ? QStringLiteral("(kg") : QStringLiteral("(dt")) +
           (o.jeschlag == 0 ? QStringLiteral("/ha)") : QStringLiteral(")"));
}

QList<Listenspalte> vorschlagsspalten(const Vorschlagsoptionen& o) {
    QList<Listenspalte> s;
    const QString einheit = vorschlagseinheit(o);
    const auto schlagkopf = [&] {
        s << spalte(QStringLiteral("Schlag"), QStringLiteral("Schlag"), false)
          << spalte(QStringLiteral("Parzelle"), QStringLiteral("Parzelle"), false)
          << spalte(QStringLiteral("Fläche_ha"), QStringLiteral("Fläche_Bew.(ha)"), true)
          << spalte(QStringLiteral("DB_Faktor"), QStringLiteral("DB-Faktor"), true);
    };
    // The tabular and target/actual lists begin with the four field columns, which each row's kopf
    // fills. The detailed list has one text column, with the nutrient values after it.
    switch (o.listenart) {
        case lTabellarisch:
            schlagkopf();
            for (const QString& n : naehrstoffnamen) s << spalte(n, n + QLatin1Char(' ') + einheit, true);
            s << spalte(QStringLiteral("Hinweise"), QStringLiteral("Hinweise"), false);
            break;
        case lSollIst:
            schlagkopf();
            for (const QString& n : naehrstoffnamen)
                for (const char* teil : {"_Soll", "_Ist", "_Rest"}) {
                    const QString schluessel = n + QLatin1String(teil);
                    s << spalte(schluessel, schluessel + QLatin1Char(' ') + einheit, true);
                }
            s << spalte(QStringLiteral("Hinweise"), QStringLiteral("Hinweise"), false);
            break;
        case lUmfangreich:
            s << spalte(QStringLiteral("Hinweise"), QStringLiteral("Hinweise"), false);
            for (const QString& n : naehrstoffnamen) s << spalte(n, n + QLatin1Char(' ') + einheit, true);
            break;
        case lFruechte:
            s << spalte(QStringLiteral("Fruchtart"), QStringLiteral("Fruchtart"), false)
              << spalte(QStringLiteral("Fruchtsorte"), QStringLiteral("Frtuchtsorte"), false)
              << spalte(QStringLiteral("Erntemenge"), QStringLiteral("Erntemenge/ha"), true);
            for (const char* art : {"Entzug_", "Zugabe_"})
                for (const QString& n : naehrstoffnamen) {
                    const QString schluessel = QLatin1String(art) + n;
                    s << spalte(schluessel, schluessel + QStringLiteral(" kg/dt"), true);
                }
            break;
        case lMesswerte: {
            const char* const namen[13] = {"Schlag",      "Parzelle",   "Datum",     "Nmin", "P2O5",
                                           "K2O",         "MgO",        "pH",        "Kalk", "Schwefel",
                                           "Klasse_P2O5", "Klasse_K2O", "Klasse_MgO"};
            for (int i = 0; i < 13; ++i)
                s << spalte(QString::fromUtf8(namen[i]), QString::fromUtf8(namen[i]), i >= 1 && i <= 7);
            s << spalte(QStringLiteral("Ertragsfördernd"), QStringLiteral("Ertragsförderne Bodeneigenschaft"), false);
            break;
        }
        default:
            break;
    }
    return s;
}

Datensatzgruppe vorschlagsschlaege(const Datenbank& db, int umfang) {
    const Schlagbedingung b = schlagfilter(umfang);
    // schlagfilter supplies the where-clause text together with its bound values. ID is selected
    // because the need calculation is keyed on it.
    return db.abfrage(
        QStringLiteral("select Schlag, Parzelle, Schlagfläche_ha, Fläche_Bew, DB_Faktor, ID from Schläge") +
            b.bedingung,
        b.werte);
}

Vorschlagsergebnis vorschlagszeilen(const Datenbank& db, Datensatzgruppe schlaege, const Vorschlagsoptionen& o,
                                    const std::function<void()>& fortschritt) {
    Vorschlagsergebnis e;
    // These two lists only read tables. They return before the options are translated and without
    // target values.
    if (o.listenart == lFruechte) {
        fruechtezeilen(db, e.zeilen);
        return e;
    }
    if (o.listenart == lMesswerte) {
        messwertzeilen(db, schlaege, o.allemessungen, e.zeilen);
        return e;
    }

    Duengebedarfoptionen b;
    // Any jeschlag other than 0 counts as per field.
    b.jeschlag = o.jeschlag == 0 ? 0 : 1;
    // With naechstesjahr 1 the plan year is the following year, e.g. "2024" becomes "2025".
    // wirtschaftsjahr still selects the field's row.
    b.planjahr = o.naechstesjahr == 1 ? QString::number(o.wirtschaftsjahr.toInt() + 1) : o.wirtschaftsjahr;
    // The four toggles come in this order: harvest removal, harvest return, fertilisings, and
    // legume N.
    b.ernteentzug = o.beruecksichtigen[0];
    b.erntezugabe = o.beruecksichtigen[1];
    b.bisherigeduengungen = o.beruecksichtigen[2];
    b.nbindung = o.beruecksichtigen[3];
    b.mitdbfaktor = o.dbfaktor;
    b.gruenland = o.gruenland;
    b.inkg = o.inkg;
    b.nreduzierung = o.nreduzierung;
    b.nreduzierungprozent = ganzprozent(o.reduzierungtext);
    b.organischprozent = ganzprozent(o.organischtext);
    b.wirtschaftsjahr = o.wirtschaftsjahr;
    b.wjbeginn = o.wjbeginn;

    // The target/actual list never shows single-fertiliser quantities, so the master data are not
    // read for it.
    const bool optimal = o.optimal == 1 && o.listenart != lSollIst;
    const std::array<float, 6> gehalte = optimal ? duengemittelgehalte(db, o.duengemittel) : std::array<float, 6>{};
    std::array<float, 6> summen{};
    float flaechensumme = 0;

    for (schlaege.ersterDatensatz(); !schlaege.eof(); schlaege.naechsterDatensatz()) {
        // Called once per field, before that field is computed.
        if (fortschritt) fortschritt();
        QString flaechentext = schlaege.feld("Fläche_Bew").text();
        // Every field's area is summed, with or without a hint. Fields that cannot be computed
        // still enter the per-hectare mean.
        flaechensumme += zahlausstring(flaechentext);
        b.schlagid = schlaege.feld("ID").ganzzahl();
        const Duengebedarf r = duengebedarfberechnen(db, b);
        // restschlag is the whole-field Rest in the chosen unit. The summed totals are therefore
        // field totals even when the rows are per hectare.
        for (int n = 0; n < 6; ++n) summen[n] += r.restschlag[n];

        const QString schlag = feldtextsql(schlaege.feld("Schlag"));
        const QString parzelle = feldtextsql(schlaege.feld("Parzelle"));
        const QString flaeche = zahlformatieren(schlaege.feld("Fläche_Bew"), 4);
        const QString kopf =
            schlag + tab + parzelle + tab + flaeche + tab + feldtextsql(schlaege.feld("DB_Faktor")) + tab;

        if (o.listenart == lTabellarisch) {
            e.zeilen << kopf + werte(zeile(r, zRest)) + r.hinweis;
        } else if (o.listenart == lSollIst) {
            QString t = kopf;
            for (int n = 0; n < 6; ++n) {
                // Soll is need plus harvest removal. Ist is harvest return, fertilisings, legume N
                // and the N reduction. Rest comes straight from the matrix.
                const float soll = r.matrix[zBedarf][n] + r.matrix[zErnteentzug][n];
                const float ist = r.matrix[zErntezugabe][n] + r.matrix[zDuengungen][n] + r.matrix[zNBindung][n] +
                                  r.matrix[zNReduzierung][n];
                t += zahl(soll) + tab + zahl(ist) + tab + zahl(r.matrix[zRest][n]) + tab;
            }
            e.zeilen << t + r.hinweis;
        } else {
            e.zeilen << QStringLiteral("Schlag: ") + schlag + QStringLiteral(" / Parzelle: ") + parzelle +
                            QStringLiteral(" / Fläche_Bew: ") + flaeche;
            // A field with a hint gets only its heading and this reason, and it leaves summen
            // unchanged.
            if (!r.hinweis.isEmpty()) {
                e.zeilen << QStringLiteral("Berechnung nicht möglich: ") + r.hinweis;
            } else {
                std::array<float, 6> mess{};
                // Only the first six measured values are shown. The seventh, pH, is left out, so
                // the values line up with the nutrient columns.
                std::copy_n(r.messwerte.begin(), 6, mess.begin());
                e.zeilen << QStringLiteral("Nährstoffmesswerte vom: ") + r.messdatum + tab + werte(mess);
                // The two tabs leave the N column empty. The classes then fall under P2O5, K2O and
                // MgO.
                e.zeilen << QStringLiteral("Düngegehaltsklasse lt. Nährstoffmessung") + tab + tab + r.klassen[0] + tab +
                                r.klassen[1] + tab + r.klassen[2] + tab;
                e.zeilen << QStringLiteral("Nährstoffabfuhr lt. Anbauplanung (") + r.anbaufrucht + QStringLiteral(")") +
                                tab + werte(zeile(r, zAnbauentzug));
                e.zeilen << QStringLiteral("BERECHNUNG");
                e.zeilen << QStringLiteral(
                                "Düngebedarf lt. Nährstoffmessung, Anbauplanung (Abfuhr) und Gehaltsklasse") +
                                tab + werte(zeile(r, zBedarf));
                if (o.beruecksichtigen[0] == 1)
                    e.zeilen << QStringLiteral(
                                    "zzgl. Entzug (Bedarf) durch getätigte Ernten seit letzter Nährstoffmessung") +
                                    tab + werte(zeile(r, zErnteentzug));
                if (o.beruecksichtigen[1] == 1)
                    e.zeilen << QStringLiteral(
                                    "abzgl. Zugabe (Rückführung) durch getätigte Ernten seit letzter "
                                    "Nährstoffmessung") +
                                    tab + werte(zeile(r, zErntezugabe));
                if (o.beruecksichtigen[2] == 1)
                    e.zeilen << QStringLiteral(
                                    "abzgl. Zugabe durch getätigte Düngungen seit letzter Nahrstoffmessung "
                                    "(N aus org. Dünger zu ") +
                                    o.organischtext + QStringLiteral(" berücksichtigt)") + tab +
                                    werte(zeile(r, zDuengungen));
                if (o.nreduzierung == 1)
                    e.zeilen << QStringLiteral("abzgl. Stickstoffreduzierung um ") + o.reduzierungtext +
                                    QStringLiteral("%") + tab + werte(zeile(r, zNReduzierung));
                // The last field computed gives the targets of the file.
                summen = zeile(r, zRest);
                e.zeilen << QStringLiteral("GESAMTBEDARF (Hinweis - Kalk CaO ist eigentlich nicht berechenbar)") + tab +
                                werte(summen);
                if (optimal)
                    e.zeilen << mengenbeschriftung(o) + QStringLiteral(" (") + o.duengemittel +
                                    QStringLiteral(" optimiert nach dem jeweiligen Nährstoff)") + tab +
                                    werte(duengemittelmengen(gehalte, summen));
            }
            e.zeilen << QString() << QString();
        }
    }

    // The target/actual list gives no target values.
    if (o.listenart == lSollIst) return e;
    e.zielwerte = true;
    // Targets are always stored in kg. A dt total is multiplied by 100, e.g. 1.5 dt becomes 150.
    for (int n = 0; n < 6; ++n) e.zielwertekg[n] = o.inkg == 1 ? summen[n] : summen[n] * 100.0f;
    if (o.listenart == lTabellarisch) {
        // Per hectare the totals are the area-weighted mean; a total area of 0 shows 0.
        const auto jeflaeche = [&](std::array<float, 6> w) {
            if (o.jeschlag == 0)
                for (float& v : w) v = flaechensumme != 0 ? v / flaechensumme : 0.0f;
            return w;
        };
        e.zeilen << QString();
        // Four tabs put the totals under the nutrient columns, after Schlag, Parzelle, Fläche and
        // DB-Faktor.
        e.zeilen << QStringLiteral("Gesamt") + (o.jeschlag == 0 ? QStringLiteral(" je ha") : QString()) + tab + tab +
                        tab + tab + werte(jeflaeche(summen));
        if (optimal)
            e.zeilen << mengenbeschriftung(o) + tab + o.duengemittel + tab + tab + tab +
                            werte(jeflaeche(duengemittelmengen(gehalte, summen)));
    }
    return e;
}

bool zielwerteschreiben(const std::array<float, 6>& kg) {
    QStringList zeilen;
    // One value per line. A negative value starts with its minus sign and any other with a space,
    // so the digits line up, and each line ends with a space.
    for (float w : kg) zeilen << (w < 0 ? QString() : QStringLiteral(" ")) + Wert(w).text() + QLatin1Char(' ');
    return textdateischreiben(programmpfad + QStringLiteral("Werte_letzte_Düngeberechnung.txt"), zeilen);
}

// The reports per resource on the large farm with 150 master rows per master table (about
// two thirds of them named in bookings): the costs of each of the eight modes, the working hours
// of the staff by month and the consumption of fertilisers and plant-protection agents, over the
// last five crop years, each beside one raw SQLite scan of the booking rows it reads; prints the
// ratio of the CPU times (goal: at most 5).
// --kurz: a farm of 200 fields, short runs (the test suite's run).
#include <QString>

#include "berichtspaare.h"
#include "grossbetriebsordner.h"
#include "reports/ressourcenberichte.h"

namespace {

constexpr int kJahr = grossbetrieb::kErstesJahr + grossbetrieb::kJahre - 1;
constexpr int kVon = kJahr - 4;
constexpr int kStamm = 150;

int g_schlaege = grossbetrieb::kSchlaege;
QTemporaryDir* g_ordner = nullptr;

// Master rows named as the generated bookings name their items ("<first six letters of the
// column><number>"), numbers 0 to 96 occur; the rest name items without bookings.
void stammzeilen(const char* tabelle, const QStringList& spalten, const QStringList& vorsilben, int anzahl) {
    const QString sql = QStringLiteral("insert into %1 (%2) values (%3)")
                            .arg(QString::fromUtf8(tabelle), spalten.join(QStringLiteral(", ")),
                                 QStringList(spalten.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    for (int k = 0; k < anzahl; ++k) {
        Werte w;
        for (const QString& v : vorsilben) w << Wert(v + QString::number(k));
        datenbank.ausfuehren(sql, w);
    }
}

void einrichten() {
    if (g_ordner) return;
    g_ordner = grossbetriebsordneranlegen(kJahr, g_schlaege);
    Transaktion t(datenbank);
    const QString mittel = QStringLiteral("Mittel");
    stammzeilen("StammDüngemittel", {mittel}, {mittel}, kStamm);
    datenbank.ausfuehren(QStringLiteral("update StammDüngemittel set Wert_N = 27, Wert_MgO = 2.5"));
    stammzeilen("StammPfSchutz", {mittel}, {mittel}, kStamm);
    stammzeilen("StammFahrzeug", {QStringLiteral("Fahrzeug")}, {QStringLiteral("Kfz_1")}, kStamm / 2);
    stammzeilen("StammFahrzeug", {QStringLiteral("Fahrzeug")}, {QStringLiteral("Kfz_2")}, kStamm / 2);
    stammzeilen("StammMaschine", {QStringLiteral("Maschine")}, {QStringLiteral("Maschi")}, kStamm);
    stammzeilen("StammPersonal", {QStringLiteral("Name_Person")}, {QStringLiteral("Arbeit")}, kStamm);
    stammzeilen("StammArbeitsart", {QStringLiteral("Arbeitsart")}, {QStringLiteral("Arbeit")}, kStamm);
    const QStringList frucht = {QStringLiteral("Art"), QStringLiteral("Sorte")};
    stammzeilen("Stammfrüchte", frucht, {QStringLiteral("Saatgu"), QStringLiteral("Saatgu")}, kStamm / 2);
    stammzeilen("Stammfrüchte", frucht, {QStringLiteral("Ernteg"), QStringLiteral("Ernteg")}, kStamm / 2);
    t.bestaetigen();
}

Zeitauswahl zeitraum() {
    Zeitauswahl z;
    z.option = 1;
    z.von = QString::number(kVon);
    z.bis = QString::number(kJahr);
    return z;
}

int zeilen(const Berichtslauf& l) { return static_cast<int>(l.liste.zeilen.size()); }

// One raw scan per table: the columns the report reads of the bookings of the range on the
// fields of the scope.
std::function<size_t(sqlite3*)> roh(const std::vector<std::string>& tabellen, const std::string& spalten) {
    return [tabellen, spalten](sqlite3* db) {
        std::vector<std::vector<Rohwert>> z;
        for (const std::string& t : tabellen) {
            const std::string sql = "select Kennung, " + spalten + " from " + t +
                                    " where +Kennung in (select ID from Schläge where Jahr = ?) and Jahr >= ? and "
                                    "Jahr <= ?";
            rohscan(db, sql.c_str(), {kJahr, kVon, kJahr}, z);
        }
        return z.size();
    };
}

const std::vector<std::string> arbeitstabellen = {"Düngung", "Pflanzenschutz", "Saat", "Ernte", "Bodenbearbeitung"};

std::string mittelspalten(const char* preis) {
    std::string s = "Fläche_ha";
    for (int n = 1; n <= 5; ++n) {
        const std::string k = std::to_string(n);
        s += ", Mittel_" + k + ", Kosten_" + k + ", Menge_" + k + ", Kosten_" + k + "_" + preis;
    }
    return s;
}

Berichtspaar kosten(const char* name, const char* modus, const std::vector<std::string>& tabellen,
                    const std::string& spalten) {
    return {name, std::string("Kosten je Ressource (") + modus + ")",
            [modus] {
                return zeilen(kostenliste(datenbank, QString::fromUtf8(modus), schlagbedingung(1), zeitraum()));
            },
            roh(tabellen, spalten)};
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<Berichtspaar> paare = {
        kosten("Duengekosten", "Düngekosten", {"Düngung"}, mittelspalten("dt")),
        kosten("Pflanzenschutzkosten", "Pflanzenschutzkosten", {"Pflanzenschutz"}, mittelspalten("kg")),
        kosten("Kfzkosten", "Kfz-Kosten", arbeitstabellen,
               "Fläche_ha, Arbeitszeit, Kfz_1, Kfz_1_Kosten, Kfz_2, Kfz_2_Kosten"),
        kosten("Maschinenkosten", "Maschinenkosten", arbeitstabellen,
               "Fläche_ha, Arbeitszeit, Maschine_1, Masch_1_Kosten, Maschine_2, Masch_2_Kosten"),
        kosten("Personalkosten", "Personalkosten", arbeitstabellen,
               "Fläche_ha, Arbeitskraft_1, Arbeitskosten_1, Arbeitszeit * Anzahl_1, Arbeitskraft_2, "
               "Arbeitskosten_2, Arbeitszeit * Anzahl_2"),
        kosten("Arbeitenkosten", "Arbeiten", {"Bodenbearbeitung"}, "Arbeitsart, Einnahmen, Fläche_ha, Ausgaben"),
        kosten("Ernteeinnahmen", "Ernteeinnahmen", {"Ernte"},
               "Erntegut_Art, Erntegut_Sorte, Erntegutkosten, Fläche_ha, Erntemenge"),
        kosten("Saatkosten", "Saat-Kosten", {"Saat"}, "Saatgut_Art, Saatgut_Sorte, Saatgutkosten, Fläche_ha, Saatmenge"),
        {"Einsatzzeiten", "Einsatzzeiten (Arbeitskräfte je Monat)",
         [] {
             return zeilen(einsatzzeitenliste(datenbank, Einsatzart::Arbeitskraefte, Aufsplittung::Monate, false, kVon,
                                              kJahr, schlagbedingung(1), zeitraum()));
         },
         roh(arbeitstabellen,
             "cast(substr(Datum, 6, 2) as integer), Fläche_ha, Arbeitskraft_1, Arbeitszeit * Anzahl_1, "
             "Arbeitskraft_2, Arbeitszeit * Anzahl_2")},
        {"VerbrauchDuenger", "Verbrauch (Düngemittel)",
         [] { return zeilen(verbrauchsliste(datenbank, false, true, false, schlagbedingung(1), zeitraum())); },
         roh({"Düngung"}, mittelspalten("dt"))},
        {"VerbrauchPflanzenschutz", "Verbrauch (Pflanzenschutzmittel)",
         [] { return zeilen(verbrauchsliste(datenbank, true, true, false, schlagbedingung(1), zeitraum())); },
         roh({"Pflanzenschutz"}, mittelspalten("kg"))},
    };
    return berichtspaare(argc, argv, g_schlaege, 200, einrichten, paare);
}

// Books one plant-protection pass through its booking window over the marked fields of one crop
// year of a large farm (one transaction, the journal, the stock withdrawals and then the
// last-operation columns of every field), beside a raw insert of the same number of rows; prints
// the time per field of both and their ratio (goal: at most 3), for 200 and 2,000 fields. The last-operation
// columns are written as the booking list does after a save: for every marked field, in one
// transaction.
// --kurz: 20 and 200 fields of a farm of 200, one run each (the test suite's run).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>

#include "bookings/M_Massnahmen_Pflanzenschutz.h"
#include "core/hauptfenster.h"
#include "core/globale.h"
#include "core/letztemassnahmen.h"
#include "core/routinen.h"
#include "grossbetriebsordner.h"
#include "platform/dialoge.h"
#include "platform/programmordner.h"
#include "verhaeltnisbericht.h"

namespace {

constexpr int kJahr = grossbetrieb::kErstesJahr + 10;

int g_schlaege = grossbetrieb::kSchlaege;
QTemporaryDir* g_ordner = nullptr;
EinfachesHauptfenster* g_liste = nullptr;
Dialogskript* g_dialoge = nullptr;

void einrichten() {
    if (g_liste) return;
    g_ordner = grossbetriebsordneranlegen(kJahr, g_schlaege);
    tagesdatum = QStringLiteral("15.05.%1").arg(kJahr);
    einstellwerte[15] = 1;  // stock keeping
    datenbank.ausfuehren(
        "insert into StammPfSchutz (Mittel, Menge_ha, Kosten_kg, Ausbringzeit_h_je_ha) values ('Messmittel', 1.5, "
        "12, 0.4)");
    // Managed areas as a farm has them, so the pass can be spread by area.
    datenbank.ausfuehren(
        QStringLiteral("update Schläge set Fläche_Bew = 1 + ID % 7, Schlagfläche_ha = 2 + ID % 7 where Jahr = ?"),
        {Wert(kJahr)});
    g_liste = new EinfachesHauptfenster({"ID", "Schlag", "Parzelle", "Schlagfläche_ha", "Fläche_Bew", "Vor_Frucht",
                                         "Akt_Frucht", "Nach_Frucht", "Gewässerabstand_m", "Wasserschutzgebiet",
                                         "Naturschutzgebiet"});
    Datensatzgruppe rs = datenbank.abfrage(
        QStringLiteral("select ID, Schlag, Parzelle, Schlagfläche_ha, Fläche_Bew, Gewässerabstand_m, "
                       "Wasserschutzgebiet, Naturschutzgebiet from Schläge where Jahr = ? order by ID"),
        {Wert(kJahr)});
    for (; !rs.eof(); rs.naechsterDatensatz())
        g_liste->zeileanfuegen({rs.feld(0).text(), rs.feld(1).text(), rs.feld(2).text(), zahlformatieren(rs.feld(3), 4),
                                zahlformatieren(rs.feld(4), 4), "", "", "", rs.feld(5).text(), rs.feld(6).text(),
                                rs.feld(7).text()});
    g_liste->setzeaktuellezeile(1);
    hauptfenstersetzen(g_liste);
    // No box is shown; each run sets its answers.
    g_dialoge = new Dialogskript;
    dialogskriptsetzen(g_dialoge);
}

void markieren(int n) {
    for (int z = 1; z <= g_liste->zeilenanzahl(); ++z) g_liste->markieren(z, false);
    for (int z = 1; z <= n; ++z) g_liste->markieren(z, true);
}

// Removes what a run wrote, so every run books onto the same farm.
void aufraeumen(qint64 bisid, qint64 bislager) {
    datenbank.ausfuehren(QStringLiteral("delete from Pflanzenschutz where ID > ?"), {Wert(bisid)});
    datenbank.ausfuehren(QStringLiteral("delete from Lagerbuchungen where ID > ?"), {Wert(bislager)});
}

void BM_Pflanzenschutzbuchung(benchmark::State& state) {
    einrichten();
    const int n = int(state.range(0));
    markieren(n);
    const qint64 bisid = datenbank.wert("select max(ID) from Pflanzenschutz").ganzzahl();
    const qint64 bislager = datenbank.wert("select coalesce(max(ID), 0) from Lagerbuchungen").ganzzahl();
    for (auto _ : state) {
        state.PauseTiming();
        bearbeitungsmodus = QStringLiteral("Neu");
        auto* w = new M_Massnahmen_Pflanzenschutz;
        w->laden();
        w->setzekom(0, QStringLiteral("Messmittel"));
        w->kombiverlassen(0);
        w->findChild<QCheckBox*>(QStringLiteral("konverteilen(0)"))->setChecked(true);
        // Every question of the save is answered Yes.
        *g_dialoge = Dialogskript();
        for (int i = 0; i < 8; ++i) g_dialoge->frage(QString(), Antwort::Ja);
        state.ResumeTiming();
        w->speichern(0);
        {
            Transaktion t(datenbank);
            for (int i = 0; i < n; ++i)
                letztemassnahmen(3, QStringLiteral("Ja"),
                                 g_liste->zelle(QStringLiteral("ID"), g_liste->markiertezeile(i)));
            t.bestaetigen();
        }
        state.PauseTiming();
        delete w;
        const bool falsch =
            datenbank.wert("select count(*) from Pflanzenschutz where ID > ?", {Wert(bisid)}).ganzzahl() != n;
        aufraeumen(bisid, bislager);
        if (falsch) {
            for (const Dialogaufruf& d : g_dialoge->gezeigt) std::fprintf(stderr, "%s\n", qPrintable(d.text));
            state.SkipWithError("falsche Zeilenzahl");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["je_Schlag_us"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_RohesEinfuegen(benchmark::State& state) {
    einrichten();
    const int n = int(state.range(0));
    const qint64 bisid = datenbank.wert("select max(ID) from Pflanzenschutz").ganzzahl();
    const qint64 bislager = datenbank.wert("select coalesce(max(ID), 0) from Lagerbuchungen").ganzzahl();
    const QDate datum(kJahr, 5, 15);
    for (auto _ : state) {
        sqlite3_exec(datenbank.roh(), "BEGIN", nullptr, nullptr, nullptr);
        {
            grossbetrieb::Einfueger e(datenbank.roh(), QStringLiteral("Pflanzenschutz"));
            for (int i = 1; i <= n; ++i) e.zeile(i, {{QStringLiteral("Kennung"), QString::number(i)}}, datum);
        }
        sqlite3_exec(datenbank.roh(), "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        aufraeumen(bisid, bislager);
        state.ResumeTiming();
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const bool kurz = kurzmodus(argc, argv);
    if (kurz) g_schlaege = 200;
    const int klein = g_schlaege / 10, gross = g_schlaege, laeufe = kurz ? 1 : 5;
    for (auto* b : {benchmark::RegisterBenchmark("BM_Pflanzenschutzbuchung", BM_Pflanzenschutzbuchung),
                    benchmark::RegisterBenchmark("BM_RohesEinfuegen", BM_RohesEinfuegen)})
        wiederholungensetzen(kurz, {b->Arg(klein)->Arg(gross)->Unit(benchmark::kMillisecond)->Iterations(laeufe)});
    Laufargumente a(argc, argv);
    benchmark::Initialize(&a.argc(), a.argv());
    einrichten();  // the farm is made before any time is taken
    Verhaeltnisbericht bericht;
    benchmark::RunSpecifiedBenchmarks(&bericht);
    auto z = [&](const char* name) { return bericht.zeit(name); };
    for (int n : {klein, gross}) {
        const std::string b = "BM_Pflanzenschutzbuchung/" + std::to_string(n) + "/";
        const std::string r = "BM_RohesEinfuegen/" + std::to_string(n) + "/";
        if (z(r.c_str()) > 0) {
            std::printf("%d Schläge: Buchung %.3f ms je Schlag, rohes Einfügen %.3f ms je Schlag\n", n,
                        z(b.c_str()) / n, z(r.c_str()) / n);
            verhaeltnisdrucken((std::to_string(n) + " Schläge: Buchung / rohes Einfügen").c_str(),
                               z(b.c_str()) / z(r.c_str()), 3.0, bericht.laeufe(b.c_str()));
        }
    }
    const std::string b1 = "BM_Pflanzenschutzbuchung/" + std::to_string(klein) + "/";
    const std::string b2 = "BM_Pflanzenschutzbuchung/" + std::to_string(gross) + "/";
    if (z(b1.c_str()) > 0)
        std::printf("%d / %d Schläge: %.2f (linear: 10)\n", gross, klein, z(b2.c_str()) / z(b1.c_str()));
    benchmark::Shutdown();
    return bericht.fehler() ? 1 : 0;
}

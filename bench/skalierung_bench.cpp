// How the main window's actions grow with the farm: generated farms of 200 and 2,000 fields
// (and 20,000 with --gross) in 20 crop years; each action is timed as the median CPU time of
// its repetitions, and the growth factor per ten times the fields is printed. Every action has
// to stay linear: at most x12 per x10 fields, and marking all 20,000 rows under 100 ms.
// The actions: marking all rows, the statistics of the marked rows, marked -> selected, the
// take-over of all fields into an empty year, merging two fields (with their bookings),
// splitting one field and renaming a crop in every booking.
// --kurz: one small farm, one repetition (the test suite runs this so the benchmark keeps
// building and running); the exit code is 0 unless an action failed.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/A_TEV.h"
#include "core/globale.h"
#include "fields/schlaegeuebernehmen.h"
#include "fields/schlagteilen.h"
#include "fields/schlagzusammenfuehrung.h"
#include "masterdata/kulturenlogik.h"
#include "grossbetrieb.h"
#include "platform/dialoge.h"
#include "platform/programmordner.h"

namespace {

double cpuzeit() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The median CPU time of `wiederholungen` runs of `aktion`; `vorbereiten` runs untimed before each.
// An action that takes well under a millisecond and may run again on its own result is run
// `mal` times per sample, so the clock's granularity does not decide its growth.
double median(int wiederholungen, const std::function<void()>& vorbereiten, const std::function<void()>& aktion,
              int mal = 1) {
    std::vector<double> zeiten;
    for (int i = 0; i < wiederholungen; ++i) {
        if (vorbereiten) vorbereiten();
        const double beginn = cpuzeit();
        for (int k = 0; k < mal; ++k) aktion();
        zeiten.push_back((cpuzeit() - beginn) / mal);
    }
    std::sort(zeiten.begin(), zeiten.end());
    return zeiten[zeiten.size() / 2];
}

struct Messung {
    std::map<std::string, double> zeiten;  // seconds per action
    bool fehler = false;
};

Messung messen(int schlaege, int wiederholungen) {
    Messung m;
    QTemporaryDir ordner;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, ordner.path());
    programmordnersetzen(ordner.path());
    programmpfad = programmordner();
    datenbankpfad = programmpfad + QStringLiteral("TEV7.mdb");
    clientdatenbankanlegen(datenbankpfad);
    datenbank = clientdatenbankoeffnen(datenbankpfad);
    grossbetrieb::anlegen(datenbank.roh(), schlaege);
    const int jahr = grossbetrieb::kErstesJahr + grossbetrieb::kJahre - 1;
    gewaehlteswj = QString::number(jahr);
    {
        A_TEV fenster;
        fenster.datentevlesen();
        if (fenster.zeilenanzahl() != schlaege) m.fehler = true;
        auto* alle = fenster.findChild<QRadioButton*>(QStringLiteral("optistati(0)"));
        auto* markierte = fenster.findChild<QRadioButton*>(QStringLiteral("optistati(6)"));
        auto* selektieren = fenster.findChild<QAction*>(QStringLiteral("S_Markierteschlägeselekt"));
        if (!alle || !markierte || !selektieren) {
            m.fehler = true;
            return m;
        }
        const auto keinemarken = [&] { fenster.datentevlesen(); };
        m.zeiten["Alle markieren"] = median(wiederholungen, keinemarken, [&] {
            alle->setChecked(true);
            fenster.markierennachstatus();
        });
        if (fenster.markiertanzahl() != schlaege) m.fehler = true;
        markierte->setChecked(true);
        m.zeiten["Statistik der markierten"] = median(
            wiederholungen, {}, [&] { fenster.datenschlagstatistik(); }, 20);
        m.zeiten["Markierte selektieren"] = median(wiederholungen, {}, [&] { selektieren->trigger(); });
    }
    // All fields of the newest year into an empty year, the year emptied again between runs.
    const qint64 nach = jahr + 1;
    const QList<Schlageintrag> quelle = schlaegedesjahres(jahr);
    m.zeiten["Alle Schläge übernehmen"] = median(
        wiederholungen,
        [&] {
            datenbank.ausfuehren(QStringLiteral("delete from Schläge where Jahr = ?"), {Wert(nach)});
            datenbank.ausfuehren(QStringLiteral("delete from Flurnummern where Jahr = ?"), {Wert(nach)});
        },
        [&] {
            gewaehlteswj = QString::number(nach);
            if (schlaegeuebernehmen(quelle, jahr, nach).uebernommen != schlaege) m.fehler = true;
        });
    gewaehlteswj = QString::number(jahr);
    // Each run merges another pair of fields of the newest year, with the bookings of both.
    int paar = 0;
    m.zeiten["Schläge zusammenführen"] = median(wiederholungen, {}, [&] {
        Schlagzusammenfuehrung z;
        z.ida = 1 + 2 * paar;
        z.idb = 2 + 2 * paar;
        ++paar;
        z.jahr = jahr;
        z.schlag = QStringLiteral("Zusammen");
        z.parzelle = QString::number(paar);
        z.flaeche = 10;
        z.flaechebew = 10;
        z.buchungen = true;
        if (schlaegezusammenfuehren(z) == 0) m.fehler = true;
    });
    // Each run splits another field of the newest year (after the merged ones).
    int geteilt = 0;
    m.zeiten["Schlag teilen"] = median(wiederholungen, {}, [&] {
        const qint64 alt = schlaege - geteilt++;
        const float bew =
            static_cast<float>(datenbank
                                   .wert(QStringLiteral("select Fläche_Bew from Schläge where Jahr = ? and ID = ?"),
                                         {Wert(qint64(jahr)), Wert(alt)})
                                   .zahl());
        const Teilschlag eins{QStringLiteral("Teil A"), QStringLiteral("1"), 1, bew / 2, 1};
        const Teilschlag zwei{QStringLiteral("Teil B"), QStringLiteral("2"), 1, bew - bew / 2, 1};
        if (schlagteilen(alt, eins, zwei, bew, jahr).id2 == 0) m.fehler = true;
    });
    // A crop renamed in every sowing, harvest and crop plan, and back again on the next run.
    int umbenannt = 0;
    m.zeiten["Frucht umbenennen"] = median(wiederholungen, {}, [&] {
        const QString alt = QStringLiteral("Saatgu5"), neu = QStringLiteral("Umbenannt");
        if (umbenannt++ % 2 == 0)
            fruchtumbenennen(datenbank, alt, alt, neu, neu);
        else
            fruchtumbenennen(datenbank, neu, neu, alt, alt);
    });
    datenbank = Datenbank();
    Datenbank::allesschliessen();
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QStringList args = app.arguments();
    const bool kurz = args.contains(QStringLiteral("--kurz"));
    // Messages of the actions are answered without a window.
    Dialogskript skript;
    dialogskriptsetzen(&skript);

    std::vector<int> groessen = kurz ? std::vector<int>{200} : std::vector<int>{200, 2000};
    if (args.contains(QStringLiteral("--gross"))) groessen.push_back(20000);
    std::vector<Messung> messungen;
    bool fehler = false;
    for (int g : groessen) {
        messungen.push_back(messen(g, kurz ? 1 : 5));
        fehler = fehler || messungen.back().fehler;
    }
    std::printf("%-28s", "Aktion (CPU-Median, ms)");
    for (int g : groessen) std::printf("%12d", g);
    std::printf("   Wachstum je x10\n");
    bool linear = true;
    for (const auto& [name, zeit] : messungen.front().zeiten) {
        std::printf("%-28s", name.c_str());
        for (const Messung& m : messungen) std::printf("%12.2f", m.zeiten.at(name) * 1000.0);
        for (size_t i = 1; i < messungen.size(); ++i) {
            const double faktor = messungen[i].zeiten.at(name) / std::max(messungen[i - 1].zeiten.at(name), 1e-6);
            std::printf("   x%.1f", faktor);
            if (faktor > 12.0) linear = false;
        }
        std::printf("\n");
    }
    if (!kurz && !linear) std::printf("Mindestens eine Aktion wächst schneller als linear (mehr als x12 je x10).\n");
    for (size_t i = 0; i < groessen.size(); ++i)
        if (groessen[i] == 20000 && messungen[i].zeiten.at("Alle markieren") > 0.1)
            std::printf("Alle 20000 Zeilen zu markieren dauert länger als 100 ms.\n");
    if (fehler) std::printf("Eine Aktion hat ein falsches Ergebnis geliefert.\n");
    dialogskriptsetzen(nullptr);
    return fehler ? 1 : 0;
}

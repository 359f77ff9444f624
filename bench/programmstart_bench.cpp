// The program's start on the large farm: the whole process from its start to the first paint of
// the main window with the field list and statistics of the newest crop year, run several times
// as a process of its own; prints the median of its CPU time (goal: under 1 s) and of its wall
// time. Each run is this program started again with --kind, which runs the program's own start
// (every box answered with its default, as no one is there to click) and ends the process once
// the main window has painted.
// --kurz: a farm of 200 fields, one run (the test suite's run).
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <QApplication>
#include <QDate>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/anwendung.h"
#include "app/programmstart.h"
#include "grossbetriebsordner.h"
#include "platform/dialoge.h"

extern char** environ;

namespace {

constexpr int kGrosseSchlaege = 20000;
// Five crop years around today's, so the year the program starts in holds the farm's fields.
constexpr int kJahre = 5;
constexpr double kZielms = 1000.0;

// Ends the process at the first paint of the main window, once every part of it has painted.
class Erstesbild : public QObject {
public:
    explicit Erstesbild(QWidget& fenster) : fenster_(fenster) { fenster.installEventFilter(this); }
    bool eventFilter(QObject* objekt, QEvent* ereignis) override {
        if (objekt == &fenster_ && ereignis->type() == QEvent::Paint && !gesehen_) {
            gesehen_ = true;
            // The children paint in the same pass; the zero timer runs after it.
            QTimer::singleShot(0, [] {
                std::fflush(stdout);
                _exit(0);
            });
        }
        return false;
    }

private:
    QWidget& fenster_;
    bool gesehen_ = false;
};

int kind(int argc, char** argv) {
    Anwendung app(argc, argv);
    Dialogskript skript;
    dialogskriptsetzen(&skript);
    QTimer::singleShot(60000, [] { _exit(2); });  // no paint at all
    programmausfuehren(app, [](QWidget& fenster) { new Erstesbild(fenster); });
    return 1;  // the start failed or the program ended without painting
}

struct Lauf {
    double cpums = 0, wandms = 0;
    bool ok = false;
};

Lauf starten(const std::string& programm, const std::string& ordner) {
    std::vector<std::string> teile = {programm, "--kind", "--ordner", ordner};
    std::vector<char*> args;
    for (auto& t : teile) args.push_back(t.data());
    args.push_back(nullptr);
    Lauf l;
    const auto beginn = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, programm.c_str(), nullptr, nullptr, args.data(), environ) != 0) return l;
    int status = 0;
    rusage r{};
    if (wait4(pid, &status, 0, &r) != pid) return l;
    l.wandms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - beginn).count();
    l.cpums = (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1000.0 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1000.0;
    l.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return l;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--kind") return kind(argc, argv);
    int schlaege = kGrosseSchlaege, laeufe = 5;
    std::string ordner, programm;
    {
        QApplication app(argc, argv);
        // The farm's making may change the working folder: the program is started by its full path.
        programm = QCoreApplication::applicationFilePath().toStdString();
        std::setlocale(LC_NUMERIC, "C");
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        if (app.arguments().contains(QStringLiteral("--kurz"))) {
            schlaege = 200;
            laeufe = 1;
        }
        const int heute = QDate::currentDate().year();
        QTemporaryDir* o = grossbetriebsordneranlegen(heute, schlaege, kJahre, heute - kJahre + 2);
        o->setAutoRemove(false);
        ordner = o->path().toStdString() + "/";
        datenbank = Datenbank();
        Datenbank::allesschliessen();
    }
    std::vector<double> cpu, wand;
    bool fehler = false;
    for (int i = 0; i < laeufe; ++i) {
        const Lauf l = starten(programm, ordner);
        if (!l.ok) fehler = true;
        cpu.push_back(l.cpums);
        wand.push_back(l.wandms);
        std::printf("Lauf %d: CPU %.0f ms, Wand %.0f ms%s\n", i + 1, l.cpums, l.wandms, l.ok ? "" : " (FEHLER)");
    }
    const double c = median(cpu), w = median(wand);
    std::printf(
        "Start bis zum ersten Bild des Hauptfensters, %d Schläge: CPU %.0f ms (Ziel unter %.0f ms, %s), "
        "Wand %.0f ms; Median von %d Läufen\n",
        schlaege, c, kZielms, c < kZielms ? "erreicht" : "VERFEHLT", w, laeufe);
    QDir(QString::fromStdString(ordner)).removeRecursively();
    return fehler ? 1 : 0;
}

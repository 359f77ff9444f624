// One fuzz target (TEV_FUZZZIEL) as a program of its own.
//
// Built with clang and TEV_LIBFUZZER it is a libFuzzer target: fuzz_einstellungen KORPUS/.
// Otherwise it replays the files and folders named on the command line and, with
// "--laeufe N", runs N inputs more made by changing them at random (bytes flipped, inserted,
// deleted, repeated, pieces of two inputs joined). The input running is kept in
// "fuzz-<target>-aktuell.bin" in the working folder, so the one that crashed is there
// afterwards; a clean end deletes it.
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <clocale>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "fuzzziele.h"

namespace {

std::unique_ptr<QApplication> anwendung;
std::unique_ptr<Fuzzumgebung> umgebung;
const Fuzzziel* ziel = nullptr;

// Ends the fuzz environment, then the application, while the program's global objects (the
// database handle and the table of connections among them) still live. libFuzzer leaves
// through exit(): a handler registered once they were all made runs before they are destroyed.
void beenden() {
    umgebung.reset();
    anwendung.reset();
}

void einrichten(int& argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    anwendung = std::make_unique<QApplication>(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ziel = fuzzziel(QStringLiteral(TEV_FUZZZIEL));
    umgebung = std::make_unique<Fuzzumgebung>();
    std::atexit(beenden);
}

}  // namespace

#ifdef TEV_LIBFUZZER

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    einrichten(*argc, *argv);
    // A crashing input is written into the working folder, also while an input runs in the
    // program folder.
    static std::vector<std::string> teile;
    static std::vector<char*> zeiger;
    bool genannt = false;
    for (int i = 0; i < *argc; ++i) {
        teile.emplace_back((*argv)[i]);
        genannt = genannt || teile.back().rfind("-artifact_prefix=", 0) == 0;
    }
    if (!genannt) teile.push_back("-artifact_prefix=" + QDir::currentPath().toStdString() + "/");
    for (auto& t : teile) zeiger.push_back(t.data());
    zeiger.push_back(nullptr);
    *argc = static_cast<int>(teile.size());
    *argv = zeiger.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    umgebung->ausfuehren(*ziel, QByteArray(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(groesse)));
    return 0;
}

#else

namespace {

QByteArray veraendern(QByteArray a, const QList<QByteArray>& alle, QRandomGenerator& zufall) {
    const int schritte = 1 + static_cast<int>(zufall.bounded(8));
    for (int s = 0; s < schritte; ++s) {
        const int n = static_cast<int>(a.size());
        const int stelle = n > 0 ? static_cast<int>(zufall.bounded(n)) : 0;
        switch (zufall.bounded(7)) {
            case 0:  // one bit
                if (n > 0) a[stelle] = static_cast<char>(a[stelle] ^ (1 << zufall.bounded(8)));
                break;
            case 1:  // one byte, often one that means something to the readers
                if (n > 0) {
                    static const char besondere[] = "\t\r\n0123456789-+.,eE#\xFF\x80\xC3";
                    a[stelle] = zufall.bounded(2) ? besondere[zufall.bounded(int(sizeof besondere) - 1)]
                                                  : static_cast<char>(zufall.bounded(256));
                }
                break;
            case 2:  // a byte in
                a.insert(stelle, static_cast<char>(zufall.bounded(256)));
                break;
            case 3:  // a piece out
                if (n > 0) a.remove(stelle, 1 + static_cast<int>(zufall.bounded(std::min(n - stelle, 64))));
                break;
            case 4:  // a piece repeated
                if (n > 0) a.insert(stelle, a.mid(stelle, 1 + static_cast<int>(zufall.bounded(64))));
                break;
            case 5: {  // a piece of another input
                const QByteArray& b = alle[zufall.bounded(static_cast<int>(alle.size()))];
                if (!b.isEmpty()) {
                    const int von = static_cast<int>(zufall.bounded(static_cast<int>(b.size())));
                    a.insert(stelle, b.mid(von, 1 + static_cast<int>(zufall.bounded(256))));
                }
                break;
            }
            case 6:  // a number that fits nowhere
                a.insert(stelle, zufall.bounded(2) ? QByteArray("1e39") : QByteArray("-9e18"));
                break;
        }
    }
    return a.left(1 << 20);
}

}  // namespace

int main(int argc, char** argv) {
    einrichten(argc, argv);
    if (!ziel) {
        std::fprintf(stderr, "unbekanntes Ziel %s\n", TEV_FUZZZIEL);
        return 2;
    }
    qint64 laeufe = 0;
    quint32 saat = 1;
    QList<QByteArray> eingaben;
    const QStringList argumente = anwendung->arguments();
    for (int i = 1; i < argumente.size(); ++i) {
        if (argumente[i] == QLatin1String("--laeufe") && i + 1 < argumente.size()) {
            laeufe = argumente[++i].toLongLong();
        } else if (argumente[i] == QLatin1String("--saat") && i + 1 < argumente.size()) {
            saat = argumente[++i].toUInt();
        } else {
            QStringList dateien;
            if (QFileInfo(argumente[i]).isDir()) {
                QDirIterator it(argumente[i], QDir::Files, QDirIterator::Subdirectories);
                while (it.hasNext()) dateien << it.next();
                dateien.sort();
            } else {
                dateien << argumente[i];
            }
            for (const QString& d : dateien) {
                QFile f(d);
                if (f.open(QIODevice::ReadOnly)) eingaben << f.readAll();
            }
        }
    }
    if (eingaben.isEmpty()) eingaben << QByteArray();
    const QString aktuell = QDir::current().absoluteFilePath(QStringLiteral("fuzz-%1-aktuell.bin").arg(ziel->name));
    auto lauf = [&](const QByteArray& e) {
        QFile f(aktuell);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            f.write(e);
            f.close();
        }
        umgebung->ausfuehren(*ziel, e);
    };
    for (const QByteArray& e : eingaben) lauf(e);
    QRandomGenerator zufall(saat);
    for (qint64 n = 0; n < laeufe; ++n)
        lauf(veraendern(eingaben[zufall.bounded(static_cast<int>(eingaben.size()))], eingaben, zufall));
    QFile::remove(aktuell);
    std::printf("%s: %lld Eingaben ohne Fehler\n", ziel->name, static_cast<long long>(eingaben.size() + laeufe));
    beenden();
    return 0;
}

#endif

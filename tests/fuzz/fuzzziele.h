#pragma once
// The file readers of the program as fuzz targets: each takes the bytes of one file, writes
// them where the program reads that file, and runs the reader (and what works on its result).
// A target must neither crash nor hang, whatever the bytes; sanitizers judge the rest.
//
// The fuzz drivers (fuzztreiber.cpp) run one target under libFuzzer or replay and mutate a
// folder of inputs; the test suite replays the fixed inputs of tests/data/fuzz/<target>/.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <memory>

class Dialogskript;

struct Fuzzziel {
    const char* name;  // also the folder of its inputs under tests/data/fuzz
    void (*lauf)(const std::uint8_t* daten, std::size_t groesse);
};

// Every target: einstellungen, gehaltsklassen, gridli, import, schlagvorgaben, hilfe, datenbank.
const QList<Fuzzziel>& fuzzziele();
const Fuzzziel* fuzzziel(const QString& name);

// A program folder of its own with a fresh client database, and a script that answers every
// message box; undone at the end.
class Fuzzumgebung {
public:
    Fuzzumgebung();
    ~Fuzzumgebung();
    Fuzzumgebung(const Fuzzumgebung&) = delete;
    Fuzzumgebung& operator=(const Fuzzumgebung&) = delete;
    // Runs one input (the boxes it showed are forgotten afterwards) in the program folder, as the
    // program runs; the caller's working folder is back afterwards.
    void ausfuehren(const Fuzzziel& ziel, const QByteArray& daten);

private:
    QString arbeitsordner_;  // the caller's working folder: its relative paths stay valid
    QTemporaryDir ordner_;
    std::unique_ptr<Dialogskript> skript_;
};

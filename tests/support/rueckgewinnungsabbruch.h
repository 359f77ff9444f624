#pragma once
// A restore or take-over run in a process of its own that ends without a word at the step the
// test picks: what a power cut or a killed program leaves behind.
#include <QString>
#include <functional>

// Runs `lauf` in a child process: exit code 9 when `lauf` calls prozessabbrechen, 3 when it
// throws, 0 when it runs through; returns the child's exit code (-1 when it did not end by
// itself).
int abbrechbarerlauf(const std::function<void()>& lauf);
// Ends the child process of abbrechbarerlauf at once, with nothing cleaned up.
[[noreturn]] void prozessabbrechen();

// Runs rueckgewinnen(archiv, ordner) in a child process that _exits with 9 once `halt` says so
// for a step (those of sicherungsschritt, and "zwischendatei <name>" when a file written whole
// waits under its temporary name), with 3 when the restore throws, with 0 when it runs
// through; returns the child's exit code (-1 when it did not end by itself).
int rueckgewinnungabbrechen(const QString& archiv, const QString& ordner,
                            const std::function<bool(const QString& schritt)>& halt);

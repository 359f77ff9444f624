/*
 * Opens a file dialog for a manual mix (*.MAN), to load or to save, unless a replacement function
 * has been installed; that function then answers in its place and is given only the save flag.
 */
#include "fertiliser/mischungsdateiwahl.h"

#include <QFileDialog>

namespace {
std::function<QString(bool)> g_wahl;
}

void mischungsdateiwahlsetzen(std::function<QString(bool)> wahl) { g_wahl = std::move(wahl); }

QString mischungsdateiwaehlen(QWidget* eltern, bool speichern) {
    if (g_wahl) return g_wahl(speichern);
    QFileDialog d(eltern, QString(), QString(), QStringLiteral("*.MAN"));
    d.setAcceptMode(speichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a new file name, while opening needs a file that already exists.
    d.setFileMode(speichern ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    d.setDefaultSuffix(QStringLiteral("MAN"));
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    return d.selectedFiles().first();
}

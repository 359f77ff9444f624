/*
 * Asks for an existing JPG, BMP or GIF file. A function set for tests answers instead of the
 * dialog.
 */
#include "fields/dateiwahl.h"

#include <QFileDialog>

namespace {
// When set, this function replaces the dialog for every call.
std::function<QString()> g_wahl;
}

void grafikdateiwahlsetzen(std::function<QString()> wahl) { g_wahl = std::move(wahl); }

QString grafikdateiwaehlen(QWidget* eltern, const QString& ordner) {
    if (g_wahl) return g_wahl();
    QFileDialog d(eltern, QString(), ordner, QStringLiteral("Grafikdateien (*.JPG *.jpg *.BMP *.bmp *.GIF *.gif)"));
    d.setFileMode(QFileDialog::ExistingFile);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setDefaultSuffix(QStringLiteral("JPG"));
    d.setOption(QFileDialog::ReadOnly, false);
    // Cancelling, or accepting with nothing selected, returns an empty string.
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    return d.selectedFiles().first();
}

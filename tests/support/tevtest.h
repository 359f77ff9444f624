#pragma once
// The fixture every test starts from: a temporary program folder with a fresh client database
// made by the program's own code, today's date set, and the message and window scripts
// installed. At the end a test fails when a box or window was shown that it did not expect,
// or when an expected one never came.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "platform/datenbank.h"
#include "platform/dialoge.h"
#include "platform/modal.h"

class TevTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A path inside the temporary program folder.
    QString pfad(const QString& datei) const;
    // The contents of a file of tests/data.
    static QByteArray testdatei(const QString& name);
    // Compares a written file with its reference in tests/data; a missing reference fails.
    static void vergleichemitreferenz(const QString& geschrieben, const QString& referenz);
    // The text of each page of a PDF, through `pdftotext -layout`.
    static QStringList pdfseiten(const QString& pdf);

    std::unique_ptr<QTemporaryDir> ordner_;
    Dialogskript dialoge;
    Modalskript fenster;
    // Files handed to the desktop's default program (nothing is started in tests).
    QStringList geoeffnet;
    // Prints go to PDF files in the program folder: druck1.pdf, druck2.pdf, ...
    QStringList drucke;
};

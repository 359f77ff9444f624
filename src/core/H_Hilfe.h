#pragma once
// The help window: shows the section of HILFETEV7.HLP named by `hilfethema`.
#include <QStringList>

#include "core/tevfenster.h"

class QPlainTextEdit;

// One section of the help file: the first non-empty line after the key line is the title,
// every following line up to "#ende#" the text (lines joined by CR LF).
struct Hilfeabschnitt {
    QString titel;
    QString text;
};
Hilfeabschnitt hilfeabschnitt(const QStringList& zeilen, const QString& thema);

// Writes the help file shipped with the program into the program folder when it is missing.
bool hilfedateianlegen();

class H_Hilfe : public TevFenster {
    Q_OBJECT
public:
    explicit H_Hilfe(QWidget* parent = nullptr);
    // Reads the section of `hilfethema`; false (after the message) when the help file is missing.
    bool hilfeladen();
    void laden() override { hilfeladen(); }

private:
    QPlainTextEdit* t_;
};

// Sets `hilfethema` and shows its section modally; without a help file only the message.
void hilfezeigen(const QString& thema, QWidget* oeffner);

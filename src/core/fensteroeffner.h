#pragma once
// Windows of a lower folder open windows that live further up (the booking list opens the
// soil-test window, say) through this table, which the application fills at start.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

using Fensteroeffner = std::function<void(QWidget* oeffner)>;

void fensteroeffnerregistrieren(const QString& fenstername, Fensteroeffner oeffner);
bool fensteroeffnerda(const QString& fenstername);
// The names registered, sorted.
QStringList fensteroeffnernamen();
// Opens the window modally; false when no opener is registered for it.
bool fensteroeffnen(const QString& fenstername, QWidget* oeffner);
// Empties the table (a test starts from none registered).
void fensteroeffnerleeren();

#include "app/ausgabeoeffner.h"

#include <QPlainTextEdit>

#include "app/A_TEV.h"
#include "core/A_Textausgabe.h"
#include "core/A_Zwischenliste.h"
#include "core/fensteroeffner.h"
#include "core/listenuebergabe.h"
#include "core/schlaginfos.h"

namespace {
// The field information goes into the main window's box Text1.
void text1setzen(QWidget* oeffner, const std::optional<QString>& text) {
    if (!text || !oeffner) return;
    if (auto* box = oeffner->findChild<QPlainTextEdit*>(QStringLiteral("Text1")))
        box->setPlainText(QString(*text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}
}  // namespace

void ausgabeoeffnerregistrieren() {
    fensteroeffnerregistrieren(QStringLiteral("A_Textausgabe"), [](QWidget* o) { textausgabezeigen(o); });
    fensteroeffnerregistrieren(QStringLiteral("A_Zwischenliste"), [](QWidget* o) {
        // The main window hands over its hidden grid; other openers saved gridli.txt themselves.
        if (auto* h = qobject_cast<A_TEV*>(o)) {
            listenuebergabe(*h->gridli(), o);
            return;
        }
        A_Zwischenliste f(o);
        f.laden();
        zeigemodal(&f, o);
    });
    fensteroeffnerregistrieren(QStringLiteral("schlaginfosanzeigen"),
                               [](QWidget* o) { text1setzen(o, schlaginfosanzeigen(hauptfeldliste())); });
    fensteroeffnerregistrieren(QStringLiteral("schlaginfosdrucken"),
                               [](QWidget* o) { text1setzen(o, schlaginfosdrucken(hauptfeldliste(), o)); });
}

#include "app/ausgabeoeffner.h"

#include "core/A_Textausgabe.h"
#include "core/A_Zwischenliste.h"
#include "core/fensteroeffner.h"
#include "core/hauptfenster.h"
#include "core/schlaginfos.h"

namespace {
// The field information goes into the main window's information box.
void informationsetzen(const std::optional<QString>& text) {
    if (Hauptfenster* h = hauptfenster(); h && text) h->informationstextsetzen(*text);
}
}  // namespace

void ausgabeoeffnerregistrieren() {
    fensteroeffnerregistrieren(QStringLiteral("A_Textausgabe"), [](QWidget* o) { textausgabezeigen(o); });
    fensteroeffnerregistrieren(QStringLiteral("A_Zwischenliste"), [](QWidget* o) {
        // The opener has saved gridli.txt; the main window hands over its own grid directly.
        A_Zwischenliste f(o);
        f.laden();
        zeigemodal(&f, o);
    });
    fensteroeffnerregistrieren(QStringLiteral("schlaginfosanzeigen"),
                               [](QWidget*) { informationsetzen(schlaginfosanzeigen(hauptfenster())); });
    fensteroeffnerregistrieren(QStringLiteral("schlaginfosdrucken"),
                               [](QWidget* o) { informationsetzen(schlaginfosdrucken(hauptfenster(), o)); });
}

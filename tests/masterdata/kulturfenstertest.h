#pragma once
// Opening the crop, fertiliser and agent windows as the master-data window does: "Neu", or
// "Ändern" on a row of a list of the whole table.
#include <memory>

#include "stammfenstertest.h"
#include "masterdata/stammliste.h"

class Kulturfenstertest : public Stammfenstertest {
protected:
    std::unique_ptr<Tabellenliste> liste;

    template <typename Fenster>
    std::unique_ptr<Fenster> neu() {
        bearbeitungsmodus = QStringLiteral("Neu");
        return oeffnen(std::make_unique<Fenster>());
    }
    template <typename Fenster>
    std::unique_ptr<Fenster> aendern(const QString& tabelle, const QString& ordnung, int zeile = 1) {
        liste = std::make_unique<Tabellenliste>(datenbank, tabelle, ordnung);
        liste->setzeaktuellezeile(zeile);
        bearbeitungsmodus = QStringLiteral("Ändern");
        return oeffnen(std::make_unique<Fenster>(liste.get()));
    }

private:
    template <typename Fenster>
    static std::unique_ptr<Fenster> oeffnen(std::unique_ptr<Fenster> w) {
        w->laden();
        zeigen(w.get());
        return w;
    }
};

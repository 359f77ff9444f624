#include "core/jahreneuzuordnen.h"

#include "core/hauptfenster.h"
#include "core/globale.h"
#include "core/routinen.h"

namespace {

// The crop-year routine reads the crop plan of the main window's current field. Each booking
// counts for its own field, so that field is made the current one while its year is computed.
class Buchungsschlag {
public:
    Buchungsschlag() : vorher_(hauptfenster()), liste_({QStringLiteral("ID")}) { hauptfenstersetzen(&liste_); }
    ~Buchungsschlag() { hauptfenstersetzen(vorher_); }
    void setzen(qint64 id) {
        liste_.leeren();
        liste_.zeileanfuegen({QString::number(id)});
        liste_.setzeaktuellezeile(1);
    }

private:
    Hauptfenster* vorher_;
    EinfachesHauptfenster liste_;
};

}  // namespace

void wirtschaftsjahreneuzuordnen(const Datenbank& db) {
    static const char* const tabellen[] = {"Düngung",      "Pflanzenschutz",  "Saat", "Ernte", "Pacht",
                                           "Schlagkosten", "Bodenbearbeitung"};
    Transaktion t(db);
    Buchungsschlag schlag;
    for (const char* name : tabellen) {
        const QString tabelle = QString::fromUtf8(name);
        Datensatzgruppe r = db.abfrage(QStringLiteral("select ID, Kennung, Datum, Jahr from ") + tabelle);
        const QString aendern = QStringLiteral("update ") + tabelle + QStringLiteral(" set Jahr = ? where ID = ?");
        for (; !r.eof(); r.naechsterDatensatz()) {
            const QDate tag = r.feld(QStringLiteral("Datum")).datum();
            if (!tag.isValid()) continue;  // no date: the year stays as booked
            schlag.setzen(r.feld(QStringLiteral("Kennung")).ganzzahl());
            QString datum = tag.toString(QStringLiteral("dd.MM.yyyy"));
            QString jahr;
            QString modus = QStringLiteral("X");
            const qint64 neu = wirtschaftsjahr(datum, jahr, modus).toLongLong();
            const Wert alt = r.feld(QStringLiteral("Jahr"));
            if (alt.istNull() || alt.ganzzahl() != neu)
                db.ausfuehren(aendern, {Wert(neu), r.feld(QStringLiteral("ID"))});
        }
    }
    t.bestaetigen();
}

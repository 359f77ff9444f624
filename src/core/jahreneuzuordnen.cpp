#include "core/jahreneuzuordnen.h"

#include "platform/dialoge.h"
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

void jahreneuzuordnen(qint16 bestaetigen) {
    if (bestaetigen == 1) {
        const QString leerzeile = zeilenumbruch + zeilenumbruch;
        const QString text =
            QStringLiteral(
                "Sollen die Wirtschaftsjahre bzw. Erntejahre aufgrund des Datums wirklich neu zugeordnet werden? "
                "Dabei gilt folgende Regel:") +
            leerzeile +
            QStringLiteral(
                "Beim Wirtschaftsjahr vom 01.01. bis 31.12. entspricht das Wirtschaftsjahr dem Buchungsjahr.") +
            leerzeile +
            QStringLiteral(
                "Beim Wirtschaftsjahr vom 01.07. bis 30.06. wird das Wirtschaftsjahr unterjährig geteilt. D.h. das "
                "Wirtschaftsjahr 2006 geht z.B. vom 01.07.2005 bis 30.06.2006. Falls gewünscht, werden weitere "
                "Verschiebungen lt. der Fruchtfolge berücksichtigt (z.B. wenn Sie in den Einstellungen "
                "eingestellt haben, daß bei der Fruchtart Weizen das Wirtschaftsjahr erst zum 01.11. wechselt.") +
            leerzeile +
            QStringLiteral(
                "Falls Sie Buchungen von Hand einem anderen (als theoretisch ermittelten) Jahr zugeordnet haben, "
                "dann wird dies auch wieder rückgängig gemacht!");
        if (frage(text) != Antwort::Ja) return;
    }
    static const char* const tabellen[] = {"Düngung",      "Pflanzenschutz",  "Saat", "Ernte", "Pacht",
                                           "Schlagkosten", "Bodenbearbeitung"};
    try {
        Transaktion t(datenbank);
        Buchungsschlag schlag;
        for (const char* name : tabellen) {
            const QString tabelle = QString::fromUtf8(name);
            Datensatzgruppe r = datenbank.abfrage(QStringLiteral("select ID, Kennung, Datum, Jahr from ") + tabelle);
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
                    datenbank.ausfuehren(aendern, {Wert(neu), r.feld(QStringLiteral("ID"))});
            }
        }
        t.bestaetigen();
    } catch (const DatenbankFehler& f) {
        meldung(QStringLiteral("Die Wirtschaftsjahre wurden nicht neu zugeordnet.") + zeilenumbruch + zeilenumbruch +
                f.text());
        return;
    }
    meldung(QStringLiteral("Die Daten wurden aktualisiert!"));
}

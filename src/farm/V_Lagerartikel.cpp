/*
 * Edits one stock article record in the form the base window provides: the group, article and
 * supplier lists are filled from existing Lagerartikel rows, and the two number fields hold the
 * level and the minimum. When a record is changed, fuellenaendern records its group and article as
 * loaded, and umbenennen later compares them with the entered ones to offer carrying the new pair
 * into the movements. Before writing, the entries must name a group and an article, and that pair
 * must not belong to another article.
 */
#include "farm/V_Lagerartikel.h"

#include "core/globale.h"
#include "core/sanduhr.h"
#include "core/routinen.h"
#include "farm/lager.h"

V_Lagerartikel::V_Lagerartikel(Stammliste* liste, QWidget* parent)
    : Betriebssatzfenster(QStringLiteral("V_Lagerartikel"), QStringLiteral("Lagerartikel eingeben/ändern"),
                          QStringLiteral("Lagerartikel"), QStringLiteral("Lagerartikel"), liste, parent) {
    // Combo fields 0 to 2 and number fields 0 and 1 are read back by kom(i) and tzzahl(i) in
    // schreiben, so these indexes must stay in step with it.
    auswahlfeld(0, QStringLiteral("Warengruppe:"), 20);
    auswahlfeld(1, QStringLiteral("Artikel"), 20);
    zahlfeld(0, QStringLiteral("Bestand:"));
    zahlfeld(1, QStringLiteral("Mindestbestand:"));
    auswahlfeld(2, QStringLiteral("Lieferant:"), 50)->setMinimumWidth(300);
}

QWidget* V_Lagerartikel::erstesfeld() const { return element(QStringLiteral("kom(0)")); }

void V_Lagerartikel::ladenzusatz() {
    // The lists offer only values already stored, one entry per distinct value.
    auswahlfuellen(0, QStringLiteral("select DISTINCT Warengruppe from Lagerartikel"));
    auswahlfuellen(1, QStringLiteral("select DISTINCT Artikel from Lagerartikel"));
    auswahlfuellen(2, QStringLiteral("select DISTINCT Lieferant from Lagerartikel"));
}

void V_Lagerartikel::fuellenneu() {
    setzetz(0, QStringLiteral("0,00"));
    setzetz(1, QStringLiteral("0,00"));
    for (int i = 0; i < 3; ++i) setzekom(i, QString());
    // Emptied so that no names from a previously loaded article are left for umbenennen to compare
    // against.
    altgruppe_.clear();
    altartikel_.clear();
}

void V_Lagerartikel::fuellenaendern(int) {
    setzetz(0, zahlformatieren(Wert(zelle(QStringLiteral("Bestand"))), 2));
    setzetz(1, zahlformatieren(Wert(zelle(QStringLiteral("Mindestbestand"))), 2));
    setzekom(0, zelle(QStringLiteral("Warengruppe")));
    setzekom(1, zelle(QStringLiteral("Artikel")));
    setzekom(2, zelle(QStringLiteral("Lieferant")));
    // Read back from the combo boxes after setting them, so the remembered pair is exactly what
    // the fields showed on loading.
    altgruppe_ = kom(0);
    altartikel_ = kom(1);
}

bool V_Lagerartikel::eingabenpruefen() {
    // A group or article made only of blanks counts as empty.
    if (kom(0).trimmed().isEmpty() || kom(1).trimmed().isEmpty()) {
        meldung(QStringLiteral("Die Warengruppe und der Artikel muß eingegeben werden."));
        return false;
    }
    return true;
}

bool V_Lagerartikel::schluesseleindeutig() {
    // A new record has no ID yet, hence 0; on change the record's own ID is passed so the check
    // can leave out the record being edited.
    const qint64 eigen = neumodus() ? 0 : zelle(QStringLiteral("ID")).toLongLong();
    if (lagerartikelvorhanden(verbindung(), feldtextsql(Wert(kom(0))), feldtextsql(Wert(kom(1))), eigen)) {
        meldung(QStringLiteral("Dieser Artikel existiert bereits in der Warenliste"));
        return false;
    }
    return true;
}

void V_Lagerartikel::schreiben(Datensatzgruppe& rs) {
    rs.setze(QStringLiteral("Warengruppe"), feldtextsql(Wert(kom(0))));
    rs.setze(QStringLiteral("Artikel"), feldtextsql(Wert(kom(1))));
    rs.setze(QStringLiteral("Bestand"), tzzahl(0));
    rs.setze(QStringLiteral("Mindestbestand"), tzzahl(1));
    rs.setze(QStringLiteral("Lieferant"), feldtextsql(Wert(kom(2))));
}

void V_Lagerartikel::nachspeichern() {
    // Adds each of the three entered values to its list, so that a new group, article or supplier
    // can be chosen on the next entry.
    for (int i = 0; i < 3; ++i) auswahlergaenzen(i);
}

void V_Lagerartikel::umbenennen() {
    const QString gruppe = feldtextsql(Wert(kom(0))), artikel = feldtextsql(Wert(kom(1)));
    // With neither the group nor the article changed there is nothing to carry over, so no
    // question is asked.
    if (gruppe == altgruppe_ && artikel == altartikel_) return;
    if (frage(QStringLiteral("Der Lagerartikel wurde von ") + altgruppe_ + QStringLiteral(" / ") + altartikel_ +
                  QStringLiteral(" auf ") + gruppe + QStringLiteral(" / ") + artikel +
                  QStringLiteral(" geändert. Soll die Änderung auch auf die Lagerbuchungen ausgeführt werden?"),
              Knoepfe::JaNein, Antwort::Ja) != Antwort::Ja)
        return;
    Sanduhr sanduhr;
    try {
        lagerbuchungenumbenennen(verbindung(), altgruppe_, altartikel_, gruppe, artikel);
    } catch (const DatenbankFehler& f) {
        // The busy cursor is ended before the error message appears.
        sanduhr.beenden();
        meldung(f.text());
        return;
    }
}

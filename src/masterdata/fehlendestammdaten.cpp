/*
 * Adds a missing master row when a booking names an unknown person, vehicle, machine, crop,
 * pick-list entry or bank. Each public function first brings the key text into stored form with
 * stammform and gives up on an empty result. anlegen then looks the row up by its key and inserts
 * it with default values. Person, vehicle, machine and crop ask first and confirm a new row with a
 * tone and a message through mitfrageanlegen; pick-list entries and banks are added silently. The
 * const overloads copy their arguments and call the reference versions. zahlamanfang reads the
 * leading number of a text.
 */
#include "masterdata/fehlendestammdaten.h"

#include <functional>

#include "platform/datenbank.h"
#include "platform/dialoge.h"
#include "core/einstellung.h"
#include "core/globale.h"
#include "platform/katalog.h"
#include "core/routinen.h"

namespace {

// Names reach the master tables in their stored form, so a booking and its master row always
// spell a name alike and an over-long text cannot make the insert fail.
QString stammform(const QString& text, const QString& tabelle, const QString& spalte) {
    // The text is rewritten with feldtextsql and cut to the catalog size of the column. An unknown
    // column or size 0 leaves the length as it is.
    QString t = feldtextsql(Wert(text));
    if (const Spalte* s = Katalog::spalte(tabelle, spalte); s && s->groesse > 0) t = t.left(s->groesse);
    return t;
}

// Looks the row up and adds it when it is missing, after the question when one is given.
bool anlegen(const QString& abfrage, const Werte& werte, const QString& fragetext,
             const std::function<void(Datensatzgruppe&)>& fuellen) {
    try {
        // The key values are bound as parameters, never pasted into the statement.
        Datensatzgruppe rs = datenbank.abfrage(abfrage, werte);
        // An existing row returns false without writing, exactly like a declined question or an
        // error, so callers cannot tell these cases apart.
        if (!rs.eof()) return false;
        // An empty question text skips the question. Otherwise Ja is the default answer and any
        // other answer cancels.
        if (!fragetext.isEmpty() && frage(fragetext, Knoepfe::JaNein, Antwort::Ja) != Antwort::Ja) return false;
        // The new row is filled completely before it is saved.
        rs.neu();
        fuellen(rs);
        rs.speichern();
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
        return false;
    }
    return true;
}

// The same after a question; a row added sounds the tone and tells what was written.
bool mitfrageanlegen(const QString& abfrage, const Werte& schluessel, const QString& fragetext,
                     const std::function<void(Datensatzgruppe&)>& fuellen,
                     const std::function<QString()>& meldungstext) {
    // The tone and message follow only a row actually saved.
    if (!anlegen(abfrage, schluessel, fragetext, fuellen)) return false;
    quittungston();
    meldung(meldungstext());
    return true;
}

}  // namespace

int personanlegen(QString& name, QString& anzahl, QString& lohn) {
    const QString n = stammform(name, QStringLiteral("StammPersonal"), QStringLiteral("Name_Person"));
    // An empty name returns at once, without a question.
    if (n.isEmpty()) return nichtangelegt;
    const bool ok = mitfrageanlegen(
        QStringLiteral("select * from StammPersonal where Name_Person = ?"), {n},
        QStringLiteral("Die Person ") + n +
            QStringLiteral(" existiert noch nicht in den Stammdaten. Soll diese jetzt eingetragen werden?"),
        [&](Datensatzgruppe& rs) {
            rs.setze(QStringLiteral("Name_Person"), n);
            rs.setze(QStringLiteral("Beruf"), QString());
            // The wage goes through zahlausstring and the count through zahlamanfang, so "2
            // Personen" stores 2.
            rs.setze(QStringLiteral("Lohn_h"), zahlausstring(lohn));
            rs.setze(QStringLiteral("Anzahl_Personen"), zahlamanfang(anzahl));
            // "F" is the first letter of "Familienmitglied", the employment letter the staff
            // window stores.
            rs.setze(QStringLiteral("Anstellung"), QStringLiteral("F"));
            rs.setze(QStringLiteral("Bemerkung"), QString());
        },
        [&] {
            // The message shows the wage as it was passed in, not the converted number.
            return QStringLiteral("Die Person wurde in die Stammdaten mit dem Lohn ") + lohn +
                   QStringLiteral(
                       " und der Anstellung (F)amilienmitglied eingetragen. Bitte korrigieren Sie die "
                       "Werte bei Bedarf in den Stammdaten für Personal");
        });
    return ok ? angelegt : nichtangelegt;
}

namespace {
// A vehicle or machine: its name, empty year and notes, the two rates, zeros elsewhere.
int kostensatzanlegen(const QString& tabelle, const QString& spalte, const QString& name, QString& kostenha,
                      QString& kostenh, const QString& fragetext, const QString& wort,
                      std::initializer_list<const char*> nullspalten) {
    const QString n = stammform(name, tabelle, spalte);
    if (n.isEmpty()) return nichtangelegt;
    const bool ok = mitfrageanlegen(
        QStringLiteral("select * from \"%1\" where \"%2\" = ?").arg(tabelle, spalte), {n}, fragetext.arg(n),
        [&](Datensatzgruppe& rs) {
            rs.setze(spalte, n);
            rs.setze(QStringLiteral("Baujahr"), QString());
            rs.setze(QStringLiteral("Kosten_ha"), zahlausstring(kostenha));
            rs.setze(QStringLiteral("Kosten_h"), zahlausstring(kostenh));
            // The columns set to 0 differ per table and are chosen by the caller.
            for (const char* sp : nullspalten) rs.setze(QString::fromUtf8(sp), 0);
            rs.setze(QStringLiteral("Hinweise"), QString());
        },
        [&] {
            return wort + QStringLiteral(" wurde in die Stammdaten mit Kosten/ha = ") + kostenha +
                   QStringLiteral(" und Kosten/h = ") + kostenh +
                   QStringLiteral(" eingetragen. Bitte korrigieren Sie die Werte bei Bedarf in den Stammdaten für ") +
                   (spalte == QStringLiteral("Fahrzeug") ? QStringLiteral("Fahrzeuge") : QStringLiteral("Maschinen"));
        });
    return ok ? angelegt : nichtangelegt;
}
}  // namespace

int fahrzeuganlegen(QString& fahrzeug, QString& kostenha, QString& kostenh) {
    return kostensatzanlegen(
        QStringLiteral("StammFahrzeug"), QStringLiteral("Fahrzeug"), fahrzeug, kostenha, kostenh,
        QStringLiteral("Das Fahrzeug %1 existiert noch nicht in den Stammdaten. Soll dieses jetzt eingetragen werden?"),
        QStringLiteral("Das Fahrzeug"), {"PS", "KW", "Zinskosten_Jahr", "Abschreibung_Jahr"});
}

int maschineanlegen(QString& maschine, QString& kostenha, QString& kostenh) {
    return kostensatzanlegen(
        QStringLiteral("StammMaschine"), QStringLiteral("Maschine"), maschine, kostenha, kostenh,
        QStringLiteral("Die Maschine %1 existiert noch nicht in den Stammdaten. Soll diese jetzt eingetragen werden?"),
        QStringLiteral("Die Maschine"), {"Zinskosten_Jahr", "Abschreibung_Jahr", "Arbeitsbreite_m"});
}

int personanlegen(const QString& name, const QString& anzahl, const QString& lohn) {
    // Copies into locals so the reference version can be called with temporaries and constants.
    QString n = name, a = anzahl, l = lohn;
    return personanlegen(n, a, l);
}

int fahrzeuganlegen(const QString& fahrzeug, const QString& kostenha, const QString& kostenh) {
    QString n = fahrzeug, a = kostenha, b = kostenh;
    return fahrzeuganlegen(n, a, b);
}

int maschineanlegen(const QString& maschine, const QString& kostenha, const QString& kostenh) {
    QString n = maschine, a = kostenha, b = kostenh;
    return maschineanlegen(n, a, b);
}

int fruchtanlegen(const QString& art, const QString& sorte) {
    const QString a = stammform(art, QStringLiteral("Stammfrüchte"), QStringLiteral("Art"));
    const QString s = stammform(sorte, QStringLiteral("Stammfrüchte"), QStringLiteral("Sorte"));
    // An empty Art returns 0. An empty Sorte is allowed and takes part in the key.
    if (a.isEmpty()) return 0;
    const bool ok = mitfrageanlegen(
        QStringLiteral("select * from Stammfrüchte where Art = ? and Sorte = ?"), {a, s},
        QStringLiteral("Die Fruchtart existiert noch nicht in den Stammdaten. Soll diese jetzt eingetragen werden?") +
            zeilenumbruch + zeilenumbruch +
            QStringLiteral(
                "Hinweis: Es werden nur die Hier relevanten Daten (also keine Nährstoffangaben etc.) übernommen."),
        [&](Datensatzgruppe& rs) {
            const QString leer;
            auto null = [&](std::initializer_list<const char*> spalten) {
                for (const char* sp : spalten) rs.setze(QString::fromUtf8(sp), 0);
            };
            auto text = [&](std::initializer_list<const char*> spalten) {
                for (const char* sp : spalten) rs.setze(QString::fromUtf8(sp), leer);
            };
            rs.setze(QStringLiteral("Art"), a);
            rs.setze(QStringLiteral("Sorte"), s);
            null({"Saatkosten_dt", "Saatmenge_ha_dt", "Saatzeit_h_je_ha"});
            text({"Saatpersonal_1"});
            null({"Anzahl_Saatpersonal_1"});
            text({"Saatpersonal_2"});
            null({"Anzahl_Saatpersonal_2"});
            null({"Ernteeinnahmen_dt", "Erntemenge_ha_dt", "Erntezeit_h_je_ha"});
            text({"Erntepersonal_1"});
            null({"Anzahl_Erntepersonal_1"});
            text({"Erntepersonal_2"});
            null({"Anzahl_Erntepersonal_2", "Zuschuss_ha"});
            text({"Saatfahrzeug_1", "Saatfahrzeug_2", "Saatmaschine_1", "Saatmaschine_2", "Erntefahrzeug_1",
                  "Erntefahrzeug_2", "Erntemaschine_1", "Erntemaschine_2"});
            null({"Entzug_N", "Entzug_P2O5", "Entzug_K2O", "Entzug_MgO", "Entzug_Kalk", "Entzug_Schwefel"});
            null({"Zugabe_N", "Zugabe_P2O5", "Zugabe_K2O", "Zugabe_MgO", "Zugabe_Kalk", "Zugabe_Schwefel"});
            null({"N_Bindung", "Durchschn_Wertgehalt", "Geldabweichung_je_dt"});
            text({"Zwischenfrucht", "Anerkennungsnr", "Saatgutkathegorie"});
            rs.setze(QStringLiteral("Gentechn_verändert"), QStringLiteral("N"));
            text({"Eurepgapnr"});
            null({"TKG", "Anz_Pflanzen_qm", "Feuchte", "Eiweiß", "Zucker", "Humusbildung", "Humusabbau"});
            text({"Beizmittel", "Nutzungscode"});
            // WJ_Wechsel follows the setting: 0 stores "01.07.", any other value "01.01.".
            rs.setze(QStringLiteral("WJ_Wechsel"), einstellwerte[einstellung::Wirtschaftsjahrwechsel] == 0
                                                       ? QStringLiteral("01.07.")
                                                       : QStringLiteral("01.01."));
        },
        [] {
            return QStringLiteral(
                "Die Frucht wurde in die Stammdaten eingefügt. Bitte tragen Sie dort noch die Saat- "
                "und Erntebezogenen Werte sowie die Nährstoffentzüge ein.");
        });
    // This function returns 1 or 0 rather than angelegt or nichtangelegt.
    return ok ? 1 : 0;
}

int listeneintraganlegen(const QString& wert, const QString& tabelle) {
    // Only a pick list of the schema, named as the schema spells it, reaches the statement.
    const Tabelle* t = Katalog::tabelle(tabelle);
    // A table unknown to the catalog, one not starting with Liste_, or one lacking an Inhalt
    // column adds nothing. The statement then uses the catalog's own spelling t->name.
    if (!t || !t->name.startsWith(QStringLiteral("Liste_"), Qt::CaseInsensitive) ||
        !t->spalte(QStringLiteral("Inhalt")))
        return nichtangelegt;
    const QString w = stammform(wert, t->name, QStringLiteral("Inhalt"));
    if (w.isEmpty()) return nichtangelegt;
    // Pick-list entries are added without a question or message.
    const bool ok = anlegen(QStringLiteral("select * from \"%1\" where Inhalt = ?").arg(t->name), {w}, {},
                            [&](Datensatzgruppe& rs) { rs.setze(QStringLiteral("Inhalt"), w); });
    return ok ? angelegt : nichtangelegt;
}

int bankanlegen(const QString& bank, const QString& blz) {
    const QString b = stammform(bank, QStringLiteral("Liste_Banken"), QStringLiteral("Bank"));
    const QString z = stammform(blz, QStringLiteral("Liste_Banken"), QStringLiteral("BLZ"));
    if (b.isEmpty()) return nichtangelegt;
    // Bank and BLZ together form the key, so one bank with two codes gets two rows; the BLZ may be
    // empty.
    const bool ok = anlegen(QStringLiteral("select * from Liste_Banken where Bank = ? and BLZ = ?"), {b, z}, {},
                            [&](Datensatzgruppe& rs) {
                                rs.setze(QStringLiteral("Bank"), b);
                                rs.setze(QStringLiteral("BLZ"), z);
                            });
    return ok ? angelegt : nichtangelegt;
}

double zahlamanfang(const QString& text) {
    // Blanks do not end the number; a comma does.
    QString t;
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r')) t += c;
    int i = 0;
    const int n = static_cast<int>(t.size());
    QString zahl;
    if (i < n && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) zahl += t[i++];
    bool ziffern = false;
    // Only ASCII digits count; other Unicode digits end the number.
    while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
        zahl += t[i++];
        ziffern = true;
    }
    // A point is the decimal separator, and ".5" counts because the digits after it set ziffern.
    if (i < n && t[i] == QLatin1Char('.')) {
        zahl += t[i++];
        while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
            zahl += t[i++];
            ziffern = true;
        }
    }
    // Without any digit the result is 0, e.g. for "-", "abc" or "".
    if (!ziffern) return 0;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        QString exp = QStringLiteral("e");
        int j = i + 1;
        if (j < n && (t[j] == QLatin1Char('-') || t[j] == QLatin1Char('+'))) exp += t[j++];
        bool expziffern = false;
        while (j < n && t[j].isDigit() && t[j].unicode() < 128) {
            exp += t[j++];
            expziffern = true;
        }
        // An exponent is kept only with digits, so "7e" reads 7 and "-3.5e2x" reads -350.
        if (expziffern) zahl += exp;
    }
    bool ok = false;
    const double d = zahl.toDouble(&ok);
    return ok ? d : 0;
}

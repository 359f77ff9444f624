// The booking window's products and master data: the product columns, the product block and
// the crop-plan key, what choosing a product brings along, the products' cost row and journal
// text, and after a save the missing products, persons, vehicles, machines and pick-list values.
// Called by the product combos, the crop-plan key and the save (buchungsfenster_speichern.cpp).
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "bookings/buchungsfenster.h"
#include "core/einstellung.h"
#include "core/globale.h"
#include "core/hauptfenster.h"
#include "core/routinen.h"
#include "masterdata/fehlendestammdaten.h"
#include "platform/katalog.h"

// Binds a five-product window. The date is text box 0 while the area is number box 0, because the
// text and number boxes are indexed separately. The year is text box 1. Per product n the price is
// box n + 24, the per-ha amount box n and the total amount box n + 5. For example, product 2 uses
// 26, 2 and 7, which matches the pair {2, 7}.
void Buchungsfenster::fuenfproduktesetzen(Beschreibung& b) {
    using F = Feld::Art;
    b.jahrfeld = 1;
    b.zahlfelder = 30;
    // A negative decimal count marks a count box: zahlfeld gives it 3 digits only, and formatieren
    // leaves it unformatted.
    b.stellen.insert(21, -1);  // person counts
    b.stellen.insert(22, -1);
    // Combo 11 keeps up to 30 characters on leaving instead of the default 20.
    b.kombilaenge.insert(11, 30);  // the remark
    b.einsatz = {11, 12, {5, 6}, {13, 14}, {15, 16}, {7, 8}, {17, 18}, {19, 20}, {9, 10}, {21, 22}, {23, 24}};
    b.paare = {{1, 6}, {2, 7}, {3, 8}, {4, 9}, {5, 10}, {11, 12}};
    b.produkte = {0, 1, 2, 3, 4};
    for (int n = 1; n <= 5; ++n) b.preise.push_back({n + 24, n, n + 5});
    b.kostenspalte = QStringLiteral("Kosten_%1");
    b.picklisten = {{11, QStringLiteral("Liste_Bemerkungen")}, {12, QStringLiteral("Liste_Stadium")}};
    b.felder.push_back({F::Text, 0, QStringLiteral("Datum")});
    b.felder.push_back({F::Zahl, 0, QStringLiteral("Fläche_ha")});
    b.felder.push_back({F::Text, 1, QStringLiteral("Jahr")});
    b.felder.push_back({F::Kombi, 11, QStringLiteral("Bemerkung")});
    b.felder.push_back({F::Kombi, 12, QStringLiteral("Stadium")});
}

// Adds four columns per product slot, up to the shorter of the two lists. Slot 2 gives "Mittel_2",
// "Menge_2_ha", "Menge_2", and preisspalte with %1 replaced by 2.
void Buchungsfenster::produktspaltensetzen(Beschreibung& b, const QString& preisspalte) {
    using F = Feld::Art;
    for (size_t n = 0; n < b.preise.size() && n < b.produkte.size(); ++n) {
        const auto [preis, jeha, menge] = b.preise[n];
        const QString nr = QString::number(n + 1);
        b.felder.push_back({F::Kombi, b.produkte[n], QStringLiteral("Mittel_") + nr});
        b.felder.push_back({F::Zahl, jeha, QStringLiteral("Menge_%1_ha").arg(nr)});
        b.felder.push_back({F::Zahl, menge, QStringLiteral("Menge_") + nr});
        b.felder.push_back({F::Zahl, preis, preisspalte.arg(nr)});
    }
}

// One heading row, then per slot a row of product combo, per-ha amount, total amount and price.
// This column order must match the headings passed in.
void Buchungsfenster::produktblock(const QStringList& ueberschriften) {
    QList<QWidget*> kopf;
    for (const QString& u : ueberschriften) kopf << ueberschrift(u);
    zeilehinzu(kopf);
    for (size_t n = 0; n < b_.produkte.size() && n < b_.preise.size(); ++n) {
        QComboBox* k = kombi(b_.produkte[n]);
        QLineEdit* jeha = zahlfeld(b_.preise[n][1]);
        QLineEdit* menge = zahlfeld(b_.preise[n][2]);
        zeilehinzu({k, jeha, menge, zahlfeld(b_.preise[n][0])});
    }
}

QPushButton* Buchungsfenster::anbauplanknopf(const QString& hinweis, const QString& spalte, const QString& produkte,
                                             const QString& leermeldung) {
    QPushButton* abp = knopf(QStringLiteral("cmdanbauplan"), QStringLiteral("ABP"));
    abp->setToolTip(hinweis);
    abp->setMaximumWidth(45);
    // The strings are captured by value, so the handler keeps its own copies for as long as the
    // button exists.
    connect(abp, &QPushButton::clicked, this,
            [this, spalte, produkte, leermeldung] { anbauplanuebernehmen(spalte, produkte, leermeldung); });
    return abp;
}

// slot is the combo's position in the product list. For a combo that is not a product, slot equals
// the list size and fails the size check. A name found in the master table replaces the typed text
// with the stored spelling, then fills the per-ha amount, the total (per-ha times area box 0) and
// the price.
void Buchungsfenster::produktuebernehmen(int i) {
    const QString text = kom(i);
    const std::vector<int>& p = b_.produkte;
    const int slot = int(std::find(p.begin(), p.end(), i) - p.begin());
    if (!text.isEmpty() && !b_.stammtabelle.isEmpty() && slot < int(b_.preise.size())) {
        const Tabelle* tab = Katalog::tabelle(b_.stammtabelle);
        Datensatzgruppe rs = db_.abfrage(QStringLiteral("select * from \"%1\" where Mittel = ?").arg(tab->name),
                                         {feldtextsql(Wert(text))});
        if (!rs.eof()) {
            const auto [preis, jeha, gesamt] = b_.preise[slot];
            setzekom(i, feldtextsql(rs.feld(QStringLiteral("Mittel"))));
            setzetz(jeha, zahlformatieren(rs.feld(QStringLiteral("Menge_ha")), b_.mengenstellen));
            // Uses the per-ha value just written, so the total is computed from the formatted
            // amount. For example, 2,5 per ha on 4 ha gives 10.
            setzetz(gesamt, zahlformatieren(Wert(tzzahl(jeha) * tzzahl(0)), b_.mengenstellen));
            setzetz(preis, zahlformatieren(rs.feld(b_.preisspalte), 2));
            if (slot == 0) {
                // The first product brings the whole work block.
                const Einsatzindizes& e = b_.einsatz;
                setzetz(e.arbeitszeitha, zahlformatieren(rs.feld(QStringLiteral("Ausbringzeit_h_je_ha")), 2));
                setzetz(e.arbeitszeit, zahlformatieren(Wert(tzzahl(e.arbeitszeitha) * tzzahl(0)), 2));
                for (int n = 0; n < 2; ++n) {
                    const QString nr = QString::number(n + 1);
                    setzekom(e.person[n], feldtextsql(rs.feld(QStringLiteral("Personal_") + nr)));
                    setzekom(e.fahrzeug[n], feldtextsql(rs.feld(QStringLiteral("Fahrzeug_") + nr)));
                    setzekom(e.maschine[n], feldtextsql(rs.feld(QStringLiteral("Maschine_") + nr)));
                }
                for (const auto& [box, spalte] : b_.erstes) setzekom(box, feldtextsql(rs.feld(spalte)));
                // Fetching rates also writes the persons' own counts, which is why the product's
                // counts are set only after this loop.
                for (int k : {e.fahrzeug[0], e.fahrzeug[1], e.maschine[0], e.maschine[1], e.person[0], e.person[1]})
                    kostensaetzeholen(k);
                // The product's person counts, not the persons' usual ones.
                for (int n = 0; n < 2; ++n)
                    setzetz(e.anzahl[n], feldtext(rs.feld(QStringLiteral("Anzahl_Personal_%1").arg(n + 1))));
            }
        }
    }
    // Runs even when the name was empty or not found, so the costs always match the boxes.
    kostenberechnen();
}

// Sums price × per-ha amount and price × total amount over all slots, in double, then narrows to
// float. For example, a price of 3 with 2 per ha and 8 in total adds 6 per ha and 24 overall.
Kostenzeile Buchungsfenster::produktkosten() const {
    double jeha = 0, gesamt = 0;
    for (const auto& [preis, mengeha, menge] : b_.preise) {
        jeha += double(tzzahl(preis)) * tzzahl(mengeha);
        gesamt += double(tzzahl(preis)) * tzzahl(menge);
    }
    return {float(jeha), float(gesamt)};
}

// Adds one cost value per price slot, named by kostenspalte with the slot number ("Kosten_1" to
// "Kosten_5" in five-product windows). Nothing is added when kostenspalte is empty.
void Buchungsfenster::zusatzwerte(Spaltenwerte& werte) {
    if (b_.kostenspalte.isEmpty()) return;
    for (size_t n = 0; n < b_.preise.size(); ++n) {
        const auto [preis, mengeha, menge] = b_.preise[n];
        werte.append({b_.kostenspalte.arg(n + 1), Wert(tzzahl(preis) * tzzahl(menge))});
    }
}

QString Buchungsfenster::journalbeschreibung() const {
    QStringList texte;
    // Empty product combos still add an empty entry, so the joined text can contain repeated
    // spaces.
    for (int i : b_.produkte) texte << kom(i);
    return texte.join(QLatin1Char(' '));
}

void Buchungsfenster::anbauplanuebernehmen(const QString& spalte, const QString& produkte, const QString& leermeldung) {
    // The slicing below relies on the date text being day.month.year with a four-digit year.
    const QString datum = gueltigesdatum(t(0));
    if (datum.isEmpty()) {
        meldung(QStringLiteral("Bitte geben Sie erst das Maßnahmen-Datum ein, bevor Sie die ") + produkte +
                QStringLiteral(" aus der Anbauplanung übernehmen!"));
        return;
    }
    // The plan year: with crop years from 1 July the calendar year in which the crop year begins.
    int jahr = datum.mid(6, 4).toInt();
    if (einstellwerte[einstellung::Wirtschaftsjahrwechsel] == 0 &&
        datum.mid(3, 2) + datum.left(2) <= QStringLiteral("0630"))
        --jahr;
    Feldliste* fl = hauptfenster();
    // Without a main window the id 0 is used.
    const qint64 feld = fl ? fl->aktuelleid() : 0;
    Datensatzgruppe rs = db_.abfrage(
        QStringLiteral("select * from Anbauplanung where Jahr_von <= ? and Jahr_bis >= ? and Hauptfrucht = 'J' and "
                       "Kennung = ?"),
        {Wert(jahr), Wert(jahr), Wert(feld)});
    if (rs.eof()) {
        meldung(QStringLiteral("Es wurde keine passende Anbauplanung (Hauptfrucht) gefunden."));
        return;
    }
    bool leer = true;
    for (size_t n = 0; n < b_.produkte.size(); ++n) {
        // Only the first three slots are filled from the plan columns; any further slots are
        // cleared.
        const QString m = n < 3 ? feldtextsql(rs.feld(spalte.arg(n + 1))) : QString();
        setzekom(b_.produkte[n], m);
        leer = leer && m.isEmpty();
    }
    if (leer) meldung(leermeldung);
    // Each product combo then gets the same handling as when the user leaves it.
    for (int i : b_.produkte) kombiverlassen(i);
}

// For each non-empty product not yet in the master table, asks and, on yes, writes a new row built
// by neuesprodukt. A database error is shown and that slot skipped. A new name joins every product
// combo's list, and the summary message appears once if anything was inserted.
void Buchungsfenster::fehlendeprodukte() {
    if (b_.stammtabelle.isEmpty()) return;
    const Tabelle* tab = Katalog::tabelle(b_.stammtabelle);
    bool eingefuegt = false;
    for (size_t n = 0; n < b_.produkte.size(); ++n) {
        const QString text = kom(b_.produkte[n]);
        if (text.isEmpty()) continue;
        const QString name = feldtextsql(Wert(text));
        // Each lookup follows the previous insert: a product in two slots is offered once.
        if (!db_.abfrage(QStringLiteral("select ID from \"%1\" where Mittel = ?").arg(tab->name), {name}).eof())
            continue;
        if (frage(QStringLiteral("Das ") + b_.produktname + QLatin1Char(' ') + text +
                      QStringLiteral(" existiert noch nicht in den Stammdaten. Soll dieses jetzt eingetragen werden?") +
                      zeilenumbruch + zeilenumbruch +
                      QStringLiteral("Hinweis: Es werden nur die Hier relevanten Daten (also keine Nährstoffangaben "
                                     "etc.) übernommen."),
                  Knoepfe::JaNein, Antwort::Ja) != Antwort::Ja)
            continue;
        try {
            buchungenschreiben(db_, b_.stammtabelle, {Buchungszeile{0, neuesprodukt(int(n) + 1, name)}});
        } catch (const DatenbankFehler& f) {
            meldung(f.text());
            continue;
        }
        quittungston();
        for (int i : b_.produkte) eintraghinzufuegen(kom_.value(i), name);
        eingefuegt = true;
    }
    if (eingefuegt) meldung(b_.eingefuegtmeldung);
}

// Returns true only when no row matched the key query, the user agreed and the write succeeded. An
// existing row, a refusal or a failed write (shown as a message) give false.
bool Buchungsfenster::stammzeileanlegen(const QString& tabelle, const QString& abfrage, const Werte& schluessel,
                                        const QString& fragetext, const Spaltenwerte& werte) {
    if (!db_.abfrage(abfrage, schluessel).eof()) return false;
    if (frage(fragetext, Knoepfe::JaNein, Antwort::Ja) != Antwort::Ja) return false;
    try {
        buchungenschreiben(db_, tabelle, {Buchungszeile{0, werte}});
    } catch (const DatenbankFehler& f) {
        meldung(f.text());
        return false;
    }
    quittungston();
    return true;
}

void Buchungsfenster::listenergaenzen() {
    for (const auto& [box, tabelle] : b_.picklisten) {
        const QString wert = feldtextsql(Wert(kom(box)));
        if (wert.isEmpty()) continue;  // a box of blanks too
        // A value joins its combo's list only when the pick-list table reports it as newly
        // created.
        if (listeneintraganlegen(wert, tabelle) == angelegt) eintraghinzufuegen(kom_.value(box), wert);
    }
    // These only join their own lists (exact, an empty text too).
    for (int box : b_.eigenelisten) {
        QComboBox* k = kom_.value(box);
        const QString text = k->currentText();
        bool da = false;
        // Stops at the first exact match.
        for (int i = 0; i < k->count() && !da; ++i) da = k->itemText(i) == text;
        if (!da) eintraghinzufuegen(k, text);
    }
}

// Only for windows with a work block. Each non-empty slot passes its name and the texts of its two
// rate boxes to the create routine. When that routine reports angelegt, the name joins both combos
// of the kind.
void Buchungsfenster::fehlenderessourcen() {
    if (!b_.miteinsatz) return;
    const Einsatzindizes& e = b_.einsatz;
    auto anlegen = [this](const std::array<int, 2>& kombis, auto&& routine, const std::array<int, 2>& erstes,
                          const std::array<int, 2>& zweites) {
        for (int n = 0; n < 2; ++n) {
            if (kom(kombis[n]).isEmpty()) continue;
            const QString name = feldtextsql(Wert(kom(kombis[n])));
            QString a = tz(erstes[n]), b = tz(zweites[n]);
            if (routine(name, a, b) != angelegt) continue;
            for (int k : kombis) eintraghinzufuegen(kom_.value(k), name);
        }
    };
    anlegen(
        e.person, [](const QString& n, QString& a, QString& b) { return personanlegen(n, a, b); }, e.anzahl, e.lohn);
    anlegen(
        e.fahrzeug, [](const QString& n, QString& a, QString& b) { return fahrzeuganlegen(n, a, b); }, e.fahrzeugha,
        e.fahrzeugh);
    anlegen(
        e.maschine, [](const QString& n, QString& a, QString& b) { return maschineanlegen(n, a, b); }, e.maschineha,
        e.maschineh);
}

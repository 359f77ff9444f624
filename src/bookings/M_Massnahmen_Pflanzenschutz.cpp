#include "bookings/M_Massnahmen_Pflanzenschutz.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <functional>

#include "bookings/buchungsjournal.h"
#include "bookings/lagerabgang.h"
#include "bookings/pfschutzpruefungen.h"
#include "core/hauptfenster.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "masterdata/fehlendestammdaten.h"

namespace {

Buchungsfenster::Beschreibung pfschutzbeschreibung() {
    using F = Buchungsfenster::Feld;
    Buchungsfenster::Beschreibung b;
    b.name = QStringLiteral("M_Maßnahmen_Pflanzenschutz");
    b.titel = QStringLiteral("Maßnahmen Pflanzenschutz eingeben/ändern");
    b.tabelle = QStringLiteral("Pflanzenschutz");
    b.jahrfeld = 1;
    b.zahlfelder = 30;
    b.kombifelder = 16;
    for (int i = 1; i <= 10; ++i) b.stellen.insert(i, 3);  // agent quantities
    b.stellen.insert(21, -1);                              // person counts
    b.stellen.insert(22, -1);
    b.kombilaenge.insert(11, 30);  // the remark
    b.einsatz = {11, 12, {5, 6}, {13, 14}, {15, 16}, {7, 8}, {17, 18}, {19, 20}, {9, 10}, {21, 22}, {23, 24}};
    b.paare = {{1, 6}, {2, 7}, {3, 8}, {4, 9}, {5, 10}, {11, 12}};
    b.produkte = {0, 1, 2, 3, 4};
    b.felder = {{F::Art::Text, 0, QStringLiteral("Datum")},
                {F::Art::Zahl, 0, QStringLiteral("Fläche_ha")},
                {F::Art::Text, 1, QStringLiteral("Jahr")},
                {F::Art::Text, 2, QStringLiteral("Wartezeit_bis")},
                {F::Art::Zahl, 11, QStringLiteral("Arbeitszeit_ha")},
                {F::Art::Zahl, 12, QStringLiteral("Arbeitszeit")},
                {F::Art::Kombi, 11, QStringLiteral("Bemerkung")},
                {F::Art::Kombi, 12, QStringLiteral("Stadium")},
                {F::Art::Kombi, 13, QStringLiteral("Methode")},
                {F::Art::Kombi, 14, QStringLiteral("Ausbring_Grund")},
                {F::Art::Kombi, 15, QStringLiteral("Anwender")}};
    for (int n = 1; n <= 5; ++n) {
        const QString nr = QString::number(n);
        b.felder.push_back({F::Art::Kombi, n - 1, QStringLiteral("Mittel_") + nr});
        b.felder.push_back({F::Art::Zahl, n, QStringLiteral("Menge_%1_ha").arg(n)});
        b.felder.push_back({F::Art::Zahl, n + 5, QStringLiteral("Menge_") + nr});
        b.felder.push_back({F::Art::Zahl, n + 24, QStringLiteral("Kosten_%1_kg").arg(n)});
    }
    for (int n = 0; n < 2; ++n) {
        const QString nr = QString::number(n + 1);
        b.felder.push_back({F::Art::Kombi, 5 + n, QStringLiteral("Kfz_") + nr});
        b.felder.push_back({F::Art::Zahl, 13 + n, QStringLiteral("Kfz_%1_Kost_je_ha").arg(nr)});
        b.felder.push_back({F::Art::Zahl, 15 + n, QStringLiteral("Kfz_%1_Kost_je_h").arg(nr)});
        b.felder.push_back({F::Art::Kombi, 7 + n, QStringLiteral("Maschine_") + nr});
        b.felder.push_back({F::Art::Zahl, 17 + n, QStringLiteral("Masch_%1_Kost_je_ha").arg(nr)});
        b.felder.push_back({F::Art::Zahl, 19 + n, QStringLiteral("Masch_%1_Kost_je_h").arg(nr)});
        b.felder.push_back({F::Art::Kombi, 9 + n, QStringLiteral("Arbeitskraft_") + nr});
        b.felder.push_back({F::Art::Zahl, 21 + n, QStringLiteral("Anzahl_") + nr});
        b.felder.push_back({F::Art::Zahl, 23 + n, QStringLiteral("Lohn_%1_je_h").arg(nr)});
    }
    b.kostenspaltenha = {QStringLiteral("PfSchutzKosten_ha"), QStringLiteral("KfzKosten_ha"),
                         QStringLiteral("MaschKosten_ha"), QStringLiteral("Arbeitskosten_ha"),
                         QStringLiteral("Gesamtkosten_ha")};
    b.kostenspalten = {QStringLiteral("PfSchutzKosten_G"), QStringLiteral("KfzKosten_G"),
                       QStringLiteral("Maschkosten_G"), QStringLiteral("Arbeitskosten_G"),
                       QStringLiteral("Gesamtkosten")};
    return b;
}

}  // namespace

M_Massnahmen_Pflanzenschutz::M_Massnahmen_Pflanzenschutz(QWidget* parent)
    : Buchungsfenster(pfschutzbeschreibung(), parent) {
    QPushButton* abp = knopf(QStringLiteral("cmdanbauplan"), QStringLiteral("ABP"));
    abp->setToolTip(QStringLiteral("Pflanzenschutzmittel lt. Anbauplan übernehmen"));
    abp->setMaximumWidth(45);
    connect(abp, &QPushButton::clicked, this, &M_Massnahmen_Pflanzenschutz::anbauplanuebernehmen);
    datumszeile(abp);

    zeilehinzu({ueberschrift(QStringLiteral("Pflanzenschutzmittel:")), ueberschrift(QStringLiteral("Menge/ha (kg/l):")),
                ueberschrift(QStringLiteral("Menge (kg/l):")), ueberschrift(QStringLiteral("Kosten/kg/l:"))});
    for (int n = 0; n < 5; ++n) {
        QComboBox* k = kombi(n);
        QLineEdit* jeha = zahlfeld(n + 1);
        QLineEdit* menge = zahlfeld(n + 6);
        zeilehinzu({k, jeha, menge, zahlfeld(n + 25)});
    }
    QLineEdit* zeitha = zahlfeld(11);
    QLineEdit* zeit = zahlfeld(12);
    QLineEdit* wartezeit = textfeld(2, 10);
    // The end of the waiting time is the window's: grey and not typed into.
    wartezeit->setReadOnly(true);
    QPalette p = wartezeit->palette();
    p.setColor(QPalette::Base, QColor(224, 224, 224));
    wartezeit->setPalette(p);
    breitezeile({ueberschrift(QStringLiteral("Arbeitszeit/ha:")), zeitha, ueberschrift(QStringLiteral("Arbeitszeit:")),
                 zeit, ueberschrift(QStringLiteral("Wartezeit bis:")), wartezeit});
    einsatzblock();
    QComboBox* bemerkung = kombi(11);
    bemerkung->setMinimumWidth(220);
    breitezeile(
        {ueberschrift(QStringLiteral("Bemerkung:")), bemerkung, ueberschrift(QStringLiteral("Stadium:")), kombi(12)});
    breitezeile(
        {ueberschrift(QStringLiteral("Methode:")), kombi(13), ueberschrift(QStringLiteral("Begründung:")), kombi(14)});
    breitezeile({ueberschrift(QStringLiteral("Anwender:")), kombi(15)});
}

std::array<QString, 5> M_Massnahmen_Pflanzenschutz::mittel() const { return {kom(0), kom(1), kom(2), kom(3), kom(4)}; }

void M_Massnahmen_Pflanzenschutz::listenfuellen() {
    listefuellen(QStringLiteral("select Mittel from StammPfSchutz"), {0, 1, 2, 3, 4});
    listefuellen(QStringLiteral("select Name_Person from StammPersonal"), {9, 10});
    listefuellen(QStringLiteral("select Fahrzeug from StammFahrzeug"), {5, 6});
    listefuellen(QStringLiteral("select Maschine from StammMaschine"), {7, 8});
    listefuellen(QStringLiteral("select Inhalt from Liste_Bemerkungen"), {11});
    listefuellen(QStringLiteral("select Inhalt from Liste_Stadium"), {12});
    listefuellen(QStringLiteral("select distinct Methode from Pflanzenschutz"), {13});
    listefuellen(QStringLiteral("select distinct Ausbring_Grund from Pflanzenschutz"), {14});
    listefuellen(QStringLiteral("select distinct Anwender from Pflanzenschutz"), {15});
}

void M_Massnahmen_Pflanzenschutz::neuleeren() { setzet(2, QString()); }

void M_Massnahmen_Pflanzenschutz::produktuebernehmen(int i) {
    const QString text = kom(i);
    if (!text.isEmpty()) {
        Datensatzgruppe rs = verbindung().abfrage(QStringLiteral("select * from StammPfSchutz where Mittel = ?"),
                                                  {feldtextsql(Wert(text))});
        if (!rs.eof()) {
            auto feld = [&](const char* spalte) { return rs.feld(QString::fromUtf8(spalte)); };
            setzekom(i, feldtextsql(feld("Mittel")));
            setzetz(i + 1, zahlformatieren(feld("Menge_ha"), 3));
            setzetz(i + 6, zahlformatieren(Wert(tzzahl(i + 1) * tzzahl(0)), 3));
            setzetz(i + 25, zahlformatieren(feld("Kosten_kg"), 2));
            if (i == 0) {
                // The first agent brings the whole work block.
                setzetz(11, zahlformatieren(feld("Ausbringzeit_h_je_ha"), 2));
                setzetz(12, zahlformatieren(Wert(tzzahl(11) * tzzahl(0)), 2));
                const std::pair<int, const char*> vorgaben[] = {
                    {9, "Personal_1"},     {10, "Personal_2"}, {5, "Fahrzeug_1"}, {6, "Fahrzeug_2"},
                    {7, "Maschine_1"},     {8, "Maschine_2"},  {12, "Stadium"},   {13, "Ausbringmethode"},
                    {14, "Anwendung_bei"}, {15, "Anwender"}};
                for (const auto& [box, spalte] : vorgaben) setzekom(box, feldtextsql(feld(spalte)));
                const QString anzahl1 = feldtext(feld("Anzahl_Personal_1"));
                const QString anzahl2 = feldtext(feld("Anzahl_Personal_2"));
                for (int r = 5; r <= 10; ++r) kostensaetzeholen(r);
                // The agent's counts, not the persons' usual ones.
                setzetz(21, anzahl1);
                setzetz(22, anzahl2);
            }
        }
    }
    kostenberechnen();
    wartezeitberechnen();
}

Kostenzeile M_Massnahmen_Pflanzenschutz::produktkosten() const {
    double jeha = 0, gesamt = 0;
    for (int n = 1; n <= 5; ++n) {
        jeha += double(tzzahl(n + 24)) * tzzahl(n);
        gesamt += double(tzzahl(n + 24)) * tzzahl(n + 5);
    }
    return {float(jeha), float(gesamt)};
}

void M_Massnahmen_Pflanzenschutz::wartezeitberechnen() {
    setzet(2, QString());
    if (gueltigesdatum(t(0)).isEmpty()) setzet(0, tagesdatum);
    setzet(2, wartezeitende(verbindung(), mittel(), t(0)));
}

void M_Massnahmen_Pflanzenschutz::anbauplanuebernehmen() {
    const QString datum = gueltigesdatum(t(0));
    if (datum.isEmpty()) {
        meldung(
            QStringLiteral("Bitte geben Sie erst das Maßnahmen-Datum ein, bevor Sie die Pflanzenschutzmittel aus "
                           "der Anbauplanung übernehmen!"));
        return;
    }
    // The plan year: with crop years from 1 July the calendar year in which the crop year begins,
    // as the fertilising window counts it.
    int jahr = datum.mid(6, 4).toInt();
    if (einstellwerte[12] == 0 && datum.mid(3, 2) + datum.left(2) <= QStringLiteral("0630")) --jahr;
    Feldliste* fl = hauptfenster();
    const qint64 feld = fl ? fl->aktuelleid() : 0;
    Datensatzgruppe rs = verbindung().abfrage(
        QStringLiteral("select * from Anbauplanung where Jahr_von <= ? and Jahr_bis >= ? and Hauptfrucht = 'J' and "
                       "Kennung = ?"),
        {Wert(jahr), Wert(jahr), Wert(feld)});
    if (rs.eof()) {
        meldung(QStringLiteral("Es wurde keine passende Anbauplanung (Hauptfrucht) gefunden."));
        return;
    }
    bool leer = true;
    for (int n = 0; n < 3; ++n) {
        const QString m = feldtextsql(rs.feld(QStringLiteral("Erf_PfSchutz_%1").arg(n + 1)));
        setzekom(n, m);
        leer = leer && m.isEmpty();
    }
    setzekom(3, QString());
    setzekom(4, QString());
    if (leer) meldung(QStringLiteral("Es wurden in der Anbauplanung keine Pflicht-Pflanzenschutzmaßnahmen gefunden."));
    for (int i = 0; i < 5; ++i) kombiverlassen(i);
}

bool M_Massnahmen_Pflanzenschutz::pruefen() {
    const auto m = mittel();
    if (std::all_of(m.begin(), m.end(), [](const QString& s) { return s.isEmpty(); })) {
        meldung(QStringLiteral("Mindestens ein Pflanzenschutzmittel muß eingegeben werden."));
        return false;
    }
    if (!datumpruefen(QStringLiteral("Das Datum muß eingegeben werden!")) || !jahrpruefen()) return false;
    if (!verteilungpruefen() || !flaechepruefen()) return false;

    const bool mehrere = zielfelder().size() > 1;
    // A field-dependent check on every field that gets a row; with several the question names
    // the field.
    auto jeschlag = [&](const std::function<std::pair<QString, QString>(const Zielfeld&)>& pruefung) {
        for (const Zielfeld& z : zielfelder()) {
            const auto [kopf, liste] = pruefung(z);
            if (liste.isEmpty()) continue;
            const QString vorspann =
                mehrere ? QStringLiteral("Schlag %1 / %2:").arg(z.schlag, z.parzelle) + zeilenumbruch + zeilenumbruch
                        : QString();
            if (!listenfrage(vorspann + kopf, liste)) return false;
        }
        return true;
    };
    const Datenbank& db = verbindung();
    if (!jeschlag([&](const Zielfeld& z) {
            const QString abstand = z.zelle(QStringLiteral("Gewässerabstand_m"));
            return std::pair<QString, QString>{
                QStringLiteral("Der Schlag hat einen Abstand von ") + abstand +
                    QStringLiteral(" Metern zum nächsten Gewässer. Lt. der aktuellen Buchung muß bei "
                                   "folgenden Mittel ein höherer Abstand eingehalten werden:"),
                wasserabstandliste(db, m, abstand)};
        }))
        return false;
    if (!verteilungbestaetigen()) return false;
    if (!jeschlag([&](const Zielfeld& z) {
            QString frucht;
            if (!letztesaat(db, z.id, frucht)) return std::pair<QString, QString>{};
            return std::pair<QString, QString>{
                QStringLiteral("Folgende Pflanzenschutzmittel wurden zwar in den Stammdaten gefunden. "
                               "Aber ist ist kein Vermerk, daß die Pflanzenschutzmittel für die Fruchtart ") +
                    frucht + QStringLiteral(" (diese Frucht wurde zuletzt gesäät) zugelassen sind."),
                fruchtzulassungliste(db, m, frucht)};
        }))
        return false;
    for (const char* gebiet : {"Wasserschutz", "Naturschutz"}) {
        const QString name = QString::fromUtf8(gebiet);
        if (!jeschlag([&](const Zielfeld& z) {
                if (z.zelle(name + QStringLiteral("gebiet")) != QStringLiteral("J"))
                    return std::pair<QString, QString>{};
                return std::pair<QString, QString>{
                    QStringLiteral("Beim aktuellen Schlag handelt es sich um ein Schlag im ") + name +
                        QStringLiteral("gebiet. Folgende Pflanzenschutzmittel sind lt. den Stammdaten im ") + name +
                        QStringLiteral("gebiet nicht erlaubt:"),
                    schutzgebietliste(db, m, name + QStringLiteral("_erlaubt"))};
            }))
            return false;
    }
    const QString abgelaufen = zulassungliste(db, m, t(0));
    if (!abgelaufen.isEmpty() &&
        !listenfrage(QStringLiteral("Bei folgenden Pflanzenschutzmittel wurde das Zulassungsdatum überschritten:"),
                     abgelaufen))
        return false;
    if (neumodus()) {
        QString jahrtext = t(1);
        const qint64 jahr = std::llround(zahlausstring(jahrtext));
        if (jahr > 1901 && jahr < 2099) {
            std::array<float, 5> mengeha{};
            for (int n = 0; n < 5; ++n) mengeha[n] = tzzahl(n + 1);
            if (!jeschlag([&](const Zielfeld& z) {
                    return std::pair<QString, QString>{
                        QStringLiteral("Bei folgenden Pflanzenschutzmittel wurde die max. zulässige "
                                       "Ausbringmenge für das Jahr ") +
                            t(1) + QStringLiteral(" überschritten:"),
                        jahresmaxliste(db, m, mengeha, jahr, z.id)};
                }))
                return false;
        }
    }
    return true;
}

void M_Massnahmen_Pflanzenschutz::zusatzwerte(Spaltenwerte& werte) {
    for (int n = 1; n <= 5; ++n)
        werte.append({QStringLiteral("Kosten_%1").arg(n), Wert(tzzahl(n + 24) * tzzahl(n + 5))});
}

QString M_Massnahmen_Pflanzenschutz::journalbeschreibung() const {
    const auto m = mittel();
    return QStringList(m.begin(), m.end()).join(QLatin1Char(' '));
}

void M_Massnahmen_Pflanzenschutz::lagerabgang(int anzahl) { lagerabgangpfschutz(qint16(anzahl)); }

void M_Massnahmen_Pflanzenschutz::fehlendeprodukte() {
    bool eingefuegt = false;
    for (int n = 1; n <= 5; ++n) {
        const QString text = kom(n - 1);
        if (text.isEmpty()) continue;
        const QString name = feldtextsql(Wert(text));
        if (!verbindung().abfrage(QStringLiteral("select ID from StammPfSchutz where Mittel = ?"), {name}).eof())
            continue;
        if (frage(QStringLiteral("Das Pflanzenschutzmittel ") + text +
                      QStringLiteral(" existiert noch nicht in den Stammdaten. Soll dieses jetzt eingetragen werden?") +
                      zeilenumbruch + zeilenumbruch +
                      QStringLiteral("Hinweis: Es werden nur die Hier relevanten Daten (also keine Nährstoffangaben "
                                     "etc.) übernommen."),
                  Knoepfe::JaNein, Antwort::Ja) != Antwort::Ja)
            continue;
        auto stamm = [this](int i) { return Wert(feldtextsql(Wert(kom(i)))); };
        auto anzahl = [this](int i) { return Wert(qint64(std::llround(zahlamanfang(tz(i))))); };
        const Wert leer{QString()}, nein{QStringLiteral("N")}, ja{QStringLiteral("J")};
        Spaltenwerte werte;
        auto setze = [&werte](const char* spalte, const Wert& w) {
            werte.append(qMakePair(QString::fromUtf8(spalte), w));
        };
        setze("Mittel", name);
        setze("Menge_ha", Wert(tzzahl(n)));
        setze("Einheit", Wert(QStringLiteral("kg")));
        setze("Kosten_kg", Wert(tzzahl(n + 24)));
        setze("Kosten_ha", Wert(tzzahl(n + 24) * tzzahl(n)));
        setze("Ausbringzeit_h_je_ha", Wert(tzzahl(11)));
        setze("Personal_1", stamm(9));
        setze("Anzahl_Personal_1", anzahl(21));
        setze("Personal_2", stamm(10));
        setze("Anzahl_Personal_2", anzahl(22));
        setze("Fahrzeug_1", stamm(5));
        setze("Fahrzeug_2", stamm(6));
        setze("Maschine_1", stamm(7));
        setze("Maschine_2", stamm(8));
        setze("Gruppe", leer);
        setze("Anwendung_bei", stamm(14));
        setze("Anwendung_Frucht_1", leer);
        setze("Anwendung_Frucht_2", leer);
        setze("Anwendung_Frucht_3", leer);
        setze("Wirkstoff_1", leer);
        setze("Wirkstoff_2", leer);
        setze("Wirkstoff_3", leer);
        setze("Zulassung_bis", Wert());
        setze("Wartezeit_bis_Ernte_Tage", Wert(0));
        setze("Herbizid", nein);
        setze("Fungizid", nein);
        setze("Insektizid", nein);
        setze("Kategorie", Wert(QStringLiteral("A")));
        setze("Jahresmaxmenge", Wert(0.0f));
        setze("Wasserabstand_m", Wert(0));
        setze("Ausbringmethode", stamm(13));
        setze("Wasserschutz_erlaubt", ja);
        setze("Naturschutz_erlaubt", ja);
        setze("Anwender", stamm(15));
        try {
            buchungenschreiben(verbindung(), QStringLiteral("StammPfSchutz"), {Buchungszeile{0, werte}});
        } catch (const DatenbankFehler& f) {
            meldung(f.text());
            continue;
        }
        quittungston();
        for (int i = 0; i < 5; ++i) eintraghinzufuegen(kombibox(i), name);
        eingefuegt = true;
    }
    if (eingefuegt)
        meldung(
            QStringLiteral("Das/die Pflanzenschutzmittel wurde in die Stammdaten eingefügt. Bitte tragen Sie dort "
                           "ggf. noch die Anwendungen etc. ein."));
}

void M_Massnahmen_Pflanzenschutz::nachspeichern() {
    const std::pair<int, const char*> listen[] = {{11, "Liste_Bemerkungen"}, {12, "Liste_Stadium"}};
    for (const auto& [box, tabelle] : listen) {
        if (kom(box).isEmpty()) continue;
        const QString wert = feldtextsql(Wert(kom(box)));
        if (listeneintraganlegen(wert, QString::fromUtf8(tabelle)) == angelegt) eintraghinzufuegen(kombibox(box), wert);
    }
    // Method, reason and user only join their own lists (exact, an empty text too).
    for (int box : {13, 14, 15}) {
        QComboBox* k = kombibox(box);
        const QString text = k->currentText();
        bool da = false;
        for (int i = 0; i < k->count() && !da; ++i) da = k->itemText(i) == text;
        if (!da) eintraghinzufuegen(k, text);
    }
}

/*
 * Builds the dialog that compares the booked amounts per ha of one plant-protection agent or one
 * fertiliser with the yearly maximum kept for it. It has two combo boxes, index 0 for
 * plant-protection agents and index 1 for fertilisers. mitgliedladen fills them through
 * maxmittelliste and leaves them unselected. The two "&Listen" buttons map to the same indices, so
 * listen takes the agent from the box that matches the button pressed. It then fetches the
 * maximum, repairs the year box if needed, and builds the list through maxmengenliste. One check
 * box restricts the list to fields where the maximum was exceeded.
 */
#include "reports/B_Max_Du_PfMittel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/globale.h"
#include "platform/dialoge.h"
#include "reports/maxmengen.h"

namespace {
Berichtsaufbau aufbau() {
    Berichtsaufbau a;
    a.name = QStringLiteral("B_Max_Du_PfMittel");
    a.titel = QStringLiteral("Max. Dünge- und Pflanzenschutzmittel (je Jahr und ha) listen");
    a.zeit = Zeitrahmen::nurjahre(1, Zeitrahmen::Verlassen::Wirtschaftsjahr, true);
    a.zeit.titel = QStringLiteral("Wirtschaftsjahr/Erntejahr:");
    a.zeit.wirtschaftsjahrboxen = {0};
    a.haken = {QStringLiteral("Nur die Schläge listen, bei denen die max. Mengen überschritten wurden")};
    a.hakenarray = false;
    // Two buttons with the same label, one per combo box: button 0 evaluates the plant-protection
    // agent and button 1 the fertiliser.
    a.okknoepfe = {QStringLiteral("&Listen"), QStringLiteral("&Listen")};
    return a;
}
}  // namespace

B_Max_Du_PfMittel::B_Max_Du_PfMittel(QWidget* eltern) : Berichtsrahmen(aufbau(), eltern) {
    const char* namen[2] = {"kompfschutz", "komdumittel"};
    const QString rahmen[2] = {QStringLiteral("Pflanzenschutzmittel"), QStringLiteral("Düngemittel")};
    const QString texte[2] = {QStringLiteral("Pflanzenschutzmittel, welches bewertet wird"),
                              QStringLiteral("Düngemittel, welches bewertet wird")};
    for (int i = 0; i < 2; ++i) {
        auto* r = new QGroupBox(rahmen[i], this);
        auto* l = new QVBoxLayout(r);
        l->addWidget(new QLabel(texte[i], r));
        mittel_[i] = new QComboBox(r);
        mittel_[i]->setObjectName(QString::fromUtf8(namen[i]));
        l->addWidget(mittel_[i]);
        eigenbereich()->addWidget(r);
    }
    auto* hinweis = new QLabel(
        QStringLiteral("Hinweis: In diesem Modul werden die max. zulässige Ausbringmenge von Pflanzenschutzmittel und "
                       "Düngemittel bewertet. Bedingung ist, daß in den Stammdaten die max. zulässigen Mengen je ha "
                       "angegeben sind. Bei den Düngemittel wird in diesem Modul nicht der Nährstoff, sondern die "
                       "Düngermenge bewertet. Diese Vorgaben gelten in manchen Bundesländern für organischen Dünger "
                       "und Klärschlamm"),
        this);
    hinweis->setWordWrap(true);
    eigenbereich()->addWidget(hinweis);
}

void B_Max_Du_PfMittel::mitgliedladen() {
    for (int i = 0; i < 2; ++i) {
        // clear runs before the fill, so repeated loads do not add the entries twice. When the
        // query fails inside sicher, the box is left empty.
        mittel_[i]->clear();
        sicher([&] { mittel_[i]->addItems(maxmittelliste(datenbankverbindung(), i)); });
        // No entry is preselected, so the user must pick one, and until then listen finds empty
        // text.
        mittel_[i]->setCurrentIndex(-1);
    }
}

void B_Max_Du_PfMittel::listen(int knopf) {
    if (!schlagauswahlpruefen()) return;
    // Any button other than 0 counts as the fertiliser side.
    const int art = knopf == 0 ? 0 : 1;
    const QString mittel = mittel_[art]->currentText();
    if (mittel.isEmpty()) {
        meldung(art == 0 ? QStringLiteral("Bitte wählen Sie zuerst das Pflanzenschutzmittel aus, für das die "
                                          "ausgebrachten Mengen bewertet werden sollen.")
                         : QStringLiteral("Bitte wählen Sie zuerst das Düngemittel aus, für das die ausgebrachten "
                                          "Mengen bewertet werden sollen."));
        return;
    }
    float maximum = 0.0f;
    if (!sicher([&] { maximum = jahresmaximum(datenbankverbindung(), art, mittel); })) return;
    // The negated comparison also rejects a NaN, not only zero or negative maxima.
    if (!(maximum > 0.0f)) {
        meldung(
            QStringLiteral("Bei dem ausgewählten Mittel ist keine maximal auszubringende Menge hinterlegt. Bitte "
                           "tragen Sie in den Stammdaten zuerst ein, welche Mengen für welche Mittel max. "
                           "ausgebracht werden dürfen."));
        return;
    }
    // an impossible year falls back to the chosen crop year without a word
    auto* jahrbox = findChild<QLineEdit*>(QStringLiteral("t(0)"));
    const QString text = jahrbox->text();
    // Only four digits in 1900..2099 are kept. For example "23" or "2150" is replaced by
    // gewaehlteswj, and the replaced text is what reaches maxmengenliste.
    if (text.size() != 4 || !ganzzahltext(text) || text.toInt() < 1900 || text.toInt() > 2099)
        jahrbox->setText(gewaehlteswj);
    std::optional<Berichtsliste> l;
    if (!sicher([&] {
            l = maxmengenliste(
                datenbankverbindung(), art, mittel, maximum, schlagbedingung(schlagumfang()), jahrbox->text().toInt(),
                haken(0), [this](int n) { fortschrittbeginnen(n); }, [this] { fortschrittweiter(); });
        }))
        return;
    // No value means no field in the scope. Progress is ended before the message, because
    // maxmengenliste may already have started it.
    if (!l) {
        fortschrittbeenden();
        meldung(QStringLiteral("Es wurden lt. den aktuellen Einstellungen keine Schläge gefunden!"));
        return;
    }
    // An empty list that does have a value gets the shorter message from listeuebergeben.
    listeuebergeben(*l, QStringLiteral("Es wurden keine Daten gefunden."));
}

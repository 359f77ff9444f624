/*
 * Copies the bookings of the fields selected in the main list from one crop year into another. The
 * two year edits and their up/down controls keep the difference label bez0_ current. starten reads
 * that label and collects the selected rows. It then checks the difference, the kinds, the
 * selection and the years, and asks for a yes plus a typed "JA" before calling
 * buchungenuebernehmen. The result shows the count of copies per kind. When seeds, harvests,
 * fertilisings or crop protection were copied, a preset M_Aktualisierungen dialog opens so the
 * last-operation data can be rebuilt.
 */
#include "bookings/M_Buchungen_aus_Vorjahr.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "bookings/M_Aktualisierungen.h"
#include "bookings/buchungsuebernahme.h"
#include "core/H_Hilfe.h"
#include "core/hauptfenster.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "masterdata/stammsatzfenster.h"
#include "platform/dialoge.h"

namespace {

void normalzeiger() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// The number a text begins with, 0 when none.
int zahlvon(const QString& text) {
    // Only the leading digits of the trimmed text count.
    int i = 0;
    const QString t = text.trimmed();
    while (i < t.size() && t[i].isDigit()) ++i;
    // At most nine digits are taken, so toInt cannot overflow an int. Example: "2023/24" gives
    // 2023, while "-1" and "abc" give 0, because a sign is not a digit.
    return t.left(std::min(i, 9)).toInt();
}

// A typed year that may go into a query: a whole number 1900..2099.
bool jahrgueltig(const QString& text, int& jahr) {
    bool ok = false;
    // The whole trimmed text must be a number: "2023 " passes, "20a3" fails. jahr is written even
    // when the result is false.
    jahr = text.trimmed().toInt(&ok);
    return ok && jahr >= 1900 && jahr <= 2099;
}

class Hinweisbox : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void keyPressEvent(QKeyEvent*) override {}
};

// Order of the seven kinds: the check boxes kon_, the Uebernahmearten flags and the counter
// entries all use these indices.
const char* artentexte[7] = {"Saaten",
                             "Ernten",
                             "Düngungen",
                             "Pflanzenschutzbuchungen",
                             "Pachtzahlungen",
                             "Schlagspezifischen Kosten",
                             "Bodenbearbeitungen"};
// Suffixes of the result lines, indexed like the counters returned by buchungenuebernehmen.
const char* zaehlzeilen[7] = {" x Saat",  " x Ernte",        " x Düngung",           " x Pflanzenschutz",
                              " x Pacht", " x Schlagkosten", " x Bodenbearbeitungen"};

}  // namespace

M_Buchungen_aus_Vorjahr::M_Buchungen_aus_Vorjahr(QWidget* parent)
    : TevFenster(QStringLiteral("M_Buchungen_aus_Vorjahr"), parent) {
    setWindowTitle(QStringLiteral("Buchungen aus einem anderen Wirtschaftsjahr übernehmen"));
    auto* haupt = new QVBoxLayout(this);
    auto* hinweis = new Hinweisbox(this);
    hinweis->setObjectName(QStringLiteral("thinweis"));
    hinweis->setReadOnly(true);
    hinweis->setPlainText(QStringLiteral(
        "Hinweise zur Buchungsübernahme:\r\n"
        "--> Die Buchungen werden bei allen selektierten Schlägen kopiert.\r\n"
        "--> Die Buchungsübernahme sollte nur dann ausgeführt werden, wenn Sie innerhalb der beiden \r\n"
        "Wirtschaftsjahre (altes und neues) nahezu die selben Arbeiten ausgeführt haben und die \r\n"
        "Kostenänderungen zu vernachlässigen sind.\r\n"
        "--> Sie können die Buchungsübernahmen auf bestimmte Maßnahmen, z.B. nur Pachtzahlungen, \r\n"
        "begrenzen.\r\n"
        "--> Die Buchungsübernahme wird nach einer Sicherheitsabfrage gestartet und läßt sich nicht mehr \r\n"
        "rückgängig machen.\r\n"
        "--> Die Daten werden nicht verschoben, sondern kopiert. D.h. alle in oberen Wirtschaftsjahr \r\n"
        "gefundenen Buchungen werden mit den selben Buchungswerten, nur mit geändertem Datum, \r\n"
        "nochmals in die Datenbasis eingetragen.\r\n"));
    hinweis->setLineWrapMode(QPlainTextEdit::NoWrap);
    hinweis->setMinimumSize(700, 210);
    haupt->addWidget(hinweis);

    auto* jahre = new QGroupBox(this);
    jahre->setObjectName(QStringLiteral("Frame1(0)"));
    auto* jr = new QGridLayout(jahre);
    auto label = [&](QWidget* eltern, int n, const QString& text) {
        auto* l = new QLabel(text, eltern);
        l->setObjectName(QStringLiteral("Label1(%1)").arg(n));
        return l;
    };
    jr->addWidget(label(jahre, 0, QStringLiteral("Zeitraum der Buchungsübernahme")), 0, 0, 1, 3);
    const QString jahrtexte[2] = {QStringLiteral("Buchungen vom Wirtschaftsjahr/Erntejahr..."),
                                  QStringLiteral("...kopieren in das Wirtschaftsjahr/Erntejahr")};
    for (int i = 0; i < 2; ++i) {
        t_[i] = new QLineEdit(jahre);
        t_[i]->setObjectName(QStringLiteral("t(%1)").arg(i));
        // Four characters and a digits-only key filter. A shorter year is completed when the field
        // is left.
        t_[i]->setMaxLength(4);
        t_[i]->setFixedWidth(60);
        tastenfiltersetzen(t_[i], Tastenfilter::Ziffern);
        jr->addWidget(label(jahre, 2 + i, jahrtexte[i]), 1 + i, 0);
        jr->addWidget(t_[i], 1 + i, 1);
        // Built with range 1900..2099 for edit i.
        auto* ud = new UpDown(i, t_[i], 1900, 2099, jahre);
        jr->addWidget(ud, 1 + i, 2);
        // Every tool button inside the up/down control recomputes the difference on click, so the
        // label follows changes made without typing.
        for (QToolButton* k : ud->findChildren<QToolButton*>())
            connect(k, &QToolButton::clicked, this, &M_Buchungen_aus_Vorjahr::unterschied);
        // Leaving the edit completes a short year and then recomputes the difference.
        beimverlassen(t_[i], [this, i] { jahrverlassen(i); });
    }
    bez0_ = new QLabel(jahre);
    bez0_->setObjectName(QStringLiteral("bez(0)"));
    jr->addWidget(label(jahre, 4, QStringLiteral("Unterschied der WJ/Erntejahren in Jahren --->")), 3, 0);
    jr->addWidget(bez0_, 3, 1);
    jr->setColumnStretch(3, 1);
    haupt->addWidget(jahre);

    auto* arten = new QGroupBox(this);
    arten->setObjectName(QStringLiteral("Frame1(1)"));
    auto* al = new QVBoxLayout(arten);
    al->addWidget(label(arten, 1, QStringLiteral("Maßnahmen, die von einem in das andere WJ kopiert werden sollen")));
    // The kind boxes start unchecked, so the user must choose at least one.
    for (int k = 0; k < 7; ++k) {
        kon_[k] = new QCheckBox(QString::fromUtf8(artentexte[k]), arten);
        kon_[k]->setObjectName(QStringLiteral("kon(%1)").arg(k));
        al->addWidget(kon_[k]);
    }
    haupt->addWidget(arten);

    // The bar runs between the start button and the others, in a place it keeps while hidden:
    // showing it for a run moves nothing and leaves the window its size.
    meter_ = new QProgressBar(this);
    meter_->setObjectName(QStringLiteral("meter"));
    QSizePolicy platz = meter_->sizePolicy();
    platz.setRetainSizeWhenHidden(true);
    meter_->setSizePolicy(platz);
    meter_->hide();

    auto* unten = new QHBoxLayout;
    auto knopf = [&](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        unten->addWidget(b);
        return b;
    };
    connect(knopf(QStringLiteral("cmdok"), QStringLiteral("&Buchungsübernahme starten")), &QPushButton::clicked, this,
            &M_Buchungen_aus_Vorjahr::starten);
    // The stretch factor 1 lets the bar take the free width between the start button and the other
    // buttons.
    unten->addWidget(meter_, 1);
    connect(knopf(QStringLiteral("comhilfe"), QStringLiteral("&Hilfe")), &QPushButton::clicked, this,
            [this] { hilfezeigen(QStringLiteral("M_Buchungen_aus_Vorjahr"), this); });
    connect(knopf(QStringLiteral("cmdschließen"), QStringLiteral("&Schließen")), &QPushButton::clicked, this, [this] {
        db_.schliessen();
        accept();
    });
    haupt->addLayout(unten);
}

void M_Buchungen_aus_Vorjahr::laden() {
    steuerelementeeinrichten();
    db_ = Datenbank::oeffnen(datenbankpfad);
    // The target year is the chosen crop year, and the source is its leading number minus 1;
    // "2023" gives "2022".
    t_[1]->setText(gewaehlteswj);
    t_[0]->setText(QString::number(zahlvon(gewaehlteswj) - 1));
    // Completes the target year, and the unterschied call inside fills the difference label for
    // both edits.
    jahrverlassen(1);
    aktivieren();
}

void M_Buchungen_aus_Vorjahr::aktivieren() { normalzeiger(); }

void M_Buchungen_aus_Vorjahr::jahrverlassen(int i) {
    const QString t = t_[i]->text();
    // A short entry is prefixed with the leading digits of today's year, read from tagesdatum as
    // dd.mm.yyyy. With "15.08.2024", "5" becomes "2025", "23" becomes "2023" and an empty edit
    // becomes "2024".
    if (t.size() < 4) t_[i]->setText(tagesdatum.mid(6, 4 - t.size()) + t);
    unterschied();
}

void M_Buchungen_aus_Vorjahr::unterschied() {
    // Target minus source, so a source later than the target shows a negative number, e.g. 2023 −
    // 2024 = "-1".
    bez0_->setText(QString::number(zahlvon(t_[1]->text()) - zahlvon(t_[0]->text())));
}

void M_Buchungen_aus_Vorjahr::starten() {
    Feldliste* f = hauptfenster();
    QList<qint64> felder;
    QList<int> listenzeilen;  // the list rows of the selected fields
    if (f)
        for (int r = 1; r <= f->zeilenanzahl(); ++r)
            if (f->zelle(QStringLiteral("Selektiert"), r) == QLatin1String("X")) {
                felder << f->zelle(QStringLiteral("ID"), r).toLongLong();
                listenzeilen << r;
            }

    QString gruende;
    const int n = zahlvon(bez0_->text());
    const bool negativ = bez0_->text().trimmed().startsWith(QLatin1Char('-'));
    // zahlvon cannot read a minus sign, so the sign is tested apart: "-2" gives negativ, then
    // mid(1) yields 2, so the difference is −2.
    const int differenz = negativ ? -zahlvon(bez0_->text().trimmed().mid(1)) : n;
    // Only differences of ±1 and ±2 are accepted.
    if (differenz == 0 || differenz > 2 || differenz < -2)
        gruende += QStringLiteral(
                       "...der Zeitraum für die Buchungsübernahme darf nicht genau identisch sein und darf "
                       "auch nicht über 2 Jahre später oder früher sein.") +
                   zeilenumbruch;
    bool eine = false;
    Uebernahmearten arten{};
    for (int k = 0; k < 7; ++k) eine |= (arten[k] = kon_[k]->isChecked());
    if (!eine)
        gruende += QStringLiteral("...mindestens eine Maßnahme für die Buchungsübernahme ausgewählt werden muß.") +
                   zeilenumbruch;
    if (felder.isEmpty()) gruende += QStringLiteral("...keine Schläge selektiert sind.") + zeilenumbruch;
    // Every failed check is gathered first, so one message names all the reasons.
    if (!gruende.isEmpty()) {
        meldung(QStringLiteral("Die Buchungsübernahme kann nicht gestartet werden, weil...") + zeilenumbruch +
                zeilenumbruch + gruende);
        return;
    }
    // The years go into the query only as whole years of the program's range.
    int quelljahr = 0, zieljahr = 0;
    // Both years are checked again in full, because the edits may still hold text that zahlvon
    // reads only in part.
    if (!jahrgueltig(t_[0]->text(), quelljahr) || !jahrgueltig(t_[1]->text(), zieljahr)) {
        meldung(QStringLiteral("Bitte geben Sie das Jahr als Zahl von 1900 bis 2099 ein."));
        return;
    }
    if (frage(QStringLiteral("Soll die Buchungsübernahme wirklich gestartet werden und die Buchungen der ") +
              QString::number(felder.size()) + QStringLiteral(" selektierten Schläge vom Wirtschaftsjahr ") +
              t_[0]->text() + QStringLiteral(" in das Wirtschaftsjahr ") + t_[1]->text() +
              QStringLiteral(" kopiert werden?")) != Antwort::Ja)
        return;
    // Only the exact text "JA" starts the copy; "ja" or "Ja" is refused.
    if (eingabefeld(QStringLiteral("Da sich die Buchungsübernahme nicht mehr rückgängig machen läßt, wird diese nur "
                                   "angestartet, wenn Sie dies jetzt nochmals durch die Eingabe von JA bestätigen. "
                                   "Bitte Großschreibung beachten.")) != QLatin1String("JA")) {
        meldung(QStringLiteral("Die Bestätigung war nicht korrekt. Die Buchungen wurden nicht kopiert!"));
        return;
    }

    if (!QApplication::overrideCursor()) QApplication::setOverrideCursor(Qt::WaitCursor);
    // The bar runs over every row of the field list, selected or not.
    meter_->setRange(0, std::max<int>(1, f->zeilenanzahl()));
    meter_->setValue(0);
    meter_->show();
    Uebernahmezaehler zaehler{};
    int schritt = 0;
    try {
        // Each callback moves the bar to the list row of the next selected field. For example,
        // with rows 3 and 7 of 10 selected the bar shows 3, then 7. Past the end of the list,
        // value() gives 0.
        zaehler = buchungenuebernehmen(db_, felder, quelljahr, zieljahr, arten,
                                       [&] { meter_->setValue(listenzeilen.value(schritt++)); });
    } catch (const DatenbankFehler& fehler) {
        meter_->hide();
        normalzeiger();
        meldung(QStringLiteral("Die Buchungen wurden nicht kopiert.") + zeilenumbruch + fehler.text());
        return;
    }
    meter_->setValue(0);
    meter_->hide();
    normalzeiger();
    QStringList zeilen;
    for (int k = 0; k < 7; ++k)
        zeilen << QStringLiteral(" ") + QString::number(zaehler[k]) + QString::fromUtf8(zaehlzeilen[k]);
    meldung(QStringLiteral("Es wurden folgende Buchungen ausgeführt (nur Anzahlen):") + zeilenumbruch + zeilenumbruch +
            zeilen.join(zeilenumbruch));
    // The update dialog is offered only when seeds, harvests, fertilisings or crop protection were
    // copied; rent, costs and tillage alone do not trigger it.
    if (zaehler[0] || zaehler[1] || zaehler[2] || zaehler[3]) {
        meldung(
            QStringLiteral("Sie sollen nun auch die letzten Buchungen im Hauptmodul aktualisieren. Nach einem Klick "
                           "auf [OK] wird Ihnen ein entsprechendes Modul geöffnet!"));
        M_Aktualisierungen aktualisierung(this);
        aktualisierung.laden();
        // Boxes 0..3 of both windows name the same kinds in the same order, so each one takes this
        // window's choice. Crop plans (4) are switched off, and the dialog runs modally before
        // starten returns.
        for (int k = 0; k < 4; ++k) aktualisierung.art(k)->setChecked(kon_[k]->isChecked());
        aktualisierung.art(4)->setChecked(false);
        zeigemodal(&aktualisierung, this);
    }
}

/*
 * Builds the window that merges the first two marked rows of the main list into one new field.
 * laden takes both rows' IDs and values, shows them in ten labels and proposes the summed areas.
 * zusammenfuehren checks that Schlag and Parzelle are given and asks for confirmation. It then
 * fills a Schlagzusammenfuehrung with both IDs, the selected crop year, the new values and the
 * bookings choice, and passes it to schlaegezusammenfuehren. Success flags the main list for
 * re-reading and closes with accept.
 */
#include "fields/S_Schlag_zusammenfuegen.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/sanduhr.h"
#include "core/H_Hilfe.h"
#include "core/hauptfenster.h"
#include "core/globale.h"
#include "platform/katalog.h"
#include "core/routinen.h"
#include "fields/schlagzusammenfuehrung.h"
#include "core/tippgrenze.h"

namespace {
// Lines are separated by CR LF, and the count of LF characters sizes the text box.
const QString hinweistext = QStringLiteral(
    "Wichtige Hinweise für das zusammenfügen von Schlägen:\r\n"
    "\r\n"
    "- Beim Zusammenfügen entsteht ein neuer Schlag mit einer neuen Schlag-ID. Wenn Sie die Buchungen übernehmen, "
    "werden "
    "auch die Buchungen aller früheren Jahre kopiert. Schläge sollten deshalb nicht immer wieder geteilt und "
    "zusammengefügt "
    "werden.\r\n"
    "- Die Flurnummern beider Schläge im aktuellen Wirtschaftsjahr gehen auf den neuen Schlag über.\r\n"
    "- Nematoden-Untersuchungen, Nährstoffmessungen und Schlagnotizen werden zuerst vom ersten Schlag übernommen, "
    "danach "
    "vom zweiten Schlag nur die, die sich unterscheiden.\r\n"
    "- Die Anbauplanung wird nur vom ersten Schlag übernommen und muß ggf. überprüft werden.\r\n"
    "- Die Buchungen werden nur übernommen, wenn das Feld oben aktiviert ist.\r\n"
    "- Ist die Zusammenführung einmal gestartet, kann sie weder abgebrochen noch rückgängig gemacht werden.\r\n"
    "- Die Gemarkungsnummer, das Eigentumsverhältnis und alle weiteren Schlagdaten werden vom ersten Schlag übernommen "
    "und müssen ggf. korrigiert werden.");

// Main-list column names read in laden. The first two also give the catalog length limit of the
// name inputs.
const char* const spalten[5] = {"Schlag", "Parzelle", "Schlagfläche_ha", "Fläche_Bew", "DB_Faktor"};

}  // namespace

S_Schlag_zusammenfuegen::S_Schlag_zusammenfuegen(QWidget* parent)
    : TevFenster(QStringLiteral("S_Schlag_zusammenfügen"), parent) {
    setWindowTitle(QStringLiteral("Schläge zusammenfügen"));

    auto* tabelle = new QGridLayout;
    tabelle->addWidget(new QLabel(QStringLiteral("Die beiden Schläge...")), 0, 0, 1, 5);
    const char* koepfe[5] = {"Schlag", "Parzelle", "Fläche (ha)", "Bewirtsch. Fläche", "DB-Faktor"};
    for (int s = 0; s < 5; ++s) tabelle->addWidget(new QLabel(QString::fromUtf8(koepfe[s])), 1, s);
    // bez_[0..4] show the first marked field and bez_[5..9] the second, in grid rows 2 and 3.
    // Columns 2 to 4 hold numbers and are right-aligned.
    for (int i = 0; i < 10; ++i) {
        bez_[i] = new QLabel;
        bez_[i]->setObjectName(QStringLiteral("bez(%1)").arg(i));
        bez_[i]->setFrameShape(QFrame::Panel);
        bez_[i]->setFrameShadow(QFrame::Sunken);
        if (i % 5 >= 2) bez_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tabelle->addWidget(bez_[i], 2 + i / 5, i % 5);
    }
    tabelle->addWidget(new QLabel(QStringLiteral("...werden zusammengefaßt zu folgendem Schlag")), 4, 0, 1, 5);
    for (int i = 0; i < 2; ++i) {
        t_[i] = new QLineEdit;
        t_[i]->setObjectName(QStringLiteral("t(%1)").arg(i));
        // An input may be no longer than the catalog size of the matching Schläge column.
        t_[i]->setMaxLength(Katalog::spalte(QStringLiteral("Schläge"), QString::fromUtf8(spalten[i]))->groesse);
        tabelle->addWidget(t_[i], 5, i);
    }
    for (int i = 0; i < 3; ++i) {
        tz_[i] = new QLineEdit;
        tz_[i]->setObjectName(QStringLiteral("tz(%1)").arg(i));
        tz_[i]->setAlignment(Qt::AlignRight);
        tastenfiltersetzen(tz_[i], Tastenfilter::Zahlzeichen);
        tippgrenzesetzen(tz_[i], 10);
        tabelle->addWidget(tz_[i], 5, 2 + i);
    }
    // The factor starts at 1,00; laden sets the areas.
    tz_[2]->setText(QStringLiteral("1,00"));

    kon_ = new QCheckBox(QStringLiteral(
        "Die Maßnahmen (Saat, Ernte, Düngung, Pflanzenschutz, Pacht, Schlagkosten, Bodenbearbeitung) von den obigen "
        "beiden "
        "Schlägen auf diesen Schlag umschreiben?  WICHTIG: Falls Sie dieses Feld aktivieren, dann werden sämtliche "
        "Buchungen der "
        "obigen Schläge auf den neuen Schlag kopiert. Bei einer normalen Schlagdokumentation ist das nicht unbedingt "
        "empfehlenswert, weil alle Buchungen doppelt abgelegt werden und die Datenbasis aufblähen. Falls Sie die Daten "
        "übernehmen, dann ist es auf jedem Fall empfehlenswert, die Buchungen ggf. nochmals händisch zusammenzufassen, "
        "weill "
        "sonst zu viele Splittbuchungen entstehen können."));
    kon_->setObjectName(QStringLiteral("kon"));
    // A check box does not wrap its text; a label beside it does.
    auto* kontext = new QLabel(kon_->text());
    kontext->setWordWrap(true);
    kontext->setBuddy(kon_);
    // The box keeps no text of its own. The wrapping label carries the text and names the box as
    // its buddy.
    kon_->setText(QString());
    auto* konzeile = new QHBoxLayout;
    konzeile->addWidget(kon_, 0, Qt::AlignTop);
    konzeile->addWidget(kontext, 1);

    auto* text1 = new QPlainTextEdit(hinweistext);
    text1->setObjectName(QStringLiteral("Text1"));
    text1->setReadOnly(true);
    // The whole hint shows without scrolling.
    text1->setMinimumHeight(
        text1->fontMetrics().lineSpacing() * (static_cast<int>(hinweistext.count(QLatin1Char('\n'))) + 6) + 12);

    auto knopf = [this](const QString& name, const QString& text) {
        auto* k = new QPushButton(text);
        k->setObjectName(name);
        k->setAutoDefault(false);
        return k;
    };
    auto* neu = knopf(QStringLiteral("neu"), QStringLiteral("Schlagzusammen&führung starten"));
    connect(neu, &QPushButton::clicked, this, &S_Schlag_zusammenfuegen::zusammenfuehren);
    auto* hilfe = knopf(QStringLiteral("comhilfe"), QStringLiteral("&Hilfe"));
    connect(hilfe, &QPushButton::clicked, this,
            [this] { hilfezeigen(QStringLiteral("S_Schlag_zusammenfügen"), this); });
    auto* schliessen = knopf(QStringLiteral("cmdschließen"), QStringLiteral("&Schließen"));
    // Schließen rejects, so the caller sees no success.
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(neu);
    knoepfe->addStretch();
    knoepfe->addWidget(hilfe);
    knoepfe->addWidget(schliessen);

    auto* haupt = new QVBoxLayout(this);
    haupt->addLayout(tabelle);
    haupt->addLayout(konzeile);
    haupt->addWidget(text1, 1);
    haupt->addLayout(knoepfe);

    steuerelementeeinrichten();
    // Both name inputs lose surrounding blanks on leaving.
    for (int i = 0; i < 2; ++i) beimverlassen(t_[i], [this, i] { t_[i]->setText(t_[i]->text().trimmed()); });
    // The factor is formatted to two decimals and held within 0,50 to 1,50; for example, 0,2
    // becomes 0,50.
    beimverlassen(tz_[2], [this] {
        QString t = tz_[2]->text();
        tz_[2]->setText(zahlformatieren(t, 2));
        const float f = zahlausstring(tz_[2]->text());
        if (f > 1.5f)
            tz_[2]->setText(QStringLiteral("1,50"));
        else if (f < 0.5f)
            tz_[2]->setText(QStringLiteral("0,50"));
    });
}

void S_Schlag_zusammenfuegen::laden() {
    Feldliste* liste = hauptfenster();
    for (int m = 0; m < 2; ++m) {
        // Only the first two marked rows are used. A missing row is skipped and leaves its labels
        // and its ids_ entry as they were.
        const int z = liste && liste->markiertanzahl() > m ? liste->markiertezeile(m) : 0;
        if (z < 1) continue;
        ids_[m] = liste->zelle(QStringLiteral("ID"), z).toLongLong();
        for (int s = 0; s < 5; ++s) {
            QString w = liste->zelle(QString::fromUtf8(spalten[s]), z);
            // Names stay as text; areas get four decimals and the factor (column 4) gets two.
            bez_[m * 5 + s]->setText(s < 2 ? w : zahlformatieren(w, s == 4 ? 2 : 4));
        }
    }
    // The proposed areas are the sums of both fields' labels. For example, 2,5 ha and 1,75 ha give
    // 4.25, shown with four decimals; the cultivated area is summed the same way from bez_[3] and
    // bez_[8].
    tz_[0]->setText(zahlformatieren(Wert(zahlausstring(bez_[2]->text()) + zahlausstring(bez_[7]->text())), 4));
    tz_[1]->setText(zahlformatieren(Wert(zahlausstring(bez_[3]->text()) + zahlausstring(bez_[8]->text())), 4));
}

void S_Schlag_zusammenfuegen::showEvent(QShowEvent* e) {
    TevFenster::showEvent(e);
    // The pointer is reset after the base class has shown the window.
    normalzeiger();
}

bool S_Schlag_zusammenfuegen::eventFilter(QObject* obj, QEvent* ev) {
    // Focus that returns from a popup is ignored, so opening a context menu does not rewrite the
    // text. Any other focus entry trims the line edit.
    if (ev->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(ev)->reason() != Qt::PopupFocusReason)
        if (auto* e = qobject_cast<QLineEdit*>(obj)) e->setText(e->text().trimmed());
    // Every event still goes on to the base filter.
    return TevFenster::eventFilter(obj, ev);
}

void S_Schlag_zusammenfuegen::zusammenfuehren() {
    // Trimmed texts are checked, so an entry of blanks counts as empty; the areas are not checked
    // here.
    if (t_[0]->text().trimmed().isEmpty() || t_[1]->text().trimmed().isEmpty()) {
        meldung(QStringLiteral("Die Aktion kann nicht ausgeführt werden, weil...") + zeilenumbruch + zeilenumbruch +
                QStringLiteral("...der neue Schlag eingeben werden muß."));
        return;
    }
    // The question defaults to Nein, and only Ja continues.
    if (frage(QStringLiteral("Sollen die beiden markierten Schläge wirklich zu Schlag ") + t_[0]->text() +
                  QStringLiteral(" / ") + t_[1]->text() +
                  QStringLiteral(" zusammengefaßt werden. Diese Aktion läßt sich nicht mehr rückgängig machen!"),
              Knoepfe::JaNein, Antwort::Nein) != Antwort::Ja)
        return;

    Schlagzusammenfuehrung z;
    z.ida = ids_[0];
    z.idb = ids_[1];
    z.jahr = gewaehlteswj.toLongLong();
    z.schlag = feldtextsql(Wert(t_[0]->text()));
    z.parzelle = feldtextsql(Wert(t_[1]->text()));
    z.flaeche = zahlausstring(tz_[0]->text());
    z.flaechebew = zahlausstring(tz_[1]->text());
    z.dbfaktor = zahlausstring(tz_[2]->text());
    // Bookings are copied only when the box is ticked.
    z.buchungen = kon_->isChecked();

    // The hourglass is ended before each message, so the message shows the normal pointer.
    Sanduhr sanduhr;
    try {
        schlaegezusammenfuehren(z);
    } catch (const DatenbankFehler& f) {
        sanduhr.beenden();
        meldung(QStringLiteral("Die Schläge konnten nicht zusammengeführt werden; es wurde nichts geändert.") +
                zeilenumbruch + zeilenumbruch + f.text());
        return;
    }
    sanduhr.beenden();
    meldung(QStringLiteral("Der Schlag wurde erfolgreich zusammengeführt."));
    listenneulesen = 1;
    accept();
}

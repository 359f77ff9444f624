/*
 * Builds the window that splits the main list's current field into two. laden copies the current
 * row's Schlag, Parzelle, areas and factor into read-only labels and resets the inputs. starten
 * reads the two new fields from the edits and checks them with schlagteilungpruefen against the
 * old areas. It then asks for confirmation and calls schlagteilen with the old ID and the selected
 * crop year. The old areas are parsed back from the label texts, so laden must have run before
 * starten.
 */
#include "fields/S_Schlag_teilen.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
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
#include "core/routinen.h"

namespace {

// The hint lines are joined one per line, and their count also sizes the text box.
const char* const hinweiszeilen[] = {
    "Wichtige Hinweise für das teilen von Schlägen:",
    "--> Sie sollten Schläge nur teilen, wenn diese dauerhaft geteilt bleiben. Wenn Sie auf einem Schlag nur "
    "ausnahmsweise 2 verschiedene ",
    "Früchte angebaut haben, dann ist es eher empfehlenswert, beide Früchte auf einem Schlag (Anbauplanung) vorzusehen "
    "und die ",
    "Buchungen mittels der bewirtschafteten Fläche entsprechend einzustellen.",
    "--> Die Flurnummern, die Notizen und die Nemathoden des alten Schlags werden neu im Schlag Nr. 1 geführt. Dies "
    "muß "
    "bei Bedarf ",
    "händisch angepaßt werden.",
    "--> Die Nährstoffmessungen und Anbauplanungen werden in beiden Schlägen eingetragen.",
    "--> Die Maßnahmen Düngung, Pflanzenschutz, Saat, Ernte, Pacht, Schlagkosten und Bodenbearbeitungen werden ",
    "prozentual zur Schlaggröße (bewirtschaftete Fläche) verteilt.",
    "--> Nach dem Starten läßt sich der Vorgang der Schlagunterteilung nicht mehr stoppen und nicht mehr rückgängig "
    "machen.",
    "--> Die Gemarkungsnummer und das Eigentumsverhältnis sowie die restlichen schlagbezogenen Werte vom vorherigen "
    "Schlag ",
    "übernommen werden.",
};

}  // namespace

S_Schlag_teilen::S_Schlag_teilen(QWidget* parent) : TevFenster(QStringLiteral("S_Schlag_teilen"), parent) {
    setWindowTitle(QStringLiteral("Schläge teilen"));
    // No close box, so the window is left through Schließen or after a split.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* haupt = new QVBoxLayout(this);

    // The old field, one column per value, the label above it.
    auto* alt = new QGroupBox(QStringLiteral("Der einzelne Schlag..."), this);
    auto* altgitter = new QGridLayout(alt);
    const char* altkoepfe[5] = {"Schlag", "Parzelle", "Fläche (ha)", "Bewirtsch. Fläche", "DB-Faktor"};
    for (int i = 0; i < 5; ++i) {
        altgitter->addWidget(new QLabel(QString::fromUtf8(altkoepfe[i]), alt), 0, i);
        // bez_[0..4] hold the old field's values, and starten reads the areas back from bez_[2]
        // and bez_[3].
        bez_[i] = new QLabel(alt);
        bez_[i]->setObjectName(QStringLiteral("bez(%1)").arg(i));
        bez_[i]->setFrameShape(QFrame::Panel);
        bez_[i]->setFrameShadow(QFrame::Sunken);
        if (i >= 2) bez_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        altgitter->addWidget(bez_[i], 1, i);
    }
    haupt->addWidget(alt);

    // The two new fields, one row each.
    auto* neu = new QGroupBox(QStringLiteral("...wird unterteilt in die folgenden beiden Schläge"), this);
    auto* neugitter = new QGridLayout(neu);
    for (int k = 0; k < 2; ++k) {
        // Each new field takes two grid rows: captions in row 0 or 2, inputs in row 1 or 3.
        const int zeile = k * 2;
        const QString nr = QString::number(k + 1);
        const QString koepfe[5] = {QStringLiteral("Schlag Nr. ") + nr, QStringLiteral("Parzelle Nr. ") + nr,
                                   QStringLiteral("Fläche (ha)"), QStringLiteral("Bewirtsch. Fläche"),
                                   QStringLiteral("DB-Faktor")};
        for (int i = 0; i < 5; ++i) neugitter->addWidget(new QLabel(koepfe[i], neu), zeile, i);
        for (int i = 0; i < 2; ++i) {
            // t_[0] and t_[1] are Schlag and Parzelle of field 1, and t_[2] and t_[3] are those of
            // field 2.
            QLineEdit*& t = t_[k * 2 + i];
            t = new QLineEdit(neu);
            t->setObjectName(QStringLiteral("t(%1)").arg(k * 2 + i));
            t->setMaxLength(30);
            neugitter->addWidget(t, zeile + 1, i);
            // Surrounding blanks are removed when the edit loses focus.
            beimverlassen(t, [t] { t->setText(t->text().trimmed()); });
        }
        for (int i = 0; i < 3; ++i) {
            // Three numbers per field (area, cultivated area, factor), so tz_[0..2] belong to
            // field 1 and tz_[3..5] to field 2.
            QLineEdit*& t = tz_[k * 3 + i];
            t = new QLineEdit(neu);
            t->setObjectName(QStringLiteral("tz(%1)").arg(k * 3 + i));
            t->setMaxLength(10);
            t->setAlignment(Qt::AlignRight);
            tastenfiltersetzen(t, Tastenfilter::Zahlzeichen);
            neugitter->addWidget(t, zeile + 1, 2 + i);
            if (i < 2) {
                beimverlassen(t, [t] {
                    QString text = t->text();
                    // Both area inputs are formatted with four decimals on leaving.
                    t->setText(zahlformatieren(text, 4));
                });
            } else {
                // The factor stays within 0,50 and 1,50.
                beimverlassen(t, [t] {
                    QString text = t->text();
                    QString neu = zahlformatieren(text, 2);
                    const float wert = zahlausstring(std::as_const(neu));
                    // Typing 2 gives 1,50, and 0,3 gives 0,50. A value in range keeps its
                    // two-decimal form.
                    if (wert > 1.5f)
                        neu = QStringLiteral("1,50");
                    else if (wert < 0.5f)
                        neu = QStringLiteral("0,50");
                    t->setText(neu);
                });
            }
        }
    }
    haupt->addWidget(neu);

    auto* hinweis = new QPlainTextEdit(this);
    hinweis->setObjectName(QStringLiteral("Text1"));
    hinweis->setReadOnly(true);
    hinweis->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QStringList zeilen;
    for (const char* z : hinweiszeilen) zeilen << QString::fromUtf8(z);
    hinweis->setPlainText(zeilen.join(QLatin1Char('\n')));
    QPalette p = hinweis->palette();
    p.setColor(QPalette::Base, QColor(255, 255, 225));
    hinweis->setPalette(p);
    // The whole hint shows without scrolling: its lines, some of them wrapped once.
    hinweis->setMinimumHeight(hinweis->fontMetrics().lineSpacing() * (static_cast<int>(zeilen.size()) + 8) + 12);
    haupt->addWidget(hinweis);

    auto* knoepfe = new QHBoxLayout;
    auto* start = new QPushButton(QStringLiteral("Schlag&teilung starten"), this);
    start->setObjectName(QStringLiteral("neu"));
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    hilfe->setObjectName(QStringLiteral("comhilfe"));
    auto* zu = new QPushButton(QStringLiteral("&Schließen"), this);
    zu->setObjectName(QStringLiteral("cmdschließen"));
    // autoDefault is off, so Enter in an edit does not start the split.
    for (auto* b : {start, hilfe, zu}) {
        b->setAutoDefault(false);
        knoepfe->addWidget(b);
    }
    haupt->addLayout(knoepfe);

    connect(start, &QPushButton::clicked, this, [this] { starten(); });
    connect(hilfe, &QPushButton::clicked, this, [this] {
        sanduhrzeigen();
        hilfezeigen(QStringLiteral("S_Schlag_teilen"), this);
    });
    connect(zu, &QPushButton::clicked, this, [this] { schliessen(); });

    steuerelementeeinrichten();
    // The size is fixed to the layout's hint once all widgets exist, so the window cannot be
    // resized.
    setFixedSize(sizeHint());
}

void S_Schlag_teilen::laden() {
    Feldliste* liste = hauptfenster();
    // Without a main list or current row, zelle returns empty texts and all labels are cleared.
    const int zeile = liste ? liste->aktuellezeile() : 0;
    auto zelle = [&](const char* spalte) {
        return liste && zeile > 0 ? liste->zelle(QString::fromUtf8(spalte), zeile) : QString();
    };
    bez_[0]->setText(zelle("Schlag"));
    bez_[1]->setText(zelle("Parzelle"));
    // Areas get four decimals and the factor two, as in the input edits.
    const struct {
        const char* spalte;
        int stellen;
    } zahlen[3] = {{"Schlagfläche_ha", 4}, {"Fläche_Bew", 4}, {"DB_Faktor", 2}};
    for (int i = 0; i < 3; ++i) {
        QString wert = zelle(zahlen[i].spalte);
        bez_[2 + i]->setText(zahlformatieren(wert, zahlen[i].stellen));
    }
    for (auto* t : t_) t->clear();
    // The factor inputs tz_[2] and tz_[5] start at 1,00, and the area inputs start empty.
    for (int i = 0; i < 6; ++i) tz_[i]->setText(i % 3 == 2 ? QStringLiteral("1,00") : QString());
}

void S_Schlag_teilen::showEvent(QShowEvent* ereignis) {
    // The opener set the hourglass before it showed this window.
    normalzeiger();
    TevFenster::showEvent(ereignis);
}

void S_Schlag_teilen::starten() {
    Teilschlag neue[2];
    for (int k = 0; k < 2; ++k) {
        neue[k].schlag = t_[k * 2]->text();
        neue[k].parzelle = t_[k * 2 + 1]->text();
        neue[k].flaeche = zahlausstring(tz_[k * 3]->text());
        neue[k].flaechebew = zahlausstring(tz_[k * 3 + 1]->text());
        neue[k].dbfaktor = zahlausstring(tz_[k * 3 + 2]->text());
    }
    // The old areas come from the formatted label texts that laden wrote.
    const float altflaeche = zahlausstring(bez_[2]->text());
    const float altflaechebew = zahlausstring(bez_[3]->text());

    // A non-empty text lists why the split is refused, and then nothing is asked or changed.
    const QString gruende = schlagteilungpruefen(neue[0], neue[1], altflaeche, altflaechebew);
    if (!gruende.isEmpty()) {
        meldung(schlagteilungsablehnung(gruende));
        return;
    }
    // Only an explicit Ja continues.
    if (frage(QStringLiteral("Soll der aktuelle Schlag ") + bez_[0]->text() + QStringLiteral(" / ") + bez_[1]->text() +
              QStringLiteral(" wirklich geteilt werden. Diese Aktion läßt sich nicht mehr rückgängig machen!")) !=
        Antwort::Ja)
        return;

    Feldliste* liste = hauptfenster();
    // Without a main list, the ID passed is 0.
    const qint64 altid = liste ? liste->aktuelleid() : 0;
    // The hourglass is ended before each message, so the message box shows the normal pointer.
    Sanduhr sanduhr;
    try {
        // nachschritt_ is empty unless a test has set it through teilungsschrittsetzen.
        schlagteilen(altid, neue[0], neue[1], altflaechebew, gewaehlteswj.toLongLong(), nachschritt_);
    } catch (const DatenbankFehler& f) {
        sanduhr.beenden();
        meldung(QStringLiteral("Der Schlag konnte nicht geteilt werden. Es wurde nichts geändert.") + zeilenumbruch +
                    zeilenumbruch + f.text(),
                Symbol::Kritisch);
        return;
    }
    sanduhr.beenden();
    meldung(QStringLiteral("Der Schlag wurde erfolgreich geteilt."));
    // Flags the main list for re-reading before the window closes through accept.
    listenneulesen = 1;
    schliessen();
}

void S_Schlag_teilen::schliessen() { accept(); }

// The report frame's time range: the kinds of range a dialog chooses from (Zeitrahmen), the
// option, the caption line "Zeitbereich = ... bis ...", the calendar of the date boxes, the
// arrows and the typing and leaving of the year and date boxes, and what a run reads of it
// (zeitauswahl). Called by the controls that aufbauen() connects and by the members' runs.
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

#include "core/globale.h"
#include "core/routinen.h"
#include "core/zeitraum.h"
#include "platform/kalender.h"
#include "reports/berichtsrahmen.h"

namespace {

// The year completion of a box left with fewer than four characters: today's leading digits.
QString jahrergaenzen(const QString& text) {
    // Fills the missing leading characters from the year in tagesdatum, which mid(6, 4) takes from
    // its dd.mm.yyyy form. With today in 2024, "5" becomes "2025", "24" becomes "2024", and an
    // empty text becomes "2024".
    if (text.size() >= 4) return text;
    return tagesdatum.mid(6, 4).left(4 - text.size()) + text;
}

// The fehlertext zeitraumanzeigen sets when a typed year under option 1 is not a whole number.
const QString fehlerbereich = QStringLiteral("Der Berechnungszeitraum von... bis... ist nicht korrekt.");

}  // namespace

// Four options, with dates as the third. schrittfokus decides whether an arrow step also focuses
// its box.
Zeitrahmen Zeitrahmen::voll(Beschriftung b, bool schrittfokus) {
    Zeitrahmen z;
    z.art = Art::Voll;
    z.beschriftung = b;
    z.schrittfokus = schrittfokus;
    z.optionen = {QStringLiteral("Aktuelles Wirtschaftsjahr/Erntejahr"), QStringLiteral("WJ/Erntejahr von"),
                  QStringLiteral("Datum von"), QStringLiteral("Alle Daten (ohne zeitliche Einschränkung)")};
    return z;
}

Zeitrahmen Zeitrahmen::wirtschaftsjahre(int optionseinstellung, int jahrboxen) {
    Zeitrahmen z;
    z.art = Art::Wirtschaftsjahre;
    z.optionseinstellung = optionseinstellung;
    // At least two year boxes. The boxes from index 2 on are listed as wirtschaftsjahrboxen, so
    // jahrboxen 4 gives {2, 3}.
    z.jahrboxen = std::max(2, jahrboxen);
    for (int i = 2; i < z.jahrboxen; ++i) z.wirtschaftsjahrboxen << i;
    z.optionen = {QStringLiteral("Aktuelles Wirtschaftsjahr/Erntejahr"), QStringLiteral("WJ/Erntejahr von"),
                  QStringLiteral("Alle Daten (ohne zeitliche Einschränkung)")};
    return z;
}

Zeitrahmen Zeitrahmen::einzeljahr(int optionseinstellung, int jahreinstellung) {
    Zeitrahmen z;
    z.art = Art::Einzeljahr;
    z.optionseinstellung = optionseinstellung;
    z.jahrboxen = 1;
    // The single year box starts from the stored year setting.
    z.boxzahlen = {jahreinstellung};
    z.optionen = {QStringLiteral("Aktuelles Wirtschaftsjahr/Erntejahr"),
                  QStringLiteral("Letztes Wirtschaftsjahr/Erntejahr"), QStringLiteral("Wirtschaftsjahr/Erntejahr")};
    return z;
}

Zeitrahmen Zeitrahmen::nurjahre(int anzahl, Verlassen verlassen, bool schrittfokus) {
    Zeitrahmen z;
    z.art = Art::Jahrboxen;
    z.optionseinstellung = -1;
    z.jahrboxen = anzahl;
    z.verlassen = verlassen;
    z.schrittfokus = schrittfokus;
    return z;
}

// Two boxes of day counts that are left as typed when the user leaves them (Verlassen::Nichts).
// jahrstellen keeps their values in 0..999.
Zeitrahmen Zeitrahmen::tageszahlen(int einstellungvon, int einstellungbis) {
    Zeitrahmen z;
    z.art = Art::Tageszahlen;
    z.optionseinstellung = -1;
    z.jahrboxen = 2;
    z.verlassen = Verlassen::Nichts;
    z.boxzahlen = {einstellungvon, einstellungbis};
    return z;
}

// Returns the index of the last checked button. When none is checked the result is 0, the same as
// the first option, so zeitraumanzeigen tests separately for "none".
int Berichtsrahmen::zeitoption() const {
    int o = 0;
    for (int i = 0; i < optizeit_.size(); ++i)
        if (optizeit_[i]->isChecked()) o = i;
    return o;
}

QString Berichtsrahmen::beschriftung(int i) const {
    // Only captions 0 and 1 exist. Any other index, or a missing label, gives an empty text.
    return (i == 0 || i == 1) && bezdatum_[i] ? bezdatum_[i]->text() : QString();
}

// A snapshot taken when the run starts. nurjahre is set for Wirtschaftsjahre and Einzeljahr
// frames, whose captions are crop years under every option.
Zeitauswahl Berichtsrahmen::zeitauswahl() const {
    Zeitauswahl z;
    z.option = zeitoption();
    z.jahresbeschriftung = aufbau_.zeit.beschriftung == Beschriftung::Jahre;
    z.nurjahre =
        aufbau_.zeit.art == Zeitrahmen::Art::Wirtschaftsjahre || aufbau_.zeit.art == Zeitrahmen::Art::Einzeljahr;
    z.von = beschriftung(0);
    z.bis = beschriftung(1);
    z.datumvon = berechnungszeitraum.datumvon;
    z.datumbis = berechnungszeitraum.datumbis;
    return z;
}

void Berichtsrahmen::optionwaehlen(int index) {
    if (index >= 0 && index < optizeit_.size()) optizeit_[index]->setChecked(true);
}

// The box to focus depends on the frame and option: Voll option 1 focuses year box t(0) and option
// 2 date box t(2); Wirtschaftsjahre option 1 and Einzeljahr option 2 focus t(0). zeitraumgewaehlt
// runs after the captions have been refreshed.
void Berichtsrahmen::zeitraumwaehlen(int index) {
    const Zeitrahmen::Art art = aufbau_.zeit.art;
    QLineEdit* ziel = nullptr;
    if (art == Zeitrahmen::Art::Voll) {
        if (index == 1) ziel = t_.value(0);
        if (index == 2) ziel = t_.value(2);
    } else if (art == Zeitrahmen::Art::Wirtschaftsjahre && index == 1) {
        ziel = t_.value(0);
    } else if (art == Zeitrahmen::Art::Einzeljahr && index == 2) {
        ziel = t_.value(0);
    }
    // a box that cannot take the focus yet (while loading) is simply not focused
    if (ziel && ziel->isEnabled()) ziel->setFocus(Qt::OtherFocusReason);
    zeitraumanzeigen();
    zeitraumgewaehlt(index);
}

void Berichtsrahmen::zeitraumanzeigen() {
    // Without caption labels nothing is computed, so berechnungszeitraum is not updated either.
    if (!bezdatum_[0]) return;
    const Zeitrahmen::Art art = aufbau_.zeit.art;
    // Kept apart from option 0, because zeitoption also reports 0 when nothing is checked.
    const bool keineoption =
        std::none_of(optizeit_.begin(), optizeit_.end(), [](QRadioButton* o) { return o->isChecked(); });
    const int option = zeitoption();
    auto text = [this](int i) { return i < t_.size() ? t_[i]->text() : QString(); };
    // wirtschaftsjahr takes its arguments as modifiable strings, so the lambda passes copies.
    auto wj = [](const QString& datum, const QString& jahr) {
        QString d = datum, j = jahr, m;
        return wirtschaftsjahr(d, j, m);
    };

    if (art == Zeitrahmen::Art::Wirtschaftsjahre) {
        QString von, bis;
        // With no option checked, both captions are set empty.
        if (keineoption) {
        } else if (option == 0) {
            von = bis = wj(tagesdatum, QString());
        } else if (option == 1) {
            von = wj(QString(), text(0));
            bis = wj(QString(), text(1));
        } else {
            // "Alle Daten" uses the crop years of 1900 and 2099 as bounds, the same range the
            // arrows keep in jahrstellen.
            von = wj(QString(), QStringLiteral("1900"));
            bis = wj(QString(), QStringLiteral("2099"));
        }
        bezdatum_[0]->setText(von);
        bezdatum_[1]->setText(bis);
        return;
    }
    if (art == Zeitrahmen::Art::Einzeljahr) {
        // option 0 the crop year of today, option 1 the one before, option 2 the year in t(0)
        if (!keineoption) {
            const QString aktuell = wj(tagesdatum, QString());
            if (option == 0) bezdatum_[0]->setText(aktuell);
            // The year before is the current crop year's number minus one: "2024" gives "2023".
            if (option == 1) bezdatum_[0]->setText(QString::number(aktuell.toInt() - 1));
            if (option == 2) bezdatum_[0]->setText(wj(QString(), text(0)));
        }
        // The second caption mirrors the first, so von and bis are the same year, and both are
        // empty when no option is checked and the first caption is empty.
        bezdatum_[1]->setText(bezdatum_[0]->text());
        return;
    }

    // Voll frames and the remaining kinds go through here: zeitraumermitteln fills
    // berechnungszeitraum from the option, the two year boxes and the two date boxes.
    zeitraumermitteln(option, text(0), text(1), text(2), text(3));
    // A typed year reaches a query only as a whole number; whether its crop years make a range
    // of dates is zeitraumermitteln's to say (2123 does, "20*5" does not).
    if (option == 1) {
        // For example, "20*5" in t(0) clears both dates and sets fehlerbereich, so zeitraumpruefen
        // stops the next run with that text.
        if (!ganzzahltext(text(0)) || !ganzzahltext(text(1))) {
            berechnungszeitraum.datumvon.clear();
            berechnungszeitraum.datumbis.clear();
            berechnungszeitraum.fehlertext = fehlerbereich;
        }
    }
    const Berechnungszeitraum& b = berechnungszeitraum;
    // Year captions are used only under options 0 and 1 of a frame with year captions; options 2
    // and 3 show dates. This matches Zeitauswahl::jahre.
    const bool jahre = aufbau_.zeit.beschriftung == Beschriftung::Jahre && (option == 0 || option == 1);
    bezdatum_[0]->setText(jahre ? b.jahrvon : b.datumvon);
    bezdatum_[1]->setText(jahre ? b.jahrbis : b.datumbis);
}

void Berichtsrahmen::kalenderoeffnen(int index) {
    if (!calend_) return;
    // Calendar 0 fills t(2) and calendar 1 fills t(3). kalenderuebernehmen writes to the box this
    // index names.
    kalenderziel_ = index + 2;
    // The option first: choosing it focuses t(2), and the box the calendar fills takes the focus
    // as the calendar opens.
    optionwaehlen(2);
    // If there is no such box, t_.value gives null and no calendar opens.
    if (QLineEdit* datum = t_.value(index + 2)) monatskalenderumschalten(calend_, datum);
}

void Berichtsrahmen::kalenderuebernehmen() {
    if (!calend_) return;
    const QDate d = calend_->selectedDate();
    QLineEdit* ziel = t_.value(kalenderziel_);
    // With no valid selected date the box keeps its text, but the calendar is still hidden.
    if (d.isValid() && ziel) ziel->setText(datumergaenzen(d.toString(QStringLiteral("dd.MM.yyyy"))));
    calend_->setVisible(false);
    if (ziel) ziel->setFocus(Qt::OtherFocusReason);
    // The captions are refreshed only in frames that ask for it through kalenderanzeigen.
    if (aufbau_.zeit.kalenderanzeigen) zeitraumanzeigen();
}

// Date boxes of a Voll frame (i > 1) use nurzahlzeichen, select option 2 and hide the calendar.
// Other boxes use nurziffern and select the option that reads the year boxes. The option is
// selected even when the filter rejects the character. A returned 0 makes eventFilter swallow the
// key.
int Berichtsrahmen::eingabefiltern(int i, int zeichen) {
    const Zeitrahmen::Art art = aufbau_.zeit.art;
    if (art == Zeitrahmen::Art::Voll && i > 1) {
        const int code = nurzahlzeichen(zeichen);
        optionwaehlen(2);
        if (calend_) calend_->setVisible(false);
        return code;
    }
    const int code = nurziffern(zeichen);
    if (art == Zeitrahmen::Art::Voll || art == Zeitrahmen::Art::Wirtschaftsjahre)
        optionwaehlen(1);
    else if (art == Zeitrahmen::Art::Einzeljahr)
        optionwaehlen(2);
    return code;
}

// Runs when a box is left. Jahrboxen frames follow their verlassen rule: Ergaenzen completes even
// an empty box to the current year, LeerBleibt keeps an empty box empty, and Wirtschaftsjahr
// replaces a text of fewer than four characters with the crop year worked out from it. Tageszahlen
// boxes stay unchanged, and Jahrboxen frames get no caption refresh.
void Berichtsrahmen::eingabeergaenzen(int i) {
    if (i < 0 || i >= t_.size()) return;
    QLineEdit* t = t_[i];
    const Zeitrahmen& z = aufbau_.zeit;
    switch (z.art) {
        case Zeitrahmen::Art::Voll:
            t->setText(i > 1 ? datumergaenzen(t->text()) : jahrergaenzen(t->text()));
            zeitraumanzeigen();
            break;
        case Zeitrahmen::Art::Wirtschaftsjahre:
        case Zeitrahmen::Art::Einzeljahr:
            t->setText(jahrergaenzen(t->text()));
            zeitraumanzeigen();
            break;
        case Zeitrahmen::Art::Jahrboxen:
            if (z.verlassen == Zeitrahmen::Verlassen::Ergaenzen) {
                t->setText(jahrergaenzen(t->text()));
            } else if (z.verlassen == Zeitrahmen::Verlassen::LeerBleibt) {
                if (!t->text().isEmpty()) t->setText(jahrergaenzen(t->text()));
            } else if (z.verlassen == Zeitrahmen::Verlassen::Wirtschaftsjahr && t->text().size() < 4) {
                QString d, j = t->text(), m;
                t->setText(wirtschaftsjahr(d, j, m));
            }
            break;
        default:
            break;
    }
}

void Berichtsrahmen::jahrstellen(int i, int schritt) {
    if (i < 0 || i >= t_.size()) return;
    QLineEdit* t = t_[i];
    // the number the text begins with; a text that begins otherwise counts 0
    const QString s = t->text();
    int n = 0;
    while (n < s.size() && s[n].isDigit() && s[n].unicode() < 128) ++n;
    // At most nine digits are read, so the value and the step cannot overflow. "2024abc" reads
    // 2024 and "abc" reads 0.
    const qint64 v0 = n == 0 ? 0 : s.left(std::min(n, 9)).toLongLong();
    const Zeitrahmen& z = aufbau_.zeit;
    const bool tage = z.art == Zeitrahmen::Art::Tageszahlen;
    // Years stay within 1900..2099 and day counts within 0..999. "2099" plus 1 stays 2099, and an
    // empty year box stepped down gives 1900.
    const qint64 v = std::clamp<qint64>(v0 + schritt, tage ? 0 : 1900, tage ? 999 : 2099);
    t->setText(QString::number(v));
    // Day counts neither select an option nor refresh the captions.
    if (tage) return;
    if (z.art == Zeitrahmen::Art::Voll || z.art == Zeitrahmen::Art::Wirtschaftsjahre)
        optionwaehlen(1);
    else if (z.art == Zeitrahmen::Art::Einzeljahr)
        optionwaehlen(2);
    if (z.schrittfokus) t->setFocus(Qt::OtherFocusReason);
    if (z.art != Zeitrahmen::Art::Jahrboxen) zeitraumanzeigen();
}

bool Berichtsrahmen::eventFilter(QObject* obj, QEvent* ev) {
    // Objects that are not one of the frame's boxes get -1 and go straight to the base filter.
    const int i = t_.indexOf(qobject_cast<QLineEdit*>(obj));
    if (i >= 0) {
        QLineEdit* t = t_[i];
        if (ev->type() == QEvent::FocusIn) {
            // eingabemarkieren: the text trimmed and wholly selected (the base selects it)
            const QString getrimmt = t->text().trimmed();
            if (getrimmt != t->text()) t->setText(getrimmt);
        } else if (ev->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(ev);
            int zeichen = 0;
            const bool strg = k->modifiers() & Qt::ControlModifier;
            if (strg && k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z) {
                // For example, Ctrl+C gives 3 (Key_C - Key_A + 1).
                zeichen = k->key() - Qt::Key_A + 1;  // the control character the old box got
            } else if (!k->text().isEmpty()) {
                zeichen = k->text().at(0).unicode();
            }
            // Tab moves on and Escape closes the window: neither types into the box.
            if (zeichen != 0 && zeichen != 9 && zeichen != 27 && zeichen != 127) {
                const int code = eingabefiltern(i, zeichen);
                // The filter's code only decides whether the key is consumed. A non-zero code lets
                // the box receive the original key unchanged.
                if (code == 0) return true;
            }
        }
    }
    return TevFenster::eventFilter(obj, ev);
}

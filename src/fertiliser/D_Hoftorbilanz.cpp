/*
 * Runs the farm-gate balance window. The crop-year combo picks a year file, and the booking count
 * for that year comes from a separate count file. The category radio buttons choose which bookings
 * the list shows and which product catalogue fills the product combo. Leaving a box recomputes the
 * nutrient totals, Neu and Ändern write a booking and its catalogue line, and Löschen removes a
 * booking and renumbers the list. List rows are fixed-width text whose columns are read back for
 * the sums and the record numbers, so listenzeile, summenanzeigen and satznummer share one column
 * layout.
 */
#include "fertiliser/D_Hoftorbilanz.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/H_Hilfe.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "fertiliser/bilanzsteuerelemente.h"
#include "fertiliser/hoftoruebersicht.h"
#include "platform/kalender.h"

namespace {

// A number read with the decimal point only: "12,5" reads 12.
float punktzahl(const QString& text) {
    QString t = text;
    const int komma = t.indexOf(QLatin1Char(','));
    // Everything from the first comma on is dropped, the digits after it included, before
    // zahlausstring sees the text.
    if (komma >= 0) t.truncate(komma);
    return zahlausstring(t);
}

// Only swaps the argument order, so list code can name the value before the column width.
QString laengenspalte(float v, int breite) { return zahlpunktspalte(breite, v); }

// Categories whose bookings use a single amount: 2 and 5..8. The list leaves their second and
// third amount columns blank.
bool einemenge(int c) { return c == 2 || (c >= 5 && c <= 8); }
// Categories 3 (animal species) and 9 (legumes) carry nitrogen only, so their P2O5, K2O and MgO
// columns stay blank and stay out of the sums.
bool nurstickstoff(int c) { return c == 3 || c == 9; }

const QString naehrstoffkoepfe = QStringLiteral("     GesN  GesP2O5   GesK2O   GesMgO");

// Column headers above the list; their widths line up with the row layout built in listenzeile.
QString listenkopf(int c) {
    switch (c) {
        case 0:
            return QStringLiteral("Abfuhr tier. Produkte     Datum       AnzTier Gew(dt) Ges(dt)") + naehrstoffkoepfe;
        case 1:
            return QStringLiteral("Abfuhr pflanzl. Produkte  Datum         Anbau Ertr/ha  Ertrag") + naehrstoffkoepfe;
        case 2:
            return QStringLiteral("Verkauf Wirtschaftsdünger Datum         Menge                ") + naehrstoffkoepfe;
        case 3:
            return QStringLiteral("Tierart                   Datum        Anzahl   Lager  Ausbr.     GesN");
        case 4:
            return QStringLiteral("Zufuhr Tiere              Datum       AnzTier Gew(dt) Ges(dt)") + naehrstoffkoepfe;
        case 9:
            return QStringLiteral("Leguminosen               Datum         Anbau Ertr/ha  Ertrag     GesN");
        default: {
            // Categories 5..8 index this table as c - 5, so 7 gives "Zufuhr Mineraldünger".
            const char* const titel[] = {"Zufuhr Futtermittel     ", "Zufuhr Wirtschaftsdünger",
                                         "Zufuhr Mineraldünger    ", "Zufuhr Sonderdünger     "};
            return QString::fromUtf8(titel[c - 5]) + QStringLiteral("  Datum         Menge                ") +
                   naehrstoffkoepfe;
        }
    }
}

// Captions of boxes 1..7 per category; an empty text hides the box and its label.
QStringList boxtexte(int c) {
    const QStringList dt = {QStringLiteral("N (kg/dt):"), QStringLiteral("P2O5 (kg/dt):"),
                            QStringLiteral("K2O (kg/dt):"), QStringLiteral("MgO (kg/dt):")};
    switch (c) {
        case 0:
            return {QStringLiteral("Anzahl (Tiere/Prod.):"), QStringLiteral("Gewicht je Tier (dt):"),
                    QStringLiteral("Gesamtgewicht (dt):"),   QStringLiteral("N (kg/dt LG):"),
                    QStringLiteral("P2O5 (kg/dt LG):"),      QStringLiteral("K2O (kg/dt LG):"),
                    QStringLiteral("MgO (kg/dt LG):")};
        case 1:
            return QStringList{QStringLiteral("Anbau (ha):"), QStringLiteral("Ertrag (dt/ha):"),
                               QStringLiteral("Gesamtertrag (dt):")} +
                   dt;
        // For animal species, boxes 2 and 3 hold loss percentages, which boxverlassen caps at 30.
        // Boxes 5..7 are hidden.
        case 3:
            return {QStringLiteral("Anzahl Tiere:"),
                    QStringLiteral("Lagerverlust (%):"),
                    QStringLiteral("Ausbringverl. (%):"),
                    QStringLiteral("N (kg/Tier):"),
                    {},
                    {},
                    {}};
        case 4:
            return QStringList{QStringLiteral("Anzahl Tiere:"), QStringLiteral("Gewicht je Tier (dt):"),
                               QStringLiteral("Gesamtgewicht (dt):")} +
                   dt;
        case 9:
            return {QStringLiteral("Anbau (ha):"),
                    QStringLiteral("Ertrag (dt/ha):"),
                    QStringLiteral("Gesamtertrag (dt):"),
                    QStringLiteral("N (kg/dt):"),
                    {},
                    {},
                    {}};
        default:
            // Categories 2 and 5..8 use box 1 as the quantity and boxes 4..7 as contents; boxes 2
            // and 3 are hidden.
            return QStringList{QStringLiteral("Menge (dt):"), {}, {}} + dt;
    }
}

}  // namespace

D_Hoftorbilanz::D_Hoftorbilanz(QWidget* eltern) : TevFenster(QStringLiteral("D_Hoftorbilanz"), eltern) {
    setWindowTitle(QStringLiteral("Dünge-Verordnung (Hoftor-Bilanz)"));
    const QFont fest = QFontDatabase::systemFont(QFontDatabase::FixedFont);

    auto* haupt = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    haupt->addLayout(oben);

    auto* arten = new QGroupBox(QStringLiteral("Art der Abfuhr/Zufuhr"));
    arten->setObjectName(QStringLiteral("rahmen1(1)"));
    auto* la = new QVBoxLayout(arten);
    // Ten category buttons. Each click passes its own index to kategoriewechsel, which ignores a
    // click on the category already shown.
    for (int c = 0; c < 10; ++c) {
        opti_[c] = new QRadioButton(hoftorkategorien[c]);
        opti_[c]->setObjectName(QStringLiteral("opti(%1)").arg(c));
        connect(opti_[c], &QRadioButton::clicked, this, [this, c] { kategoriewechsel(c); });
        la->addWidget(opti_[c]);
    }
    opti_[0]->setChecked(true);
    la->addStretch();
    oben->addWidget(arten);

    auto* satz = new QGroupBox(QStringLiteral("Datensatz-Bearbeitung"));
    satz->setObjectName(QStringLiteral("rahmen1(0)"));
    auto* ls = new QGridLayout(satz);
    bezprodukt_ = bilanzlabel(QStringLiteral("bez(0)"), hoftorkategorien[0]);
    kom_ = new QComboBox;
    kom_->setObjectName(QStringLiteral("kom"));
    // The combo is editable but never inserts what the user types. The catalogue only grows in
    // speichern and only shrinks in produktentfernen.
    kom_->setEditable(true);
    kom_->setFont(fest);
    kom_->setInsertPolicy(QComboBox::NoInsert);
    kom_->setMinimumWidth(480);
    connect(kom_, qOverload<int>(&QComboBox::activated), this, [this](int) { produktgewaehlt(); });
    ls->addWidget(bezprodukt_, 0, 0);
    ls->addWidget(kom_, 0, 1, 1, 3);
    ls->addWidget(
        bilanzknopf(this, QStringLiteral("komlsch"), QStringLiteral("Entfernen-->"), [this] { produktentfernen(); }), 0,
        4);

    // Box 0 holds the date, boxes 1..7 depend on the category, and box 8 holds the area and is
    // placed in the bottom row further down.
    for (int i = 0; i <= 8; ++i) {
        t_[i] = new QLineEdit;
        t_[i]->setObjectName(QStringLiteral("t(%1)").arg(i));
        t_[i]->setMaximumWidth(120);
        tastenfiltersetzen(t_[i], Tastenfilter::Zahlzeichen);
        // Every box recomputes the totals when focus leaves it, so the total labels follow each
        // edit.
        beimverlassen(t_[i], [this, i] { boxverlassen(i); });
    }
    // Any key in the date box hides the calendar popup.
    t_[0]->installEventFilter(new Tastenbeobachter(t_[0], [this] { calend_->hide(); }));
    bez_[0] = bilanzlabel(QStringLiteral("bez(1)"), QStringLiteral("Datum:"));
    ls->addWidget(bez_[0], 1, 0);
    auto* datum = new QHBoxLayout;
    datum->addWidget(t_[0]);
    datum->addWidget(
        bilanzknopf(this, QStringLiteral("calender(0)"), QStringLiteral("..."), [this] { kalenderumschalten(); }));
    datum->addStretch();
    ls->addLayout(datum, 1, 1);
    for (int i = 1; i <= 7; ++i) {
        bez_[i] = bilanzlabel(QStringLiteral("bez(%1)").arg(i + 1));
        // Boxes 1..3 go into rows 2..4 of columns 0/1, and boxes 4..7 into rows 2..5 of columns
        // 2/3. For example, i = 4 gives row 2, column 2, and i = 7 gives row 5.
        const int zeile = i <= 3 ? i + 1 : i - 2;
        const int spalte = i <= 3 ? 0 : 2;
        ls->addWidget(bez_[i], zeile, spalte);
        ls->addWidget(t_[i], zeile, spalte + 1);
    }
    const QStringList gestexte = {QStringLiteral("N (kg):"), QStringLiteral("P2O5 (kg):"), QStringLiteral("K2O (kg):"),
                                  QStringLiteral("MgO (kg):")};
    // The four total labels take rows 5..8 of columns 0/1, below boxes 1..3.
    for (int k = 0; k < 4; ++k) {
        bezges_[k] = bilanzlabel(QStringLiteral("bezges(%1)").arg(k));
        bezges_[k]->setFont(fest);
        bezges_[k]->setMinimumWidth(90);
        ls->addWidget(bilanzlabel(QStringLiteral("bez1(%1)").arg(k), gestexte[k]), 5 + k, 0);
        ls->addWidget(bezges_[k], 5 + k, 1);
    }
    auto* knoepfe = new QVBoxLayout;
    neu_[0] = bilanzknopf(this, QStringLiteral("neu(0)"), QStringLiteral("&Neu"), [this] { speichern(true); });
    neu_[1] = bilanzknopf(this, QStringLiteral("neu(1)"), QStringLiteral("&Ändern"), [this] { speichern(false); });
    loeschen_ = bilanzknopf(this, QStringLiteral("löschen"), QStringLiteral("&Löschen"), [this] { loeschen(); });
    knoepfe->addWidget(neu_[0]);
    knoepfe->addWidget(neu_[1]);
    knoepfe->addWidget(loeschen_);
    knoepfe->addWidget(
        bilanzknopf(this, QStringLiteral("maskeleeren"), QStringLiteral("Maske"), [this] { maskeleeren(); }));
    knoepfe->addStretch();
    // The button column spans rows 1..8 in grid column 4.
    ls->addLayout(knoepfe, 1, 4, 8, 1);
    oben->addWidget(satz, 1);

    calend_ = monatskalender(this);
    connect(calend_, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        // A date picked in the calendar goes through the same completion as a typed date in box 0.
        if (d.isValid()) setzet(0, datumergaenzen(d.toString(QStringLiteral("dd.MM.yyyy"))));
        calend_->hide();
        t_[0]->setFocus();
    });

    bezli_ = bilanzlabel(QStringLiteral("bezli"));
    bezli_->setFont(fest);
    haupt->addWidget(bezli_);
    li_ = new QListWidget;
    li_->setObjectName(QStringLiteral("li"));
    li_->setFont(fest);
    li_->setMinimumHeight(220);
    connect(li_, &QListWidget::itemSelectionChanged, this, [this] {
        // listenklicks_ is switched off while code clears or reselects rows, so those changes do
        // not reload the mask.
        if (listenklicks_) listenklick();
    });
    haupt->addWidget(li_, 1);
    bezsummeli_ = bilanzlabel(QStringLiteral("bezsummeli"));
    bezsummeli_->setFont(fest);
    haupt->addWidget(bezsummeli_);

    auto* unten = new QHBoxLayout;
    unten->addWidget(bilanzlabel(QStringLiteral("bez1(5)"), QStringLiteral("WJ/Erntejahr:")));
    komwj_ = new QComboBox;
    komwj_->setObjectName(QStringLiteral("komwj"));
    connect(komwj_, qOverload<int>(&QComboBox::activated), this, [this](int) { jahrwechsel(); });
    unten->addWidget(komwj_);
    unten->addWidget(bilanzlabel(QStringLiteral("bez1(6)"), QStringLiteral("Fläche (ha):")));
    // Box 8 was built in the loop above but is only placed here, next to the year combo.
    t_[8]->setMaximumWidth(90);
    unten->addWidget(t_[8]);
    unten->addWidget(bilanzknopf(this, QStringLiteral("neueflaeche"), QStringLiteral("Fläche aus Schlagkartei holen"),
                                 [this] { flaecheermitteln(); }));
    unten->addWidget(bilanzknopf(this, QStringLiteral("sortieren(0)"), QStringLiteral("Sortiert nach Datum"),
                                 [this] { buchungensortieren(0); }));
    meter_ = new QProgressBar;
    meter_->setObjectName(QStringLiteral("meter"));
    meter_->setTextVisible(false);
    meter_->setValue(0);
    unten->addWidget(meter_, 1);
    haupt->addLayout(unten);

    auto* ganzunten = new QHBoxLayout;
    const QStringList bilanztexte = {QStringLiteral("Hoftorbilanz Gesamtübersicht"),
                                     QStringLiteral("Hoftorbilanz Buchungsübers."),
                                     QStringLiteral("Hoftorbilanz Einzelbuchungen")};
    for (int i = 0; i < 3; ++i) {
        // The three buttons call bilanz with 0, 1 and 2; listenklick enables them only while the
        // year has bookings.
        bilanz_[i] = bilanzknopf(this, QStringLiteral("bilanz(%1)").arg(i), bilanztexte[i], [this, i] { bilanz(i); });
        ganzunten->addWidget(bilanz_[i]);
    }
    ganzunten->addStretch();
    ganzunten->addWidget(bilanzknopf(this, QStringLiteral("hilfe"), QStringLiteral("&Hilfe"), [this] {
        hilfethema = QStringLiteral("D_Hoftorbilanz");
        H_Hilfe hilfe(this);
        if (hilfe.hilfeladen()) {
            hilfe.setWindowTitle(QStringLiteral("Hilfe zur Dünge-Verordnung (Hoftor-Bilanz)"));
            zeigemodal(&hilfe, this);
        }
    }));
    ganzunten->addWidget(bilanzknopf(this, QStringLiteral("beenden"), QStringLiteral("&Schließen"), [this] {
        // The window closes only when schliessen agrees, the same as with the title bar or Esc.
        if (schliessen()) accept();
    }));
    haupt->addLayout(ganzunten);
    steuerelementeeinrichten();
}

QString D_Hoftorbilanz::jahr() const { return komwj_->currentText(); }
QString D_Hoftorbilanz::t(int i) const { return t_[i]->text(); }
void D_Hoftorbilanz::setzet(int i, const QString& text) { t_[i]->setText(text); }

void D_Hoftorbilanz::laden() {
    // A count of 0 and a category of -1 make the first kategoriewechsel reload the category fully.
    maskeleeren();
    buchungsanzahl_ = 0;
    kategorie_ = -1;
    try {
        hoftorstandardkataloganlegen();
    } catch (const Bilanzfehler& f) {
        meldung(f.text());
    }
    // Index 0 is 1990, so a stored year position maps back to the same year as long as this range
    // stays fixed.
    for (int y = 1990; y <= 2099; ++y) komwj_->addItem(QString::number(y));
    // Set only after the combo is filled. jahrwechsel returns at once before this point.
    jahrlistefertig_ = true;
    Hoftorzustand z;
    if (hoftorzustandlesen(z)) {
        komwj_->setCurrentIndex(z.jahrposition);
        // jahrwechsel already loads whichever radio button is checked. The stored category is
        // applied afterwards and loads again only when it differs.
        jahrwechsel();
        opti_[z.kategorie]->setChecked(true);
        if (z.kategorie != kategorie_) kategoriewechsel(z.kategorie);
    } else {
        // Without a stored state the year starts at 1990, hence the request to choose the right
        // year.
        komwj_->setCurrentIndex(0);
        jahrwechsel();
        meldung(QStringLiteral("Bitte stellen Sie das Kombinationsfeld links unten auf das korrekte Wirtschaftsjahr "
                               "ein, bevor Sie Daten eingeben.") +
                zeilenumbruch + zeilenumbruch +
                QStringLiteral("Ab dem nächsten Programmstart wird automatisch das zuletzt aktivierte "
                               "Wirtschaftsjahr geöffnet!"));
    }
    // The area from the field records replaces any area that jahrwechsel read from the count file.
    flaecheermitteln();
    calend_->setSelectedDate(QDate::fromString(tagesdatum, QStringLiteral("dd.MM.yyyy")));
}

void D_Hoftorbilanz::aktivieren() { QApplication::restoreOverrideCursor(); }

void D_Hoftorbilanz::jahrsperren(const QString& text) {
    // The count is set to 0 so the damaged year shows and reads as empty, and sperrgrund_ blocks
    // writing until another year is chosen.
    meldung(text);
    sperrgrund_ = text;
    buchungsanzahl_ = 0;
}

bool D_Hoftorbilanz::jahrgesperrt() {
    // Used by speichern, loeschen and buchungensortieren. A true result stops them before anything
    // is written.
    if (sperrgrund_.isEmpty()) return false;
    meldung(sperrgrund_ + zeilenumbruch + zeilenumbruch +
            QStringLiteral("In diesem Wirtschaftsjahr wird nichts gespeichert, bis die Datei wiederhergestellt ist."));
    return true;
}

void D_Hoftorbilanz::jahrwechsel() {
    if (!jahrlistefertig_) return;
    jahresdatei_ = hoftorjahresdatei(jahr());
    // A lock belongs to one year, so picking a year clears it; the lock returns if that year's
    // count still fails to read.
    sperrgrund_.clear();
    buchungsanzahl_ = 0;
    if (QFileInfo::exists(jahresdatei_)) {
        if (!QFileInfo::exists(hoftorzaehldatei(jahr()))) {
            // The count comes last: without it no record of the file was ever confirmed.
            meldung(QStringLiteral("Zur Datei %1 fehlt die Datei %2. Das Wirtschaftsjahr wird als leer behandelt.")
                        .arg(jahresdatei_, hoftorzaehldatei(jahr())));
        } else {
            try {
                const Hoftorzaehlung z = hoftorzaehlunglesen(jahr());
                buchungsanzahl_ = z.anzahl;
                // The area stored with the count fills box 8 only when the count file held one.
                if (z.flaechegelesen) setzet(8, z.flaeche);
            } catch (const Bilanzfehler& f) {
                jahrsperren(f.text());
            }
        }
    }
    int c = 0;
    // The last checked button wins. Setting kategorie_ to -1 below forces the list and catalogue
    // of the new year to reload even when the category stays the same.
    for (int i = 0; i < 10; ++i)
        if (opti_[i]->isChecked()) c = i;
    kategorie_ = -1;
    kategoriewechsel(c);
}

bool D_Hoftorbilanz::buchungenlesen(QList<Hoftorbuchung>& buchungen) {
    buchungen.clear();
    // No count or no year file is not an error: the list stays empty and the call reports success.
    if (buchungsanzahl_ == 0 || !QFileInfo::exists(jahresdatei_)) return true;
    try {
        // Only buchungsanzahl_ records are read, so the count file decides how much of the year
        // file counts.
        buchungen = hoftorbuchungenlesen(jahr(), buchungsanzahl_);
        return true;
    } catch (const Bilanzfehler& f) {
        jahrsperren(f.text());
        // On false the year is already locked and the message shown, and callers leave the list
        // empty.
        return false;
    }
}

void D_Hoftorbilanz::kategoriewechsel(int c) {
    bezsummeli_->clear();
    listenklicks_ = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Runs while kategorie_ still names the old category, so that category's catalogue is stored
    // before the combo is refilled.
    katalogspeichern();
    // Clicking the category already shown skips the reload and only clears the mask and refreshes
    // the buttons.
    if (c != kategorie_) {
        kategorie_ = c;
        opti_[c]->setChecked(true);
        kom_->clear();
        li_->clear();
        try {
            kom_->addItems(hoftorkatalogzeilen(c));
        } catch (const Bilanzfehler& f) {
            meldung(f.text());
        }
        bezprodukt_->setText(c == 3 ? QStringLiteral("Tierart:") : hoftorkategorien[c]);
        const QStringList texte = boxtexte(c);
        for (int i = 1; i <= 7; ++i) {
            // An empty caption hides both the label and the box; category 3, for example, hides
            // boxes 5..7.
            const bool sichtbar = !texte[i - 1].isEmpty();
            if (sichtbar) bez_[i]->setText(texte[i - 1]);
            bez_[i]->setVisible(sichtbar);
            t_[i]->setVisible(sichtbar);
        }
        bezli_->setText(listenkopf(c));
        QList<Hoftorbuchung> buchungen;
        buchungenlesen(buchungen);
        // n is the 1-based position in the whole year file, not within the category, so each row
        // carries the record number that speichern and loeschen address.
        for (int n = 1; n <= buchungen.size(); ++n)
            if (buchungen[n - 1].kategorienummer() == c) li_->addItem(listenzeile(buchungen[n - 1], n));
        summenanzeigen();
    }
    QApplication::restoreOverrideCursor();
    listenklicks_ = true;
    maskeleeren();
    listenklick();
}

QString D_Hoftorbilanz::listenzeile(const Hoftorbuchung& b, int satz) const {
    const int c = kategorie_;
    const QString leer8(8, QLatin1Char(' ')), leer9(9, QLatin1Char(' '));
    // Product 25 wide, a space and the date 10 wide fill columns 0..35. Box 1 then takes columns
    // 36..44.
    QString z = b.produkt.left(25).leftJustified(25) + QLatin1Char(' ') + b.datum.left(10).leftJustified(10);
    z += laengenspalte(b.menge[0], 9);
    // The two amount columns take 16 characters either way, so the sums always start at column 61
    // (36 + 9 + 8 + 8).
    z += einemenge(c) ? leer8 + leer8 : laengenspalte(b.menge[1], 8) + laengenspalte(b.menge[2], 8);
    z += laengenspalte(b.summe[0], 9);
    // The sums take columns 61..96 in four widths of 9, with blanks kept for the N-only categories
    // so the row length stays the same.
    for (int k = 1; k < 4; ++k) z += nurstickstoff(c) ? leer9 : laengenspalte(b.summe[k], 9);
    // Four spaces put the record number at column 101, where satznummer and loeschen read and
    // rewrite it.
    return z + QStringLiteral("    ") + QString::number(satz);
}

// Reads the number after column 101 that listenzeile appended.
int D_Hoftorbilanz::satznummer(int zeile) const { return li_->item(zeile)->text().mid(101).trimmed().toInt(); }

void D_Hoftorbilanz::summenanzeigen() {
    std::array<float, 4> summe{};
    // The sums are read back from the row text rather than from the booking records: column 61 for
    // N, and 70, 79 and 88 for the others.
    for (int r = 0; r < li_->count(); ++r) {
        const QString z = li_->item(r)->text();
        summe[0] += punktzahl(z.mid(61, 9));
        if (!nurstickstoff(kategorie_))
            for (int k = 1; k < 4; ++k) summe[k] += punktzahl(z.mid(61 + 9 * k, 9));
    }
    QString text = (QStringLiteral("Summe (") + QString::number(li_->count()) + QStringLiteral(" Buchungen)"))
                       .leftJustified(61, QLatin1Char(' '));
    text += laengenspalte(summe[0], 9);
    if (!nurstickstoff(kategorie_))
        for (int k = 1; k < 4; ++k) text += laengenspalte(summe[k], 9);
    bezsummeli_->setText(text);
}

void D_Hoftorbilanz::katalogspeichern() {
    // Before the first category is loaded there is no catalogue to store.
    if (kategorie_ < 0) return;
    QStringList zeilen;
    // Every combo line is written, edited or not, as the catalogue of the current category.
    for (int i = 0; i < kom_->count(); ++i) zeilen << kom_->itemText(i);
    try {
        hoftorkatalogspeichern(kategorie_, zeilen);
    } catch (const Bilanzfehler& f) {
        meldung(f.text());
    }
}

void D_Hoftorbilanz::produktgewaehlt() {
    const int i = kom_->currentIndex();
    if (i < 0) return;
    const QString zeile = kom_->itemText(i);
    setzet(4, hoftorkatalogfeld(zeile, 0));
    // Box 5 is visible only in categories with four contents; for N-only categories just box 4
    // gets a value from the catalogue line.
    if (t_[5]->isVisibleTo(this))
        for (int k = 1; k < 4; ++k) setzet(4 + k, hoftorkatalogfeld(zeile, k));
}

void D_Hoftorbilanz::produktentfernen() {
    const int i = kom_->currentIndex();
    // When the user has typed over the selected entry, the edit text no longer matches it, and
    // nothing is removed.
    if (i < 0 || kom_->currentText() != kom_->itemText(i)) {
        meldung(QStringLiteral("Bitte wählen Sie zuerst das zu löschende Produkt aus"));
        return;
    }
    if (frage(QStringLiteral("Soll das Ausgewählte Produkt") + zeilenumbruch + zeilenumbruch + kom_->itemText(i) +
                  zeilenumbruch + zeilenumbruch + QStringLiteral("wirklich entfernt werden?"),
              Knoepfe::JaNein, Antwort::Nein) != Antwort::Ja)
        return;
    kom_->removeItem(i);
    // The catalogue file is updated right away, not only when the category changes or the window
    // closes.
    katalogspeichern();
}

void D_Hoftorbilanz::boxverlassen(int i) {
    if (kategorie_ == 3 && (i == 2 || i == 3)) {
        QString wert = t(i);
        // Each loss percentage is capped at 30, so 45 becomes 30.
        if (zahlausstring(wert) > 30) setzet(i, QStringLiteral("30"));
    }
    if (i != 0) {
        // Boxes 1..7 and the area are rewritten as 7-wide numbers, and the date box is completed
        // and rewritten only when completion changed it.
        setzet(i, zahltextspalte(7, Wert(t(i))));
    } else {
        const QString fertig = datumergaenzen(t(0));
        if (fertig != t(0)) setzet(0, fertig);
    }
    std::array<float, 8> b{};
    for (int k = 1; k <= 7; ++k) {
        // Empty boxes, hidden ones included, become 0.00, so every b[k] parses and schliessen can
        // tell untouched boxes apart. b[0] stays unused, so b[k] matches box k.
        if (t(k).trimmed().isEmpty()) setzet(k, QStringLiteral("   0.00"));
        b[k] = punktzahl(t(k));
    }
    std::array<float, 4> summe{};
    bool alle = true;
    const int c = kategorie_;
    if (c == 0 || c == 1 || c == 4 || c == 9) {
        // The total in box 3 is recomputed only when leaving box 1 or 2 and one of them is
        // non-zero. For example, 2 ha at 80 dt/ha gives 160 dt.
        if ((i == 1 || i == 2) && (b[1] != 0 || b[2] != 0)) {
            b[3] = b[1] * b[2];
            setzet(3, zahlpunktspalte(7, b[3]));
        }
        if (c == 9) {
            // Legumes take N only: N (kg/dt) times the total yield in box 3.
            summe[0] = b[4] * b[3];
            alle = false;
        } else {
            for (int k = 0; k < 4; ++k) summe[k] = b[4 + k] * b[3];
        }
    } else if (c == 3) {
        // (storage loss + spreading loss) / 100 × animals × content. With the defaults 10 and 20,
        // 50 animals and 100 kg N per animal, N is 0.3 × 50 × 100 = 1500. The hidden boxes 5..7
        // are 0, so the other totals are 0.
        for (int k = 0; k < 4; ++k) summe[k] = (b[2] + b[3]) / 100 * b[1] * b[4 + k];
    } else {
        // Single-amount categories: quantity in box 1 (dt) times each content in kg/dt.
        for (int k = 0; k < 4; ++k) summe[k] = b[4 + k] * b[1];
    }
    // Category 9 writes only the N total; the other total labels keep what maskeleeren left in
    // them.
    for (int k = 0; k < (alle ? 4 : 1); ++k) bezges_[k]->setText(zahlpunktspalte(8, summe[k]));
}

void D_Hoftorbilanz::speichern(bool neu) {
    float summe = 0;
    // Running the leave step for each box first makes the totals current and turns empty boxes
    // into 0.00 before anything is checked.
    for (int i = 1; i <= 7; ++i) {
        boxverlassen(i);
        summe += punktzahl(t(i));
    }
    // A booking needs a product text and at least one non-zero value in boxes 1..7.
    if (summe == 0 || kom_->currentText().trimmed().isEmpty()) {
        meldung(
            QStringLiteral("Bitte geben Sie vor der Datenübergabe das Buchungsprodukt und die Nährstoffwerte ein."));
        return;
    }
    if (jahrgesperrt()) return;
    const int zeile = li_->currentRow();
    // Ändern needs a selected row, because its record number comes from that row.
    if (!neu && (zeile < 0 || !li_->currentItem()->isSelected())) return;

    Hoftorbuchung b;
    b.kategorie = static_cast<float>(kategorie_);
    b.produkt = kom_->currentText().left(25).trimmed().leftJustified(25);
    b.datum = t(0).left(10).leftJustified(10);
    for (int k = 0; k < 3; ++k) b.menge[k] = punktzahl(t(1 + k));
    for (int k = 0; k < 4; ++k) {
        b.gehalt[k] = punktzahl(t(4 + k));
        b.summe[k] = punktzahl(bezges_[k]->text());
    }
    // A new booking is appended as record count + 1; a change overwrites the record that the
    // selected row names.
    const int satz = neu ? buchungsanzahl_ + 1 : satznummer(zeile);
    try {
        // The record first, then the count: a count never names a record that is not written.
        hoftorbuchungschreiben(jahr(), satz, b);
        // Only a new booking changes the count, and the area is written with it.
        if (neu) hoftorzaehlungschreiben(jahr(), satz, t(8));
    } catch (const Bilanzfehler& f) {
        meldung(f.text());
        return;
    }
    if (neu) {
        buchungsanzahl_ = satz;
        li_->addItem(listenzeile(b, satz));
    } else {
        li_->item(zeile)->setText(listenzeile(b, satz));
    }

    std::array<float, 4> werte{};
    for (int k = 0; k < 4; ++k) werte[k] = b.gehalt[k];
    const QString katalog = hoftorkatalogzeile(b.produkt, werte);
    int ersetzen = -1;
    for (int i = 0; i < kom_->count(); ++i)
        if (kom_->itemText(i).left(25) == b.produkt) ersetzen = i;
    if (ersetzen >= 0)
        kom_->setItemText(ersetzen, katalog);
    else
        kom_->addItem(katalog);

    // Clearing the selection with clicks switched off leaves the mask for maskeleeren to clear,
    // and listenklick then disables Ändern and Löschen.
    listenklicks_ = false;
    li_->clearSelection();
    li_->setCurrentRow(-1);
    listenklicks_ = true;
    maskeleeren();
    listenklick();
    summenanzeigen();
    quittungston();
    kom_->setFocus();
}

void D_Hoftorbilanz::loeschen() {
    const int zeile = li_->currentRow();
    if (zeile < 0 || !li_->currentItem()->isSelected()) return;
    // The lock is checked only after a Yes, and a locked year leaves the booking in place.
    if (frage(QStringLiteral("Soll die markierte Buchung wirklich gelöscht werden?"), Knoepfe::JaNein, Antwort::Nein) ==
            Antwort::Ja &&
        !jahrgesperrt()) {
        const int k = satznummer(zeile);
        try {
            hoftorbuchungloeschen(jahr(), k, buchungsanzahl_, t(8));
        } catch (const Bilanzfehler& f) {
            meldung(f.text());
            kom_->setFocus();
            return;
        }
        // The booking count is lowered only after the file step has succeeded.
        --buchungsanzahl_;
        listenklicks_ = false;
        delete li_->takeItem(zeile);
        for (int r = 0; r < li_->count(); ++r) {
            const int n = satznummer(r);
            // Later records move down one place in the file, so their rows are renumbered.
            // Deleting record 3 of 5 turns rows 4 and 5 into 3 and 4.
            if (n > k) li_->item(r)->setText(li_->item(r)->text().left(101) + QString::number(n - 1));
        }
        li_->clearSelection();
        li_->setCurrentRow(-1);
        listenklicks_ = true;
        listenklick();
        summenanzeigen();
        maskeleeren();
    }
    kom_->setFocus();
}

void D_Hoftorbilanz::maskeleeren() {
    // The area box 8 keeps its value; only the date and boxes 1..7 are cleared.
    for (int i = 0; i <= 7; ++i) t_[i]->clear();
    for (QLabel* l : bezges_) l->clear();
    kom_->setCurrentIndex(-1);
    kom_->setEditText(QString());
    if (kategorie_ == 3) {
        // New animal bookings start with 10 % storage loss and 20 % spreading loss; schliessen
        // discounts these two boxes.
        setzet(2, QStringLiteral("  10.00"));
        setzet(3, QStringLiteral("  20.00"));
    }
    if (li_->currentItem() && li_->currentItem()->isSelected()) kom_->setFocus();
}

void D_Hoftorbilanz::listenklick() {
    const bool gewaehlt = li_->currentItem() && li_->currentItem()->isSelected();
    neu_[1]->setEnabled(gewaehlt);
    loeschen_->setEnabled(gewaehlt);
    if (gewaehlt) {
        QList<Hoftorbuchung> buchungen;
        const int n = satznummer(li_->currentRow());
        // The whole year is read again to fill the mask from record n. A failed read or a number
        // out of range leaves the mask as it is.
        if (buchungenlesen(buchungen) && n >= 1 && n <= buchungen.size()) {
            const Hoftorbuchung& b = buchungen[n - 1];
            kom_->setEditText(b.produkt.trimmed());
            setzet(0, b.datum.trimmed());
            for (int k = 0; k < 3; ++k) setzet(1 + k, zahlpunkt(b.menge[k]));
            for (int k = 0; k < 4; ++k) {
                setzet(4 + k, zahlpunkt(b.gehalt[k]));
                bezges_[k]->setText(zahlpunkt(b.summe[k]));
            }
        }
        kom_->setFocus();
    }
    // The overview buttons follow the booking count of the year, whatever is selected.
    for (QPushButton* b : bilanz_) b->setEnabled(buchungsanzahl_ != 0);
}

void D_Hoftorbilanz::buchungensortieren(int schluessel) {
    // Sorting needs at least two bookings and a year that is not locked.
    if (buchungsanzahl_ < 2) return;
    if (jahrgesperrt()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    meter_->setRange(0, buchungsanzahl_);
    try {
        hoftorbuchungensortieren(jahr(), buchungsanzahl_, schluessel);
    } catch (const Bilanzfehler& f) {
        QApplication::restoreOverrideCursor();
        meldung(f.text());
        return;
    }
    meter_->setValue(buchungsanzahl_);
    // Stored here because the reload below runs with kategorie_ set to -1, and kategoriewechsel
    // skips storing in that case.
    katalogspeichern();
    const int c = kategorie_;
    // The list must be rebuilt, since record numbers change with the new order in the file.
    kategorie_ = -1;
    kategoriewechsel(c);
    QApplication::restoreOverrideCursor();
    meter_->setValue(0);
}

void D_Hoftorbilanz::flaecheermitteln() {
    // The area box shows its number with the decimal comma, also when there is no farmed area.
    setzet(8, QStringLiteral("0,00"));
    // Sums the areas of the fields marked as farmed for the chosen year. With no matching field
    // the SQL sum is NULL and box 8 keeps 0,00.
    const Wert f = datenbank.wert(QStringLiteral("select SUM(Schlagfläche_ha) as Fläche from Schläge "
                                                 "where Bewirtschaftet = 'J' and Jahr = ?"),
                                  {Wert(jahr().toInt())});
    if (!f.istNull()) {
        QString text = feldtextsql(f);
        setzet(8, zahlspalte(10, zahlausstring(text)).trimmed());
    }
}

void D_Hoftorbilanz::kalenderumschalten() {
    monatskalenderumschalten(calend_, t_[0]);
}

void D_Hoftorbilanz::bilanz(int art) {
    const float flaeche = hoftorflaeche(t(8));
    if (buchungsanzahl_ == 0) {
        frage(QStringLiteral("Im aktuellen Wirtschaftsjahr wurden keine Buchungen gefunden!"), Knoepfe::OkAbbrechen,
              Antwort::Ok, Symbol::Information);
        return;
    }
    // Written as a negated comparison so that a value that is not a number is also rejected.
    if (!(flaeche > 0)) {
        frage(QStringLiteral("Die zu berechnende Schlaggröße muß größer als 0 sein"), Knoepfe::OkAbbrechen, Antwort::Ok,
              Symbol::Information);
        return;
    }
    if (art == 1) {
        frage(QStringLiteral("Vor der Berechnung der Düngeverordnung und Auflistung einer Buchungsübersicht werden "
                             "die Datensätze Produkt-Sortiert"),
              Knoepfe::OkAbbrechen, Antwort::Ok, Symbol::Information);
        // Overview 1 sorts the year by key 1 before reading, so the listing comes in the order of
        // the new file.
        buchungensortieren(1);
    }
    QList<Hoftorbuchung> buchungen;
    if (!buchungenlesen(buchungen)) return;
    meter_->setRange(0, buchungsanzahl_);
    meter_->setValue(0);
    meter_->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait cursor covers only building the list; the meter range is set to the booking count
    // before the list is passed to the list window.
    const Bilanzliste liste = hoftoruebersicht(art, buchungen, jahr(), t(8));
    QApplication::restoreOverrideCursor();
    bilanzlisteuebergeben(liste, meter_, this);
}

bool D_Hoftorbilanz::schliessen() {
    // After one successful close, later calls return at once, so the question and the writes
    // happen once.
    if (geschlossen_) return true;
    katalogspeichern();
    int gefuellt = 0;
    for (int i = 0; i <= 7; ++i) {
        const QString text = t(i).trimmed();
        // Untouched boxes read "0.00" after trimming, so they do not count as filled.
        if (!text.isEmpty() && text != QLatin1String("0.00")) ++gefuellt;
    }
    // For category 3 the two default loss values always count as filled, so they are subtracted.
    if (kategorie_ == 3) gefuellt -= 2;
    if (gefuellt > 0 && frage(QStringLiteral("In der Eingabemaske sind noch Daten enthalten!") + zeilenumbruch +
                                  zeilenumbruch + QStringLiteral("Trotzdem beenden?"),
                              Knoepfe::JaNein, Antwort::Nein) != Antwort::Ja)
        return false;
    try {
        // The stored category is at least 0 because laden uses it to index the radio buttons.
        hoftorzustandschreiben({std::max(kategorie_, 0), komwj_->currentIndex()});
        // Errors while storing are shown, but the window still closes.
        if (buchungsanzahl_ != 0) hoftorzaehlungschreiben(jahr(), buchungsanzahl_, t(8));
    } catch (const Bilanzfehler& f) {
        meldung(f.text());
    }
    geschlossen_ = true;
    return true;
}

void D_Hoftorbilanz::closeEvent(QCloseEvent* e) {
    if (schliessen())
        QDialog::closeEvent(e);
    else
        e->ignore();
}

void D_Hoftorbilanz::reject() {
    if (schliessen()) QDialog::reject();
}

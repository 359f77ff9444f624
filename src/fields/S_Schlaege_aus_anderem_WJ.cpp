/*
 * Copies marked fields from another crop year into the chosen crop year gewaehlteswj. laden fills
 * the year box with the years schlagjahre reports and preselects the year before the chosen one.
 * schlaglistefuellen lists that year's fields, keeping each field's id, name and parcel in item
 * data roles. uebernehmen checks the year again, gathers the marked lines, asks for confirmation,
 * hands them to schlaegeuebernehmen and reports the result. listenjahr_ records which year the
 * list shows, and laedt_ keeps the box's handlers from refilling the list while laden changes its
 * items.
 */
#include "fields/S_Schlaege_aus_anderem_WJ.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/sanduhr.h"
#include "core/H_Hilfe.h"
#include "core/globale.h"
#include "core/routinen.h"

namespace {

// Each line carries its field's id, name and parcel under these roles, so uebernehmen reads them
// back without parsing the shown text.
const int idrolle = Qt::UserRole;
const int schlagrolle = Qt::UserRole + 1;
const int parzellerolle = Qt::UserRole + 2;

// The list keeps its lines in the database's order of texts: case-blind, umlauts by their vowel.
class Zeile : public QListWidgetItem {
public:
    using QListWidgetItem::QListWidgetItem;
    // The list's sorting uses this instead of QListWidgetItem's default text comparison.
    bool operator<(const QListWidgetItem& andere) const override { return deutschvergleich(text(), andere.text()) < 0; }
};

QString gleicheszieljahr() {
    return QStringLiteral(
        "Sie können aus dem ausgewählten Wirtschaftsjahr keine Schläge übernehmen, weil das "
        "ausgewählte Jahr nicht mit dem aktuell in TEV ausgewählten Wirtschftsjahr übereinstimmen darf.");
}

QString ungueltigesjahr() { return QStringLiteral("Bitte geben Sie das Jahr als Zahl von 1900 bis 2099 ein."); }

}  // namespace

S_Schlaege_aus_anderem_WJ::S_Schlaege_aus_anderem_WJ(QWidget* parent)
    : TevFenster(QStringLiteral("S_Schläge_aus_anderem_WJ"), parent) {
    setWindowTitle(QStringLiteral("Schläge aus einem anderen WJ übernehmen"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* haupt = new QVBoxLayout(this);
    auto* jahrzeile = new QHBoxLayout;
    jahrzeile->addWidget(new QLabel(QStringLiteral("Vom Wirtschaftsjahr / Erntejahr:"), this));
    kom_ = new QComboBox(this);
    kom_->setObjectName(QStringLiteral("kom"));
    kom_->setEditable(true);
    kom_->setInsertPolicy(QComboBox::NoInsert);
    jahrzeile->addWidget(kom_);
    // The target year is shown as it was when the window was built.
    auto* bezjahr = new QLabel(QStringLiteral("--> ") + gewaehlteswj, this);
    bezjahr->setObjectName(QStringLiteral("bezjahr"));
    jahrzeile->addWidget(bezjahr);
    jahrzeile->addStretch();
    haupt->addLayout(jahrzeile);

    auto* hinweis = new QLabel(
        QStringLiteral(
            "Es werden alle ausgewählten Schläge des ausgewählten Wirtschafts- bzw. Erntejahres in das angegebene Jahr "
            "übernommen. Falls ein Schlagname oder eine Schlag-ID im neuen Wirtschaftsjahr bereits existiert, wird der "
            "Schlag nicht übernommen."),
        this);
    hinweis->setWordWrap(true);
    haupt->addWidget(hinweis);

    // A fixed-width font so the columns of schlaglistenkopf and of the lines line up.
    QFont fest(QStringLiteral("Courier New"), 9);
    fest.setStyleHint(QFont::Monospace);
    auto* kopf = new QLabel(schlaglistenkopf(), this);
    kopf->setFont(fest);
    haupt->addWidget(kopf);
    li_ = new QListWidget(this);
    li_->setObjectName(QStringLiteral("li"));
    li_->setFont(fest);
    // In MultiSelection mode each click toggles a line without Ctrl.
    li_->setSelectionMode(QAbstractItemView::MultiSelection);
    li_->setSortingEnabled(true);
    // The minimum width fits 84 digits of the fixed font, the width of a list line.
    li_->setMinimumSize(QFontMetrics(fest).horizontalAdvance(QString(84, QLatin1Char('0'))), 260);
    haupt->addWidget(li_);

    auto* knoepfe = new QHBoxLayout;
    auto* alle = new QPushButton(QStringLiteral("&Alle markieren"), this);
    alle->setObjectName(QStringLiteral("markieren(0)"));
    auto* ok = new QPushButton(QStringLiteral("Schlag&übernahme starten"), this);
    ok->setObjectName(QStringLiteral("cmdok"));
    auto* hilfe = new QPushButton(QStringLiteral("&Hilfe"), this);
    hilfe->setObjectName(QStringLiteral("comhilfe"));
    auto* schliessen = new QPushButton(QStringLiteral("&Schließen"), this);
    schliessen->setObjectName(QStringLiteral("cmdschließen"));
    for (auto* b : {alle, ok, hilfe, schliessen}) {
        b->setAutoDefault(false);
        knoepfe->addWidget(b);
    }
    haupt->addLayout(knoepfe);

    // activated fires only for a choice made by the user; laedt_ blocks it while laden fills the
    // box.
    connect(kom_, &QComboBox::activated, this, [this] {
        if (!laedt_) schlaglistefuellen();
    });
    // A typed year takes effect when the box is left or Enter pressed, so the list always shows
    // the year the take-over reads from.
    connect(kom_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        // Refills only when the text differs from the year listed, so leaving the box unchanged
        // keeps the marks.
        if (!laedt_ && kom_->currentText().trimmed() != listenjahr_) schlaglistefuellen();
    });
    connect(alle, &QPushButton::clicked, this, [this] { li_->selectAll(); });
    connect(ok, &QPushButton::clicked, this, [this] { uebernehmen(); });
    connect(hilfe, &QPushButton::clicked, this, [this] {
        sanduhrzeigen();
        hilfezeigen(QStringLiteral("S_Schläge_aus_anderem_WJ"), this);
    });
    connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);

    steuerelementeeinrichten();
    // The size is fixed to the laid-out size hint, so the window cannot be resized.
    setFixedSize(sizeHint());
}

void S_Schlaege_aus_anderem_WJ::laden() {
    // Set while the items change, so schlaglistefuellen runs once at the end rather than from the
    // box's handlers.
    laedt_ = true;
    kom_->clear();
    const QList<qint64> jahre = schlagjahre();
    if (jahre.isEmpty()) {
        meldung(
            QStringLiteral("Es können keine Schläge aus einem anderen Wirtschaftsjahr bzw. Erntejahr übernommen "
                           "werden, weil noch keine Schläge existieren."));
    } else {
        for (qint64 j : jahre) kom_->addItem(QString::number(j));
    }
    // The year before the chosen one, when it has fields.
    kom_->setCurrentIndex(kom_->findText(QString::number(gewaehlteswj.toLongLong() - 1)));
    if (kom_->currentIndex() < 0) kom_->setEditText(QString());
    laedt_ = false;
    schlaglistefuellen();
}

void S_Schlaege_aus_anderem_WJ::schlaglistefuellen() {
    // Cleared first, so after any early return the list is empty and no year counts as listed.
    li_->clear();
    listenjahr_.clear();
    const QString text = kom_->currentText().trimmed();
    if (text.isEmpty()) return;
    qint64 jahr = 0;
    if (!jahrlesen(text, jahr)) {
        meldung(ungueltigesjahr());
        return;
    }
    // Set before the target-year test, so a year equal to the target counts as listed and leaving
    // the box does not show the message again.
    listenjahr_ = text;
    if (jahr == gewaehlteswj.toLongLong()) {
        meldung(gleicheszieljahr());
        return;
    }
    // Filled unsorted and sorted once: a sorted list would sort again at every insert.
    li_->setSortingEnabled(false);
    for (const Schlageintrag& s : schlaegedesjahres(jahr)) {
        auto* zeile = new Zeile(schlaglistenzeile(s));
        zeile->setData(idrolle, s.id);
        zeile->setData(schlagrolle, s.schlag);
        zeile->setData(parzellerolle, s.parzelle);
        li_->addItem(zeile);
    }
    li_->sortItems(Qt::AscendingOrder);
    li_->setSortingEnabled(true);
}

void S_Schlaege_aus_anderem_WJ::uebernehmen() {
    // The checks are repeated because the box may hold a typed year that was never listed.
    const QString text = kom_->currentText().trimmed();
    const QString ziel = gewaehlteswj;
    if (text.isEmpty()) {
        meldung(QStringLiteral("Bitte wählen Sie zuerst das Jahr aus, aus dem Schläge übernommen werden sollen."));
        return;
    }
    qint64 von = 0;
    if (!jahrlesen(text, von)) {
        meldung(ungueltigesjahr());
        return;
    }
    if (von == ziel.toLongLong()) {
        meldung(gleicheszieljahr());
        return;
    }
    // A year typed but not yet listed: list it first; its fields are not marked yet.
    if (text != listenjahr_) schlaglistefuellen();

    QList<Schlageintrag> markiert;
    for (int i = 0; i < li_->count(); ++i) {
        const QListWidgetItem* z = li_->item(i);
        if (!z->isSelected()) continue;
        Schlageintrag s;
        s.id = z->data(idrolle).toLongLong();
        s.schlag = z->data(schlagrolle).toString();
        s.parzelle = z->data(parzellerolle).toString();
        markiert << s;
    }
    const QString vontext = QString::number(von);
    if (markiert.isEmpty()) {
        meldung(QStringLiteral("Bitte wählen Sie zuerst die Schläge aus, die vom Jahr ") + vontext +
                QStringLiteral(" in das Jahr ") + ziel + QStringLiteral(" übertragen werden sollen."));
        return;
    }
    // Only the answer Ja continues; any other answer leaves the database untouched.
    if (frage(
            QStringLiteral("Sollen die ") + QString::number(markiert.size()) +
                QStringLiteral(" Schläge wirklich vom Jahr ") + vontext + QStringLiteral(" in das Jahr ") + ziel +
                QStringLiteral(" übertragen werden. Beachten Sie dabei, daß die Schläge nur übertragen werden, wenn im "
                               "Jahr ") +
                ziel + QStringLiteral(" der Schlag bzw. die Schlag-ID noch nicht existiert."),
            Knoepfe::JaNein, Antwort::Ja) != Antwort::Ja)
        return;

    Uebernahmeergebnis ergebnis;
    // The hourglass is ended before each message, so the message is shown with the normal cursor.
    Sanduhr sanduhr;
    try {
        ergebnis = schlaegeuebernehmen(markiert, von, ziel.toLongLong());
    } catch (const DatenbankFehler& f) {
        sanduhr.beenden();
        meldung(QStringLiteral("Die Schläge konnten nicht übernommen werden. Es wurde nichts geändert.") +
                    zeilenumbruch + zeilenumbruch + f.text(),
                Symbol::Kritisch);
        return;
    }
    sanduhr.beenden();
    meldung(uebernahmemeldung(ergebnis, von, ziel.toLongLong()));
    // Set only after a completed take-over; a failure returns before this point.
    listenneulesen = 1;
}

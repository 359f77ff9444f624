#include "exchange/Z7_Update.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/einstellungen.h"
#include "core/globale.h"
#include "core/hauptfenster.h"
#include "core/sanduhr.h"
#include "core/schema.h"
#include "exchange/S_Datensicherung.h"
#include "exchange/tev6uebernahme.h"
#include "exchange/uebernahmehilfen.h"
#include "platform/dialoge.h"

namespace {

Z7_Update::Quellenoeffner& quellenoeffner() {
    static Z7_Update::Quellenoeffner o;
    return o;
}

QString mitschraegstrich(const QString& ordner) {
    return ordner.endsWith(QLatin1Char('/')) ? ordner : ordner + QLatin1Char('/');
}

// A normal file of that name in the folder; the name is matched regardless of letter case, as
// on the drive version 6 was installed on.
bool normaledatei(const QString& ordner, const QString& name) { return !ordnerdatei(ordner, name, true).isEmpty(); }
QString dateipfad(const QString& ordner, const QString& name) {
    const QString p = ordnerdatei(ordner, name);
    return p.isEmpty() ? ordner + name : p;
}

}  // namespace

void Z7_Update::quellenoeffnersetzen(Quellenoeffner oeffner) { quellenoeffner() = std::move(oeffner); }

QString Z7_Update::standardordner() { return QDir::homePath() + QStringLiteral("/.wine/drive_c/programme/tev6"); }

Z7_Update::Z7_Update(QWidget* parent) : TevFenster(QStringLiteral("Z7_Update"), parent) {
    setWindowTitle(QStringLiteral("Datenübernahme aus TEV 6.0"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* kopflinks = new QLabel(QStringLiteral("Auswahl (In welchem Ordner ist TEV 6.0 installiert?)"), this);
    kopflinks->setObjectName(QStringLiteral("Label1(1)"));
    lw_ = new QComboBox(this);
    lw_->setObjectName(QStringLiteral("lw"));
    modell_ = new QFileSystemModel(this);
    modell_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    modell_->setRootPath(QString());
    verzeichnis_ = new QTreeView(this);
    verzeichnis_->setObjectName(QStringLiteral("verzeichnis"));
    verzeichnis_->setModel(modell_);
    for (int i = 1; i < modell_->columnCount(); ++i) verzeichnis_->hideColumn(i);
    verzeichnis_->header()->hide();
    verzeichnis_->setMinimumSize(340, 300);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("Label1(2)"));
    status_->setFrameShape(QFrame::Box);
    status_->setAlignment(Qt::AlignCenter);
    status_->setWordWrap(true);
    status_->setMinimumHeight(48);
    status_->setAutoFillBackground(true);
    QPalette p = status_->palette();
    p.setColor(QPalette::Window, QColor(0, 0, 128));
    p.setColor(QPalette::WindowText, Qt::white);
    status_->setPalette(p);

    auto* kopfrechts = new QLabel(QStringLiteral("Info über den Verlauf der Datenübernahme aus TEV 6.0"), this);
    kopfrechts->setObjectName(QStringLiteral("Label1(0)"));
    t_ = new QPlainTextEdit(this);
    t_->setObjectName(QStringLiteral("t"));
    t_->setReadOnly(true);
    t_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    t_->setMinimumSize(420, 360);
    QPalette g = t_->palette();
    g.setColor(QPalette::Base, QColor(0xC0, 0xFF, 0xC0));
    t_->setPalette(g);

    start_ = new QPushButton(QStringLiteral("Start"), this);
    start_->setObjectName(QStringLiteral("start"));
    start_->setAutoDefault(false);
    start_->hide();
    QSizePolicy platz = start_->sizePolicy();
    platz.setRetainSizeWhenHidden(true);
    start_->setSizePolicy(platz);
    auto* beenden = new QPushButton(QStringLiteral("&Schließen"), this);
    beenden->setObjectName(QStringLiteral("beenden"));
    beenden->setAutoDefault(false);

    auto* raster = new QGridLayout;
    raster->addWidget(kopflinks, 0, 0);
    raster->addWidget(kopfrechts, 0, 1);
    auto* links = new QVBoxLayout;
    links->addWidget(lw_);
    links->addWidget(verzeichnis_, 1);
    links->addWidget(status_);
    raster->addLayout(links, 1, 0);
    raster->addWidget(t_, 1, 1);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(start_);
    unten->addWidget(beenden);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(raster);
    layout->addLayout(unten);

    connect(verzeichnis_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& aktuell) {
                if (aktuell.isValid()) ordnerpruefen(modell_->filePath(aktuell));
            });
    connect(start_, &QPushButton::clicked, this, &Z7_Update::starten);
    connect(beenden, &QPushButton::clicked, this, &Z7_Update::schliessen);
    steuerelementeeinrichten();
}

Z7_Update::~Z7_Update() = default;

void Z7_Update::laden() {
    zieldatenbank_ = clientdatenbankoeffnen(datenbankpfad);
    const QSignalBlocker b(lw_);
    for (const QString& w : S_Datensicherung::laufwerke()) lw_->addItem(w, w);
    connect(lw_, qOverload<int>(&QComboBox::currentIndexChanged), this, &Z7_Update::laufwerkgewechselt);
    laufwerkgewechselt(lw_->currentIndex());
    aktivieren();
}

void Z7_Update::aktivieren() {
    const QString vorschlag = standardordner();
    if (normaledatei(vorschlag, QStringLiteral("tev6.mdb")) && normaledatei(vorschlag, QStringLiteral("tev6.exe")))
        ordnersetzen(vorschlag);
    normalzeiger();
}

void Z7_Update::laufwerkgewechselt(int index) {
    const QString wurzel = lw_->itemData(index).toString();
    const QFileInfo info(wurzel);
    if (!wurzel.isEmpty() && info.isDir() && info.isReadable()) {
        letzteslaufwerk_ = index;
        verzeichnis_->setRootIndex(modell_->index(wurzel));
        ordnersetzen(wurzel);
        return;
    }
    meldung(QStringLiteral("Das Laufwerk ist nicht ansprechbar! Bitte wählen Sie ein korrektes Laufwerk aus!"));
    lw_->setCurrentIndex(letzteslaufwerk_ >= 0 ? letzteslaufwerk_ : 0);
}

void Z7_Update::ordnersetzen(const QString& ordner) {
    const QModelIndex i = modell_->index(QDir::cleanPath(ordner));
    if (i.isValid() && i != verzeichnis_->currentIndex()) {
        verzeichnis_->setCurrentIndex(i);  // runs the check
        verzeichnis_->scrollTo(i);
    } else {
        ordnerpruefen(ordner);
    }
}

void Z7_Update::ordnerpruefen(const QString& pfad) {
    ordner_ = mitschraegstrich(pfad);
    if (normaledatei(ordner_, QStringLiteral("tev6.exe")) &&
        normaledatei(ordner_, QStringLiteral("Einstellungen.tv6"))) {
        status_->setText(
            QStringLiteral("TEV 6.0 wurde gefunden. Sie können jetzt mit [Start] die Übernahme anstarten!"));
        meldung(QStringLiteral("TEV 6.0 wurde gefunden! Sie können die Datenübernahme jetzt mit [Start] starten!"));
        start_->show();
    } else {
        status_->setText(QStringLiteral("Im aktuellen Ordner ist TEV 6.0 nicht installiert!"));
        start_->hide();
    }
}

void Z7_Update::protokollzeile(const QString& text) {
    t_->moveCursor(QTextCursor::End);
    t_->insertPlainText(text + QLatin1Char('\n'));
    t_->moveCursor(QTextCursor::End);
    t_->repaint();
}

void Z7_Update::starten() {
    if (frage(QStringLiteral("Durch die Datenübernahme von TEV 6.0 wird die Datenbasis in TEV 7.0 vorher komplett "
                             "gelöscht. D.h. der Datenbestand ist nach dem Import mit dem von TEV 6.0 identisch. Soll "
                             "die Datenübernahme wirklich ausgeführt werden?"),
              Knoepfe::JaNein, Antwort::Nein) != Antwort::Ja)
        return;
    if (hauptfenster() && hauptfenster()->zeilenanzahl() > 0 &&
        eingabefeld(QStringLiteral("Wie bereits erwähnt, wird durch die Datenübernahme aus TEV 6.0 der aktuelle "
                                   "Datenbestand von TEV 7.0 komplett gelöscht!. Falls Sie jetzt wirklich fortfahren "
                                   "möchten, dann geben Sie bitte das Wort  JA  ein!"),
                    QStringLiteral("TEV7")) != QLatin1String("JA")) {
        meldung(QStringLiteral("Der Datenimport wurde gestoppt!"));
        return;
    }
    Sanduhr sanduhr;
    t_->setPlainText(QString());
    protokollzeile(QStringLiteral("Die Datenübernahme wurde angestartet."));

    Tev6Uebernahme ablauf;
    ablauf.ordner = ordner_;
    ablauf.programmordner = programmpfad;
    ablauf.wirtschaftsjahr = gewaehlteswj.toInt();
    ablauf.protokollzeile = [this](const QString& zeile) { protokollzeile(zeile); };
    ablauf.anpassunghinweis = [] {
        meldung(
            QStringLiteral("Beim prüfen der Datenbasis wurde festgestellt, daß die Datenbasis auf eine neuere Version "
                           "angepaßt werden muß. Dabei werden den Maßnahmen Saat, Ernte, Düngung, Pflanzenschutz, "
                           "Bodenbearbeitung, Schlagkosten und Pacht zu dem Datum auch das Wirtschaftsjahr "
                           "eingetragen, dem die Buchung zugeordnet werden muß.") +
            zeilenumbruch + zeilenumbruch +
            QStringLiteral("Die Zuordnung erfolgt automatisch und ist abhängig davon, welchen Zeitraum Sie in den "
                           "Einstellung als Wirtschaftsjahresbereich (01.01. bis 31.12. oder 01.07. bis 30.06.) "
                           "definiert haben. Falls Sie Buchungen vorgenommen haben, die außerhalb der zeitlich "
                           "automatisch festgelegten Routine liegen, dann müssen diese händisch nachkorrigiert "
                           "werden."));
    };
    ablauf.schlaegeverteilenfragen = [] {
        return frage(QStringLiteral("In TEV 7.0 können die Schläge (ähnlich wie in TEV 5.0) für jedes Wirtschaftsjahr "
                                    "getrennt verwaltet werden und es kann von Wirtschaftsjahr zu Wirtschaftsjahr "
                                    "geblättert werden.") +
                     zeilenumbruch + zeilenumbruch +
                     QStringLiteral("Da in TEV 6.0 die Schläge in einer Gesamtliste verwaltet wurde, kann TEV 7.0 "
                                    "die Schläge nur aufgrund von Buchungen in verschiedenen "
                                    "Wirtschaftsjahren/Erntejahren ablegen. Dabei wird jeder Schlag einem WJ "
                                    "zugeordnet, bei dem im entsprechenden Jahr eine Saat-, Ernte-, Dünge-, "
                                    "Pflanzenschutz-, Pacht- oder Bodenbearbeitsungsmaßnahme stattgefunden hat.") +
                     zeilenumbruch + zeilenumbruch +
                     QStringLiteral("Sollen die Schläge aufgrund dieser Kriterien bis max. 10 Jahre zurück den "
                                    "Wirtschaftsjahren zugeordnet werden? Sie können die Schläge auch manuell "
                                    "rückwirkend den Wirtschaftsjahren zuordnen. Diese Funktion kann bei vielen "
                                    "Schlägen einige Sekunden dauern.")) == Antwort::Ja;
    };
    ablauf.schlaegeverteilt = [](int von, int bis) {
        meldung(QStringLiteral("Die Schläge wurden max. 10 Jahren zwischen %1 und %2 eingefügt. Die Schlagfläche wurde "
                               "dabei nicht verändert. Falls sich bei einigen Schlägen in den letzten Jahren die "
                               "Schlagfläche verändert hatte, sollten Sie diese ggf. in nächster Zeit noch händisch "
                               "anpassen.")
                    .arg(von)
                    .arg(bis));
    };

    try {
        const QString mdb = dateipfad(ordner_, QStringLiteral("tev6.mdb"));
        std::unique_ptr<Tev6Quelle> quelle;
        if (quellenoeffner())
            quelle = quellenoeffner()(mdb);
        else
            quelle = std::make_unique<Mdbquelle>(mdb);
        tev6uebernehmen(zieldatenbank_, *quelle, ablauf);
    } catch (const std::exception& e) {
        const QString grund = uebernahmefehlertext(e);
        protokollzeile(QStringLiteral("Die Datenübernahme wurde abgebrochen."));
        sanduhr.beenden();
        meldung(QStringLiteral("Die Datenübernahme aus TEV 6.0 wurde abgebrochen. Der Datenbestand von TEV 7.0 ist "
                               "unverändert geblieben.") +
                    zeilenumbruch + zeilenumbruch + grund,
                Symbol::Kritisch);
        return;
    }

    // The crop year of a booking now comes from its date, also after the next start.
    if (const QString fehler = einstellungenspeichern(); !fehler.isEmpty()) meldung(fehler, Symbol::Warnung);
    protokollzeile(QStringLiteral("Die Übernahme wurde erfolgreich abgeschlossen."));
    meldung(QStringLiteral("Die Datenübernahme aus TEV 6.0 war erfolgreich. Bitte bachten Sie folgende Hinweise:") +
            zeilenumbruch +
            QStringLiteral("Falls die Daten nicht korrekt übernommen wurden, kontrollieren Sie bitte, ob Sie TEV 6.0 "
                           "doppelt und somit in einem anderen Verzeichnis installiert haben."));
    meldung(QStringLiteral("Hinweis:") + zeilenumbruch + zeilenumbruch +
            QStringLiteral("TEV 7.0 wird jetzt beendet. Beim nächsten Programmstart sind alle Daten aus TEV 6.0 in "
                           "TEV 7.0 eingearbeitet."));
    sanduhr.beenden();
    normalzeiger();
    // The program ends at once: no window runs its closing steps.
    reject();
    if (Hauptfenster* h = hauptfenster())
        h->programmbeenden();
    else
        QCoreApplication::exit(0);
}

void Z7_Update::schliessen() {
    zieldatenbank_.schliessen();
    accept();
}

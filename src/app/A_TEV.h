#pragma once
// The main window: the field list of the chosen crop year with its statistics, the menus, the
// tool bar and the pop-up menu that open every other window, the start-up and the exit.
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPair>
#include <functional>
#include <memory>

#include "core/hauptfenster.h"
#include "core/rasterfeldliste.h"
#include "platform/modal.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLockFile;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolBar;
class QToolButton;
class Raster;

class A_TEV : public QMainWindow, public RasterListe<Hauptfenster>, public Aktivierbar {
    Q_OBJECT
public:
    explicit A_TEV(QWidget* eltern = nullptr);
    ~A_TEV() override;

    // Form_Load: the start-up. False when the program must end (second instance, regional
    // settings); the message has been shown then.
    bool laden();
    // Form_Activate: after start and whenever a modal window opened from here has closed.
    void aktivieren() override;
    // Form_QueryUnload: the exit steps (once); the window closes afterwards.
    void beenden();

    void datentevlesen();
    void datenschlagstatistik();
    void bedienungfreigeben(bool an);
    void befehlefreigeben();
    void fensteraufteilen();

    // Commands reached from the controls and menus.
    void werkzeugklick(const QString& schluessel);  // tool bar, by key
    void popupklick(int index);                     // pop-up entry popzeile(index)
    void wjvornach(int index);                      // 0 previous, 1 next crop year
    void abwaerts(int index);                       // 0 next, 1 previous row, wrapping
    void markierennachfrucht();                     // komfrucht
    void markierennachstatus();                     // romarkieren
    void schlagloeschen();
    void markiertezuselektierten();
    void selektiertezumarkierten();
    void schlaegeselektieren();
    void anbauplanungverlaengern();
    void schlaegezusammenfuegen();

    // Hauptfenster
    void listelesen() override { datentevlesen(); }
    void statistikberechnen() override { datenschlagstatistik(); }
    void felderauffrischen(const QList<qint64>& ids) override;
    QString informationstext() const override;
    void informationstextsetzen(const QString& text) override;
    // After a client change: the options from S[89] and S[90], the crops to mark by, the list
    // and its statistics.
    void allesneulesen() override;
    // Ends at once: no activation or exit step runs any more (a restore has just put back the
    // settings file and the databases).
    void programmbeenden() override;

    Raster* datali() const { return datali_; }
    Raster* gridli() const { return gridli_; }
    // The table name and highest ID per table recorded for the change list.
    const QList<QPair<QString, QString>>& startstand() const { return startstand_; }

protected:
    Raster* feldraster() const override { return datali_; }
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    enum class Regel { Immer, Schlag, Zeilen };
    struct Befehl {
        QAction* aktion = nullptr;
        Regel regel = Regel::Immer;
        QString ziel;  // the registered window or routine it needs; empty: always there
    };

    void menueanlegen();
    void werkzeugleisteanlegen();
    void popupanlegen();
    void fensterinhaltanlegen();
    void fensterplatzieren();
    void fruchtartenlesen();
    void optionensetzen();

    // A menu entry; `ziel` names the window or routine it needs to be usable.
    QAction* eintrag(QMenu* menue, const QString& name, const QString& text, Regel regel, const QString& ziel,
                     std::function<void()> aktion);
    // The usual opener: hourglass, the values set by `vorher`, then the window modally.
    QAction* fenstereintrag(QMenu* menue, const QString& name, const QString& text, Regel regel, const QString& fenster,
                            std::function<void()> vorher = {});
    QMenu* untermenue(QMenu* menue, const QString& name, const QString& text, Regel regel);
    void oeffne(const QString& fenster, bool sanduhr = true);
    bool verfuegbar(const QString& ziel) const;
    void schlaginfo();
    void statistikoptiongeklickt(int index);
    void ansichtoptiongeklickt(int index);
    void aenderungslistezeigen();

    Raster* datali_ = nullptr;
    Raster* gridli_ = nullptr;
    QPlainTextEdit* text1_ = nullptr;
    QPushButton* cmdok_ = nullptr;
    QPushButton* abwaerts_[2] = {};
    QPushButton* comdrucken_ = nullptr;
    QToolButton* linksrechts_ = nullptr;
    QWidget* unten_ = nullptr;
    QLabel* bezstatistik_[4] = {};
    QRadioButton* optistati_[8] = {};
    QRadioButton* optiansicht_[2] = {};
    QCheckBox* konbewfl_ = nullptr;
    QComboBox* komfrucht_ = nullptr;
    QLabel* bezwj_ = nullptr;
    QToolBar* mleiste_ = nullptr;
    QList<QMenu*> hauptmenues_;
    QMenu* popupliste_ = nullptr;

    QList<Befehl> befehle_;                               // menu entries and submenus with their rule
    QHash<QString, std::function<void()>> befehlaktion_;  // entry name → its command
    QList<QPair<QAction*, Befehl>> werkzeuge_;            // tool-bar buttons with their rule
    QHash<QString, QString> werkzeugbefehl_;              // key → entry name
    QList<QPair<QAction*, QString>> popupziele_;          // pop-up entries with the window they need

    std::unique_ptr<QLockFile> sperre_;
    int startabgeschlossen_ = 0;
    QList<QPair<QString, QString>> startstand_;
    QString startstandpfad_;
    bool beendet_ = false;
    // Set when a window ended the program at once (a restore, a compaction): no exit step and
    // no activation may run after it, so the files it left stay as they are.
    bool sofortende_ = false;
};

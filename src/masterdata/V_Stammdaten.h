#pragma once
// The master-data window: one of eight master tables at a time, switched by kind, with new,
// change, copy under a new key, delete, the list print and the import.
#include <QList>
#include <memory>

#include "platform/datenbank.h"
#include "masterdata/stammlistendruck.h"
#include "core/tevfenster.h"

class QButtonGroup;
class QMenu;
class QProgressBar;
class QPushButton;
class Raster;
class Rasterliste;
class Stammliste;

// What the copy does with a new key, without the window: copies the row of `id` of the kind's
// table under `schluessel` (stored form, cut to the key column). Returns the message to show,
// empty when the copy was made or the source row is gone.
// `fruchtart` is the crop kind of the row copied (kind 5 checks kind and new variety together).
QString stammsatzkopieren(const Datenbank& db, int art, qint64 id, const QString& schluessel,
                          const QString& fruchtart = QString());

// The list print of a kind: the columns of the table and one text per row (single values with
// two decimals, currency as an amount).
Stammdatenliste stammdatenlistenzeilen(const Datenbank& db, int art);

class V_Stammdaten : public TevFenster {
    Q_OBJECT
public:
    explicit V_Stammdaten(QWidget* parent = nullptr);
    ~V_Stammdaten() override;

    void laden() override;
    void aktivieren() override;

    // The list `li` as the detail windows read it.
    Stammliste* liste() const;

    void stammdatenlesen();
    void neu();
    void aendern();
    void kopieren();
    void loeschen();
    void listen();
    void artwechseln(int art);

private:
    void detailfensteroeffnen();
    bool detailfensterda(int art) const;
    void knoepfesperren(bool gesperrt);

    Datenbank db_;
    Raster* li_;
    QButtonGroup* opti_;
    QMenu* popupliste_;
    QProgressBar* meter_;
    QList<QPushButton*> knoepfe_;  // Neu, Ändern, Löschen, listen, Hilfe, Schließen
    QPushButton* kopieren_;
    QPushButton* import_;
    std::unique_ptr<Rasterliste> liste_;
};

#pragma once
// The observations of one plant-protection booking: the booking list's current booking. New and
// changed observations go through the entry window; copy to a new date, delete, and steps to the
// previous or next booking of the booking list.
#include "core/tevfenster.h"
#include "platform/datenbank.h"

class Raster;
class QMenu;

class M_Massnahmen_PfSchutz_Beobacht : public TevFenster {
    Q_OBJECT
public:
    explicit M_Massnahmen_PfSchutz_Beobacht(QWidget* parent = nullptr);
    void laden() override;
    void aktivieren() override { beobachtungeneinlesen(); }
    void beobachtungeneinlesen();

    Raster* liste() const { return li_; }
    // The booking the observations belong to, and its date ("dd.mm.yyyy").
    qint64 buchung() const;
    QString buchungsdatum() const;

private:
    void neu();
    void aendern();
    void loeschen();
    void kopieren();
    void buchungschritt(int richtung);

    Datenbank db_;
    Raster* li_ = nullptr;
    QMenu* popupliste_ = nullptr;
};

// Copies observation `id` to `datum` ("dd.mm.yyyy"): every column but ID taken over. Returns
// the new ID, 0 when the observation is gone.
qint64 beobachtungkopieren(const Datenbank& db, qint64 id, const QString& datum);

#pragma once
// What a booking window reads of and does to the grid of the booking list that opened it: the
// current booking, and the cursor that "OK + &Vorheriger" and "OK + &Nächster" move in "Ändern".
#include <QList>
#include <QtGlobal>

class Buchungsliste {
public:
    virtual ~Buchungsliste() = default;
    // The ID of the current booking, 0 when the list is empty.
    virtual qint64 aktuellebuchung() const = 0;
    // Move the current row one back or on, wrapping at both ends.
    virtual void vorherige() = 0;
    virtual void naechste() = 0;
    // Reads the list again from the database, keeping the current booking where it still exists.
    virtual void neulesen() = 0;
};

// The booking list that is open, nullptr when none is; the booking list sets it while it shows.
Buchungsliste* offenebuchungsliste();
void offenebuchungslistesetzen(Buchungsliste* liste);

// A booking list held in memory (IDs in list order), for tests and for callers without a grid.
class EinfacheBuchungsliste : public Buchungsliste {
public:
    explicit EinfacheBuchungsliste(QList<qint64> ids = {}, int aktuell = 0) : ids_(std::move(ids)), aktuell_(aktuell) {}
    qint64 aktuellebuchung() const override { return ids_.isEmpty() ? 0 : ids_.value(aktuell_); }
    void vorherige() override {
        if (!ids_.isEmpty()) aktuell_ = aktuell_ > 0 ? aktuell_ - 1 : int(ids_.size()) - 1;
    }
    void naechste() override {
        if (!ids_.isEmpty()) aktuell_ = aktuell_ + 1 < ids_.size() ? aktuell_ + 1 : 0;
    }
    void neulesen() override {}
    void setzeids(QList<qint64> ids, int aktuell = 0) {
        ids_ = std::move(ids);
        aktuell_ = aktuell;
    }

private:
    QList<qint64> ids_;
    int aktuell_ = 0;
};

/*
 * Holds the open master-data window's list in a file-wide pointer and provides two lists behind
 * Stammliste. Tabellenliste copies a whole table into memory, with rows counted from 1.
 * Rasterliste reads through a grid and keeps the rows read again after a save in frisch_; its
 * zelle prefers those rows over the grid's text.
 */
#include "masterdata/stammliste.h"

#include "core/routinen.h"
#include "platform/katalog.h"
#include "platform/raster.h"

namespace {
// Null until stammdatenlistesetzen is called.
Stammliste* g_liste = nullptr;
}

Stammliste* stammdatenliste() { return g_liste; }
void stammdatenlistesetzen(Stammliste* liste) { g_liste = liste; }

Tabellenliste::Tabellenliste(const Datenbank& db, const QString& tabelle, const QString& sortierung)
    : db_(db), tabelle_(tabelle), sortierung_(sortierung) {
    neulesen();
}

void Tabellenliste::neulesen() {
    // The sort clause is appended as it is given.
    QString sql = QStringLiteral("select * from \"%1\"").arg(tabelle_);
    if (!sortierung_.isEmpty()) sql += QStringLiteral(" order by ") + sortierung_;
    Datensatzgruppe rs = db_.abfrage(sql);
    spalten_.clear();
    zeilen_.clear();
    for (int i = 0; i < rs.spaltenanzahl(); ++i) spalten_ << rs.spaltenname(i);
    for (; !rs.eof(); rs.naechsterDatensatz()) {
        QList<Wert> z;
        for (int i = 0; i < rs.spaltenanzahl(); ++i) z << rs.feld(i);
        zeilen_.push_back(z);
    }
    // A current row beyond the new row count falls back to 0, meaning none.
    if (aktuell_ > zeilenanzahl()) aktuell_ = 0;
}

Wert Tabellenliste::wert(const QString& spalte, int zeile) const {
    // Row 0, or any row out of range, gives an empty Wert.
    if (zeile < 1 || zeile > zeilenanzahl()) return {};
    for (int i = 0; i < spalten_.size(); ++i)
        if (spalten_[i].compare(spalte, Qt::CaseInsensitive) == 0) return zeilen_[zeile - 1].value(i);
    return {};
}

QString Tabellenliste::zelle(const QString& spalte, int zeile) const { return feldtext(wert(spalte, zeile)); }

void Tabellenliste::zeileneulesen(int zeile) {
    if (zeile < 1 || zeile > zeilenanzahl()) return;
    const Wert id = wert(QStringLiteral("ID"), zeile);
    if (id.istNull()) return;
    Datensatzgruppe rs = db_.abfrage(QStringLiteral("select * from \"%1\" where ID = ?").arg(tabelle_), {id});
    if (rs.eof()) return;
    QList<Wert> z;
    // The row is read by the list's own column names, so it keeps the column order of the last
    // full read.
    for (int i = 0; i < spalten_.size(); ++i) z << rs.feld(spalten_[i]);
    zeilen_[zeile - 1] = z;
}

void Tabellenliste::zeileentfernen(int zeile) {
    if (zeile < 1 || zeile > zeilenanzahl()) return;
    zeilen_.erase(zeilen_.begin() + (zeile - 1));
    // A current row past the new end moves to the last row; removing the only row leaves 0.
    if (aktuell_ > zeilenanzahl()) aktuell_ = zeilenanzahl();
}

void Rasterliste::setzequelle(const Datenbank& db, const QString& tabelle) {
    db_ = db;
    tabelle_ = tabelle;
    // The rows read again belonged to the earlier source and are dropped.
    frisch_.clear();
}

int Rasterliste::zeilenanzahl() const { return li_->zeilenanzahl(); }
int Rasterliste::aktuellezeile() const { return li_->aktuellezeile(); }
void Rasterliste::setzeaktuellezeile(int zeile) { li_->setzeaktuellezeile(zeile); }

QString Rasterliste::zelle(const QString& spalte, int zeile) const {
    // A row read again after a save wins over the grid; column names are compared ignoring case.
    auto it = frisch_.constFind(zeile);
    if (it != frisch_.constEnd()) {
        for (auto s = it->constBegin(); s != it->constEnd(); ++s)
            if (s.key().compare(spalte, Qt::CaseInsensitive) == 0) return s.value();
    }
    return feldtext(Wert(li_->zelle(spalte, zeile)));
}

void Rasterliste::zeileneulesen(int zeile) {
    if (zeile < 1 || zeile > zeilenanzahl()) return;
    const Tabelle* t = Katalog::tabelle(tabelle_);
    // Without a catalogue table or an open connection the row is not read again and the grid's
    // text stays.
    if (!t || !db_.istOffen()) return;
    Datensatzgruppe rs = db_.abfrage(QStringLiteral("select * from \"%1\" where ID = ?").arg(t->name),
                                     {Wert(zelle(QStringLiteral("ID"), zeile).toLongLong())});
    if (rs.eof()) return;
    QHash<QString, QString> werte;
    for (int i = 0; i < rs.spaltenanzahl(); ++i) werte.insert(rs.spaltenname(i), feldtext(rs.feld(i)));
    frisch_.insert(zeile, werte);
}

#include "core/feldliste.h"

#include "core/globale.h"

namespace {
Feldliste* g_liste = nullptr;
}

Feldliste* hauptfeldliste() { return g_liste; }
void hauptfeldlistesetzen(Feldliste* liste) { g_liste = liste; }

qint64 Feldliste::aktuelleid() const {
    const int z = aktuellezeile();
    return z > 0 ? zelle(QStringLiteral("ID"), z).toLongLong() : 0;
}

QList<qint64> Feldliste::markierteids() const {
    QList<qint64> ids;
    for (int i = 0; i < markiertanzahl(); ++i) ids << zelle(QStringLiteral("ID"), markiertezeile(i)).toLongLong();
    return ids;
}

EinfacheFeldliste::EinfacheFeldliste(QStringList spalten) : spalten_(std::move(spalten)) {}

void EinfacheFeldliste::zeileanfuegen(const QStringList& werte) {
    zeilen_.push_back(werte);
    if (aktuell_ == 0) aktuell_ = 1;
}

void EinfacheFeldliste::leeren() {
    zeilen_.clear();
    markiert_.clear();
    aktuell_ = 0;
}

QString EinfacheFeldliste::zelle(const QString& spalte, int zeile) const {
    int s = -1;
    for (int i = 0; i < spalten_.size(); ++i)
        if (spalten_[i].compare(spalte, Qt::CaseInsensitive) == 0) s = i;
    if (s < 0 || zeile < 1 || zeile > zeilenanzahl()) return {};
    return zeilen_[zeile - 1].value(s);
}

void EinfacheFeldliste::markieren(int zeile, bool an) {
    if (zeile < 1 || zeile > zeilenanzahl()) return;
    markiert_.removeAll(zeile);
    if (an) markiert_.append(zeile);
}

void EinfacheFeldliste::zeileentfernen(int zeile) {
    if (zeile < 1 || zeile > zeilenanzahl()) return;
    const QString id = zelle(QStringLiteral("ID"), zeile);
    if (!id.isEmpty() && datenbank.istOffen())
        datenbank.ausfuehren(QStringLiteral("DELETE FROM Schläge WHERE ID = ? AND Jahr = ?"),
                             {Wert(id.toLongLong()), Wert(gewaehlteswj.toLongLong())});
    zeilen_.erase(zeilen_.begin() + (zeile - 1));
    QList<int> neu;
    for (int m : markiert_)
        if (m != zeile) neu << (m > zeile ? m - 1 : m);
    markiert_ = neu;
    if (aktuell_ > zeilenanzahl()) aktuell_ = zeilenanzahl();
}

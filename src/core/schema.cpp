#include "core/schema.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

void schemaregistrieren() {
    static bool fertig = false;
    if (fertig) return;
    Katalog::setzen(&tevschema());
    fertig = true;
}

Datenbank clientdatenbankoeffnen(const QString& pfad) {
    schemaregistrieren();
    return Datenbank::oeffnen(pfad);
}

namespace {
// Catalog index name -> table; the first table to use a name keeps it, later ones qualify it.
const QHash<QString, QString>& indexbesitzer() {
    static const QHash<QString, QString> b = [] {
        QHash<QString, QString> h;
        for (const auto& t : tevschema())
            for (const auto& s : t.spalten)
                for (const auto& i : s.indexe)
                    if (!h.contains(i.toLower())) h.insert(i.toLower(), t.name);
        return h;
    }();
    return b;
}
}  // namespace

QString physischerindexname(const QString& tabelle, const QString& index) {
    const QString besitzer = indexbesitzer().value(index.toLower());
    if (besitzer.isEmpty() || besitzer == tabelle) return index;
    return index + QLatin1Char('_') + tabelle;
}

void clientdatenbankanlegen(const QString& pfad) {
    schemaregistrieren();
    const QString temp = pfad + QStringLiteral(".neu");
    QFile::remove(temp);
    try {
        {
            Datenbank db = Datenbank::anlegen(temp);
            Transaktion t(db);
            for (const auto& tab : tevschema()) {
                QStringList spalten;
                for (const auto& s : tab.spalten) spalten << QStringLiteral("\"%1\" %2").arg(s.name, sqlitetyp(s));
                db.ausfuehren(
                    QStringLiteral("CREATE TABLE \"%1\" (%2)").arg(tab.name, spalten.join(QStringLiteral(", "))));
                for (const auto& s : tab.spalten)
                    for (const auto& i : s.indexe)
                        db.ausfuehren(QStringLiteral("CREATE INDEX \"%1\" ON \"%2\" (\"%3\")")
                                          .arg(physischerindexname(tab.name, i), tab.name, s.name));
            }
            const QStringList geo = {QStringLiteral("Nord"),     QStringLiteral("Ost"),      QStringLiteral("Süd"),
                                     QStringLiteral("West"),     QStringLiteral("Nord-Ost"), QStringLiteral("Süd-Ost"),
                                     QStringLiteral("Süd-West"), QStringLiteral("Nord-West")};
            const QStringList gruppe = {
                QStringLiteral("Beizmittel"),  QStringLiteral("Fungizide"),           QStringLiteral("Insektizide"),
                QStringLiteral("Herbizide"),   QStringLiteral("Molluskizide"),        QStringLiteral("Nematizide"),
                QStringLiteral("Rodentizide"), QStringLiteral("Sonstige Wirkstoffe"), QStringLiteral("Haftmittel")};
            const QStringList frucht = {QStringLiteral("Obst"), QStringLiteral("Getreide"), QStringLiteral("Gemüse")};
            auto saeen = [&](const QString& tabelle, const QStringList& werte) {
                for (const auto& w : werte)
                    db.ausfuehren(QStringLiteral("INSERT INTO \"%1\" (Inhalt) VALUES (?)").arg(tabelle), {Wert(w)});
            };
            saeen(QStringLiteral("Liste_Geogr_Lage"), geo);
            saeen(QStringLiteral("Liste_PfSchutzGruppe"), gruppe);
            saeen(QStringLiteral("Liste_PfSchutzAnwendungFrucht"), frucht);
            t.bestaetigen();
        }
        Datenbank::dateischliessen(temp);
    } catch (...) {
        Datenbank::dateischliessen(temp);
        QFile::remove(temp);
        throw;
    }
    if (!QFile::rename(temp, pfad)) {
        QFile::remove(temp);
        throw DatenbankFehler(QStringLiteral("Die Datenbank %1 kann nicht angelegt werden.").arg(pfad));
    }
}

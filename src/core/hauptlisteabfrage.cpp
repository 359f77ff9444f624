/*
 * Builds and parses the main list's query text, turning it into the Schläge columns the catalog
 * knows and back.
 */
#include "core/hauptlisteabfrage.h"

#include "platform/katalog.h"

const QString standardlistenabfrage = QStringLiteral(
    "select Schlag, Parzelle, Schlagfläche_ha, Fläche_Bew, DB_Faktor, Gemarkung, Gemarkungsnr, Eigentum, "
    "Pächter_Schlag, Selektiert, Bewirtschaftet, L_Saat, L_Saatgut, L_Ernte, L_Erntegut, L_Düngung, L_Pfschutz, "
    "Vor_Frucht, Akt_Frucht, Nach_Frucht, Bodenart, Bodeneigenschaft, Staunässe, Pflugsohle, Stichwort, "
    "Krumentiefe_cm, Waldschatten_P, Humusgehalt_P, Tongehalt_P, Steinbesatz_P, Hofentfernung_km, Höhe_NN_m, "
    "Feldlänge_m, Feldbreite_m, Hangneigung_P, Geogr_Lage, Gewässerabstand_m, Tallage, Windlage, "
    "Wasserschutzgebiet, Naturschutzgebiet, Anmerkungen, Grafikdatei, ID from Schläge");

// The names between "select" and "from" that are columns of Schläge, spelt as the catalog does.
QStringList abfragespalten(const QString& abfrage) {
    QStringList r;
    QString t = abfrage.trimmed();
    // A query that does not start with "select " in some case gives no columns.
    if (!t.startsWith(QStringLiteral("select "), Qt::CaseInsensitive)) return r;
    t = t.mid(7);
    // The last " from " in any case ends the column part; without one nothing is taken.
    const int von = t.lastIndexOf(QStringLiteral(" from "), -1, Qt::CaseInsensitive);
    if (von < 0) return r;
    for (const QString& teil : t.left(von).split(QLatin1Char(','))) {
        const Spalte* s = Katalog::spalte(QStringLiteral("Schläge"), teil.trimmed());
        if (s && !r.contains(s->name)) r << s->name;
    }
    return r;
}

QStringList listenspalten(QString& t18) {
    // The "Stichwort" test is case-sensitive. t18 is replaced in place, so the caller gets the
    // query that was really used.
    if (t18.trimmed().isEmpty() || !t18.contains(QStringLiteral("Stichwort"))) t18 = standardlistenabfrage;
    QStringList spalten = abfragespalten(t18);
    // A query that names no known column also falls back to the default, and the caller then gets
    // the default's columns.
    if (spalten.isEmpty()) {
        t18 = standardlistenabfrage;
        spalten = abfragespalten(t18);
    }
    return spalten;
}

QString listenabfrage(const QStringList& spalten) {
    // The names are joined as given; an empty list gives "select  from Schläge".
    return QStringLiteral("select ") + spalten.join(QStringLiteral(", ")) + QStringLiteral(" from Schläge");
}

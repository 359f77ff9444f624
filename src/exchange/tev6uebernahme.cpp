/*
 * Copies a version-6 database into the client database within one transaction. tev6uebernehmen
 * pins the booking crop-year setting to 1 and runs a Lauf. Once the transaction is committed, it
 * puts the queued pictures and farm-gate files in place; any failure restores the setting,
 * discards the queue and rethrows. Lauf::ausfuehren first empties the target tables and decides
 * whether booking years must come from dates. It then copies table after table through
 * tabelleuebernehmen: each source column goes under its own name, and Regel entries supply
 * renamed, converted or fixed columns. Afterwards booking years are raised by one, then lists,
 * farm-gate files and, on request, field copies for earlier years follow.
 */
#include "exchange/tev6uebernahme.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include "core/einstellung.h"
#include "core/globale.h"
#include "core/routinen.h"
#include "core/zeitraum.h"
#include "exchange/uebernahmedateien.h"
#include "platform/katalog.h"
#include "platform/programmordner.h"

namespace {

// The label every Zeilenschreiber of this take-over is given.
const QString ktev6 = QStringLiteral("TEV 6.0");

// The seven booking tables, in the order their crop years are handled.
const QStringList kbuchungstabellen = {
    QStringLiteral("Düngung"),         QStringLiteral("Pflanzenschutz"), QStringLiteral("Saat"),
    QStringLiteral("Ernte"),           QStringLiteral("Pacht"),          QStringLiteral("Schlagkosten"),
    QStringLiteral("Bodenbearbeitung")};

// A column rule: the target column and the value it gets from the source row.
struct Regel {
    QString spalte;
    // Computes the value from the source table and row; it is called once per row, after the plain
    // column copy.
    std::function<Wert(const Quelltabelle&, const Werte&)> wert;
    QString quelle;  // the source column whose value the rule takes over as it is; empty for others
};

// The same value for every row; with no source column, fuerziel is not applied to it.
Regel fest(const QString& spalte, const Wert& wert) {
    return {spalte, [wert](const Quelltabelle&, const Werte&) { return wert; }, QString()};
}
// Copies a source column under another target name; q.wert throws when the source lacks it. Saat
// uses it to move Eupepgap_Nr to Eurepgap_Nr.
Regel ausspalte(const QString& spalte, const QString& quelle) {
    return {spalte, [quelle](const Quelltabelle& q, const Werte& z) { return q.wert(z, quelle); }, quelle};
}

// A value of the old database as its client column takes it: a Yes/No value reaches a text
// column as the letters the client keeps there, "J" or "N" (a number column keeps -1 and 0).
Wert fuerziel(const Quelltabelle& q, const QString& quellspalte, const Wert& w, const QString& tabelle,
              const QString& zielspalte) {
    // Null values and columns not listed as Yes/No pass through unchanged.
    if (w.istNull() || !q.istjanein(quellspalte)) return w;
    const Tabelle* t = Katalog::tabelle(tabelle);
    const Spalte* s = t ? t->spalte(zielspalte) : nullptr;
    // An unknown table or column, or a target that is neither text nor memo, keeps the number -1
    // or 0.
    if (!s || (s->typ != Spaltentyp::Text && s->typ != Spaltentyp::Memo)) return w;
    // Any non-zero number counts as Yes: -1 gives "J", 0 gives "N".
    return Wert(w.zahl() != 0 ? QStringLiteral("J") : QStringLiteral("N"));
}

// The number at the start of a text ("2006" and "2006a" give 2006, "" and "x" give 0).
qint64 zahlamanfang(const QString& text) {
    int i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' ')) ++i;
    bool minus = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        minus = text[i] == QLatin1Char('-');
        ++i;
    }
    qint64 n = 0;
    while (i < text.size() && text[i].isDigit() && n < 100000000000LL) n = n * 10 + text[i++].digitValue();
    return minus ? -n : n;
}

// The part of a field picture's path below the version-6 folder `ordner` (ending in "/"), with
// "/" between its folders; empty when the picture lies elsewhere. The old program ran on
// Windows: backslashes separate folders and letter case does not count. A path written there
// ("C:\Programme\TEV6\Bilder\Acker.bmp") names the old folder as it stood on that computer;
// the picture lies in it when a folder of the path has the chosen folder's name.
QString bildimordner(const QString& pfad, const QString& ordner) {
    QString p = pfad;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // After backslashes become slashes, a path that starts with the chosen folder, in any letter
    // case, gives the rest after it.
    if (p.startsWith(ordner, Qt::CaseInsensitive)) return p.mid(ordner.size());
    // Only a path written on Windows, with a backslash or a drive letter, is searched for the
    // folder's name; any other path outside the folder gives an empty text.
    const bool windowspfad = pfad.contains(QLatin1Char('\\')) || (p.size() > 2 && p.at(1) == QLatin1Char(':'));
    const QString name = QDir(ordner).dirName();
    if (!windowspfad || name.isEmpty()) return {};
    const QStringList teile = p.split(QLatin1Char('/'));
    // The last part is the file name and is never matched, and the first matching folder wins:
    // with the folder "/daten/alt/", the path "D:\Alt\Fotos\Hof.bmp" gives "Fotos/Hof.bmp".
    for (int i = 0; i + 1 < teile.size(); ++i)
        if (teile[i].compare(name, Qt::CaseInsensitive) == 0) return teile.mid(i + 1).join(QLatin1Char('/'));
    return {};
}

// `basis` (ending in "/") followed by the relative path `rest`, each of its folders and its file
// spelt as they are on the disk when one of that name exists whatever its letter case.
QString aufplatte(const QString& basis, const QString& rest) {
    QString pfad = basis;
    // Once a part is not found, vorhanden stays false and the remaining parts are appended as
    // given, without listing folders that cannot exist.
    bool vorhanden = true;
    const QStringList teile = rest.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (int i = 0; i < teile.size(); ++i) {
        const QString& gesucht = teile[i];
        QString teil = gesucht;
        if (vorhanden) {
            vorhanden = false;
            // The listing is scanned to the end unless the exact spelling turns up, so an exact
            // match beats an earlier one that differs only in case. With only "Bilder" on the
            // disk, "bilder/x.bmp" becomes "Bilder/x.bmp".
            for (const QString& e : QDir(pfad).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
                if (e.compare(gesucht, Qt::CaseInsensitive) == 0) {
                    vorhanden = true;
                    teil = e;
                    if (e == gesucht) break;  // the exact spelling wins over another of the same name
                }
        }
        pfad += teil;
        // A slash goes only between parts, so the result ends in the last part's name.
        if (i + 1 < teile.size()) pfad += QLatin1Char('/');
    }
    return pfad;
}

// The date of a value as "dd.mm.yyyy" (a text is taken as it stands).
QString datumstext(const Wert& w) {
    // Any other value goes through feldtext; a date comes out as, for example, "05.03.2006".
    if (w.istDatum()) return w.datum().toString(QStringLiteral("dd.MM.yyyy"));
    return feldtext(w);
}

// One take-over run: it holds the target database, the source, the caller's options and the file
// queue, and keeps the per-run state its steps share.
class Lauf {
public:
    Lauf(const Datenbank& ziel, const Tev6Quelle& quelle, const Tev6Uebernahme& a, Uebernahmedateien& dateien)
        : ziel_(ziel), quelle_(quelle), a_(a), dateien_(dateien) {}

    void ausfuehren();
    // The pictures named in the fields that the version-6 folder does not hold.
    const QStringList& fehlendebilder() const { return fehlendebilder_; }

private:
    void protokoll(const QString& zeile) {
        // Without a log callback, log lines are dropped.
        if (a_.protokollzeile) a_.protokollzeile(zeile);
    }
    Quelltabelle lesen(const QString& tabelle) {
        Quelltabelle q = quelle_.tabelle(tabelle);
        // Booking tables get a derived Jahr column when ausfuehren found the old layout; that flag
        // must be set before the first booking table is read.
        if (buchungsjahrausdatum_ && kbuchungstabellen.contains(tabelle)) jahrausdatum(q);
        return q;
    }
    // Copies every row of a source table into the client table of the same name.
    void tabelleuebernehmen(const QString& tabelle, const QStringList& ausgelassen, const std::vector<Regel>& regeln,
                            const std::function<void(const Quelltabelle&, const Werte&, qint64)>& danach = {}) {
        const Quelltabelle q = lesen(tabelle);
        // One writer serves the whole table: neu starts each row, and speichern stores it and
        // returns the key that danach receives as the new row's id.
        Zeilenschreiber z(ziel_, tabelle, ktev6);
        for (const Werte& zeile : q.zeilen) {
            z.neu();
            // Every source column not in ausgelassen is copied under its own name, with Yes/No
            // values adapted to the target column's type.
            for (int i = 0; i < q.spalten.size(); ++i)
                if (!ausgelassen.contains(q.spalten[i]))
                    z.setze(q.spalten[i], fuerziel(q, q.spalten[i], zeile.value(i), tabelle, q.spalten[i]));
            // The rules run after the plain copy, so a rule's value is the last one set for its
            // column. Only rules with a source column get the Yes/No conversion.
            for (const Regel& r : regeln) {
                const Wert w = r.wert(q, zeile);
                z.setze(r.spalte, r.quelle.isEmpty() ? w : fuerziel(q, r.quelle, w, tabelle, r.spalte));
            }
            const qint64 id = z.speichern();
            // danach lets a caller attach dependent rows to the row just stored, using its new
            // key.
            if (danach) danach(q, zeile, id);
        }
    }
    void schritt(const QString& anfang, const QString& tabelle, const QStringList& ausgelassen,
                 const std::vector<Regel>& regeln, const QString& ende) {
        // An empty start text logs only the closing line, as for the field notes and the
        // depreciation.
        if (!anfang.isEmpty()) protokoll(anfang);
        tabelleuebernehmen(tabelle, ausgelassen, regeln);
        protokoll(ende);
    }
    void einfach(const QString& tabelle, const QString& anfang, const QString& ende) {
        // A straight copy of every column except ID.
        schritt(anfang, tabelle, {QStringLiteral("ID")}, {}, ende);
    }

    // The old booking tables lack the crop year: it comes from the date, in the old numbering.
    void jahrausdatum(Quelltabelle& q) {
        const int datum = q.spalte(QStringLiteral("Datum"));
        // Without a Datum column, a table with rows fails here through q.wert's error; an empty
        // table passes.
        if (datum < 0 && !q.zeilen.empty()) q.wert(q.zeilen.front(), QStringLiteral("Datum"));  // throws
        int jahr = q.spalte(QStringLiteral("Jahr"));
        if (jahr < 0) {
            q.spalten << QStringLiteral("Jahr");
            jahr = static_cast<int>(q.spalten.size()) - 1;
            // A missing Jahr column is appended, and every row is widened by one cell so that
            // z[jahr] exists.
            for (Werte& z : q.zeilen) z.resize(jahr + 1);
        }
        for (Werte& z : q.zeilen) {
            // A row whose date yields no crop year keeps what the cell held. A booking dated in
            // crop year 2005 gets 2004 here, which the final update in ausfuehren raises back to
            // 2005.
            const Wert j = tev6buchungsjahr(z.value(datum));
            if (!j.istNull()) z[jahr] = j;
        }
    }

    void schlaege();
    void pflanzenschutz();
    void listen();
    void hoftordateien();
    void schlaegeverteilen();
    // A normal file of that name in the version-6 folder (letter case aside); empty when none.
    QString quelldatei(const QString& name) const;

    Datenbank ziel_;
    const Tev6Quelle& quelle_;
    const Tev6Uebernahme& a_;
    Uebernahmedateien& dateien_;  // the pictures and farm-gate files, put in place after the commit
    // Set once in ausfuehren when Pacht has no Jahr column; read by lesen.
    bool buchungsjahrausdatum_ = false;
    // Source paths of pictures not found, each listed once, in the order met.
    QStringList fehlendebilder_;
    mutable std::unique_ptr<Ordnerdateien> ordnerdateien_;  // read on first use
};

void Lauf::schlaege() {
    const QString ordner = a_.ordner;
    const QString programmordner = a_.programmordner;
    std::vector<Regel> regeln = {
        ausspalte(QStringLiteral("Bewirtschaftet"), QStringLiteral("Aktiv")),
        {QStringLiteral("Bodenart"),
         [](const Quelltabelle& q, const Werte& z) {
             const Wert b = q.wert(z, QStringLiteral("Bodenart"));
             // A non-text value counts as no soil type; any text other than the three known ones
             // also gives 0.
             const QString t = b.art() == Wert::Art::Text ? b.text() : QString();
             if (t == QLatin1String("Moorboden")) return Wert(3);
             if (t == QLatin1String("Schwer")) return Wert(2);
             if (t == QLatin1String("Mittel")) return Wert(1);
             return Wert(0);
         },
         QString()},
        fest(QStringLiteral("Jahr"), Wert(a_.wirtschaftsjahr)),
        fest(QStringLiteral("Pächter_Schlag"), Wert(QString())),
        fest(QStringLiteral("Naturschutzgebiet"), Wert(QStringLiteral("N"))),
        fest(QStringLiteral("Stichwort"), Wert(QString())),
        {QStringLiteral("Grafikdatei"),
         [this, ordner, programmordner](const Quelltabelle& q, const Werte& z) {
             const Wert alt = q.wert(z, QStringLiteral("Grafikdatei"));
             const QString p = feldtextsql(alt);
             // No path, no chosen folder, or a picture outside that folder leaves the old value.
             // The part below the folder is cut to 100 characters.
             const QString rest = p.isEmpty() || ordner.isEmpty() ? QString() : bildimordner(p, ordner).left(100);
             if (rest.isEmpty()) return alt;
             // the same place below the program folder, spelt as the picture is on the disk
             const QString von = aufplatte(ordner, rest);
             // A picture named but gone keeps its path and is told at the end; the farmer's
             // data do not wait for it.
             if (!QFileInfo(von).exists()) {
                 if (!fehlendebilder_.contains(p)) fehlendebilder_ << p;
                 return alt;
             }
             // von.mid(ordner.size()) is the rest as spelt on the disk, now matched against the
             // program folder: a rest "Bilder/Acker.bmp" leads to programmordner plus
             // "Bilder/Acker.bmp", in the spelling found there.
             const QString neu = aufplatte(programmordner, von.mid(ordner.size()));
             // The picture goes to the same place below the program folder, never outside it.
             const QString zielname = neu.mid(programmordner.size());
             // The target must lie in the program folder and its name must pass
             // Uebernahmedateien::erlaubt; otherwise the whole take-over stops.
             if (!improgrammordner(neu) || !Uebernahmedateien::erlaubt(zielname))
                 throw UebernahmeFehler(
                     QStringLiteral(
                         "Das Bild %1 kann nicht in das Installationsverzeichnis von TEV 7.0 kopiert werden.")
                         .arg(p));
             QString fehler;
             // The picture is only queued and is put in place after the commit, but the field gets
             // the new path at once.
             if (!dateien_.vormerken(von, zielname, fehler))
                 throw UebernahmeFehler(
                     QStringLiteral("Das Bild %1 konnte nicht nach %2 kopiert werden. %3").arg(p, neu, fehler));
             return Wert(neu);
         },
         QString()},
    };
    // Bodenart and Aktiv are left out of the plain copy: Bodenart is rewritten as a number and
    // Aktiv goes to Bewirtschaftet.
    schritt(QStringLiteral("Die Schläge werden eingelesen."), QStringLiteral("Schläge"),
            {QStringLiteral("Bodenart"), QStringLiteral("Aktiv")}, regeln,
            QStringLiteral("Die Schläge wurden eingelesen."));
}

void Lauf::pflanzenschutz() {
    protokoll(QStringLiteral("Die Pflanzenschutzbuchungen werden eingelesen."));
    // The observations are read once and found by the booking they belong to.
    bool gelesen = false;
    Quelltabelle beobachtungen;
    QMultiHash<qint64, int> jebuchung;
    Zeilenschreiber beob(ziel_, QStringLiteral("PfSchutz_Beobachtungen"), ktev6);
    const std::vector<Regel> regeln = {fest(QStringLiteral("Ausbring_Grund"), Wert(QString())),
                                       fest(QStringLiteral("Methode"), Wert(QString())),
                                       fest(QStringLiteral("Anwender"), Wert(QString()))};
    tabelleuebernehmen(QStringLiteral("Pflanzenschutz"), {QStringLiteral("ID")}, regeln,
                       [&](const Quelltabelle& q, const Werte& zeile, qint64 neueid) {
                           if (!gelesen) {
                               beobachtungen = quelle_.tabelle(QStringLiteral("PfSchutz_Beobachtungen"));
                               const int k = beobachtungen.spalte(QStringLiteral("Kennung"));
                               // A missing Kennung column is an error only when the table has
                               // rows; with none, k is -1 and the index stays empty.
                               if (k < 0 && !beobachtungen.zeilen.empty())
                                   beobachtungen.wert(beobachtungen.zeilen.front(), QStringLiteral("Kennung"));
                               // inserted back to front, so values() gives them in the file's order
                               for (int i = static_cast<int>(beobachtungen.zeilen.size()) - 1; i >= 0; --i) {
                                   const Wert w = beobachtungen.zeilen[i].value(k);
                                   // Observations without a Kennung are never copied.
                                   if (!w.istNull()) jebuchung.insert(w.ganzzahl(), i);
                               }
                               gelesen = true;
                           }
                           const Wert id = q.wert(zeile, QStringLiteral("ID"));
                           // A booking without an ID gets no observations.
                           if (id.istNull()) return;
                           for (int i : jebuchung.values(id.ganzzahl())) {
                               const Werte& b = beobachtungen.zeilen[i];
                               beob.neu();
                               for (int s = 0; s < beobachtungen.spalten.size(); ++s)
                                   if (beobachtungen.spalten[s] != QLatin1String("ID"))
                                       beob.setze(beobachtungen.spalten[s],
                                                  fuerziel(beobachtungen, beobachtungen.spalten[s], b.value(s),
                                                           beob.tabelle(), beobachtungen.spalten[s]));
                               // Kennung is rewritten to the booking's new key, so each
                               // observation stays attached to its booking in the target.
                               beob.setze(QStringLiteral("Kennung"), Wert(neueid));
                               beob.speichern();
                           }
                       });
    protokoll(QStringLiteral("Die Pflanzenschutzbuchungen wurden eingelesen."));
}

void Lauf::listen() {
    protokoll(QStringLiteral("Verschiedene andere Stammdaten werden eingelesen."));
    const QStringList listen = {QStringLiteral("Liste_Geogr_Lage"),
                                QStringLiteral("Liste_PfSchutzGruppe"),
                                QStringLiteral("Liste_PfSchutzAnwendungFrucht"),
                                QStringLiteral("Liste_Bemerkungen"),
                                QStringLiteral("Liste_Banken"),
                                QStringLiteral("Liste_Stadium"),
                                QStringLiteral("Liste_Sonstigesbeobacht"),
                                QStringLiteral("Liste_Lieferant"),
                                QStringLiteral("Liste_Wirkstoff")};
    for (const QString& liste : listen) {
        // Liste_Banken copies Bank and BLZ, and every other list copies only Inhalt. Further
        // source columns are dropped, and a missing one stops the run.
        const QStringList spalten = liste == QLatin1String("Liste_Banken")
                                        ? QStringList{QStringLiteral("Bank"), QStringLiteral("BLZ")}
                                        : QStringList{QStringLiteral("Inhalt")};
        // None of these lists is a booking table, so lesen derives no year here.
        const Quelltabelle q = lesen(liste);
        Zeilenschreiber z(ziel_, liste, ktev6);
        for (const Werte& zeile : q.zeilen) {
            z.neu();
            for (const QString& s : spalten) z.setze(s, q.wert(zeile, s));
            z.speichern();
        }
    }
    protokoll(QStringLiteral("Die restlichen Stammdaten wurden eingelesen."));
}

QString Lauf::quelldatei(const QString& name) const {
    // Ordnerdateien is built on the first call and reused; the member is mutable so that this
    // const method can cache it.
    if (!ordnerdateien_) ordnerdateien_ = std::make_unique<Ordnerdateien>(a_.ordner);
    return ordnerdateien_->pfad(name);
}

void Lauf::hoftordateien() {
    protokoll(QStringLiteral("Die Hoftorbilanzdaten werden in die Datenbasis übertragen."));
    auto kopieren = [this](const QString& von, const QString& nach) {
        const QString quelle = quelldatei(von);
        // A file missing from the folder is skipped; a file that cannot be queued stops the run.
        if (quelle.isEmpty()) return;
        QString fehler;
        if (!dateien_.vormerken(quelle, nach, fehler))
            throw UebernahmeFehler(
                QStringLiteral("Die Hoftorbilanzdatei %1 konnte nicht kopiert werden. %2").arg(quelle, fehler));
    };
    for (int n = 0; n <= 9; ++n) kopieren(QStringLiteral("%1.hof").arg(n), QStringLiteral("%1.hof").arg(n));
    // Year-named files are looked for from 1990 to 2010 only, named as in the version-5 take-over:
    // "2009-10.hof" is filed as "2010.hof".
    for (int y = 1990; y <= 2010; ++y) {
        const QString alt = QStringLiteral("%1-%2").arg(y).arg((y + 1) % 100, 2, 10, QLatin1Char('0'));
        kopieren(alt + QStringLiteral(".hof"), QStringLiteral("%1.hof").arg(y + 1));
        kopieren(alt + QStringLiteral(".ho1"), QStringLiteral("%1.ho1").arg(y + 1));
    }
    protokoll(QStringLiteral("Die Hoftorbilanzdaten wurden in die Datenbasis übertragen."));
}

void Lauf::schlaegeverteilen() {
    // The ten crop years before the current one: for wirtschaftsjahr 2008, 1998 to 2007. This runs
    // after the year update, so the comparison uses the client's numbering.
    const int wj = a_.wirtschaftsjahr;
    const int erstes = wj - 10;
    const int letztes = wj - 1;
    // The crop years in which each field has a booking, read once per booking table.
    QSet<QPair<qint64, qint64>> gebucht;
    for (const QString& t :
         {QStringLiteral("Saat"), QStringLiteral("Ernte"), QStringLiteral("Düngung"), QStringLiteral("Pflanzenschutz"),
          QStringLiteral("Bodenbearbeitung"), QStringLiteral("Pacht"), QStringLiteral("Schlagkosten")}) {
        Datensatzgruppe r = ziel_.abfrage(
            QStringLiteral(
                "select distinct Kennung, Jahr from \"%1\" where Jahr between ? and ? and Kennung is not null")
                .arg(t),
            {Wert(erstes), Wert(letztes)});
        // Each (field key, year) pair that has at least one booking in any of the seven tables.
        for (; !r.eof(); r.naechsterDatensatz()) gebucht.insert({r.feld(0).ganzzahl(), r.feld(1).ganzzahl()});
    }
    Datensatzgruppe schlaege = ziel_.abfrage(QStringLiteral("select * from Schläge where Jahr = ?"), {Wert(wj)});
    Datensatzgruppe flur = ziel_.abfrage(QStringLiteral("select * from Flurnummern where Jahr = ?"), {Wert(wj)});
    QMultiHash<qint64, int> flurjeschlag;
    const int kennung = flur.spaltenindex(QStringLiteral("Kennung"));
    // Parcels are indexed back to front by the field key they carry, so values() gives them in
    // query order.
    for (int i = flur.anzahl() - 1; i >= 0; --i) {
        flur.gehezu(i);
        if (!flur.feld(kennung).istNull()) flurjeschlag.insert(flur.feld(kennung).ganzzahl(), i);
    }
    Zeilenschreiber neuschlag(ziel_, QStringLiteral("Schläge"), ktev6);
    Zeilenschreiber neuflur(ziel_, QStringLiteral("Flurnummern"), ktev6);
    for (schlaege.ersterDatensatz(); !schlaege.eof(); schlaege.naechsterDatensatz()) {
        const Wert id = schlaege.feld(QStringLiteral("ID"));
        if (id.istNull()) continue;
        const QList<int> parzellen = flurjeschlag.values(id.ganzzahl());
        for (int y = erstes; y <= letztes; ++y) {
            // A field is copied only into years in which it has a booking; the copy keeps every
            // column of the current year's row except Jahr.
            if (!gebucht.contains({id.ganzzahl(), y})) continue;
            neuschlag.neu();
            for (int s = 0; s < schlaege.spaltenanzahl(); ++s)
                neuschlag.setze(schlaege.spaltenname(s), schlaege.feld(s));
            neuschlag.setze(QStringLiteral("Jahr"), Wert(y));
            neuschlag.speichern();
            for (int p : parzellen) {
                flur.gehezu(p);
                neuflur.neu();
                // The parcel's counter is the table's key here, so each copy gets its own.
                for (int s = 0; s < flur.spaltenanzahl(); ++s)
                    if (flur.spaltenname(s).compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0)
                        neuflur.setze(flur.spaltenname(s), flur.feld(s));
                neuflur.setze(QStringLiteral("Jahr"), Wert(y));
                neuflur.speichern();
            }
        }
    }
    // The caller is told the range examined, whether or not any copy was made.
    if (a_.schlaegeverteilt) a_.schlaegeverteilt(erstes, letztes);
}

void Lauf::ausfuehren() {
    // Every table of the take-over is emptied first, inside the caller's transaction.
    for (const QString& t : tev6geleertetabellen()) ziel_.ausfuehren(QStringLiteral("delete from \"%1\"").arg(t));
    protokoll(QStringLiteral("Die Tabelleninhalte wurden gelöscht"));

    // Only Pacht is examined: its answer stands for all seven booking tables.
    if (quelle_.tabelle(QStringLiteral("Pacht")).spalte(QStringLiteral("Jahr")) < 0) {
        // The caller may be told that years will be derived; the flag then makes lesen fill Jahr
        // in every booking table read afterwards.
        if (a_.anpassunghinweis) a_.anpassunghinweis();
        buchungsjahrausdatum_ = true;
    }

    const QString id = QStringLiteral("ID");
    schlaege();
    schritt(QStringLiteral("Die Flurnummern werden eingelesen."), QStringLiteral("Flurnummern"), {},
            {fest(QStringLiteral("Jahr"), Wert(a_.wirtschaftsjahr)),
             fest(QStringLiteral("Pächter_Flurnr"), Wert(QString()))},
            QStringLiteral("Die Flurnummern wurden eingelesen."));
    schritt(QStringLiteral("Die Nemathoden werden eingelesen."), QStringLiteral("Nemathoden"), {}, {},
            QStringLiteral("Die Nemathoden wurden eingelesen."));
    // A year-range column is read as text and its leading number raised by one: "2006" gives 2007,
    // and an empty text gives 1.
    auto plusjahr = [](const QString& spalte) {
        return Regel{spalte,
                     [spalte](const Quelltabelle& q, const Werte& z) {
                         return Wert(zahlamanfang(feldtextsql(q.wert(z, spalte))) + 1);
                     },
                     QString()};
    };
    schritt(QStringLiteral("Die Anbauplanungen werden eingelesen."), QStringLiteral("Anbauplanung"), {id},
            {plusjahr(QStringLiteral("Jahr_von")), plusjahr(QStringLiteral("Jahr_bis")),
             fest(QStringLiteral("Nutzungscode"), Wert(QString()))},
            QStringLiteral("Die Anbauplanungen wurden eingelesen."));
    schritt(QStringLiteral("Die Düngungen werden eingelesen."), QStringLiteral("Düngung"), {id},
            {fest(QStringLiteral("Klärschlamm"), Wert(QStringLiteral("N"))),
             fest(QStringLiteral("Methode"), Wert(QString())), fest(QStringLiteral("Anwender"), Wert(QString()))},
            QStringLiteral("Die Düngungen wurden eingelesen."));
    pflanzenschutz();
    // ID and the column Eupepgap_Nr are left out; the rule copies Eupepgap_Nr's value into
    // Eurepgap_Nr.
    schritt(QStringLiteral("Die Saaten werden eingelesen."), QStringLiteral("Saat"),
            {id, QStringLiteral("Eupepgap_Nr")},
            {fest(QStringLiteral("Beizmittel"), Wert(QString())),
             ausspalte(QStringLiteral("Eurepgap_Nr"), QStringLiteral("Eupepgap_Nr"))},
            QStringLiteral("Die Saaten wurden eingelesen."));
    einfach(QStringLiteral("Ernte"), QStringLiteral("Die Ernten werden eingelesen."),
            QStringLiteral("Die Ernten wurden eingelesen."));
    einfach(QStringLiteral("Pacht"), QStringLiteral("Die Pachtbuchungen werden eingelesen."),
            QStringLiteral("Die Pachtbuchungen wurden eingelesen."));
    einfach(QStringLiteral("Pächter"), QStringLiteral("Die Pächter werden eingelesen."),
            QStringLiteral("Die Pächter wurden eingelesen."));
    // Both compensation payments start at a currency zero.
    schritt(QStringLiteral("Die Schlagkosten werden eingelesen."), QStringLiteral("Schlagkosten"), {id},
            {fest(QStringLiteral("Ausgleichszahlung_ha"), Wert::waehrung(0)),
             fest(QStringLiteral("Ausgleichszahlung"), Wert::waehrung(0))},
            QStringLiteral("Die Schlagkosten wurden eingelesen."));
    einfach(QStringLiteral("Schlagnotizen"), QString(), QStringLiteral("Die Schlagnotizen wurden eingelesen."));
    einfach(QStringLiteral("Transportdokumentation"), QStringLiteral("Die Transportdokumentationen werden eingelesen."),
            QStringLiteral("Die Transportdokumentationen wurden eingelesen."));
    einfach(QStringLiteral("Bodenbearbeitung"), QStringLiteral("Die Bodenbearbeitungen werden eingelesen."),
            QStringLiteral("Die Bodenbearbeitungen wurden eingelesen."));
    // The crop year of a repair, a purchase or a sale comes from its date, in the client's numbering.
    // A row without a date takes the crop year of today's date.
    const Regel jahrausdatum{QStringLiteral("Jahr"),
                             [](const Quelltabelle& q, const Werte& z) {
                                 // Reparaturkosten and Ein_Verkauf are not in kbuchungstabellen,
                                 // so this year is not raised by one later.
                                 QString datum = datumstext(q.wert(z, QStringLiteral("Datum"))), jahr, modus;
                                 return Wert(zahlamanfang(wirtschaftsjahr(datum, jahr, modus)));
                             },
                             QString()};
    schritt(QStringLiteral("Die Reperaturkosten werden eingelesen."), QStringLiteral("Reperaturkosten"), {id},
            {jahrausdatum}, QStringLiteral("Die Reperaturkosten wurden eingelesen."));
    schritt(QStringLiteral("Die Ein- und Verkäufe werden eingelesen."), QStringLiteral("Ein_Verkauf"), {id},
            {jahrausdatum}, QStringLiteral("Die Ein- und Verkäufe wurden eingelesen."));
    einfach(QStringLiteral("Nährstoffmessung"), QStringLiteral("Die Nährstoffmessungen werden eingelesen."),
            QStringLiteral("Die Nährstoffmessungen wurden eingelesen."));
    einfach(QStringLiteral("Termine"), QStringLiteral("Die Termine werden eingelesen."),
            QStringLiteral("Die Termine wurden eingelesen."));
    einfach(QStringLiteral("Abschreibungen"), QString(), QStringLiteral("Die Abschreibungen wurden eingelesen."));
    einfach(QStringLiteral("Lagerartikel"), QStringLiteral("Die Lagerartikel werden eingelesen."),
            QStringLiteral("Die Lagerartikel wurden eingelesen."));
    einfach(QStringLiteral("Lagerbuchungen"), QStringLiteral("Die Lagerbuchungen werden eingelesen."),
            QStringLiteral("Die Lagerbuchungen wurden eingelesen."));
    schritt(QStringLiteral("Die Stammdaten Früchte werden eingelesen."), QStringLiteral("Stammfrüchte"),
            {id, QStringLiteral("Eupepgapnr")},
            {fest(QStringLiteral("Humusbildung"), Wert(0.0f)), fest(QStringLiteral("Humusabbau"), Wert(0.0f)),
             ausspalte(QStringLiteral("Eurepgapnr"), QStringLiteral("Eupepgapnr")),
             fest(QStringLiteral("WJ_Wechsel"), Wert(QStringLiteral("01.07.")))},
            QStringLiteral("Die Stammdaten Früchte wurden eingelesen."));
    schritt(
        QStringLiteral("Die Stammdaten Pflanzenschutzmittel werden eingelesen."), QStringLiteral("StammPfSchutz"), {id},
        {fest(QStringLiteral("Naturschutz_erlaubt"), Wert(QStringLiteral("J"))),
         fest(QStringLiteral("Jahresmaxmenge"), Wert(0.0f)), fest(QStringLiteral("Wasserabstand_m"), Wert(0)),
         fest(QStringLiteral("Ausbringmethode"), Wert(QString())), fest(QStringLiteral("Anwender"), Wert(QString()))},
        QStringLiteral("Die Stammdaten Pflanzenschutzmittel wurden eingelesen."));
    schritt(QStringLiteral("Die Stammdaten Düngemittel werden eingelesen."), QStringLiteral("StammDüngemittel"), {id},
            {fest(QStringLiteral("Humusbildung"), Wert(0.0f)),
             fest(QStringLiteral("Naturschutz_erlaubt"), Wert(QStringLiteral("J"))),
             fest(QStringLiteral("Klärschlamm"), Wert(QStringLiteral("N"))),
             fest(QStringLiteral("Methode"), Wert(QString())), fest(QStringLiteral("Anwender"), Wert(QString())),
             fest(QStringLiteral("Jahresmaxmenge"), Wert(0.0f))},
            QStringLiteral("Die Stammdaten Düngemittel wurden eingelesen."));
    einfach(QStringLiteral("StammFahrzeug"), QStringLiteral("Die Stammdaten Fahrzeuge werden eingelesen."),
            QStringLiteral("Die Stammdaten Fahrzeuge wurden eingelesen."));
    einfach(QStringLiteral("StammMaschine"), QStringLiteral("Die Stammdaten Maschinen werden eingelesen."),
            QStringLiteral("Die Stammdaten Maschinen wurden eingelesen."));
    einfach(QStringLiteral("StammPersonal"), QStringLiteral("Die Stammdaten Personal werden eingelesen."),
            QStringLiteral("Die Stammdaten Personal wurden eingelesen."));
    einfach(QStringLiteral("StammArbeitsart"), QStringLiteral("Die Stammdaten Arbeitsart werden eingelesen."),
            QStringLiteral("Die Stammdaten Arbeitsart wurden eingelesen."));

    // The old numbering counts one less than the client's.
    for (const QString& t : kbuchungstabellen)
        ziel_.ausfuehren(QStringLiteral("update \"%1\" set Jahr = Jahr +1").arg(t));

    // The lists and farm-gate files follow the year update. Field spreading comes last, and only
    // when its callback exists and answers yes.
    listen();
    hoftordateien();
    if (a_.schlaegeverteilenfragen && a_.schlaegeverteilenfragen()) schlaegeverteilen();
}

}  // namespace

// The tables the take-over empties are the common take-over tables.
const QStringList& tev6geleertetabellen() { return uebernahmetabellen(); }

Wert tev6buchungsjahr(const Wert& datum) {
    QString text = datumstext(datum);
    // Null for an empty or invalid date, and below for an empty crop-year text.
    if (text.isEmpty() || !datumausText(text).isValid()) return Wert();
    QString jahr, modus;
    const QString wj = wirtschaftsjahr(text, jahr, modus);
    if (wj.isEmpty()) return Wert();
    // One less than the client's crop year: a date whose crop-year text starts with "2005" gives
    // 2004.
    return Wert(zahlamanfang(wj) - 1);
}

QStringList tev6uebernehmen(const Datenbank& ziel, const Tev6Quelle& quelle, const Tev6Uebernahme& ablauf) {
    // The booking crop-year setting is 1 for the whole run; it is restored only on failure, so a
    // successful take-over leaves it at 1.
    const auto alt = einstellwerte[einstellung::Buchungswirtschaftsjahr];
    einstellwerte[einstellung::Buchungswirtschaftsjahr] = 1;
    Uebernahmedateien dateien(ablauf.programmordner);
    QStringList fehlendebilder;
    try {
        Transaktion t(ziel);
        Lauf lauf(ziel, quelle, ablauf, dateien);
        lauf.ausfuehren();
        // The crop year of a booking comes from its date also after the next start.
        if (!ablauf.programmordner.isEmpty()) dateien.einstellungenvormerken(ziel);
        // festschreiben and the optional uebernahmeschritt hook run before the commit, so a
        // failure in either still takes the error path below.
        dateien.festschreiben(ziel);
        if (uebernahmeschritt) uebernahmeschritt(QStringLiteral("bestaetigen"));
        t.bestaetigen();
        // The missing pictures are collected only after a successful commit.
        fehlendebilder = lauf.fehlendebilder();
    } catch (...) {
        einstellwerte[einstellung::Buchungswirtschaftsjahr] = alt;
        // Nothing queued is put in place; the error goes on to the caller.
        dateien.verwerfen();
        throw;
    }
    // Files are put in place after the commit; each failure becomes a log line instead of an
    // error, since the data are already committed.
    for (const QString& fehler : dateien.einsetzen(ziel))
        if (ablauf.protokollzeile) ablauf.protokollzeile(fehler);
    return fehlendebilder;
}

/*
 * Runs the whole version-5 take-over and provides the helpers of the run context that every step
 * uses. tev5uebernehmen fills the two name tables, keeps copies of the settings arrays, opens one
 * transaction, empties every take-over table and then runs each entry of tev5schritte in order,
 * logging its first line and, when it returns true, its last. Steps store rows through tabelle,
 * which keeps one writer per table for the run, and pick-list values through listeneintrag, while
 * listenname turns a list index into the name the master rows carry. Files for the program folder
 * are staged, recorded before the commit and put in place after it, or dropped on failure while
 * the settings arrays get their old values back.
 */
#include "exchange/tev5uebernahme.h"

#include <cmath>

#include "core/globale.h"
#include "exchange/tev5buchungen.h"
#include "platform/katalog.h"

Tev5Lauf::Tev5Lauf(const Datenbank& datenbank, const QString& v5ordner, const QString& programm)
    : db(datenbank), ordner(v5ordner), programmordner(programm), neuedateien_(programm) {}

Tev5Lauf::~Tev5Lauf() = default;

void Tev5Lauf::protokollieren(const QString& zeile) const {
    // With no log callback set, the line is dropped.
    if (protokollzeile) protokollzeile(zeile);
}

QString Tev5Lauf::datei(const QString& name) const {
    // The Ordnerdateien of the folder is built on the first lookup only and reused for every later
    // one, which is why the pointer is mutable in a const method.
    if (!dateien_) dateien_ = std::make_unique<Ordnerdateien>(ordner);
    return dateien_->pfad(name);
}

void Tev5Lauf::dateivormerken(const QString& quelle, const QString& zielname) {
    neuedateien_.vormerken(quelle, zielname);
}

void Tev5Lauf::dateienfestschreiben() {
    // Without a program folder, neither the settings nor the file plan is recorded.
    if (programmordner.isEmpty()) return;
    neuedateien_.einstellungenvormerken(db);
    neuedateien_.festschreiben(db);
}

void Tev5Lauf::dateieneinsetzen() {
    // einsetzen returns one text per problem; each is only logged, since the database is committed
    // by then.
    for (const QString& fehler : neuedateien_.einsetzen(db)) protokollieren(fehler);
}

void Tev5Lauf::dateienverwerfen() { neuedateien_.verwerfen(); }

Zeilenschreiber& Tev5Lauf::tabelle(const QString& name) {
    // The first use of a name creates an empty slot in the map, filled here with a writer tagged
    // "TEV 5.0"; that writer then lives for the whole run.
    auto& s = schreiber_[name];
    if (!s) s = std::make_unique<Zeilenschreiber>(db, name, QStringLiteral("TEV 5.0"));
    // Each call starts a new row on the shared writer, so a caller must store its row with
    // speichern before asking for the same table again.
    s->neu();
    return *s;
}

void Tev5Lauf::listeneintrag(const QString& wert, const QString& liste) {
    const Tabelle* t = Katalog::tabelle(liste);
    const Spalte* s = t ? t->spalte(QStringLiteral("Inhalt")) : nullptr;
    // A list unknown to the catalog, or one without an Inhalt column, stops the whole run.
    if (!s) throw UebernahmeFehler(QStringLiteral("Die Auswahlliste %1 gibt es in TEV 7.0 nicht.").arg(liste));
    // A column size of 0 or less means no cut; with size 30, a 45-character value keeps its first
    // 30.
    const QString w = s->groesse > 0 ? wert.left(s->groesse) : wert;
    if (w.isEmpty()) return;
    // A non-null result means a row with exactly this value exists, and nothing is added.
    if (!db.wert(QStringLiteral("select 1 from \"%1\" where Inhalt = ?").arg(t->name), {w}).istNull()) return;
    Zeilenschreiber& z = tabelle(t->name);
    z.setze(QStringLiteral("Inhalt"), w);
    z.speichern();
}

QString Tev5Lauf::listenname(Tev5Liste liste, int k) const {
    // Covers the index -1 used for "none" as well as anything past entry 100.
    if (k < 0 || k >= Tev5Stammlisten::eintraege) return QString();
    const Tev5Stammlisten& l = stammlisten;
    QString name;
    switch (liste) {
        case Tev5Liste::Fahrzeuge:
            name = tev5spalten(l.fahrzeuge[k], 1, 25);
            break;
        case Tev5Liste::Maschinen:
            name = tev5spalten(l.maschinen[k], 1, 25);
            break;
        case Tev5Liste::Personal:
            name = tev5spalten(l.personal[k], 1, 20);
            break;
        case Tev5Liste::Arbeitsarten:
            name = l.arbeitsarten[k].name;
            break;
        case Tev5Liste::Fruchtarten:
            name = l.fruechte[k].art;
            break;
        case Tev5Liste::Fruchtsorten:
            name = l.fruechte[k].sorte;
            break;
        case Tev5Liste::Pfschutzmittel:
            name = l.pfschutzmittel[k].name;
            break;
        case Tev5Liste::Duengemittel:
            name = l.duengemittel[k].name;
            break;
    }
    // Vehicle and machine names come from columns 1–25 and staff names from 1–20, but every name
    // is trimmed and cut to 20, so a 23-character vehicle name keeps 20.
    return trimok(name).left(20);
}

int Tev5Lauf::satznummer(const QString& zeile) const {
    const QString text = tev5spalten(zeile, 62, 66);
    // nearbyint rounds in the current rounding mode, which by default rounds a tie to even: "12.5"
    // gives 12 and "12.6" gives 13.
    const double d = std::nearbyint(tev5zahl(text));
    // Only values that fit in 16 signed bits are accepted.
    if (d < -32768.0 || d > 32767.0)
        throw UebernahmeFehler(
            QStringLiteral(
                "Die Satznummer \"%1\" eines Schlages aus TEV 5.0 ist keine ganze Zahl von -32768 bis 32767.")
                .arg(text));
    return static_cast<int>(d);
}

// The text is not parsed, so " 007 " gives "007" while satznummer gives 7.
QString Tev5Lauf::satznummertext(const QString& zeile) { return tev5spalten(zeile, 62, 66).trimmed(); }

const std::vector<Tev5Schritt>& tev5schritte() {
    // Built on the first call and then shared; the order of the vector is the order of the run.
    // The first step's last line equals the final log line of the fertiliser group, which
    // tev5einstellungenuebernehmen already writes itself.
    static const std::vector<Tev5Schritt> schritte = {
        {QStringLiteral("Die Einstellungen werden eingelesen und in verschiedenen Variablen gespeichert."),
         QStringLiteral("Die Stammdaten Düngemittel wurden in die Datenbasis übertragen."),
         tev5einstellungenuebernehmen},
        {QStringLiteral("Die Schläge werden eingelesen. Es werden alle Wirtschaftsjahre zwischen 1990 und 2010 "
                        "durchsucht."),
         QStringLiteral("Die Schläge mit Nemathoden und Flurnummern wurden in die Datenbasis übertragen."),
         tev5schlaegeuebernehmen},
        {QStringLiteral("Die Anbauplanung wird in die Datenbasis übertragen."),
         QStringLiteral("Die Anbauplanung wurde in die Datenbasis übertragen."), tev5anbauplanunguebernehmen},
        {QStringLiteral("Die Buchungen für Bodenbearbeitung, Düngung, Pflanzenschutz, Saat, Ernte, schlagbezogene "
                        "Kosten (inkl. Pacht) werden in die Datenbasis übertragen."),
         QStringLiteral("Die Buchungen für Bodenbearbeitung, Düngung, Pflanzenschutz, Saat, Ernte, schlagbezogene "
                        "Kosten (inkl. Pacht) wurden in die Datenbasis übertragen."),
         tev5buchungenuebernehmen},
        {QStringLiteral("Die Pächterverwaltung wird in die Datenbasis übertragen."),
         QStringLiteral("Die Pächterverwaltung wurde in die Datenbasis übertragen."), tev5paechteruebernehmen},
        {QStringLiteral("Die Schlaginformationen (Notizen) werden in die Datenbasis übertragen."),
         QStringLiteral("Die Schlaginformationen (Notizen) wurden in die Datenbasis übertragen."),
         tev5notizenuebernehmen},
        {QStringLiteral("Die Kosten für Wartung und Reperaturen werden in die Datenbasis übertragen."),
         QStringLiteral("Die Kosten für Wartung und Reperaturen wurden in die Datenbasis übertragen."),
         tev5reparaturenuebernehmen},
        {QStringLiteral("Die Kosten für Ein- und Verkäufe werden in die Datenbasis übertragen."),
         QStringLiteral("Die Kosten für Ein- und Verkäufe wurden in die Datenbasis übertragen."),
         tev5einverkaeufeuebernehmen},
        {QStringLiteral("Die Nährstoffmessungen werden in die Datenbasis übertragen."),
         QStringLiteral("Die Nährstoffmessungen wurden in die Datenbasis übertragen."), tev5messungenuebernehmen},
        {QStringLiteral("Die Termine werden in die Datenbasis übertragen."),
         QStringLiteral("Die Termine wurden in die Datenbasis übertragen."), tev5termineuebernehmen},
        {QStringLiteral("Die Abschreibungs-Objekte werden in die Datenbasis übertragen."),
         QStringLiteral("Die Abschreibungs-Objekte wurden in die Datenbasis übertragen."),
         tev5abschreibungenuebernehmen},
        {QStringLiteral("Die Lagerverwaltungsdaten werden in die Datenbasis übertragen."),
         QStringLiteral("Die Lagerverwaltungsdaten wurden in die Datenbasis übertragen."), tev5lageruebernehmen},
        {QStringLiteral("Die Düngegehaltsklassendaten werden in die Datenbasis übertragen."),
         QStringLiteral("Die Düngegehaltsklassendaten wurden in die Datenbasis übertragen."),
         tev5gehaltsklassenuebernehmen},
        {QStringLiteral("Die Hoftorbilanzdaten werden in die Datenbasis übertragen."),
         QStringLiteral("Die Hoftorbilanzdaten wurden in die Datenbasis übertragen."), tev5hoftordateienuebernehmen},
    };
    return schritte;
}

void tev5uebernehmen(Tev5Lauf& lauf) {
    // The order matters: the group index 0 to 8 of a plant-protection agent selects its name here.
    lauf.pfschutzgruppen = {
        QStringLiteral("Beizmittel"),  QStringLiteral("Fungizide"),           QStringLiteral("Insektizide"),
        QStringLiteral("Herbizide"),   QStringLiteral("Molluskizide"),        QStringLiteral("Nematizide"),
        QStringLiteral("Rodentizide"), QStringLiteral("Sonstige Wirkstoffe"), QStringLiteral("Haftmittel")};
    lauf.bewertungstexte = {QStringLiteral("sehr gut"), QStringLiteral("gut"), QStringLiteral("mittelmäßig"),
                            QStringLiteral("schlecht"), QStringLiteral("sehr schlecht")};
    // Copies taken before any step, because the first step overwrites entries of both arrays; the
    // catch restores them.
    const auto werte = einstellwerte;
    const auto texte = einstelltexte;
    try {
        Transaktion t(lauf.db);
        lauf.protokollieren(QStringLiteral("Die Datenübernahme wurde angestartet."));
        // Every take-over table is emptied inside the transaction, before the first step writes.
        for (const QString& tabelle : uebernahmetabellen())
            lauf.db.ausfuehren(QStringLiteral("delete from \"%1\"").arg(tabelle));
        lauf.protokollieren(QStringLiteral("Die Tabelleninhalte wurden gelöscht"));
        for (const Tev5Schritt& s : tev5schritte()) {
            lauf.protokollieren(s.anfang);
            // A step that returns false gets no last line in the log.
            if (s.arbeit(lauf)) lauf.protokollieren(s.ende);
        }
        // The settings and the file plan go into the database while the transaction is still open,
        // before the commit.
        lauf.dateienfestschreiben();
        // If the global callback is set, it is passed "bestaetigen" just before the commit.
        if (uebernahmeschritt) uebernahmeschritt(QStringLiteral("bestaetigen"));
        t.bestaetigen();
    } catch (...) {
        // On any exception the settings arrays get their earlier values back, the staged files are
        // dropped and the same exception is rethrown.
        einstellwerte = werte;
        einstelltexte = texte;
        lauf.dateienverwerfen();
        throw;
    }
    // Reached only after the commit; files that cannot be replaced are logged, not thrown.
    lauf.dateieneinsetzen();
}

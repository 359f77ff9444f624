#include "core/einstellungen.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <limits>

#include "platform/dateien.h"
#include "core/einstellung.h"
#include "core/globale.h"
#include "platform/katalog.h"
#include "core/routinen.h"
#include "core/schema.h"
#include "platform/textdatei.h"

namespace {

// A number line read with the decimal point whatever the locale; blanks around are allowed.
bool zahllesen(const QString& zeile, double& wert) {
    bool ok = false;
    wert = zeile.trimmed().toDouble(&ok);
    return ok && std::isfinite(wert);
}

bool ganzzahllesen(const QString& zeile, qint16& wert) {
    double d = 0;
    if (zeile.trimmed().isEmpty()) {  // an empty field reads as 0, as the old reader did
        wert = 0;
        return true;
    }
    if (!zahllesen(zeile, d)) return false;
    d = std::nearbyint(d);
    if (d < -32768 || d > 32767) return false;
    wert = static_cast<qint16>(d);
    return true;
}

// A journal entry names its rows by table and ID; an entry that names no table of the
// database, or a row by anything but a whole ID, is not taken.
bool buchungsverlaufgueltig(const QString& eintrag) {
    if (eintrag.isEmpty()) return true;
    const QStringList teile = eintrag.split(QLatin1Char('\t'));
    if (teile.size() < 2 || !Katalog::tabelle(teile[1])) return false;
    for (int i = 3; i < teile.size(); ++i) {
        bool ok = false;
        const qint64 id = teile[i].trimmed().toLongLong(&ok);
        if (!ok || id < 0) return false;
    }
    return true;
}

// Keeps a copy of a settings file that was not read whole, before it is written again; gives
// the message for the user.
QString sicherungskopieanlegen(const QString& datei) {
    const QString kopie = datei + QStringLiteral(".bak");
    if (dateiganzkopieren(datei, kopie)) {
        return QStringLiteral("Die Einstellungsdatei ") + datei +
               QStringLiteral(
                   " konnte nicht vollständig gelesen werden. Nicht gelesene Einstellungen haben ihren "
                   "Standardwert erhalten. Die bisherige Datei wurde als ") +
               kopie + QStringLiteral(" gesichert.");
    }
    return QStringLiteral("Die Einstellungsdatei ") + datei +
           QStringLiteral(" konnte nicht vollständig gelesen werden, und es konnte keine Kopie als ") + kopie +
           QStringLiteral(" angelegt werden. Nicht gelesene Einstellungen haben ihren Standardwert erhalten.");
}

// Reads the file into the arrays, stopping at the first line that cannot be read.
// True when every line was read and taken.
bool dateilesen(const QString& datei) {
    QStringList zeilen;
    if (!textdateilesen(datei, zeilen)) return false;
    int z = 0;
    for (int i = 0; i < 101; ++i, ++z) {
        if (z >= zeilen.size() || !ganzzahllesen(zeilen[z], einstellwerte[i])) return false;
    }
    for (int i = 0; i < 11; ++i, ++z) {
        double d = 0;
        // The number settings are singles: a value beyond their range is no reading either.
        if (z >= zeilen.size() || !zahllesen(zeilen[z], d) || std::fabs(d) > std::numeric_limits<float>::max())
            return false;
        einstellzahlen[i] = static_cast<float>(d);
    }
    for (int i = 0; i < 61; ++i, ++z) {
        if (z >= zeilen.size()) return false;
        einstelltexte[i] = zeilen[z];
    }
    bool allesgenommen = true;
    for (int i = 0; i < 51; ++i, ++z) {
        if (z >= zeilen.size()) return false;
        if (buchungsverlaufgueltig(zeilen[z]))
            buchungsverlauf[i] = zeilen[z];
        else
            allesgenommen = false;
    }
    return allesgenommen;
}

// A text setting stays one line of the file.
QString einzeilig(QString t) {
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

}  // namespace

QString einstellungsdatei() { return datenbankpfad.left(datenbankpfad.size() - 4) + QStringLiteral("_Einstell.tv7"); }

QString einstellungeneinlesen() {
    schemaregistrieren();
    einstellung::grundwertesetzen();

    QString hinweis;
    const QString datei = einstellungsdatei();
    if (QFileInfo::exists(datei)) {
        if (!dateilesen(datei)) hinweis = sicherungskopieanlegen(datei);
    } else {
        hinweis = einstellungenspeichern();
    }
    einstellung::bereicheanwenden();

    aenderungslisteaktiv = einstellwerte[einstellung::Aenderungsliste];
    return hinweis;
}

bool letztesicherungeintragen(const QString& datei, const QDate& datum) {
    QStringList zeilen;
    // The text settings follow the 101 whole numbers and the 11 number settings.
    const int zeile = 101 + 11 + einstellung::LetzteSicherung;
    if (!datum.isValid() || !textdateilesen(datei, zeilen) || zeilen.size() <= zeile) return false;
    const QDate bisher = QDate::fromString(zeilen[zeile].trimmed(), QStringLiteral("dd.MM.yyyy"));
    if (bisher.isValid() && bisher >= datum) return true;
    zeilen[zeile] = datum.toString(QStringLiteral("dd.MM.yyyy"));
    return textdateischreiben(datei, zeilen);
}

QString einstellungenspeichern() { return einstellungenspeichern(einstellungsdatei()); }

QString einstellungenspeichern(const QString& datei) {
    QStringList zeilen;
    zeilen.reserve(224);
    for (qint16 w : einstellwerte) zeilen << ganzzahlzeile(w);
    for (float z : einstellzahlen) zeilen << zahlpunktspalte(10, z).trimmed();
    for (const QString& t : einstelltexte) zeilen << einzeilig(t);
    for (const QString& b : buchungsverlauf) zeilen << einzeilig(b);
    QString fehler;
    if (textdateischreiben(datei, zeilen, &fehler)) return {};
    return QStringLiteral("Die Einstellungsdatei ") + datei +
           QStringLiteral(" konnte nicht geschrieben werden. Die bisherige Datei bleibt erhalten.") + zeilenumbruch +
           zeilenumbruch + fehler;
}

void buchungsverlaufschieben() {
    for (int a = 50; a >= 1; --a) buchungsverlauf[a] = buchungsverlauf[a - 1];
}

/*
 * Reads version-5 data files. The free functions cut fixed columns out of lines and turn texts
 * into numbers. Tev5Textdatei holds a file's bytes and moves one position cursor through them item
 * by item. Its ganzzahl and zahl both go through feld and then tev5zahl, so every number in a text
 * file is parsed the same lenient way, and any read at the end throws UebernahmeFehler through
 * endepruefen. Tev5Satzdatei holds a record file's bytes and hands out slices as Tev5Satz.
 * Tev5Satz checks each offset, so short or missing records read as blanks and zeros.
 */
#include "exchange/tev5lesen.h"

#include <QFile>
#include <QtEndian>
#include <cmath>
#include <cstring>

#include "platform/textdatei.h"

QString tev5spalten(const QString& zeile, int von, int bis) {
    // A start below 1 or an end before the start gives "". mid clips at the end of the line, so
    // tev5spalten("abc", 2, 9) gives "bc".
    if (von < 1 || bis < von) return QString();
    return zeile.mid(von - 1, bis - von + 1);
}

QString tev5abspalte(const QString& zeile, int von, int laenge) {
    if (von < 1 || laenge <= 0) return QString();
    return zeile.mid(von - 1, laenge);
}

double tev5zahl(const QString& text) {
    // Blanks, tabs and line ends do not end the number.
    QByteArray z;
    // This is a byte copy in which every non-ASCII character becomes '?', so such a character ends
    // the number.
    z.reserve(text.size());
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            z += c.unicode() < 128 ? static_cast<char>(c.unicode()) : '?';
    int i = 0;
    const int n = static_cast<int>(z.size());
    QByteArray gelesen;
    // The accepted prefix collects in `gelesen`: a sign, digits, then a point and more digits. For
    // example, " -1 2.5D3x" loses its blanks and becomes "-12.5D3x", is read as "-12.5e3" and
    // gives -12500.
    if (i < n && (z[i] == '-' || z[i] == '+')) gelesen += z[i++];
    bool ziffern = false;
    while (i < n && z[i] >= '0' && z[i] <= '9') {
        gelesen += z[i++];
        ziffern = true;
    }
    if (i < n && z[i] == '.') {
        gelesen += z[i++];
        while (i < n && z[i] >= '0' && z[i] <= '9') {
            gelesen += z[i++];
            ziffern = true;
        }
    }
    // A lone sign or point, such as "-" or ".", has no digit and gives 0.
    if (!ziffern) return 0.0;
    if (i < n && (z[i] == 'E' || z[i] == 'e' || z[i] == 'D' || z[i] == 'd')) {
        QByteArray hoch = "e";
        int k = i + 1;
        if (k < n && (z[k] == '-' || z[k] == '+')) hoch += z[k++];
        bool hz = false;
        while (k < n && z[k] >= '0' && z[k] <= '9') {
            hoch += z[k++];
            hz = true;
        }
        if (hz) gelesen += hoch;
    }
    const double d = std::strtod(gelesen.constData(), nullptr);
    return std::isfinite(d) ? d : 0.0;
}

int tev5ganzzahl(const QString& text, const QString& datei) {
    const double d = std::nearbyint(tev5zahl(text));  // to the nearest, halves to even
    // Rounding happens before the range test. "32767.4" gives 32767, but "32767.5" rounds to 32768
    // and throws.
    if (d < -32768.0 || d > 32767.0)
        throw UebernahmeFehler(
            QStringLiteral("In der Datei %1 steht die Zahl %2, wo eine ganze Zahl von -32768 bis 32767 erwartet wird.")
                .arg(datei, text.trimmed()));
    return static_cast<int>(d);
}

QString trimok(const QString& text) {
    // Only blanks are trimmed, not tabs. The replacements run after the trim, so "'a'" becomes " a
    // " and keeps both blanks.
    int a = 0, e = static_cast<int>(text.size());
    while (a < e && text[a] == QLatin1Char(' ')) ++a;
    while (e > a && text[e - 1] == QLatin1Char(' ')) --e;
    QString t = text.mid(a, e - a);
    t.replace(QLatin1Char('\''), QLatin1Char(' '));
    t.replace(QLatin1Char(';'), QLatin1Char(':'));
    return t;
}

Tev5Textdatei::Tev5Textdatei(const QString& pfad) : name_(pfad) {
    if (pfad.isEmpty()) return;
    QFile f(pfad);
    // A file that cannot be opened leaves daten_ empty and vorhanden_ false, so ende() is true at
    // once and every read throws.
    if (!f.open(QIODevice::ReadOnly)) return;
    daten_ = f.readAll();
    vorhanden_ = true;
}

Tev5Textdatei::Tev5Textdatei(const QByteArray& inhalt, const QString& name)
    : daten_(inhalt), name_(name), vorhanden_(true) {}

void Tev5Textdatei::endepruefen() const {
    if (ende()) throw UebernahmeFehler(QStringLiteral("Die Datei %1 endet vorzeitig.").arg(name_));
}

QString Tev5Textdatei::zeile() {
    endepruefen();
    qsizetype e = pos_;
    while (e < daten_.size() && daten_[e] != '\r' && daten_[e] != '\n') ++e;
    const QString z = vonwindows1252(daten_.mid(pos_, e - pos_));
    pos_ = e;
    // At most one CR and then one LF are consumed. CR LF, a lone LF and a lone CR each end exactly
    // one line, so "a\r\n\r\nb" yields "a", "" and "b".
    if (pos_ < daten_.size() && daten_[pos_] == '\r') ++pos_;
    if (pos_ < daten_.size() && daten_[pos_] == '\n') ++pos_;
    return z;
}

QString Tev5Textdatei::feld() {
    while (pos_ < daten_.size() && (daten_[pos_] == ' ' || daten_[pos_] == '\t')) ++pos_;
    endepruefen();
    QByteArray wert;
    // A quoted text runs to the next quote even across line ends. With no closing quote it takes
    // the rest of the file.
    if (daten_[pos_] == '"') {
        const qsizetype zu = daten_.indexOf('"', pos_ + 1);
        const qsizetype e = zu < 0 ? daten_.size() : zu;
        wert = daten_.mid(pos_ + 1, e - pos_ - 1);
        pos_ = zu < 0 ? daten_.size() : zu + 1;
        // whatever stands between the closing quote and the separator is passed over
        while (pos_ < daten_.size() && daten_[pos_] != ',' && daten_[pos_] != '\r' && daten_[pos_] != '\n') ++pos_;
    } else {
        qsizetype e = pos_;
        while (e < daten_.size() && daten_[e] != ',' && daten_[e] != '\r' && daten_[e] != '\n') ++e;
        wert = daten_.mid(pos_, e - pos_);
        while (wert.endsWith(' ') || wert.endsWith('\t')) wert.chop(1);
        pos_ = e;
    }
    // Exactly one comma or one line end is consumed. An empty line therefore reads as one empty
    // field, and a field at the end of the file leaves pos_ at the end.
    if (pos_ < daten_.size()) {
        if (daten_[pos_] == ',') {
            ++pos_;
        } else {
            if (daten_[pos_] == '\r') ++pos_;
            if (pos_ < daten_.size() && daten_[pos_] == '\n') ++pos_;
        }
    }
    return vonwindows1252(wert);
}

int Tev5Textdatei::ganzzahl() { return tev5ganzzahl(feld(), name_); }

float Tev5Textdatei::zahl() {
    const double d = tev5zahl(feld());
    // The limit is the largest float, so a larger value throws instead of becoming infinity in the
    // cast.
    if (std::fabs(d) > 3.4028234663852886e38)
        throw UebernahmeFehler(QStringLiteral("In der Datei %1 steht eine zu große Zahl.").arg(name_));
    return static_cast<float>(d);
}

QStringList Tev5Textdatei::zeilen() {
    QStringList z;
    while (!ende()) z << zeile();
    return z;
}

QString Tev5Satz::text(int versatz, int breite) const {
    QByteArray t = b_.mid(versatz, breite);
    // Padding makes a record cut short by the end of the file, or an empty record, read as blanks.
    if (t.size() < breite) t.append(breite - t.size(), ' ');
    t.replace('\0', ' ');  // never-written bytes count as the blanks of an empty text
    return vonwindows1252(t);
}

int Tev5Satz::ganzzahl(int versatz) const {
    // An offset whose two bytes are not inside the record gives 0.
    if (versatz < 0 || versatz + 2 > b_.size()) return 0;
    return qFromLittleEndian<qint16>(b_.constData() + versatz);
}

float Tev5Satz::zahl(int versatz) const {
    if (versatz < 0 || versatz + 4 > b_.size()) return 0.0f;
    const quint32 bits = qFromLittleEndian<quint32>(b_.constData() + versatz);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    // Bit patterns for NaN or infinity read as 0.
    return std::isfinite(f) ? f : 0.0f;
}

Tev5Satzdatei::Tev5Satzdatei(const QString& pfad, int satzlaenge) : laenge_(satzlaenge) {
    if (pfad.isEmpty()) return;
    QFile f(pfad);
    if (f.open(QIODevice::ReadOnly)) daten_ = f.readAll();
}

Tev5Satz Tev5Satzdatei::satz(int nummer) const {
    if (nummer < 1) return {};
    // With length 647, record 3 begins at byte 1294. The last record may be shorter than laenge_
    // when the file ends inside it.
    const qint64 anfang = static_cast<qint64>(nummer - 1) * laenge_;
    if (anfang >= daten_.size()) return {};
    return Tev5Satz(daten_.mid(anfang, laenge_));
}

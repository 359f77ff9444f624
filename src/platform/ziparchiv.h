#pragma once
// Zip archives through libzip. Every call of the library is checked; a failure is a ZipFehler
// with a German text that names the archive or file and the cause.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

class ZipFehler : public std::runtime_error {
public:
    explicit ZipFehler(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

// One file of an archive: its name inside the archive and the file whose contents it holds.
struct Zipeintrag {
    QString name;
    QString datei;
};

// Writes a new archive `archiv` (replacing nothing: the file must not exist) that holds each
// file under its entry name, compressed at `stufe` (0..9). On failure no file is left at
// `archiv`.
void zipschreiben(const QString& archiv, const QList<Zipeintrag>& eintraege, int stufe);
// Reads every entry of the archive to its end, so a damaged entry fails its checksum; the
// archive must hold exactly the names of `erwartet`.
void zippruefen(const QString& archiv, const QStringList& erwartet);
// The names of the entries, in the archive's order.
QStringList zipeintraege(const QString& archiv);
// One entry as the archive's directory states it.
struct Zipinhalt {
    QString name;
    qint64 groesse = 0;  // unpacked, in bytes
};
struct zip;
// An archive opened once for reading, its entries taken by their place in the directory, so
// that reading every entry costs no more than the entries themselves. Opening refuses an
// archive that holds one name twice, with a text that names it.
class Zipleser {
public:
    explicit Zipleser(const QString& archiv);
    ~Zipleser();
    Zipleser(const Zipleser&) = delete;
    Zipleser& operator=(const Zipleser&) = delete;

    const QString& archiv() const { return archiv_; }
    const QList<Zipinhalt>& verzeichnis() const { return inhalt_; }
    // The entry of that name, -1 when there is none.
    int nummer(const QString& eintrag) const;
    // The first `anzahl` bytes of the entry (fewer when it is shorter).
    QByteArray anfang(int nummer, int anzahl) const;
    // Writes the entry as the new file `datei` and checks its checksum; more than `hoechstens`
    // bytes (when not negative) are refused while they are unpacked. On failure no file is left
    // at `datei`. The flush to the disk is the caller's (datentraegeraufplatte once for many
    // files).
    void entpacken(int nummer, const QString& datei, qint64 hoechstens = -1) const;

private:
    QString archiv_;
    zip* za_ = nullptr;
    QList<Zipinhalt> inhalt_;
};

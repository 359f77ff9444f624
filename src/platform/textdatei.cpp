/*
 * Converts between Windows-1252 bytes and Qt strings through iconv, putting "?" for what the
 * target lacks, and builds whole text files on that. Reading decodes the whole file at once and
 * splits it at any line end; writing joins the lines with CR LF and hands the encoded bytes to
 * dateiganzschreiben.
 */
#include "platform/textdatei.h"

#include <iconv.h>

#include <QFile>
#include <algorithm>

#include "platform/dateien.h"

namespace {
// Converts `ein` in one pass into a buffer sized up front for four output bytes per input byte
// plus 16, and cuts the unused tail off at the end. `ok` turns false when iconv cannot be opened
// for the pair or stops for any other reason.
QByteArray umwandeln(const char* von, const char* nach, const QByteArray& ein, bool& ok) {
    ok = true;
    iconv_t cd = iconv_open(nach, von);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        ok = false;
        return {};
    }
    QByteArray aus;
    aus.resize(ein.size() * 4 + 16);
    char* inp = const_cast<char*>(ein.constData());
    size_t inleft = ein.size();
    char* outp = aus.data();
    size_t outleft = aus.size();
    while (inleft > 0) {
        size_t r = iconv(cd, &inp, &inleft, &outp, &outleft);
        if (r == static_cast<size_t>(-1)) {
            // a character the target lacks, or a byte the source does not define
            if (errno == EILSEQ || errno == EINVAL) {
                *outp++ = '?';
                --outleft;
                // skip one whole character of the source
                int n = 1;
                // A character is skipped by its lead byte only when the source is UTF-8. For
                // example 0xC5 0x81 (Ł, not in the code page) gives n = 2 and so one "?". A stray
                // continuation byte counts as 1, and n never goes past what is left.
                if (qstrcmp(von, "UTF-8") == 0) {
                    unsigned char c = static_cast<unsigned char>(*inp);
                    n = (c >= 0xF0) ? 4 : (c >= 0xE0) ? 3 : (c >= 0xC0) ? 2 : 1;
                    if (static_cast<size_t>(n) > inleft) n = static_cast<int>(inleft);
                }
                inp += n;
                inleft -= n;
                continue;
            }
            ok = false;
            break;
        }
    }
    aus.resize(aus.size() - static_cast<int>(outleft));
    iconv_close(cd);
    return aus;
}
}  // namespace

QString vonwindows1252(const QByteArray& bytes) {
    bool ok = false;
    QByteArray u = umwandeln("WINDOWS-1252", "UTF-8", bytes, ok);
    return QString::fromUtf8(u);
}

QByteArray nachwindows1252(const QString& text) {
    bool ok = false;
    return umwandeln("UTF-8", "WINDOWS-1252", text.toUtf8(), ok);
}

QString dateitext(const QString& text) {
    // Latin-1 letters and ASCII are the same characters in the code page.
    const bool gleich = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x80 || (u >= 0xA0 && u < 0x100);
    });
    return gleich ? text : vonwindows1252(nachwindows1252(text));
}

bool textdateilesen(const QString& pfad, QStringList& zeilen) {
    zeilen.clear();
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QString t = vonwindows1252(f.readAll());
    // An empty file gives no lines at all, where the split would give one empty line.
    if (t.isEmpty()) return true;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    zeilen = t.split(QLatin1Char('\n'));
    // A final line end opens no further line, so "a\r\nb\r\n" gives two lines, the same two that
    // textdateischreiben writes back.
    if (t.endsWith(QLatin1Char('\n'))) zeilen.removeLast();
    return true;
}

bool textdateischreibenroh(const QString& pfad, const QString& text, QString* fehler) {
    return dateiganzschreiben(pfad, nachwindows1252(text), fehler);
}

bool textdateischreiben(const QString& pfad, const QStringList& zeilen, QString* fehler) {
    QString t;
    for (const auto& z : zeilen) t += z + QStringLiteral("\r\n");
    return textdateischreibenroh(pfad, t, fehler);
}

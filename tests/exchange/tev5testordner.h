#pragma once
// A version-5 folder made by the test: text files in Windows-1252 with CR LF lines, lines in
// fixed columns, and random-access records of packed little-endian numbers and blank-padded
// texts.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstring>
#include <map>
#include <gtest/gtest.h>

#include "platform/textdatei.h"

// A line with texts placed at fixed columns (counted from 1), blanks between.
class Tev5Zeile {
public:
    Tev5Zeile& setze(int spalte, const QString& text) {
        if (z_.size() < spalte - 1) z_ += QString(spalte - 1 - z_.size(), QLatin1Char(' '));
        z_ = z_.left(spalte - 1) + text + z_.mid(spalte - 1 + text.size());
        return *this;
    }
    // A number right-aligned in the columns von to bis.
    Tev5Zeile& rechts(int von, int bis, const QString& text) {
        return setze(von, text.rightJustified(bis - von + 1, QLatin1Char(' ')));
    }
    operator QString() const { return z_; }

private:
    QString z_;
};

// One record of a random-access file.
class Tev5Satzbauer {
public:
    explicit Tev5Satzbauer(int laenge) : b_(laenge, '\0') {}
    Tev5Satzbauer& text(int versatz, int breite, const QString& t) {
        QByteArray a = nachwindows1252(t).left(breite);
        a.append(breite - a.size(), ' ');
        std::memcpy(b_.data() + versatz, a.constData(), breite);
        return *this;
    }
    Tev5Satzbauer& ganzzahl(int versatz, qint16 v) {
        qToLittleEndian<qint16>(v, b_.data() + versatz);
        return *this;
    }
    Tev5Satzbauer& zahl(int versatz, float v) {
        quint32 bits;
        std::memcpy(&bits, &v, sizeof bits);
        qToLittleEndian<quint32>(bits, b_.data() + versatz);
        return *this;
    }
    const QByteArray& bytes() const { return b_; }

private:
    QByteArray b_;
};

// EINSTELL.TV5 as the test fills it: every list has the entries 0 to 100, empty unless set.
struct Tev5Einstellungsdatei {
    std::map<int, std::pair<int, QString>> einstellungen;  // k -> integer, line
    std::map<int, QString> fahrzeuge, maschinen, personal, bemerkungen;
    struct Arbeitsart {
        QString name;
        int fahrzeug = -1, maschine = -1;
    };
    std::map<int, Arbeitsart> arbeitsarten;
    // Art and Sorte lines, then "7 numbers, 4 indexes, 10 numbers" as one line of fields.
    struct Frucht {
        QString art, sorte, werte = "0,0,0,0,0,0,0,-1,-1,-1,-1,0,0,0,0,0,0,0,0,0,0";
        QString zusatz = "0,0,0,0,0,0", zwischenfrucht, beizmittel;
    };
    std::map<int, Frucht> fruechte;
    struct Mittel {
        QString name, werte = "0,0,0,0,-1,-1,-1";
    };
    std::map<int, Mittel> pfschutzmittel;
    struct Duenger {
        int art = 0;
        QString name, werte = "0,-1,-1,0,0,0,0,0", menge = "0";
    };
    std::map<int, Duenger> duengemittel;

    QStringList zeilen() const {
        QStringList z{"1,2,3,4,\"Kopf\""};
        for (int k = 0; k <= 40; ++k) {
            const auto e = einstellungen.count(k) ? einstellungen.at(k) : std::pair<int, QString>{0, QString()};
            z << QStringLiteral("%1,0.5").arg(e.first) << e.second;
        }
        auto liste = [&](const std::map<int, QString>& l) {
            for (int j = 0; j <= 100; ++j) z << (l.count(j) ? l.at(j) : QString());
        };
        liste(fahrzeuge);
        liste(maschinen);
        liste(personal);
        liste(bemerkungen);
        liste({{0, "fünfte Liste"}});
        for (int j = 0; j <= 100; ++j) {
            const Arbeitsart a = arbeitsarten.count(j) ? arbeitsarten.at(j) : Arbeitsart{};
            z << a.name << QStringLiteral("%1,%2").arg(a.fahrzeug).arg(a.maschine);
        }
        for (int j = 0; j <= 100; ++j) {
            const Frucht f = fruechte.count(j) ? fruechte.at(j) : Frucht{};
            z << f.art << f.sorte << f.werte;
        }
        for (int j = 0; j <= 100; ++j) {
            const Mittel m = pfschutzmittel.count(j) ? pfschutzmittel.at(j) : Mittel{};
            z << m.name << m.werte;
        }
        for (int j = 0; j <= 100; ++j) {
            const Duenger d = duengemittel.count(j) ? duengemittel.at(j) : Duenger{};
            z << QString::number(d.art) << d.name << d.werte;
        }
        for (int j = 0; j <= 100; ++j) {
            const Frucht f = fruechte.count(j) ? fruechte.at(j) : Frucht{};
            const Duenger d = duengemittel.count(j) ? duengemittel.at(j) : Duenger{};
            z << f.zusatz << f.zwischenfrucht << d.menge << f.beizmittel;
        }
        return z;
    }
};

class Tev5Testordner {
public:
    Tev5Testordner() : pfad_(dir_.path() + QLatin1Char('/')) {}
    const QString& pfad() const { return pfad_; }

    void roh(const QString& name, const QByteArray& inhalt) const {
        QFile f(pfad_ + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    // The lines, each ended by CR LF, in Windows-1252.
    void text(const QString& name, const QStringList& zeilen) const {
        QByteArray b;
        for (const QString& z : zeilen) b += nachwindows1252(z) + "\r\n";
        roh(name, b);
    }
    // Records 1, 2, ... of a random-access file; records not given are zero bytes.
    void saetze(const QString& name, int laenge, const std::map<int, Tev5Satzbauer>& saetze) const {
        int hoechster = 0;
        for (const auto& [n, s] : saetze) hoechster = std::max(hoechster, n);
        QByteArray b(hoechster * laenge, '\0');
        for (const auto& [n, s] : saetze) std::memcpy(b.data() + (n - 1) * laenge, s.bytes().constData(), laenge);
        roh(name, b);
    }

private:
    QTemporaryDir dir_;
    QString pfad_;
};

#pragma once
// A small file system of its own (tmpfs) for tests of a full disk or a write-protected folder.
// Where the machine does not allow mounting, bereit() is false and the test skips itself.
#include <QString>
#include <QTemporaryDir>

class KleinerDatentraeger {
public:
    explicit KleinerDatentraeger(qint64 bytes);
    ~KleinerDatentraeger();
    KleinerDatentraeger(const KleinerDatentraeger&) = delete;
    KleinerDatentraeger& operator=(const KleinerDatentraeger&) = delete;

    bool bereit() const { return bereit_; }
    QString pfad() const;  // ends in "/"
    // Mounts it again write-protected (true) or writable (false).
    bool schreibschutz(bool an);
    // Makes it the program folder, with a fresh client database TEV7.mdb open in it.
    void alsprogrammordner() const;
    // A file of `bytes` that no compression makes smaller.
    bool fuellen(const QString& name, qint64 bytes) const;

private:
    QTemporaryDir punkt_;
    qint64 bytes_;
    bool bereit_ = false;
};

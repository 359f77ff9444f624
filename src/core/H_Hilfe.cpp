/*
 * Shows one section of the help file in a read-only window. hilfezeigen stores the topic in the
 * shared hilfethema and builds an H_Hilfe on the stack. Its hilfeladen reads the whole file from
 * the program folder, cuts the section out with hilfeabschnitt and fills the text box. Only when
 * that succeeds is the window shown modally. hilfedateianlegen can put the copy kept in the
 * resources into the program folder, where hilfeladen looks for it.
 */
#include "core/H_Hilfe.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/sanduhr.h"
#include "platform/dialoge.h"
#include "core/globale.h"
#include "platform/textdatei.h"

static void hilferessourceeinbinden() { Q_INIT_RESOURCE(hilfe); }

namespace {
const QString hilfedateiname = QStringLiteral("HILFETEV7.HLP");

// Swallows every typed character, so the help text cannot be changed. Keys that type nothing
// (Tab, Escape, Delete) pass, so the focus can leave the box and Escape still closes the window.
class Tastensperre : public QObject {
public:
    using QObject::QObject;

protected:
    // Ctrl combinations pass unchecked, so shortcuts such as copy still reach the box.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->modifiers() & Qt::ControlModifier) return QObject::eventFilter(o, e);
            // Returning true eats the key press; text below 32 and DEL (127) is let through.
            for (QChar c : k->text())
                if (c.unicode() >= 32 && c.unicode() != 127) return true;
        }
        return QObject::eventFilter(o, e);
    }
};
}  // namespace

// Collecting starts after a line exactly equal to thema and stops at "#ende#"; a later repeat of
// thema resumes and appends. For example, with thema "X" and the lines "X", "T", "a", "b",
// "#ende#", titel is "T" and text is "a" and "b", each followed by zeilenumbruch. An unknown thema
// gives an empty title and text.
Hilfeabschnitt hilfeabschnitt(const QStringList& zeilen, const QString& thema) {
    Hilfeabschnitt a;
    bool drin = false;
    for (const QString& z : zeilen) {
        if (z == thema) {
            drin = true;
        } else if (z == QLatin1String("#ende#")) {
            drin = false;
        } else if (drin) {
            // The first collected line becomes the title even when it is empty; in that case the
            // next line takes its place.
            if (a.titel.isEmpty())
                a.titel = z;
            else
                a.text += z + zeilenumbruch;
        }
    }
    return a;
}

bool hilfedateianlegen() {
    const QString ziel = programmpfad + hilfedateiname;
    // An existing file is kept as it is, whatever it contains.
    if (QFileInfo::exists(ziel)) return true;
    hilferessourceeinbinden();
    QFile quelle(QStringLiteral(":/HILFETEV7.HLP"));
    if (!quelle.open(QIODevice::ReadOnly)) return false;
    // Kept as UTF-8 in the sources; the program folder gets it in the code page of its text files.
    QString text = QString::fromUtf8(quelle.readAll());
    // CR LF is reduced to LF before splitting, so no line keeps a trailing CR.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList zeilen = text.split(QLatin1Char('\n'));
    // A final newline would leave an empty last entry, which would be written as an extra blank
    // line.
    if (text.endsWith(QLatin1Char('\n'))) zeilen.removeLast();
    return textdateischreiben(ziel, zeilen);
}

H_Hilfe::H_Hilfe(QWidget* parent) : TevFenster(QStringLiteral("H_Hilfe"), parent) {
    setWindowTitle(QStringLiteral("Hilfe"));
    t_ = new QPlainTextEdit(this);
    t_->setObjectName(QStringLiteral("t"));
    t_->setReadOnly(true);
    t_->installEventFilter(new Tastensperre(t_));
    auto* ok = new QPushButton(QStringLiteral("&Schließen"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(t_);
    layout->addWidget(ok, 0, Qt::AlignRight);
    resize(640, 480);
}

bool H_Hilfe::hilfeladen() {
    const QString datei = programmpfad + hilfedateiname;
    QStringList zeilen;
    if (!QFileInfo::exists(datei) || !textdateilesen(datei, zeilen)) {
        normalzeiger();
        meldung(QStringLiteral("Die Hilfedatei ") + programmpfad + QStringLiteral("HILFETEV7.HLP existiert nicht!"));
        return false;
    }
    const Hilfeabschnitt a = hilfeabschnitt(zeilen, hilfethema);
    setWindowTitle(QStringLiteral("Hilfe zu: ") + a.titel);
    QString text = a.text;
    // The stored zeilenumbruch separators become plain line feeds for the text box.
    t_->setPlainText(text.replace(zeilenumbruch, QStringLiteral("\n")));
    normalzeiger();
    return true;
}

void hilfezeigen(const QString& thema, QWidget* oeffner) {
    hilfethema = thema;
    H_Hilfe fenster(oeffner);
    if (fenster.hilfeladen()) {
        zeigemodal(&fenster, oeffner);
    } else if (auto* a = dynamic_cast<Aktivierbar*>(oeffner)) {
        a->aktivieren();
    }
}

/*
 * Sends every message, question, input box and file or folder dialog either to a real Qt dialog
 * or, while a Dialogskript is installed through dialogskriptsetzen, to that script alone, so no
 * real box appears. Each box function builds a Dialogaufruf and passes it to
 * Dialogskript::naechste, which records it in gezeigt, checks it against the next expectation in
 * call order and notes mismatches in fehler. The box function then returns the answer of the
 * expectation it got back, or a fallback when there was none. The installed script is one global
 * pointer shared by every caller.
 */
#include "platform/dialoge.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <memory>
#include <QMessageBox>
#include <QPushButton>

namespace {
// Not owned: whoever installs a script must set it back to nullptr before the script is destroyed,
// or every later box reaches a dangling pointer.
Dialogskript* g_skript = nullptr;
const QString g_titel = QStringLiteral("TEV 7.0");

QString artname(Dialogaufruf::Art a) {
    switch (a) {
        case Dialogaufruf::Art::Meldung:
            return QStringLiteral("Meldung");
        case Dialogaufruf::Art::Frage:
            return QStringLiteral("Frage");
        case Dialogaufruf::Art::Eingabe:
            return QStringLiteral("Eingabe");
        case Dialogaufruf::Art::Dateiwahl:
            return QStringLiteral("Dateiwahl");
    }
    return {};
}

QMessageBox::Icon icon(Symbol s) {
    switch (s) {
        case Symbol::Information:
            return QMessageBox::Information;
        case Symbol::Frage:
            return QMessageBox::Question;
        case Symbol::Warnung:
            return QMessageBox::Warning;
        case Symbol::Kritisch:
            return QMessageBox::Critical;
        case Symbol::Keins:
            return QMessageBox::NoIcon;
    }
    return QMessageBox::Information;
}

// Maps the preselected answer of frage to the button QMessageBox highlights.
QMessageBox::StandardButton knopf(Antwort a) {
    switch (a) {
        case Antwort::Ok:
            return QMessageBox::Ok;
        case Antwort::Abbrechen:
            return QMessageBox::Cancel;
        case Antwort::Ja:
            return QMessageBox::Yes;
        case Antwort::Nein:
            return QMessageBox::No;
    }
    return QMessageBox::Ok;
}
}  // namespace

void dialogskriptsetzen(Dialogskript* skript) { g_skript = skript; }
Dialogskript* dialogskript() { return g_skript; }

// The builders append one expectation each and return the script, so a test chains them in the
// order the boxes will appear; a message is always answered with Ok.
Dialogskript& Dialogskript::meldung(const QString& textteil) {
    erwartet_.append({Dialogaufruf::Art::Meldung, textteil, Antwort::Ok, {}});
    return *this;
}
Dialogskript& Dialogskript::frage(const QString& textteil, Antwort antwort) {
    erwartet_.append({Dialogaufruf::Art::Frage, textteil, antwort, {}});
    return *this;
}
Dialogskript& Dialogskript::eingabe(const QString& textteil, const QString& antwort) {
    erwartet_.append({Dialogaufruf::Art::Eingabe, textteil, Antwort::Ok, antwort});
    return *this;
}
Dialogskript& Dialogskript::dateiwahl(const QString& textteil, const QString& pfad) {
    erwartet_.append({Dialogaufruf::Art::Dateiwahl, textteil, Antwort::Ok, pfad});
    return *this;
}

// Lists what is left from naechste_ on, each as "Art: textteil", for a test to report expectations
// that were never reached.
QStringList Dialogskript::offen() const {
    QStringList l;
    for (int i = naechste_; i < erwartet_.size(); ++i)
        l << artname(erwartet_[i].art) + QStringLiteral(": ") + erwartet_[i].textteil;
    return l;
}

// Every call is recorded in gezeigt before anything else, including unexpected ones. An empty
// textteil accepts any text, otherwise it must occur somewhere in the shown text. A mismatch is
// written to fehler but still consumes and returns the expectation, so later boxes stay aligned
// with later expectations; only a box after the last expectation gets nullptr.
const Dialogskript::Erwartung* Dialogskript::naechste(const Dialogaufruf& aufruf) {
    gezeigt.append(aufruf);
    if (naechste_ >= erwartet_.size()) {
        fehler << QStringLiteral("unerwartete %1: %2").arg(artname(aufruf.art), aufruf.text);
        return nullptr;
    }
    const Erwartung& e = erwartet_[naechste_];
    if (e.art != aufruf.art || (!e.textteil.isEmpty() && !aufruf.text.contains(e.textteil))) {
        fehler << QStringLiteral("erwartet %1 \"%2\", gezeigt %3 \"%4\"")
                      .arg(artname(e.art), e.textteil, artname(aufruf.art), aufruf.text);
    }
    ++naechste_;
    return &e;
}

void meldung(const QString& text, Symbol symbol) {
    if (g_skript) {
        g_skript->naechste({Dialogaufruf::Art::Meldung, text, g_titel, symbol});
        return;
    }
    QMessageBox box(icon(symbol), g_titel, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

Antwort frage(const QString& text, Knoepfe knoepfe, Antwort vorgabe, Symbol symbol) {
    if (g_skript) {
        const auto* e = g_skript->naechste({Dialogaufruf::Art::Frage, text, g_titel, symbol});
        // Without an expectation the answer depends on the buttons: JaNein gives Nein, Ok gives
        // Ok, OkAbbrechen and JaNeinAbbrechen give Abbrechen.
        if (e) return e->antwort;
        // unexpected: the safe answer
        return knoepfe == Knoepfe::JaNein ? Antwort::Nein : (knoepfe == Knoepfe::Ok ? Antwort::Ok : Antwort::Abbrechen);
    }
    QMessageBox::StandardButtons k;
    switch (knoepfe) {
        case Knoepfe::Ok:
            k = QMessageBox::Ok;
            break;
        case Knoepfe::OkAbbrechen:
            k = QMessageBox::Ok | QMessageBox::Cancel;
            break;
        case Knoepfe::JaNein:
            k = QMessageBox::Yes | QMessageBox::No;
            break;
        case Knoepfe::JaNeinAbbrechen:
            k = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            break;
    }
    QMessageBox box(icon(symbol), g_titel, text, k, QApplication::activeWindow());
    box.setDefaultButton(knopf(vorgabe));
    // Any other result, such as closing the box with Escape, counts as Abbrechen.
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Antwort::Ja;
        case QMessageBox::No:
            return Antwort::Nein;
        case QMessageBox::Ok:
            return Antwort::Ok;
        default:
            return Antwort::Abbrechen;
    }
}

QString eingabefeld(const QString& text, const QString& titel, const QString& vorgabe) {
    if (g_skript) {
        // The script sees titel as passed, even when empty, while the real box falls back to the
        // program title.
        const auto* e = g_skript->naechste({Dialogaufruf::Art::Eingabe, text, titel});
        return e ? e->eingabe : QString();
    }
    // eingabedialog hands ownership to the caller; the unique_ptr deletes the dialog on every
    // return path.
    std::unique_ptr<QInputDialog> d(eingabedialog(text, titel, vorgabe));
    return d->exec() == QDialog::Accepted ? d->textValue() : QString();
}

QInputDialog* eingabedialog(const QString& text, const QString& titel, const QString& vorgabe) {
    auto* d = new QInputDialog(QApplication::activeWindow());
    d->setWindowTitle(titel.isEmpty() ? g_titel : titel);
    d->setInputMode(QInputDialog::TextInput);
    d->setLabelText(text);
    d->setTextValue(vorgabe);
    // A long text wraps, so the box and its buttons stay on the screen.
    if (auto* l = d->findChild<QLabel*>()) {
        l->setWordWrap(true);
        // About sixty average characters wide, but never wider than 600 pixels.
        l->setMinimumWidth(std::min(l->fontMetrics().averageCharWidth() * 60, 600));
    }
    return d;
}

QString dateiwaehlen(QWidget* eltern, const QString& titel, const QString& ordner, const QString& filter,
                     bool speichern) {
    if (g_skript) {
        const auto* e = g_skript->naechste({Dialogaufruf::Art::Dateiwahl, titel.isEmpty() ? filter : titel, titel});
        return e ? e->eingabe : QString();
    }
    QFileDialog d(eltern, titel, ordner, filter);
    d.setFileMode(speichern ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    d.setAcceptMode(speichern ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // An empty string both on cancel and when the dialog reports no selected file.
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    return d.selectedFiles().first();
}

QString ordnerwaehlen(QWidget* eltern, const QString& titel, const QString& ordner) {
    if (g_skript) {
        // A folder dialog is scripted as Art::Dateiwahl too, with its title as the text the
        // expectation is matched against.
        const auto* e = g_skript->naechste({Dialogaufruf::Art::Dateiwahl, titel, titel});
        return e ? e->eingabe : QString();
    }
    return QFileDialog::getExistingDirectory(eltern, titel, ordner);
}

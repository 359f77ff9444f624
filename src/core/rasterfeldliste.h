#pragma once
// A grid seen through the field-list interface: the one adapter for the main window's list and
// for a grid of a window that a window it opens reads and moves.
#include "core/feldliste.h"
#include "platform/raster.h"

template <typename Basis>
class RasterListe : public Basis {
public:
    int zeilenanzahl() const override { return feldraster()->zeilenanzahl(); }
    int aktuellezeile() const override { return feldraster()->aktuellezeile(); }
    void setzeaktuellezeile(int zeile) override { feldraster()->setzeaktuellezeile(zeile); }
    QString zelle(const QString& spalte, int zeile) const override { return feldraster()->zelle(spalte, zeile); }
    int markiertanzahl() const override { return feldraster()->markiertanzahl(); }
    int markiertezeile(int i) const override { return feldraster()->markiertezeile(i); }
    void markieren(int zeile, bool an) override { feldraster()->markieren(zeile, an); }
    void zeileentfernen(int zeile) override { feldraster()->zeileausblenden(zeile); }
    int spaltenanzahl() const override { return feldraster()->spaltenanzahl(); }
    QString spaltenname(int spalte) const override {
        return (spalte >= 1 && spalte <= spaltenanzahl()) ? feldraster()->modell()->spalte(spalte).schluessel
                                                          : QString();
    }

protected:
    virtual Raster* feldraster() const = 0;
};

class RasterFeldliste : public RasterListe<Feldliste> {
public:
    explicit RasterFeldliste(Raster* raster) : raster_(raster) {}

protected:
    Raster* feldraster() const override { return raster_; }

private:
    Raster* raster_;
};

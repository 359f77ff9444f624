#pragma once
// A grid of a window seen through the field-list interface, so a window it opens can read and
// move its current row without knowing the grid.
#include "core/feldliste.h"

class Raster;

class RasterFeldliste : public Feldliste {
public:
    explicit RasterFeldliste(Raster* raster) : raster_(raster) {}
    int zeilenanzahl() const override;
    int aktuellezeile() const override;
    void setzeaktuellezeile(int zeile) override;
    QString zelle(const QString& spalte, int zeile) const override;
    int markiertanzahl() const override;
    int markiertezeile(int i) const override;
    void markieren(int zeile, bool an) override;
    void zeileentfernen(int zeile) override;
    int spaltenanzahl() const override;
    QString spaltenname(int spalte) const override;

private:
    Raster* raster_;
};

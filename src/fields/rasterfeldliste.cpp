/*
 * Forwards each call of the field-list interface to the wrapped Raster, unchanged. The Raster is
 * held by pointer and must outlive this object.
 */
#include "fields/rasterfeldliste.h"

#include "platform/raster.h"

int RasterFeldliste::zeilenanzahl() const { return raster_->zeilenanzahl(); }
int RasterFeldliste::aktuellezeile() const { return raster_->aktuellezeile(); }
void RasterFeldliste::setzeaktuellezeile(int zeile) { raster_->setzeaktuellezeile(zeile); }
QString RasterFeldliste::zelle(const QString& spalte, int zeile) const { return raster_->zelle(spalte, zeile); }
int RasterFeldliste::markiertanzahl() const { return raster_->markiertanzahl(); }
int RasterFeldliste::markiertezeile(int i) const { return raster_->markiertezeile(i); }
void RasterFeldliste::markieren(int zeile, bool an) { raster_->markieren(zeile, an); }
// The interface's row removal maps onto the grid's zeileloeschen.
void RasterFeldliste::zeileentfernen(int zeile) { raster_->zeileloeschen(zeile); }
int RasterFeldliste::spaltenanzahl() const { return raster_->spaltenanzahl(); }
// Column names come from the grid model's key for the column, not from its heading.
QString RasterFeldliste::spaltenname(int spalte) const { return raster_->modell()->spalte(spalte).schluessel; }

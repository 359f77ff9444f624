#pragma once
// Prints a window's image as it shows now, landscape, scaled to the page.
class QWidget;

// False when the print was cancelled or the printer could not start.
bool fensterbilddrucken(QWidget* fenster);

#pragma once
// The program's run from the command line to the end of its event loop: German number and date
// formats, the program folder (--ordner), the main window loaded, shown and activated.
#include <functional>

class Anwendung;
class QWidget;

// Runs the program in `app` and returns its exit code. `gezeigt` (when given) gets the main
// window once it is shown and activated, before the event loop starts.
int programmausfuehren(Anwendung& app, const std::function<void(QWidget&)>& gezeigt = {});

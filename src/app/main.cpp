/*
 * Program entry: builds the application object and returns the exit code of programmausfuehren.
 */
#include "app/anwendung.h"
#include "app/programmstart.h"

int main(int argc, char* argv[]) {
    Anwendung app(argc, argv);
    return programmausfuehren(app);
}

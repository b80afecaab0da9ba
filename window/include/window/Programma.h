#pragma once
// The program from its start to its end, as its entry point runs it.

#include <functional>

class QWidget;

namespace brevando::finestra {

// Sets the application up (its name, style and Qt's Italian texts), keeps to one
// running copy, opens the main window and runs until it closes; returns the exit
// status. primaDiMostrare, when given, gets the main window just before it is first
// shown: the start benchmark times the first paint from there. argc must outlive the
// call, as Qt keeps it.
int EseguiProgramma(int& argc, char** argv,
                    const std::function<void(QWidget&)>& primaDiMostrare = {});

}  // namespace brevando::finestra

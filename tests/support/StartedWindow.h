#pragma once

#include "MainWindow.h"

// The window as start-up leaves it: settings read, shown centred. "Quitter" ends nothing, so
// that the test or the benchmark goes on.
inline void startWindow(MainWindow& window)
{
    window.setEndProgram([] {});
    window.Form_Load();
    window.showCentred();
}

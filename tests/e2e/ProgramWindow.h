#pragma once

#include "MainWindow.h"
#include "WindowControls.h"

#include <QTest>

#include <functional>
#include <memory>

// The program's window started in a folder of the test's, loaded and shown as the program
// does it. Quitting calls `ended` instead of ending the test.
inline std::unique_ptr<MainWindow> openProgramWindow(
    const QString& folder, std::function<void()> ended = [] {})
{
    auto window = std::make_unique<MainWindow>(folder);
    window->setEndProgram(std::move(ended));
    window->Form_Load();
    window->showCentred();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

// A press and a release, as a user's click with that mouse button.
inline void pressButton(QWidget* button, Qt::MouseButton which)
{
    QTest::mousePress(button, which);
    QTest::mouseRelease(button, which);
}

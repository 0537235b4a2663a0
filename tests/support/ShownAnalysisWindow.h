#pragma once

#include "AnalysisWindow.h"

#include <QApplication>

// The analysis window once open: a top-level window of its own.
inline AnalysisWindow* shownAnalysisWindow()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<AnalysisWindow*>(top);
        if (window && window->isVisible())
            return window;
    }
    return nullptr;
}

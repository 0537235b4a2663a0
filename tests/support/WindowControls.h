#pragma once

#include "BoardLink.h"
#include "Controls.h"
#include "FindControl.h"

#include <QTimer>
#include <QWidget>

// The main window's controls and parts, found as the window names them.

template <typename T> T* element(const QObject& root, const char* array, int index)
{
    return findControl<T>(&root, elementName(array, index));
}

inline BoardLink& boardLink(const QObject& window)
{
    return *findControl<BoardLink>(&window, QString());
}

// A receive tick is due (Timer2 armed).
inline bool tickDue(const QObject& window)
{
    return findControl<QTimer>(&window, QStringLiteral("Timer2"))->isActive();
}

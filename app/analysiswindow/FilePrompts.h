#pragma once

#include <QString>

#include <functional>

class QWidget;

// What the recordings' actions ask the user. The window answers with the platform's dialogs,
// tests with their own answers.
struct FilePrompts {
    // A file to read, the dialog starting in `folder`; empty when cancelled.
    std::function<QString(const QString& folder)> askOpenName;
    // A file to write, the dialog starting at `initialPath`; it has confirmed replacing an
    // existing file. Empty when cancelled.
    std::function<QString(const QString& title, const QString& initialPath, const QString& filter)>
        askSaveName;
    std::function<void(const QString& message)> showError;
};

// The platform's file dialogs and a plain-text warning box, over `parent`'s window.
FilePrompts standardFilePrompts(QWidget* parent);

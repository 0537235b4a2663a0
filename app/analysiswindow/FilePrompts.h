#pragma once

#include <QString>

#include <functional>

class QWidget;

// What the recordings' actions ask the user. The window answers with the platform's dialogs,
// tests with their own answers.
struct FilePrompts {
    // A file to read, the dialog starting in `folder`; empty when cancelled.
    std::function<QString(const QString& folder)> askOpenName;
    // A file to write, the dialog starting at `initialPath`; empty when cancelled. It does not
    // ask about an existing file: that is asked afterwards, and only for a regular file.
    std::function<QString(const QString& title, const QString& initialPath, const QString& filter)>
        askSaveName;
    // True for "yes".
    std::function<bool(const QString& question)> askYesNo;
    std::function<void(const QString& message)> showError;
};

// The platform's file dialogs and plain-text message boxes, over `parent`'s window.
FilePrompts standardFilePrompts(QWidget* parent);

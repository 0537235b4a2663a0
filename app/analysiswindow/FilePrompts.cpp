/*
 * Builds the set of prompts from Qt's file dialogs and the message box helpers. Each function
 * keeps the bare parent pointer, so none may be called once that widget is destroyed.
 */
#include "FilePrompts.h"

#include "MessageBoxes.h"

#include <QFileDialog>
#include <QWidget>

FilePrompts standardFilePrompts(QWidget* parent)
{
    FilePrompts prompts;
    prompts.askOpenName = [parent](const QString& folder) {
        return QFileDialog::getOpenFileName(
            parent, QStringLiteral("Ouvrir un journal brut ou un enregistrement CSV"), folder,
            QStringLiteral("Journaux et enregistrements (*.txt *.csv);;Tous les fichiers (*)"));
    };
    prompts.askSaveName = [parent](const QString& title, const QString& initialPath,
                                   const QString& filter) {
        // A named pipe or a device must be refused before anyone asks to replace it.
        return QFileDialog::getSaveFileName(parent, title, initialPath, filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    };
    prompts.askYesNo = [parent](const QString& question) {
        // The title is read at each call, so it follows the window's current one; parent is
        // dereferenced here and must not be null.
        return askYesNo(parent, parent->window()->windowTitle(), question);
    };
    prompts.showError = [parent](const QString& message) {
        warnUser(parent, parent->window()->windowTitle(), message);
    };
    return prompts;
}

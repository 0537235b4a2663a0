/*
 * Builds the prompts through which the export asks for a file name, asks a yes/no question and
 * reports an error. Each lambda captures only the parent pointer, so the parent must outlive the
 * prompts.
 */
#include "ExportDialogs.h"

#include "MessageBoxes.h"

#include <QFileDialog>

namespace {

constexpr char kTitle[] = "Exporter";

QString askSaveName(QWidget* parent, const QString& folder, const QString& initialName)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave); // confirms overwriting an existing file
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDirectory(folder);
    dialog.selectFile(initialName);
    dialog.setDefaultSuffix(QString()); // a name typed without extension is kept as typed
    // A cancelled dialog gives an empty name, an accepted one the full path.
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // value(0) gives an empty string if the list is empty, where first() would not.
    return dialog.selectedFiles().value(0);
}

} // namespace

capture_export::Prompts standardExportPrompts(QWidget* parent)
{
    capture_export::Prompts prompts;
    prompts.askFileName = [parent](const QString& folder, const QString& initialName) {
        return askSaveName(parent, folder, initialName);
    };
    prompts.askYesNo = [parent](const QString& question) {
        return askYesNo(parent, QLatin1String(kTitle), question);
    };
    prompts.showError = [parent](const QString& message) {
        warnUser(parent, QLatin1String(kTitle), message);
    };
    return prompts;
}

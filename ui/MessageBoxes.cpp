/*
 * Builds plain-text message boxes and runs the modal ones. The two helpers hold their box in a
 * unique_ptr, so it is deleted on return instead of staying with its parent.
 */
#include "MessageBoxes.h"

#include <memory>

QMessageBox* plainMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                             QMessageBox::StandardButtons buttons, QWidget* parent)
{
    // Created with empty text so that the plain format is in force before the real text arrives.
    auto* box = new QMessageBox(icon, title, QString(), buttons, parent);
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    return box;
}

bool askYesNo(QWidget* parent, const QString& title, const QString& question,
              QMessageBox::Icon icon)
{
    const std::unique_ptr<QMessageBox> box(
        plainMessageBox(icon, title, question, QMessageBox::Yes | QMessageBox::No, parent));
    box->setDefaultButton(QMessageBox::Yes);
    return box->exec() == QMessageBox::Yes;
}

void warnUser(QWidget* parent, const QString& title, const QString& message)
{
    const std::unique_ptr<QMessageBox> box(
        plainMessageBox(QMessageBox::Warning, title, message, QMessageBox::Ok, parent));
    box->exec();
}

#pragma once

#include <QMessageBox>
#include <QString>

// Message boxes whose text is always plain: what they say holds file names, device paths
// and the board's own words, which must never be read as markup.

QMessageBox* plainMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                             QMessageBox::StandardButtons buttons, QWidget* parent);

// Modal question, Yes first and default unless told otherwise; true for Yes.
bool askYesNo(QWidget* parent, const QString& title, const QString& question,
              QMessageBox::Icon icon = QMessageBox::Question);

// Modal warning with one OK button.
void warnUser(QWidget* parent, const QString& title, const QString& message);

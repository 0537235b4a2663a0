/*
 * Reads the visible text of a widget by trying one concrete Qt type after another and asking the
 * first that matches for its own text property.
 */
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

// The text a user reads on a control, whatever its kind.
inline QString textOf(QWidget* control)
{
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    if (auto* box = qobject_cast<QLineEdit*>(control))
        return box->text();
    if (auto* view = qobject_cast<QPlainTextEdit*>(control))
        return view->toPlainText();
    if (auto* frame = qobject_cast<QGroupBox*>(control))
        return frame->title();
    // A null pointer also ends here, since qobject_cast gives null for null.
    return QString();
}

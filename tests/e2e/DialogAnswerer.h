#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

// Answers the message boxes and save dialogs that the program shows, as a user would, and
// keeps the text of every message box: a test counts the messages and goes on driving the
// window. Questions get "Yes", messages "OK"; a save dialog gets the name set beforehand.
class DialogAnswerer : public QObject {
public:
    explicit DialogAnswerer(QObject* parent = nullptr) : QObject(parent)
    {
        connect(&m_timer, &QTimer::timeout, this, &DialogAnswerer::answer);
        m_timer.start(kPollMs);
    }

    void setSaveName(const QString& name) { m_saveName = name; }
    QStringList messages() const { return m_messages; }
    int saveDialogs() const { return m_saveDialogs; }

private:
    static constexpr int kPollMs = 20;

    void answer()
    {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows) {
            if (!window->isVisible())
                continue;
            if (auto* box = qobject_cast<QMessageBox*>(window))
                answerBox(box);
        }
        // A save dialog is answered only while nothing it opened itself waits on top of it.
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog != m_answered)
            answerSaveDialog(dialog);
    }

    void answerBox(QMessageBox* box)
    {
        m_messages << box->text();
        QAbstractButton* button = box->button(QMessageBox::Yes);
        if (!button)
            button = box->button(QMessageBox::Ok);
        if (button)
            button->click();
        else
            box->close();
    }

    void answerSaveDialog(QFileDialog* dialog)
    {
        ++m_saveDialogs;
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name || m_saveName.isEmpty()) {
            dialog->reject();
            return;
        }
        name->setText(m_saveName);
        // Confirmed once this answer has returned: the dialog may ask its own question
        // (replace the file?), which this timer could not answer from inside itself.
        m_answered = dialog;
        QTimer::singleShot(0, name, [name] { QTest::keyClick(name, Qt::Key_Return); });
    }

    QTimer m_timer;
    QPointer<QFileDialog> m_answered;
    QString m_saveName;
    QStringList m_messages;
    int m_saveDialogs = 0;
};

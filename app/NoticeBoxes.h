#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>

#include <map>

// The window's warnings: plain text, not modal (receiving goes on while the user reads),
// and at most one box per kind of problem. A new problem of a kind whose box is still
// open rewrites that box instead of stacking another: a cable that comes and goes twenty
// times leaves one box, telling the latest.
class NoticeBoxes : public QObject {
    Q_OBJECT
public:
    enum class Kind { SerialPort, RawLog, SettingsFile };

    NoticeBoxes(QWidget* owner, QString title);

    void show(Kind kind, const QString& message);
    // The box of that kind while it is open, else null.
    QMessageBox* openBox(Kind kind) const;

private:
    QWidget* m_owner;
    QString m_title;
    std::map<Kind, QPointer<QMessageBox>> m_boxes;
};

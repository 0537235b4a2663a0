#pragma once

#include "ControlCommand.h"

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QString>

#include <memory>

// The scripted control channel for tests: a named pipe into which they write one command per
// line ("prog", "pause", "frame 1,2,3", ...).
class ControlChannel : public QObject {
    Q_OBJECT
public:
    explicit ControlChannel(QString path, QObject* parent = nullptr);
    ~ControlChannel() override;

    // Creates the pipe (or takes an existing one) and listens. Empty on success, else why not.
    QString open();

signals:
    void command(const ControlCommand& command);
    void rejected(const QString& error);

private:
    void readAvailable();

    QString m_path;
    bool m_created = false;
    int m_reader = -1;
    int m_keepOpen = -1; // our own writer, so the pipe never reads as ended between writers
    QByteArray m_partialLine;
    std::unique_ptr<QSocketNotifier> m_readable;
};

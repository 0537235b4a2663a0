#pragma once

#include <QDateTime>
#include <QFile>
#include <QObject>

// The raw receive log, log.txt in the program folder: open for appending while the user
// wants it, one record per receive tick, written through at once so that nothing already
// received is lost if the program is killed. A failure closes it and is reported once.
class RawLog : public QObject {
    Q_OBJECT
public:
    explicit RawLog(const QString& programFolder, QObject* parent = nullptr);

    QString filePath() const { return m_path; }
    bool isOpen() const { return m_file.isOpen(); }

    // Creates the file when missing; appends after earlier records otherwise.
    bool open();
    void close();
    bool append(const QByteArray& received, const QDateTime& when = QDateTime::currentDateTime());

signals:
    // The log is closed when this comes.
    void problem(const QString& message);

private:
    QString m_path;
    QFile m_file;
};

#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

// The exporter (`morvelandike-cli serve`) as a program of its own on a free loopback port,
// for tests and benchmarks: where it listens, from the line it writes once it does.
class ExporterProcess {
public:
    static constexpr int kWaitMs = 20000;

    // The companion's executable and the words after "serve".
    ExporterProcess(const QString& executable, const QStringList& arguments)
    {
        m_process.start(executable,
                        QStringList{"serve"} + arguments + QStringList{"--listen", "127.0.0.1:0"});
    }
    ~ExporterProcess()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(kWaitMs))
            m_process.kill();
        m_process.waitForFinished();
    }

    QProcess& process() { return m_process; }

    // "http://127.0.0.1:PORT" followed by the path; empty when it never said where it listens.
    QUrl url(const QString& path = QStringLiteral("/metrics"))
    {
        static const QRegularExpression listening(
            QStringLiteral("à l'écoute sur (http://[^/]+)/metrics\n"));
        for (int i = 0; i < kWaitMs / 100 && !listening.match(err()).hasMatch(); ++i)
            m_process.waitForReadyRead(100);
        const QRegularExpressionMatch match = listening.match(err());
        return match.hasMatch() ? QUrl(match.captured(1) + path) : QUrl();
    }
    // Its error stream so far.
    QString err()
    {
        m_err += QString::fromUtf8(m_process.readAllStandardError());
        return m_err;
    }

private:
    QProcess m_process;
    QString m_err;
};

/*
 * Listens to several serial devices at the same time and reports what each one sent. Each port
 * that opens gets a handler which raises its result from silent to bytes to board, and one event
 * loop serves them all. The loop ends when every open port has given a frame line or when the
 * shared time is up; a refused device is only recorded.
 */
#include "PortProbe.h"

#include "FrameLineSplitter.h"

#include <QEventLoop>
#include <QSerialPort>
#include <QTimer>

#include <memory>
#include <vector>

namespace {

// One device being listened to.
struct Listener {
    QSerialPort port;
    FrameLineSplitter splitter;
    ProbeResult result;
};

} // namespace

QList<ProbeResult> probeDevices(const QStringList& devices, std::chrono::milliseconds listenTime)
{
    QEventLoop loop;
    int listening = 0;
    // Each Listener lives on the heap, so the pointer held by its handler stays valid while the
    // vector grows.
    std::vector<std::unique_ptr<Listener>> listeners;
    for (const QString& device : devices) {
        auto listener = std::make_unique<Listener>();
        listener->result.device = device;
        listener->result.refusal = openBoardPort(listener->port, device);
        if (listener->result.refusal) {
            listener->result.outcome = ProbeResult::Outcome::Refused;
        } else {
            ++listening;
            Listener* heard = listener.get();
            QObject::connect(
                &heard->port, &QSerialPort::readyRead, &loop, [heard, &listening, &loop] {
                    const QByteArray bytes = heard->port.readAll();
                    if (!bytes.isEmpty() && heard->result.outcome == ProbeResult::Outcome::Silent)
                        heard->result.outcome = ProbeResult::Outcome::BytesWithoutFrames;
                    const QList<QByteArray> lines = heard->splitter.feed(bytes);
                    // A port closes after its first frame line, and isOpen() keeps a later call
                    // from lowering the count a second time.
                    if (lines.isEmpty() || !heard->port.isOpen())
                        return;
                    heard->result.outcome = ProbeResult::Outcome::Board;
                    heard->result.frameLine = lines.first();
                    heard->port.close();
                    if (--listening == 0)
                        loop.quit();
                });
        }
        listeners.push_back(std::move(listener));
    }
    // With every device refused, nothing could end the loop early, so the wait is skipped.
    if (listening > 0) {
        QTimer::singleShot(listenTime, &loop, &QEventLoop::quit);
        loop.exec();
    }
    QList<ProbeResult> results;
    for (const auto& listener : listeners)
        results << listener->result;
    return results;
}

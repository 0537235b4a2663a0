#pragma once

#include "ListenAddress.h"

#include <QHttpServer>

#include <functional>
#include <optional>

// Answers Prometheus over HTTP, with Qt's HTTP server: GET /metrics gives the exposition
// that `scrape` makes at that moment, GET / a short page that links to it, anything else
// "404". No authentication: it is meant for the loopback interface, or behind a reverse
// proxy that guards it.
class MetricsServer {
public:
    MetricsServer(const QString& boardName, std::function<QByteArray()> scrape);

    // The port it listens on (the one chosen when asked for 0); the cause, in French, when
    // it cannot listen.
    std::optional<QString> listen(ListenAddress& address);

private:
    QHttpServer m_server;
};

#pragma once

#include <QHostAddress>
#include <QString>

#include <optional>

// Where the exporter listens: an address and a port.
struct ListenAddress {
    QHostAddress address;
    quint16 port = 0; // 0: any free port

    // "127.0.0.1:9688", "[::1]:9688", for people and URLs.
    QString text() const;
};

// The port users find the exporter on unless they say otherwise.
inline constexpr quint16 kDefaultExporterPort = 9688;

// "ADDRESS:PORT" with an IPv4 address, a bracketed IPv6 one or "localhost"; a port alone
// listens on 127.0.0.1. Nothing for anything else.
std::optional<ListenAddress> readListenAddress(const QString& text);

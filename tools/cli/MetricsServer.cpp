/*
 * Serves two fixed routes over HTTP: the metrics and a home page that links to them. The
 * constructor registers both routes, and listen() then opens a TCP socket and hands it to the HTTP
 * server. The metrics are made anew for each request, while the page is built once.
 */
#include "MetricsServer.h"

#include "PrometheusText.h"

#include <QTcpServer>

namespace {

QByteArray homePage(const QString& boardName)
{
    // The name is escaped for HTML so that a "<" or "&" in it shows as text.
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"fr\"><head><meta charset=\"utf-8\">"
                          "<title>Morvelandike</title></head>\n<body><h1>Morvelandike</h1>\n"
                          "<p>Carte sur %1. Ses mesures pour Prometheus : "
                          "<a href=\"/metrics\">/metrics</a></p></body></html>\n")
        .arg(boardName.toHtmlEscaped())
        .toUtf8();
}

QString listenRefusalText(QAbstractSocket::SocketError error, const QString& systemReason)
{
    switch (error) {
    case QAbstractSocket::AddressInUseError:
        return QStringLiteral("adresse déjà prise : un autre programme écoute sur ce port");
    case QAbstractSocket::SocketAccessError:
        return QStringLiteral("accès refusé : les ports en dessous de 1024 demandent des droits");
    case QAbstractSocket::SocketAddressNotAvailableError:
        return QStringLiteral("cette machine n'a pas cette adresse");
    default:
        return systemReason;
    }
}

} // namespace

MetricsServer::MetricsServer(const QString& boardName, std::function<QByteArray()> scrape)
{
    m_server.route(QStringLiteral("/metrics"), QHttpServerRequest::Method::Get,
                   [scrape = std::move(scrape)] {
                       return QHttpServerResponse(kPrometheusTextType, scrape());
                   });
    const QByteArray page = homePage(boardName);
    m_server.route(QStringLiteral("/"), QHttpServerRequest::Method::Get,
                   [page] { return QHttpServerResponse("text/html; charset=utf-8", page); });
}

std::optional<QString> MetricsServer::listen(ListenAddress& address)
{
    auto* tcp = new QTcpServer(&m_server);
    if (!tcp->listen(address.address, address.port)) {
        // The reason is read before the delete, as it comes from the socket itself.
        const QString reason = listenRefusalText(tcp->serverError(), tcp->errorString());
        delete tcp;
        return reason;
    }
    // Asked for port 0, the system picks one; writing it back lets the caller show the real port.
    address.port = tcp->serverPort();
    m_server.bind(tcp);
    return std::nullopt;
}

/*
 * Converts an address and port to "ADDRESS:PORT" text and back, checking the overall shape with a
 * regular expression and leaving the address itself to QHostAddress.
 */
#include "ListenAddress.h"

#include <QRegularExpression>

QString ListenAddress::text() const
{
    const QString host = address.protocol() == QAbstractSocket::IPv6Protocol
                             ? QStringLiteral("[%1]").arg(address.toString())
                             : address.toString();
    return QStringLiteral("%1:%2").arg(host).arg(port);
}

std::optional<ListenAddress> readListenAddress(const QString& text)
{
    // Group 1 is the optional host, group 2 the port; an unbracketed host may hold no colon, so
    // "::1:9688" is refused.
    static const QRegularExpression form(
        QStringLiteral("^(?:(\\[[0-9A-Fa-f:.]+\\]|[^:\\[\\]]+):)?(\\d{1,5})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // At most five digits, so toUInt cannot overflow; 65536 to 99999 still have to be refused.
    const uint port = match.captured(2).toUInt();
    if (port > 65535)
        return std::nullopt;
    QString host = match.captured(1);
    QHostAddress address(QHostAddress::LocalHost);
    if (host == QLatin1String("localhost")) {
        address = QHostAddress::LocalHost;
    } else if (!host.isEmpty()) {
        if (host.startsWith(QLatin1Char('[')))
            host = host.mid(1, host.size() - 2);
        if (!address.setAddress(host))
            return std::nullopt;
    }
    return ListenAddress{address, quint16(port)};
}

#include "BoardPort.h"

#include "BoardLine.h"

using link_messages::OpenFailure;

std::optional<OpenRefusal> openBoardPort(QSerialPort& port, const QString& device)
{
    port.setPortName(board_line::deviceItself(device));
    board_line::configure(port);
    if (port.open(QIODevice::ReadOnly)) {
        // A real line drops what came while nobody listened; a pseudo-terminal keeps it,
        // and old frames would be stamped with the present time.
        port.clear(QSerialPort::Input);
        return std::nullopt;
    }
    OpenRefusal refusal{
        link_messages::classifyOpenFailure(port.error(), board_line::deviceAccessible(device)),
        port.errorString()};
    port.clearError();
    return refusal;
}

bool meansDeviceLost(QSerialPort::SerialPortError error)
{
    return error == QSerialPort::ResourceError || error == QSerialPort::ReadError;
}

QString openRefusalText(const OpenRefusal& refusal)
{
    switch (refusal.kind) {
    case OpenFailure::NoSuchDevice:
        return QStringLiteral("périphérique introuvable");
    case OpenFailure::PermissionDenied:
        return QStringLiteral("accès refusé : ajoutez votre compte au groupe dialout "
                              "(sudo usermod -aG dialout $USER), puis rouvrez votre session");
    case OpenFailure::Busy:
        return QStringLiteral("occupé par un autre programme");
    case OpenFailure::Other:
        break;
    }
    return QStringLiteral("ouverture impossible (%1)").arg(refusal.systemReason);
}

#include "BoardPort.h"

#include "BoardLine.h"
#include "ErrorCause.h"
#include "FileKind.h"
#include "LinkMessages.h"

using link_messages::OpenFailure;

namespace {

const QString kNotASerialPort = QStringLiteral("n'est pas un port série");

// A file, a pipe or a folder: Qt would open it, lock it and only then find it no port.
bool isNoDevice(const QString& device)
{
    const FileKind kind = fileKind(device);
    return kind != FileKind::Missing && kind != FileKind::Device;
}

QString refusalText(const QSerialPort& port, const QString& device)
{
    // A device that is no terminal (/dev/null) refuses the line's settings.
    if (port.error() == QSerialPort::UnsupportedOperationError)
        return kNotASerialPort;
    switch (
        link_messages::classifyOpenFailure(port.error(), board_line::deviceAccessible(device))) {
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
    return QStringLiteral("ouverture impossible (%1)").arg(errorCauseOf(port.errorString()));
}

} // namespace

std::optional<QString> openBoardPort(QSerialPort& port, const QString& device)
{
    if (isNoDevice(device))
        return kNotASerialPort;
    port.setPortName(board_line::deviceItself(device));
    board_line::configure(port);
    if (port.open(QIODevice::ReadOnly)) {
        // A real line drops what came while nobody listened; a pseudo-terminal keeps it,
        // and old frames would be stamped with the present time.
        port.clear(QSerialPort::Input);
        return std::nullopt;
    }
    const QString refusal = refusalText(port, device);
    port.clearError();
    return refusal;
}

bool meansDeviceLost(QSerialPort::SerialPortError error)
{
    return error == QSerialPort::ResourceError || error == QSerialPort::ReadError;
}

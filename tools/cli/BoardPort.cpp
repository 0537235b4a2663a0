#include "BoardPort.h"

#include <QFileInfo>

using link_messages::OpenFailure;

namespace {

inline constexpr qint32 kBoardBaudRate = 38400;

// A device file we may read and write, yet cannot open, is held by another program.
bool deviceAccessible(const QString& path)
{
#ifdef Q_OS_WIN
    Q_UNUSED(path)
    return true; // Windows says "access denied" for a port another program holds
#else
    const QFileInfo info(path);
    return info.isReadable() && info.isWritable();
#endif
}

QString deviceItself(const QString& path)
{
    const QString device = QFileInfo(path).canonicalFilePath();
    return device.isEmpty() ? path : device;
}

} // namespace

std::optional<OpenRefusal> openBoardPort(QSerialPort& port, const QString& device)
{
    port.setPortName(deviceItself(device));
    port.setBaudRate(kBoardBaudRate);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
    if (port.open(QIODevice::ReadOnly)) {
        // A real line drops what came while nobody listened; a pseudo-terminal keeps it,
        // and old frames would be stamped with the present time.
        port.clear(QSerialPort::Input);
        return std::nullopt;
    }
    OpenRefusal refusal{link_messages::classifyOpenFailure(port.error(), deviceAccessible(device)),
                        port.errorString()};
    port.clearError();
    return refusal;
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

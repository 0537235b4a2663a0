/*
 * Builds the French texts shown when the port cannot be opened, when an open link breaks, or when
 * the receive log fails. For a failed opening, SerialLink passes the port's error through
 * classifyOpenFailure(), puts the kind into a PortFailure with the names and the system's reason,
 * then has openFailureMessage() choose the wording by kind. The functions keep no state and only
 * turn their arguments into text.
 */
#include "LinkMessages.h"

namespace link_messages {

namespace {

#ifdef Q_OS_WIN
const QString kExampleDevice = QStringLiteral("COM5");
#else
const QString kExampleDevice = QStringLiteral("/dev/ttyACM0"); // where most USB boards appear
#endif

// Common start of the opening failures, left open after the colon so that each caller adds its
// cause. Giving both values to a single arg() call fills %1 and %2 in one pass, so a percent sign
// inside a name or path is not taken for a placeholder.
QString cannotOpen(const PortFailure& failure)
{
    return QStringLiteral("Impossible d'ouvrir %1 (%2) : ")
        .arg(failure.portName, failure.devicePath);
}

QString mappingHint(const PortFailure& failure)
{
    // A device found on this machine makes the sample line usable as it stands: for COM3 and
    // /dev/ttyACM0 it reads COM3=/dev/ttyACM0.
    const QString example =
        failure.devicesPresent.isEmpty() ? kExampleDevice : failure.devicesPresent.first();
    const QString present =
        failure.devicesPresent.isEmpty()
            ? QStringLiteral("Aucun port série n'est présent : vérifiez que la carte ou son "
                             "adaptateur est branché.")
            : QStringLiteral("Ports série présents : %1.")
                  .arg(failure.devicesPresent.join(QStringLiteral(", ")));
    return present +
           QStringLiteral("\n\nPour utiliser un autre périphérique sous le nom %1, ajoutez au "
                          "fichier param.ini du dossier du programme une section [ports] avec "
                          "une ligne comme celle-ci, puis relancez le programme :\n[ports]\n%1=%2")
               .arg(failure.portName, example);
}

} // namespace

OpenFailure classifyOpenFailure(QSerialPort::SerialPortError error, bool deviceAccessible)
{
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return OpenFailure::NoSuchDevice;
    case QSerialPort::PermissionError:
        return deviceAccessible ? OpenFailure::Busy : OpenFailure::PermissionDenied;
    // Errors without a wording of their own become Other, whose message quotes systemReason.
    default:
        return OpenFailure::Other;
    }
}

QString openFailureMessage(const PortFailure& failure)
{
    switch (failure.kind) {
    case OpenFailure::NoSuchDevice:
        return cannotOpen(failure) + QStringLiteral("ce périphérique n'existe pas.\n\n") +
               mappingHint(failure);
    case OpenFailure::PermissionDenied:
        return cannotOpen(failure) +
               QStringLiteral("accès refusé.\n\nVotre compte doit faire partie du groupe "
                              "dialout, par exemple avec la commande :\n"
                              "sudo usermod -aG dialout $USER\n"
                              "puis fermez votre session et reconnectez-vous.");
    case OpenFailure::Busy:
        return cannotOpen(failure) +
               QStringLiteral("le périphérique est déjà utilisé par un autre programme.\n\n"
                              "Fermez ce programme, puis appuyez de nouveau sur « Connexion ».");
    // Other leaves the switch for the return below; with no default case, a compiler can warn
    // about a kind added later without a text.
    case OpenFailure::Other:
        break;
    }
    // The full stop is added here, so systemReason has to come without one.
    return cannotOpen(failure) + failure.systemReason + QLatin1Char('.');
}

QString linkLostMessage(const QString& portName, const QString& devicePath, bool reconnecting)
{
    const QString lost = QStringLiteral("La liaison avec %1 (%2) est coupée : le périphérique a "
                                        "disparu ou ne répond plus.\n\n")
                             .arg(portName, devicePath);
    return lost + (reconnecting ? QStringLiteral("Elle reprendra d'elle-même dès son retour, "
                                                 "tant que « Connexion » reste en vert.")
                                : QStringLiteral("Appuyez sur « Connexion » pour la rétablir."));
}

QString logOpenFailureMessage(const QString& logPath, const QString& systemReason)
{
    return QStringLiteral("Impossible d'ouvrir le journal de réception %1 (%2).\n\n"
                          "L'enregistrement dans un fichier n'est pas activé.")
        .arg(logPath, systemReason);
}

// RawLog closes the file before it sends this text, so recording has indeed stopped when the user
// reads it.
QString logWriteFailureMessage(const QString& logPath, const QString& systemReason)
{
    return QStringLiteral("Impossible d'écrire dans le journal de réception %1 (%2).\n\n"
                          "L'enregistrement dans un fichier est arrêté ; ce qui était déjà "
                          "enregistré reste dans le fichier.")
        .arg(logPath, systemReason);
}

} // namespace link_messages

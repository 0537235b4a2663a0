/*
 * Implements the probe command: find which serial devices carry a board and give each a COM
 * number. The candidates, named by the user or listed by the system, go through probeDevices, and
 * each gets a verdict line. The boards among them then pass through assignPorts, either against an
 * empty document to print suggested lines or, with --apply, against the user's file, which is
 * rewritten. Errors go to the console where they occur, and the exit status sums up the result.
 */
#include "ProbeCommand.h"

#include "ArgumentReader.h"
#include "CommandLine.h"
#include "Console.h"
#include "DeviceNames.h"
#include "ExitStatus.h"
#include "FileReplace.h"
#include "IniDocument.h"
#include "PortAssignment.h"
#include "PortProbe.h"

#include <QLocale>

namespace {

const QString kCommand = QStringLiteral("probe");
const QString kApply = QStringLiteral("--apply");

// A frame header is a dozen characters; a damaged one is not printed whole.
inline constexpr qsizetype kLongestHeaderShown = 24;

QString helpText()
{
    return QStringLiteral(
        "Usage : morvelandike-cli probe [PÉRIPHÉRIQUE...] [--apply FICHIER]\n"
        "\n"
        "Cherche la carte parmi les ports série. Sans périphérique nommé, essaie tous ceux\n"
        "que le système connaît et les noms stables de /dev/serial/by-id/. Chaque port est\n"
        "ouvert à 38400 bit/s (8N1) sans rien y écrire et écouté jusqu'à 1,5 s : la carte\n"
        "y envoie ses trames ; un port qui reçoit des octets sans aucune trame est à la\n"
        "mauvaise vitesse ou n'est pas celui de la carte.\n"
        "\n"
        "Pour chaque carte trouvée, une ligne COMn=PÉRIPHÉRIQUE à placer sous [ports] dans\n"
        "param.ini, numérotée à partir de COM1.\n"
        "\n"
        "  --apply FICHIER  écrit ces lignes dans la section [ports] de ce param.ini et y\n"
        "                   choisit le port de la première carte (section [COM]) ; les\n"
        "                   autres lignes du fichier restent telles quelles. Un périphérique\n"
        "                   déjà inscrit garde son numéro ; une autre carte prend le premier\n"
        "                   numéro libre de COM1 à COM7.\n"
        "  -h, --help       cette aide\n"
        "\n"
        "Code de sortie : 0 carte trouvée, 1 aucune carte, 2 erreur d'utilisation ou de\n"
        "fichier.\n");
}

// "nbr:1-80": the frame's header as the board wrote it, enough to recognise its settings.
QString headerText(const QByteArray& frameLine)
{
    // The header ends at the first ';'; a line without one is taken whole, and both are cut to 24
    // bytes.
    const qsizetype fieldsStart = frameLine.indexOf(';');
    QByteArray header =
        frameLine.left(fieldsStart < 0 ? frameLine.size() : fieldsStart).left(kLongestHeaderShown);
    // Only printable ASCII is kept. A byte above 127 is replaced whether char is signed, when it
    // is negative and so below ' ', or unsigned, when it is above '~'.
    for (char& byte : header) {
        if (byte < ' ' || byte > '~')
            byte = '?';
    }
    return QString::fromLatin1(header);
}

QString verdictText(const ProbeResult& result)
{
    switch (result.outcome) {
    case ProbeResult::Outcome::Board:
        return QStringLiteral("carte trouvée, trames « %1 »").arg(headerText(result.frameLine));
    case ProbeResult::Outcome::Silent:
        // 1500 ms shows as "1,5". The constant is the default time of probeDevices, which runProbe
        // uses; another time passed there would have to reach this text too.
        return QStringLiteral("silencieux : aucune trame complète en %1 s")
            .arg(QLocale(QLocale::French).toString(kProbeListenTime.count() / 1000.0));
    case ProbeResult::Outcome::BytesWithoutFrames:
        return QStringLiteral("des octets arrivent mais aucune trame : vitesse ou port erroné");
    case ProbeResult::Outcome::Refused:
        // Leaves the switch for the return below: probeDevices sets refusal whenever the outcome
        // is Refused, so the dereference holds for its results.
        break;
    }
    return *result.refusal;
}

QStringList boardsAmong(const QList<ProbeResult>& results)
{
    QStringList boards;
    for (const ProbeResult& result : results) {
        if (result.outcome == ProbeResult::Outcome::Board)
            boards << result.device;
    }
    return boards;
}

// Writes the boards' lines into the file; false after telling why it could not.
bool applyToFile(const QString& path, const QStringList& boards, Console& console)
{
    IniDocument::Load loaded = IniDocument::load(path);
    if (!loaded.refusal.isEmpty()) {
        // Writing without its content would lose the user's other settings.
        console.reportError(kCommand,
                            QStringLiteral("impossible de lire %1 (%2)").arg(path, loaded.refusal));
        return false;
    }
    IniDocument& ini = loaded.document;
    const QList<PortAssignment> assignments = assignPorts(boards, ini, deviceBehind);
    // assignPorts drops boards without a number, so a shorter list means that not all fit.
    // Stopping here leaves the file untouched rather than half filled: with six numbers taken and
    // two new boards, neither is written.
    if (assignments.size() < boards.size()) {
        console.reportError(kCommand, QStringLiteral("%1 attribue déjà COM1 à COM7 : libérez un "
                                                     "numéro sous [ports]")
                                          .arg(path));
        return false;
    }
    applyPorts(ini, assignments);
    if (const auto reason = replaceFileContent(path, ini.content())) {
        console.reportError(kCommand,
                            QStringLiteral("impossible d'écrire %1 (%2)").arg(path, *reason));
        return false;
    }
    // Printed after the write has succeeded, so the lines shown are those in the file. first()
    // needs a non-empty list, which holds because runProbe calls this with at least one board and
    // each one got a number.
    for (const PortAssignment& assignment : assignments)
        console.print(assignment.iniLine());
    console.print(QStringLiteral("%1 mis à jour : port %2 choisi.")
                      .arg(path, assignments.first().portName()));
    return true;
}

} // namespace

int runProbe(const QStringList& arguments, Console& console)
{
    const ReadArguments read = readArguments(arguments, {{{kApply}, true}});
    if (const auto status = answerHelpOrMisuse(kCommand, read, helpText(), console))
        return *status;
    // A device present under two names could otherwise be opened twice and reported as two boards.
    const QStringList devices =
        oneNamePerDevice(read.positionals.isEmpty() ? listedSerialDevices() : read.positionals);
    if (devices.isEmpty()) {
        console.reportError(kCommand, QStringLiteral("aucun port série sur ce système : "
                                                     "vérifiez que la carte est branchée"));
        return kExitNothingFound;
    }

    const QList<ProbeResult> results = probeDevices(devices);
    for (const ProbeResult& result : results)
        console.print(QStringLiteral("%1 : %2").arg(result.device, verdictText(result)));
    const QStringList boards = boardsAmong(results);
    if (boards.isEmpty())
        return kExitNothingFound;

    if (const auto path = read.value(kApply)) {
        console.print(QString());
        return applyToFile(*path, boards, console) ? kExitSuccess : kExitMisuse;
    }
    console.print(QStringLiteral("\nÀ placer sous [ports] dans param.ini :"));
    // An empty document has no numbers taken, so the boards get COM1, COM2 and so on in the order
    // probed.
    for (const PortAssignment& assignment : assignPorts(boards, IniDocument(), deviceBehind))
        console.print(assignment.iniLine());
    return kExitSuccess;
}

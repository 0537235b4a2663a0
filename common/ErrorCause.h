#pragma once

#include <QString>

// Why a file or a port failed, in French, for the messages users read: "Accès refusé",
// "Aucun espace disponible sur le disque". The error numbers users meet are named here, in
// one place; a rare one keeps the system's own words.

// The cause of an error number (errno) caught at the failing call.
QString errorCause(int errorNumber);

// The cause behind what a Qt file or port reports (errorString()): the system's words for
// an error number, in the language of the moment, or one of Qt's own English sentences,
// translated or not, are taken back to their cause. Any other text is returned as it is.
QString errorCauseOf(const QString& errorText);

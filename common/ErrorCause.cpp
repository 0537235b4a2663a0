/*
 * Turns failures into French causes through two tables, one keyed by errno, the other by Qt's
 * English sentences. errorCause() looks its number up directly. errorCauseOf() has only a text, so
 * it compares it with the Qt sentences first and then, except on Windows, with the system's
 * wording of the known numbers. The first match wins, and what neither table knows keeps the words
 * it came with.
 */
#include "ErrorCause.h"

#include <QCoreApplication>

#include <array>
#include <cerrno>
#include <cstring>

namespace {

// Said for more than one error.
constexpr char kIsAFolder[] = "C'est un dossier";
constexpr char kNoLock[] = "Impossible de créer le verrou du périphérique";

struct NumberedCause {
    int number;
    const char* cause;
};

// What users meet: files in folders they may not write, full or read-only disks, links,
// devices that are no serial port or that went away, pipes whose reader left.
const std::array kNumberedCauses{
    NumberedCause{EACCES, "Accès refusé"},
    NumberedCause{EPERM, "Opération non permise"},
    NumberedCause{ENOENT, "Fichier ou dossier introuvable"},
    NumberedCause{ENOTDIR, "Un élément du chemin n'est pas un dossier"},
    NumberedCause{EISDIR, kIsAFolder},
    NumberedCause{EROFS, "Système de fichiers en lecture seule"},
    NumberedCause{ELOOP, "Trop de niveaux de liens symboliques"},
    NumberedCause{ENAMETOOLONG, "Nom de fichier trop long"},
    NumberedCause{ENOSPC, "Aucun espace disponible sur le disque"},
#ifdef EDQUOT
    NumberedCause{EDQUOT, "Quota d'espace disque dépassé"},
#endif
    NumberedCause{EFBIG, "Fichier trop volumineux"},
    NumberedCause{EMFILE, "Trop de fichiers ouverts par le programme"},
    NumberedCause{ENFILE, "Trop de fichiers ouverts sur le système"},
    NumberedCause{EIO, "Erreur d'entrée-sortie du disque ou du périphérique"},
    NumberedCause{ENOTTY, "Ce n'est pas un port série"},
    NumberedCause{ENXIO, "Périphérique absent"},
    NumberedCause{ENODEV, "Périphérique introuvable"},
    NumberedCause{EBUSY, "Périphérique ou ressource occupé"},
    NumberedCause{EEXIST, "Le fichier existe déjà"},
    NumberedCause{EPIPE, "Le programme qui lisait la sortie s'est arrêté"},
    NumberedCause{ENOMEM, "Mémoire insuffisante"},
    NumberedCause{EAGAIN, "Ressource momentanément indisponible"},
};

// A sentence Qt writes itself, under the context its translations use; "%1" stands for
// a file name.
struct QtSentence {
    const char* context;
    // Must be Qt's source text to the letter: it is both compared with the message and used as the
    // key to its translation.
    const char* english;
    const char* cause;
};

const std::array kQtSentences{
    QtSentence{"QIODevice", "file to open is a directory", kIsAFolder},
    QtSentence{"QIODevice", "Unknown error", "Erreur inconnue"},
    QtSentence{"QSaveFile", "Existing file %1 is not writable",
               "Le fichier existant est protégé en écriture"},
    QtSentence{"QSerialPort", "Device disappeared from the system", "Le périphérique a disparu"},
    QtSentence{"QSerialPort", "Error reading from device", "Erreur de lecture du périphérique"},
    QtSentence{"QSerialPort", "Error writing to device", "Erreur d'écriture sur le périphérique"},
    QtSentence{"QSerialPort", "Permission error while locking the device",
               "Le périphérique est verrouillé par un autre programme"},
    QtSentence{"QSerialPort", "Permission error while creating lock file", kNoLock},
    QtSentence{"QSerialPort", "Failed to create a lock file for opening the device", kNoLock},
};

bool matches(const QString& text, const QString& sentence)
{
    // Without a "%1" the whole text must be equal; with one, only what stands on either side of
    // the file name is compared.
    const qsizetype hole = sentence.indexOf(QLatin1String("%1"));
    if (hole < 0)
        return text == sentence;
    const QStringView before = QStringView(sentence).left(hole);
    const QStringView after = QStringView(sentence).mid(hole + 2);
    // The size check keeps the two sides from sharing characters. Around "%1" in "Existing file %1
    // is not writable" stand 14 and 16 characters, so "Existing file is not writable", 29 long, is
    // refused although it starts and ends as it should.
    return text.size() >= before.size() + after.size() && text.startsWith(before) &&
           text.endsWith(after);
}

bool saysQtSentence(const QString& text, const QtSentence& sentence)
{
    // Qt's message is in English or translated depending on the translators installed, so both
    // forms are tried; translate() gives the English back when it finds no translation.
    return matches(text, QLatin1String(sentence.english)) ||
           matches(text, QCoreApplication::translate(sentence.context, sentence.english));
}

} // namespace

QString errorCause(int errorNumber)
{
    for (const NumberedCause& known : kNumberedCauses) {
        if (known.number == errorNumber)
            return QString::fromUtf8(known.cause);
    }
    // strerror() answers in the locale's encoding, unlike the table's UTF-8 texts.
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

QString errorCauseOf(const QString& errorText)
{
    // Trimmed for the comparisons only: a text that matches nothing is returned untouched.
    const QString text = errorText.trimmed();
    for (const QtSentence& sentence : kQtSentences) {
        if (saysQtSentence(text, sentence))
            return QString::fromUtf8(sentence.cause);
    }
#ifndef Q_OS_WIN
    // Qt words an error number the way this function does, in the language of the moment.
    for (const NumberedCause& known : kNumberedCauses) {
        // Finds the number again from its wording: a text equal to the system's words for ENOSPC
        // gives "Aucun espace disponible sur le disque".
        if (text == qt_error_string(known.number))
            return QString::fromUtf8(known.cause);
    }
#endif
    return errorText;
}

/*
 * Loads the EEPROM image from a file and saves it back, reporting failures as text. Every load
 * result carries a usable EEPROM, with the design values when there is an error.
 */
#include "EepromFile.h"

#include <QFile>
#include <QSaveFile>

EepromLoad loadEeprom(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return {Eeprom(),
                QStringLiteral("cannot read the EEPROM file %1: %2").arg(path, file.errorString())};
    // Asking for one byte too many exposes an oversized file: 129 bytes arrive and fromImage
    // refuses them.
    const QByteArray image = file.read(Eeprom::kSize + 1);
    if (const auto eeprom = Eeprom::fromImage(image))
        return {*eeprom, {}};
    return {Eeprom(), QStringLiteral("the EEPROM file %1 holds %2 bytes instead of %3: remove it "
                                     "or name another file with --eeprom")
                          .arg(path)
                          .arg(file.size())
                          .arg(Eeprom::kSize)};
}

QString saveEeprom(const QString& path, const Eeprom& eeprom)
{
    // Written aside and renamed, so a crash never leaves half an EEPROM behind.
    QSaveFile file(path);
    // The old file is replaced only by commit, which is not reached after a short write.
    if (!file.open(QIODevice::WriteOnly) || file.write(eeprom.image()) != Eeprom::kSize ||
        !file.commit())
        return QStringLiteral("cannot save the EEPROM file %1: %2").arg(path, file.errorString());
    return {};
}

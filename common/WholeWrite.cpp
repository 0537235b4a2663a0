#include "WholeWrite.h"

#include "ErrorCause.h"

std::optional<QString> writeWhole(QIODevice& device, const QByteArray& bytes)
{
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 count = device.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0)
            return errorCauseOf(device.errorString());
        written += count;
    }
    return std::nullopt;
}

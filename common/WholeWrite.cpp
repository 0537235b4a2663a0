#include "WholeWrite.h"

#include "ErrorCause.h"

#include <QFileDevice>

std::optional<QString> writeWhole(QIODevice& device, const QByteArray& bytes)
{
    // A buffered file would keep the bytes, and a full disk would show only at a later flush.
    Q_ASSERT(!qobject_cast<QFileDevice*>(&device) ||
             device.openMode().testFlag(QIODevice::Unbuffered));
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 count = device.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0)
            return errorCauseOf(device.errorString());
        written += count;
    }
    return std::nullopt;
}

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A param.ini in `folder` that selects COM1 and maps it to the board's line; `more` follows
// as it stands. Whether it was written whole.
inline bool writeSettingsForBoard(const QString& folder, const QString& line,
                                  const QByteArray& more = {})
{
    QFile file(folder + QStringLiteral("/param.ini"));
    const QByteArray content =
        "[COM]\r\nvaleur=COM1\r\n[ports]\r\nCOM1=" + QFile::encodeName(line) + "\r\n" + more;
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.flush();
}

#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// Takes write access away from a folder and the files in it, as a folder of another user
// or a read-only medium does. Root writes everywhere, so as root the calling thread also
// gives up its power to override file permissions until the guard ends (the program under
// test writes its files from this thread).
class WriteProtection {
public:
    explicit WriteProtection(const QString& folder) : m_folder(folder)
    {
        const QFileInfoList entries =
            QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot | QDir::System);
        for (const QFileInfo& entry : entries) {
            if (!entry.isSymLink())
                protect(entry.filePath());
        }
        protect(folder);
        if (geteuid() == 0)
            m_overrideDropped = setPermissionOverride(false);
    }
    ~WriteProtection()
    {
        if (m_overrideDropped)
            setPermissionOverride(true);
        for (auto it = m_permissions.cbegin(); it != m_permissions.cend(); ++it)
            QFile::setPermissions(it.key(), it.value());
    }
    WriteProtection(const WriteProtection&) = delete;
    WriteProtection& operator=(const WriteProtection&) = delete;

    // Whether a new file in the folder is really refused (some file systems ignore modes).
    bool holds() const
    {
        QFile probe(QDir(m_folder).filePath(QStringLiteral(".write-probe")));
        if (!probe.open(QIODevice::WriteOnly))
            return true;
        probe.remove();
        return false;
    }

private:
    void protect(const QString& path)
    {
        const QFile::Permissions old = QFile::permissions(path);
        m_permissions.insert(path, old);
        QFile::setPermissions(path, old & ~(QFile::WriteOwner | QFile::WriteUser |
                                            QFile::WriteGroup | QFile::WriteOther));
    }

    // CAP_DAC_OVERRIDE in the effective set of this thread: lets root write whatever the
    // permissions say. It stays in the permitted set, so it can be taken back.
    static bool setPermissionOverride(bool on)
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        if (syscall(SYS_capget, &header, data) != 0)
            return false;
        const __u32 bit = 1u << CAP_DAC_OVERRIDE;
        data[0].effective =
            on ? (data[0].effective | (data[0].permitted & bit)) : (data[0].effective & ~bit);
        return syscall(SYS_capset, &header, data) == 0;
    }

    QString m_folder;
    QMap<QString, QFile::Permissions> m_permissions;
    bool m_overrideDropped = false;
};

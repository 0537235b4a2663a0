#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <cerrno>
#include <clocale>
#include <cstring>

// The language the system's error texts (strerror) come in while it lives: C, as on a
// server, or French, as on a French desktop. French needs the C library's French messages
// (Debian package libc-l10n); speaksFrench() tells whether they are there.
class SystemLanguage {
public:
    enum class Language { C, French };

    explicit SystemLanguage(Language language)
        : m_locale(std::setlocale(LC_ALL, nullptr)), m_language(qgetenv("LANGUAGE"))
    {
        if (language == Language::C) {
            std::setlocale(LC_ALL, "C");
        } else {
            // A French locale when the system has one built; else the built-in UTF-8 one,
            // whose messages follow LANGUAGE.
            if (!std::setlocale(LC_ALL, "fr_FR.UTF-8"))
                std::setlocale(LC_ALL, "C.UTF-8");
            qputenv("LANGUAGE", "fr");
        }
    }
    ~SystemLanguage()
    {
        std::setlocale(LC_ALL, m_locale.constData());
        if (m_language.isNull())
            qunsetenv("LANGUAGE");
        else
            qputenv("LANGUAGE", m_language);
    }
    SystemLanguage(const SystemLanguage&) = delete;
    SystemLanguage& operator=(const SystemLanguage&) = delete;

    // Whether the system now words an error in French.
    static bool speaksFrench()
    {
        return std::strcmp(std::strerror(EROFS), "Read-only file system") != 0;
    }

private:
    QByteArray m_locale;
    QByteArray m_language;
};

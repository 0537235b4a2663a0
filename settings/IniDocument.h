#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A sectioned key=value settings file kept as its own bytes, so that writing one value
// leaves every other line (comments, unknown sections, line ends) exactly as it was.
// Text is 8-bit Latin-1. Matching of section and key names ignores letter case.
class IniDocument {
public:
    explicit IniDocument(QByteArray content = {});

    // A settings file is a few hundred bytes; anything far larger is not one.
    static constexpr qint64 kLargestFile = 1024 * 1024;

    struct Load;
    // The file's content, or an empty document when it is missing. A path that holds no
    // regular file (a named pipe, a device, a folder), a file larger than kLargestFile or
    // one that cannot be read gives an empty document and the cause, in French; reading
    // never blocks and never reads past the bound.
    static Load load(const QString& path);

    // The value, up to its first NUL, of the first matching key in the first matching section,
    // blanks around it removed, or defaultText when the section or the key is missing. Like a fixed
    // reading buffer of `capacity` characters with its terminating NUL, the result holds at most
    // capacity - 1 characters.
    QString read(const QString& section, const QString& key, const QString& defaultText,
                 int capacity) const;

    // Replaces the value in place (a value ends at its first NUL, as a C string does); a key
    // missing from its section is added after the section's last key line; a missing section is
    // appended with its key at the end. New lines end in CR LF.
    void write(const QString& section, const QString& key, const QString& value);

    QByteArray content() const;

    // Writes to a temporary file in the same folder and then replaces `path`, so that a
    // crash or a full disk never leaves a half-written file. False when anything failed;
    // the old file is then left as it was.
    bool saveAtomically(const QString& path) const;

private:
    struct Line {
        QByteArray text; // without its line end
        QByteArray end;  // "\r\n", "\n" or empty for a last line without one
    };

    struct KeyValue {
        QString key;
        QString value;
    };

    static bool sectionName(const QByteArray& text, QString* name);
    static bool keyValue(const QByteArray& text, KeyValue* entry);
    int findSection(const QString& section) const; // index of its line, or -1
    int sectionEnd(int sectionLine) const;         // index of the next section line or size
    void insertLine(int index, const QByteArray& text);

    QList<Line> m_lines;
};

struct IniDocument::Load {
    IniDocument document;
    QString refusal; // why the file that stands there is not used; empty when it is
};

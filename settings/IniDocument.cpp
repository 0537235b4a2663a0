/*
 * Holds the file as a list of lines, each with its own line end, and searches that list afresh on
 * each read or write, so there is no index to keep in step. sectionName and keyValue decide what a
 * line is; findSection and sectionEnd bound the lines that read and write look at. Changes stay in
 * memory until saveAtomically joins the lines again through content().
 */
#include "IniDocument.h"

#include "FileReplace.h"
#include "RegularFile.h"

namespace {

const QByteArray kNewLineEnd = QByteArrayLiteral("\r\n");

// Values are C strings to the settings functions: a NUL ends them.
QString upToNul(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

// A value, key or section name that held a line break would split its line and corrupt
// the lines after it when read back.
QByteArray oneLine(const QString& text)
{
    QString flat = upToNul(text);
    flat.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return flat.toLatin1();
}

// One place is kept for the terminating NUL: a capacity of 5 gives at most 4 characters, and 1 or
// less gives an empty text.
QString cut(const QString& text, int capacity)
{
    return upToNul(text.left(qMax(0, capacity - 1)));
}

} // namespace

// Cuts at each LF and counts a CR just before it as part of the line end. A last line without LF
// gets an empty end, and a final LF adds no empty line after it, so content() gives the same bytes
// back.
IniDocument::IniDocument(QByteArray content)
{
    qsizetype start = 0;
    while (start < content.size()) {
        const qsizetype newline = content.indexOf('\n', start);
        if (newline < 0) {
            m_lines.append({content.mid(start), QByteArray()});
            break;
        }
        Line line{content.mid(start, newline - start), QByteArrayLiteral("\n")};
        if (line.text.endsWith('\r')) {
            line.text.chop(1);
            line.end = kNewLineEnd;
        }
        m_lines.append(line);
        start = newline + 1;
    }
}

IniDocument::Load IniDocument::load(const QString& path)
{
    const FileRead read = readRegularFile(path, kLargestFile);
    if (read.status == FileRead::Status::Refused)
        return {IniDocument(), read.reason};
    return {IniDocument(read.content), QString()};
}

// Text after the first "]" is ignored: "[ COM ] x" names the section COM.
bool IniDocument::sectionName(const QByteArray& text, QString* name)
{
    const QByteArray trimmed = text.trimmed();
    const qsizetype close = trimmed.indexOf(']');
    if (!trimmed.startsWith('[') || close < 0)
        return false;
    *name = QString::fromLatin1(trimmed.mid(1, close - 1).trimmed());
    return true;
}

// The first "=" divides the line, so a value may hold more of them. Section lines are ruled out,
// or "[a=b]" would pass as a key.
bool IniDocument::keyValue(const QByteArray& text, KeyValue* entry)
{
    const qsizetype equals = text.indexOf('=');
    QString ignored;
    if (equals < 0 || sectionName(text, &ignored))
        return false;
    entry->key = QString::fromLatin1(text.left(equals).trimmed());
    entry->value = QString::fromLatin1(text.mid(equals + 1).trimmed());
    return true;
}

int IniDocument::findSection(const QString& section) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        QString name;
        if (sectionName(m_lines[i].text, &name) && name.compare(section, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int IniDocument::sectionEnd(int sectionLine) const
{
    QString name;
    int i = sectionLine + 1;
    while (i < m_lines.size() && !sectionName(m_lines[i].text, &name))
        ++i;
    return i;
}

QString IniDocument::read(const QString& section, const QString& key, const QString& defaultText,
                          int capacity) const
{
    const int first = findSection(section);
    if (first < 0)
        return cut(defaultText, capacity);
    const int end = sectionEnd(first);
    for (int i = first + 1; i < end; ++i) {
        KeyValue entry;
        // A key with nothing after its "=" gives an empty text, not defaultText.
        if (keyValue(m_lines[i].text, &entry) && entry.key.compare(key, Qt::CaseInsensitive) == 0)
            return cut(entry.value, capacity);
    }
    return cut(defaultText, capacity);
}

void IniDocument::write(const QString& section, const QString& key, const QString& value)
{
    const QByteArray keyLine = oneLine(key) + '=' + oneLine(value);
    const int first = findSection(section);
    if (first < 0) {
        insertLine(int(m_lines.size()), '[' + oneLine(section) + ']');
        // The size is read again because the section line has just lengthened the list.
        insertLine(int(m_lines.size()), keyLine);
        return;
    }
    const int end = sectionEnd(first);
    // Starts at the section's own line, so that a section without keys gets its first one directly
    // below the heading.
    int lastKeyLine = first;
    for (int i = first + 1; i < end; ++i) {
        KeyValue entry;
        if (!keyValue(m_lines[i].text, &entry))
            continue;
        if (entry.key.compare(key, Qt::CaseInsensitive) == 0) {
            // Keep the key as the file spells it; only the value changes.
            m_lines[i].text = entry.key.toLatin1() + '=' + oneLine(value);
            return;
        }
        lastKeyLine = i;
    }
    // After the last key line, so that blank lines and comments that lead into the next
    // section stay in front of it.
    insertLine(lastKeyLine + 1, keyLine);
}

void IniDocument::insertLine(int index, const QByteArray& text)
{
    // Without an end of its own, the last line would run into the new one: "a=1" and "b=2" would
    // be saved as "a=1b=2".
    if (index == m_lines.size() && !m_lines.isEmpty() && m_lines.last().end.isEmpty())
        m_lines.last().end = kNewLineEnd;
    m_lines.insert(index, {text, kNewLineEnd});
}

QByteArray IniDocument::content() const
{
    QByteArray bytes;
    for (const Line& line : m_lines)
        bytes += line.text + line.end;
    return bytes;
}

bool IniDocument::saveAtomically(const QString& path) const
{
    return !replaceFileContent(path, content()).has_value();
}

#pragma once

#include <QFile>
#include <QString>

#include <optional>

class SweepFileReader;

// What stats and render read: the file named on the command line, or standard input for "-",
// read once from its start to its end.
class RecordingInput {
public:
    explicit RecordingInput(QString argument) : m_argument(std::move(argument)) {}

    bool isStandardInput() const { return m_argument == QLatin1String("-"); }
    // As a heading or a title names it: the path as given, or "entrée standard".
    QString name() const;
    // As a sentence names it: the path as given, or "l'entrée standard".
    QString nameInSentence() const;

    // Opens the reader on it; the error, in French, when it cannot be read.
    std::optional<QString> open(SweepFileReader& reader);

private:
    QString m_argument;
    QFile m_standardInput;
};

/*
 * Builds the exposition text by appending to one buffer, so families and samples come out in the
 * order of the calls: family() has to be called before the samples that belong to it.
 */
#include "PrometheusText.h"

#include <QLocale>

#include <cmath>

namespace {

QByteArray escapedLabelValue(const QString& value)
{
    QByteArray escaped;
    // Working byte by byte is enough in UTF-8: these three characters are ASCII and never occur
    // inside a longer sequence.
    for (const char c : value.toUtf8()) {
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '"')
            escaped += "\\\"";
        else if (c == '\n')
            escaped += "\\n";
        else
            escaped += c;
    }
    return escaped;
}

} // namespace

void PrometheusText::family(const char* name, const char* help, const char* type)
{
    m_text += QByteArray("# HELP ") + name + ' ' + help + "\n# TYPE " + name + ' ' + type + '\n';
}

void PrometheusText::sample(const char* name, double value)
{
    m_text += name;
    m_text += ' ';
    this->value(value);
}

void PrometheusText::sample(const char* name, const char* label, const QString& labelValue,
                            double value)
{
    m_text += name;
    m_text += '{';
    m_text += label;
    m_text += "=\"";
    m_text += escapedLabelValue(labelValue);
    m_text += "\"} ";
    this->value(value);
}

void PrometheusText::value(double value)
{
    // The format has its own spelling for these values, so they do not go through
    // QByteArray::number.
    if (std::isnan(value))
        m_text += "NaN";
    else if (std::isinf(value))
        m_text += value > 0 ? "+Inf" : "-Inf";
    else
        m_text += QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
    m_text += '\n';
}

#pragma once

#include <QByteArray>
#include <QString>

// Writes Prometheus's text exposition format (version 0.0.4): each family of series as its
// HELP and TYPE lines, then its samples, one a line. Values read back exactly (the
// shortest decimal that gives the same double); label values are escaped.
class PrometheusText {
public:
    // type: "counter" or "gauge".
    void family(const char* name, const char* help, const char* type);
    void sample(const char* name, double value);
    void sample(const char* name, const char* label, const QString& labelValue, double value);

    const QByteArray& text() const { return m_text; }

private:
    void value(double value);

    QByteArray m_text;
};

// The media type of that format.
inline constexpr char kPrometheusTextType[] = "text/plain; version=0.0.4; charset=utf-8";

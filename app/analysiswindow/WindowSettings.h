#pragma once

#include "SpanChoice.h"
#include "TraceSet.h"

#include <QByteArray>
#include <QSettings>
#include <QString>

// The analysis window's options, kept per user where the system keeps program settings (not
// in param.ini, which holds the board's settings and travels with the program folder): size
// and place, span, shown traces, splitter positions and the folder last used for a file.
class WindowSettings {
public:
    WindowSettings();

    SpanChoice span() const;
    void setSpan(SpanChoice span);
    TraceKinds shownTraces() const;
    void setShownTraces(TraceKinds kinds);
    QByteArray geometry() const;
    void setGeometry(const QByteArray& geometry);
    QByteArray splitterState(const QString& splitter) const;
    void setSplitterState(const QString& splitter, const QByteArray& state);
    // The user's documents folder until a file was opened or written.
    QString folder() const;
    void setFolder(const QString& folder);

private:
    QSettings m_settings;
};

#pragma once

#include "ChannelScores.h"
#include "SpanChoice.h"
#include "TraceSet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The analysis window's options, kept per user where the system keeps program settings (not
// in param.ini, which holds the board's settings and travels with the program folder): size
// and place, span, shown traces, splitter positions, the Wi-Fi channel plan advised from, the
// folder last used for a file and the alert rules.
//
// The file is read once, when made, and written by save() (and when destroyed). Only a
// missing file or a regular one of sane size is read or written: a named pipe there would
// block Qt's settings for good, a device would be read without end or replaced, a huge
// file would be parsed whole. Any other file is left as it stands and the options start
// from their defaults; refusal() tells why.
class WindowSettings {
public:
    // A settings file is a few KiB; anything far larger is not one.
    static constexpr qint64 kLargestFile = 1024 * 1024;

    WindowSettings(); // the user's file
    ~WindowSettings();
    WindowSettings(const WindowSettings&) = delete;
    WindowSettings& operator=(const WindowSettings&) = delete;

    QString path() const { return m_path; }
    // Why the file is not used, in French; empty when it is.
    QString refusal() const { return m_refusal; }

    SpanChoice span() const;
    void setSpan(SpanChoice span);
    TraceKinds shownTraces() const;
    void setShownTraces(TraceKinds kinds);
    ChannelPlan channelPlan() const;
    void setChannelPlan(ChannelPlan plan);
    QByteArray geometry() const;
    void setGeometry(const QByteArray& geometry);
    QByteArray splitterState(const QString& splitter) const;
    void setSplitterState(const QString& splitter, const QByteArray& state);
    // The user's documents folder until a file was opened or written.
    QString folder() const;
    void setFolder(const QString& folder);
    // The alert rules' texts, those switched off, and whether an alert sounds.
    QStringList alertRules() const;
    void setAlertRules(const QStringList& rules);
    QStringList alertRulesOff() const;
    void setAlertRulesOff(const QStringList& rules);
    bool alertSound() const;
    void setAlertSound(bool on);

    // Writes the options changed since the last save, unless the file was refused or is no
    // longer a file that may be written.
    void save();

private:
    explicit WindowSettings(QString path);
    void set(const QString& key, const QVariant& value);

    QString m_path;
    QString m_refusal;
    QVariantMap m_values;
    QStringList m_changed; // keys not saved yet
};

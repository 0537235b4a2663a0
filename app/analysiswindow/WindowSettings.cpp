#include "WindowSettings.h"

#include <QStandardPaths>

namespace {

const QString kOrganisation = QStringLiteral("Morvelandike");
const QString kApplication = QStringLiteral("morvelandike");

const QString kSpanKey = QStringLiteral("analyse/span");
const QString kTracesKey = QStringLiteral("analyse/traces");
const QString kGeometryKey = QStringLiteral("analyse/geometry");
const QString kSplittersGroup = QStringLiteral("analyse/splitters/");
const QString kFolderKey = QStringLiteral("analyse/folder");

inline constexpr TraceKinds kAllTraces = TraceKind::Current | TraceKind::MaxHold |
                                         TraceKind::MinHold | TraceKind::Mean |
                                         TraceKind::Threshold;

} // namespace

// An INI file on every system (the Windows registry would be the native place): one format to
// read when helping a user, and one place a test can move.
WindowSettings::WindowSettings()
    : m_settings(QSettings::IniFormat, QSettings::UserScope, kOrganisation, kApplication)
{
}

SpanChoice WindowSettings::span() const
{
    // Kept as its label, which reads well in the settings file.
    const QString label = m_settings.value(kSpanKey).toString();
    for (SpanChoice span : kSpanChoices) {
        if (spanLabel(span) == label)
            return span;
    }
    return SpanChoice::OneMinute;
}

void WindowSettings::setSpan(SpanChoice span)
{
    m_settings.setValue(kSpanKey, spanLabel(span));
}

TraceKinds WindowSettings::shownTraces() const
{
    bool read = false;
    const int kinds = m_settings.value(kTracesKey).toInt(&read);
    if (!read)
        return TraceSet().shown;
    return TraceKinds::fromInt(kinds) & kAllTraces;
}

void WindowSettings::setShownTraces(TraceKinds kinds)
{
    m_settings.setValue(kTracesKey, kinds.toInt());
}

QByteArray WindowSettings::geometry() const
{
    return m_settings.value(kGeometryKey).toByteArray();
}

void WindowSettings::setGeometry(const QByteArray& geometry)
{
    m_settings.setValue(kGeometryKey, geometry);
}

QByteArray WindowSettings::splitterState(const QString& splitter) const
{
    return m_settings.value(kSplittersGroup + splitter).toByteArray();
}

void WindowSettings::setSplitterState(const QString& splitter, const QByteArray& state)
{
    m_settings.setValue(kSplittersGroup + splitter, state);
}

QString WindowSettings::folder() const
{
    const QString folder = m_settings.value(kFolderKey).toString();
    return folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                            : folder;
}

void WindowSettings::setFolder(const QString& folder)
{
    m_settings.setValue(kFolderKey, folder);
}

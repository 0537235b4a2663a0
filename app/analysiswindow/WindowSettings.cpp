#include "WindowSettings.h"

#include "RegularFile.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QUuid>

namespace {

const QString kOrganisation = QStringLiteral("Morvelandike");
const QString kApplication = QStringLiteral("morvelandike");

const QString kSpanKey = QStringLiteral("analyse/span");
const QString kTracesKey = QStringLiteral("analyse/traces");
const QString kPlanKey = QStringLiteral("analyse/channelPlan");
const QString kGeometryKey = QStringLiteral("analyse/geometry");
const QString kSplittersGroup = QStringLiteral("analyse/splitters/");
const QString kFolderKey = QStringLiteral("analyse/folder");
const QString kAlertRulesKey = QStringLiteral("alertes/rules");
const QString kAlertRulesOffKey = QStringLiteral("alertes/off");
const QString kAlertSoundKey = QStringLiteral("alertes/sound");

inline constexpr TraceKinds kAllTraces = TraceKind::Current | TraceKind::MaxHold |
                                         TraceKind::MinHold | TraceKind::Mean |
                                         TraceKind::Threshold;

// Where Qt keeps this user's INI settings of the program (a test may move that folder). Qt
// tells it only through a QSettings, which opens its files as it is made: one under names no
// file bears tells the folder without opening ours.
QString userSettingsPath()
{
    const QString probe = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QFileInfo probeFile(
        QSettings(QSettings::IniFormat, QSettings::UserScope, probe, probe).fileName());
    return QFileInfo(probeFile.absolutePath()).absolutePath() + '/' + kOrganisation + '/' +
           kApplication + QStringLiteral(".ini");
}

} // namespace

// An INI file on every system (the Windows registry would be the native place): one format to
// read when helping a user, and one place a test can move.
WindowSettings::WindowSettings() : WindowSettings(userSettingsPath()) {}

WindowSettings::WindowSettings(QString path) : m_path(std::move(path))
{
    m_refusal = refusalToRead(m_path, kLargestFile).value_or(QString());
    if (!m_refusal.isEmpty())
        return;
    const QSettings file(m_path, QSettings::IniFormat);
    for (const QString& key : file.allKeys())
        m_values.insert(key, file.value(key));
}

WindowSettings::~WindowSettings()
{
    save();
}

void WindowSettings::set(const QString& key, const QVariant& value)
{
    m_values.insert(key, value);
    if (!m_changed.contains(key))
        m_changed.append(key);
}

void WindowSettings::save()
{
    // Looked at again: the file may have been replaced while the window was open.
    if (m_changed.isEmpty() || !m_refusal.isEmpty() || refusalToRead(m_path, kLargestFile))
        return;
    QSettings file(m_path, QSettings::IniFormat);
    for (const QString& key : std::as_const(m_changed))
        file.setValue(key, m_values.value(key));
    file.sync();
    m_changed.clear();
}

SpanChoice WindowSettings::span() const
{
    // Kept as its label, which reads well in the settings file.
    const QString label = m_values.value(kSpanKey).toString();
    for (SpanChoice span : kSpanChoices) {
        if (spanLabel(span) == label)
            return span;
    }
    return SpanChoice::OneMinute;
}

void WindowSettings::setSpan(SpanChoice span)
{
    set(kSpanKey, spanLabel(span));
}

TraceKinds WindowSettings::shownTraces() const
{
    bool read = false;
    const int kinds = m_values.value(kTracesKey).toInt(&read);
    if (!read)
        return TraceSet().shown;
    return TraceKinds::fromInt(kinds) & kAllTraces;
}

void WindowSettings::setShownTraces(TraceKinds kinds)
{
    set(kTracesKey, kinds.toInt());
}

ChannelPlan WindowSettings::channelPlan() const
{
    // Kept as its channels, which read well in the settings file: "1-5-9-13".
    return channelPlanFromName(m_values.value(kPlanKey).toString())
        .value_or(ChannelPlan::ThreeChannels);
}

void WindowSettings::setChannelPlan(ChannelPlan plan)
{
    set(kPlanKey, channelPlanName(plan));
}

QByteArray WindowSettings::geometry() const
{
    return m_values.value(kGeometryKey).toByteArray();
}

void WindowSettings::setGeometry(const QByteArray& geometry)
{
    set(kGeometryKey, geometry);
}

QByteArray WindowSettings::splitterState(const QString& splitter) const
{
    return m_values.value(kSplittersGroup + splitter).toByteArray();
}

void WindowSettings::setSplitterState(const QString& splitter, const QByteArray& state)
{
    set(kSplittersGroup + splitter, state);
}

QString WindowSettings::folder() const
{
    const QString folder = m_values.value(kFolderKey).toString();
    return folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                            : folder;
}

void WindowSettings::setFolder(const QString& folder)
{
    set(kFolderKey, folder);
}

QStringList WindowSettings::alertRules() const
{
    return m_values.value(kAlertRulesKey).toStringList();
}

void WindowSettings::setAlertRules(const QStringList& rules)
{
    set(kAlertRulesKey, rules);
}

QStringList WindowSettings::alertRulesOff() const
{
    return m_values.value(kAlertRulesOffKey).toStringList();
}

void WindowSettings::setAlertRulesOff(const QStringList& rules)
{
    set(kAlertRulesOffKey, rules);
}

bool WindowSettings::alertSound() const
{
    return m_values.value(kAlertSoundKey, false).toBool();
}

void WindowSettings::setAlertSound(bool on)
{
    set(kAlertSoundKey, on);
}

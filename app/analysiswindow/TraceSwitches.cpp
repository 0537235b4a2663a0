#include "TraceSwitches.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QSignalBlocker>

namespace {

struct SwitchLook {
    TraceKind kind;
    const char* objectName;
    const char* caption; // the names the picture's keys give the traces
};

inline constexpr std::array<SwitchLook, 5> kLooks{{
    {TraceKind::Current, "traceCurrent", "Actuel"},
    {TraceKind::MaxHold, "traceMaxHold", "Maximum"},
    {TraceKind::MinHold, "traceMinHold", "Minimum"},
    {TraceKind::Mean, "traceMean", "Moyenne"},
    {TraceKind::Threshold, "traceThreshold", "Seuil"},
}};

} // namespace

TraceSwitches::TraceSwitches(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < kLooks.size(); ++i) {
        auto* box = new QCheckBox(QString::fromUtf8(kLooks[i].caption), this);
        box->setObjectName(QString::fromLatin1(kLooks[i].objectName));
        layout->addWidget(box);
        m_switches[i] = {kLooks[i].kind, box};
        connect(box, &QCheckBox::toggled, this, [this] { emit shownChanged(shown()); });
    }
    setShown(TraceSet().shown);
}

TraceKinds TraceSwitches::shown() const
{
    TraceKinds kinds;
    for (const Switch& entry : m_switches)
        kinds.setFlag(entry.kind, entry.box->isChecked());
    return kinds;
}

void TraceSwitches::setShown(TraceKinds kinds)
{
    for (const Switch& entry : m_switches) {
        const QSignalBlocker blocker(entry.box);
        entry.box->setChecked(kinds.testFlag(entry.kind));
    }
}

/*
 * Shows a row of check boxes and turns their states into a set of trace kinds and back. The table
 * kLooks drives the constructor, the boxes themselves hold the state, and shown() reads it from
 * them at each call.
 */
#include "TraceSwitches.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QSignalBlocker>

namespace {

struct SwitchLook {
    TraceKind kind;
    const char* objectName;
};

// Needs as many entries as m_switches, which is filled by the same index.
inline constexpr std::array<SwitchLook, 5> kLooks{{
    {TraceKind::Current, "traceCurrent"},
    {TraceKind::MaxHold, "traceMaxHold"},
    {TraceKind::MinHold, "traceMinHold"},
    {TraceKind::Mean, "traceMean"},
    {TraceKind::Threshold, "traceThreshold"},
}};

} // namespace

TraceSwitches::TraceSwitches(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (std::size_t i = 0; i < kLooks.size(); ++i) {
        auto* box = new QCheckBox(traceName(kLooks[i].kind), this); // as the keys say
        box->setObjectName(QString::fromLatin1(kLooks[i].objectName));
        layout->addWidget(box);
        m_switches[i] = {kLooks[i].kind, box};
        connect(box, &QCheckBox::toggled, this, [this] { emit shownChanged(shown()); });
    }
    // Comes after the loop, as setShown() goes through the boxes just made.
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
        // Without it, going from Current to Mean would first announce an empty set, then Mean.
        const QSignalBlocker blocker(entry.box);
        entry.box->setChecked(kinds.testFlag(entry.kind));
    }
}

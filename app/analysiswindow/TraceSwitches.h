#pragma once

#include "TraceSet.h"

#include <QWidget>

#include <array>

class QCheckBox;

// One check box per trace of the picture: the current frame, the holds, the mean and the
// threshold.
class TraceSwitches : public QWidget {
    Q_OBJECT
public:
    explicit TraceSwitches(QWidget* parent = nullptr);

    TraceKinds shown() const;
    void setShown(TraceKinds kinds); // without shownChanged

signals:
    void shownChanged(TraceKinds kinds);

private:
    struct Switch {
        TraceKind kind;
        QCheckBox* box = nullptr;
    };

    std::array<Switch, 5> m_switches;
};

#pragma once

#include "ChannelAdvisor.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;

// The channel advised for a Wi-Fi network, with those as quiet, its reasons in the tooltip,
// and the plan it is chosen from.
class AdviceLine : public QWidget {
    Q_OBJECT
public:
    explicit AdviceLine(QWidget* parent = nullptr);

    ChannelPlan plan() const;
    void setPlan(ChannelPlan plan);
    // None without scores: no frame in the span.
    void showAdvice(const std::optional<ChannelAdvice>& advice, const QList<ChannelScore>& scores);

signals:
    void planChanged(ChannelPlan plan);

private:
    QLabel* m_advice = nullptr;
    QComboBox* m_plan = nullptr;
};

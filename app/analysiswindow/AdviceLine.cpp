/*
 * Shows the advised Wi-Fi channel and lets the user choose the plan it is drawn from. Each combo
 * box item carries its ChannelPlan as data, so plan() and setPlan() go by that value and not by
 * the row. The advice itself is worked out elsewhere and handed to showAdvice() with its scores.
 */
#include "AdviceLine.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// A plan of channels 1, 5, 9 and 13 gives "1, 5, 9, 13".
QString planLabel(ChannelPlan plan)
{
    QStringList channels;
    for (int channel : planChannels(plan))
        channels.append(QString::number(channel));
    return channels.join(QStringLiteral(", "));
}

} // namespace

AdviceLine::AdviceLine(QWidget* parent)
    : QWidget(parent), m_advice(new QLabel(this)), m_plan(new QComboBox(this))
{
    m_advice->setObjectName(QStringLiteral("advice"));
    m_plan->setObjectName(QStringLiteral("channelPlan"));
    QFont bold = m_advice->font();
    bold.setBold(true);
    m_advice->setFont(bold);
    // The text may be cut, so a long advice doesn't hold the window wide.
    m_advice->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    for (ChannelPlan plan : kChannelPlans)
        m_plan->addItem(planLabel(plan), int(plan));
    m_plan->setToolTip(QStringLiteral("Les canaux Wi-Fi qui ne se chevauchent pas, parmi lesquels "
                                      "conseiller : 1, 5, 9 et 13 là où 12 et 13 sont permis"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_advice, 1);
    layout->addWidget(new QLabel(QStringLiteral("parmi"), this));
    layout->addWidget(m_plan);

    // Connected after the items are added: the first addItem() makes row 0 current and would
    // otherwise emit planChanged.
    connect(m_plan, &QComboBox::currentIndexChanged, this, [this] { emit planChanged(plan()); });
}

ChannelPlan AdviceLine::plan() const
{
    return ChannelPlan(m_plan->currentData().toInt());
}

void AdviceLine::setPlan(ChannelPlan plan)
{
    // A change of row emits planChanged, just as a choice by the user does.
    m_plan->setCurrentIndex(m_plan->findData(int(plan)));
}

void AdviceLine::showAdvice(const std::optional<ChannelAdvice>& advice,
                            const QList<ChannelScore>& scores)
{
    // The tooltip is cleared too, or the reasons of an earlier advice would stay.
    if (!advice) {
        m_advice->setText(noAdviceText());
        m_advice->setToolTip(QString());
        return;
    }
    const QString alsoQuiet = alsoQuietText(*advice);
    m_advice->setText(alsoQuiet.isEmpty()
                          ? adviceText(*advice)
                          : QStringLiteral("%1 (%2)").arg(adviceText(*advice), alsoQuiet));
    QStringList reasons{QStringLiteral("Canal Wi-Fi conseillé pour un réseau, d'après "
                                       "l'occupation de la durée choisie, les sources et les "
                                       "réseaux alentour. Raisons (le moins de points, le plus "
                                       "calme) :")};
    for (const ChannelScore& score : scores)
        reasons.append(scoreText(score));
    m_advice->setToolTip(reasons.join(QLatin1Char('\n')));
}

// The parameter boxes: base switch and the acquisition-time tooltip.
#include "ConfigPanel.h"

#include "AcquisitionTime.h"
#include "BaseSwitch.h"
#include "Caption.h"
#include "ConfigTexts.h"
#include "ParameterTable.h"
#include "PlainToolTip.h"

#include <QLineEdit>
#include <QPushButton>

void ConfigPanel::Command1_Click()
{
    applyBaseSwitch();
}

bool ConfigPanel::applyBaseSwitch()
{
    const BaseSwitch result = switchBase(Command1->text(), parameterTexts());
    if (!result.refusals.empty()) {
        m_tellUser(QString::fromUtf8(config_texts::kBaseSwitchTitle),
                   refusalReport(QString::fromUtf8(config_texts::kBaseSwitchRefused),
                                 result.refusals, labelTexts()));
        return false;
    }
    if (result.texts) {
        setParameterTexts(*result.texts);
        Command1->setText(result.caption);
    }
    return true;
}

void ConfigPanel::PAR_MouseMove(int index, int /*button*/, int /*shift*/, float /*x*/, float /*y*/)
{
    if (index != kAcquisitionDelayBox)
        return;
    // The tooltip quotes what the user typed when it cannot compute the time.
    PAR[kAcquisitionDelayBox]->setToolTip(plainToolTip(acquisitionTooltip(
        PAR[kAcquisitionDelayBox]->text(), PAR[kAcquisitionMultiplierBox]->text())));
}

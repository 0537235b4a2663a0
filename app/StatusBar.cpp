#include "StatusBar.h"

#include "Caption.h"
#include "Colours.h"
#include "Fonts.h"
#include "Twips.h"

StatusBar::StatusBar(QWidget* parent) : QGroupBox(parent)
{
    constexpr bool kItalic = true;

    Label16 = new Caption(QStringLiteral("A propos de ..."), this, twips::rect(90, 180, 1125, 195));
    Label16->setFont(fonts::sansSerif(kItalic));
    Label16->setTextColour(colour::kRed);
    Label16->adjustSize();

    Label7 = new Caption(QStringLiteral("Dravenholt"), this, twips::rect(12000, 180, 795, 195));
    Label7->setFont(fonts::sansSerif(kItalic));
    Label7->adjustSize();

    Label14 = new Caption(QStringLiteral("....."), this, twips::rect(6120, 210, 225, 195));
    Label14->setAlignment(Qt::AlignCenter);
    // Opaque, so that the tick every second repaints the clock alone, not the bar behind it.
    Label14->setAutoFillBackground(true);
}

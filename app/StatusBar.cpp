#include "StatusBar.h"

#include "Caption.h"
#include "Colours.h"
#include "Fonts.h"
#include "WindowLayout.h"

StatusBar::StatusBar(QWidget* parent) : QGroupBox(parent)
{
    using namespace window_layout;
    constexpr bool kItalic = true;
    setObjectName(QStringLiteral("Frame4"));

    auto* about = new Caption(QStringLiteral("A propos de ..."), this, twips::rect(kAboutLabel));
    about->setObjectName(QStringLiteral("Label16"));
    about->setFont(fonts::sansSerif(kItalic));
    about->setTextColour(colour::kRed);
    about->adjustSize();

    auto* analysis = new Caption(QStringLiteral("Analyse ..."), this, twips::rect(kAnalysisLabel));
    analysis->setObjectName(QStringLiteral("Label17"));
    analysis->setFont(fonts::sansSerif(kItalic));
    analysis->setTextColour(colour::kRed);
    analysis->adjustSize();
    analysis->setToolTip(QStringLiteral("Historique, chute d'eau et occupation des canaux"));

    auto* author = new Caption(QStringLiteral("Dravenholt"), this, twips::rect(kAuthorLabel));
    author->setObjectName(QStringLiteral("Label7"));
    author->setFont(fonts::sansSerif(kItalic));
    author->adjustSize();

    auto* clock = new Caption(QStringLiteral("....."), this, twips::rect(kClockLabel));
    clock->setObjectName(QStringLiteral("Label14"));
    clock->setAlignment(Qt::AlignCenter);
    // Opaque, so that the tick every second repaints the clock alone, not the bar behind it.
    clock->setAutoFillBackground(true);
}

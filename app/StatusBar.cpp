#include "StatusBar.h"

#include "Caption.h"
#include "Colours.h"
#include "Fonts.h"
#include "WindowLayout.h"

namespace {

constexpr bool kItalic = true;

// A link of the status bar: red italic text that answers a click.
Caption& linkCaption(const QString& text, const char* name, const twips::Rect& place, QWidget* bar)
{
    auto* link = new Caption(text, bar, twips::rect(place));
    link->setObjectName(QLatin1String(name));
    link->setFont(fonts::sansSerif(kItalic));
    link->setTextColour(colour::kRed);
    link->adjustSize();
    return *link;
}

} // namespace

StatusBar::StatusBar(QWidget* parent) : QGroupBox(parent), m_controls(buildControls())
{
    setObjectName(QStringLiteral("Frame4"));
}

// In the order the window has always created them.
StatusBarControls StatusBar::buildControls()
{
    using namespace window_layout;
    Caption& about = linkCaption(QStringLiteral("A propos de ..."), "Label16", kAboutLabel, this);
    Caption& analysis = linkCaption(QStringLiteral("Analyse ..."), "Label17", kAnalysisLabel, this);
    analysis.setToolTip(QStringLiteral("Historique, chute d'eau et occupation des canaux"));

    auto* author = new Caption(QStringLiteral("Dravenholt"), this, twips::rect(kAuthorLabel));
    author->setObjectName(QStringLiteral("Label7"));
    author->setFont(fonts::sansSerif(kItalic));
    author->adjustSize();

    auto* clock = new Caption(QStringLiteral("....."), this, twips::rect(kClockLabel));
    clock->setObjectName(QStringLiteral("Label14"));
    clock->setAlignment(Qt::AlignCenter);
    // Opaque, so that the tick every second repaints the clock alone, not the bar behind it.
    clock->setAutoFillBackground(true);
    return {about, analysis, *author, *clock};
}

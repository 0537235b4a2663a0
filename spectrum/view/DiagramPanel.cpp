/*
 * Builds the diagram panel and carries its part in each scan frame: rearm() may set the shared
 * mode back to Live, then trace_diagramme() draws one step if the mode is Live. The mode and the
 * capture sit in the SpectrumData passed in, which must outlive the panel, while m_diagramOn keeps
 * the user's own choice. Pointer moves over the picture arrive at Picture2_MouseMove(), which can
 * drag the trigger line; the next trace step reads the height back from the line itself.
 */
#include "DiagramPanel.h"

#include "Caption.h"
#include "Controls.h"
#include "DiagramCanvas.h"
#include "DiagramLayout.h"
#include "ExportDialogs.h"
#include "Fonts.h"
#include "LineControl.h"
#include "MouseCodes.h"
#include "Readouts.h"
#include "TraceRules.h"
#include "Twips.h"

#include <QCheckBox>
#include <QCursor>
#include <QPushButton>
#include <QToolTip>

#include <iterator>

namespace {

using diagram_layout::Ends;

QCheckBox* checkBox(const char* name, const QString& text, const twips::Rect& place,
                    QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(twips::rect(place));
    return box;
}

LineControl* line(const QString& name, const Ends& ends, colour::Code colour,
                  LineControl::Style style, QWidget* parent)
{
    auto* control = new LineControl(parent, ends.x1, ends.y1, ends.x2, ends.y2, colour, style);
    control->setObjectName(name);
    return control;
}

} // namespace

// The prompts only store this as the parent of dialogs opened later, so handing it over during
// construction is enough.
DiagramPanel::DiagramPanel(SpectrumData& data, const QString& programFolder, QWidget* parent)
    : QFrame(parent), m_data(data), m_programFolder(programFolder),
      m_exportPrompts(standardExportPrompts(this))
{
    setObjectName(QStringLiteral("Frame1"));
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    setAutoFillBackground(true); // lies over the bar display
    setVisible(false);

    // Creates m_canvas, which the connect below needs.
    buildPicture();
    buildSideControls();
    connect(m_canvas, &DiagramCanvas::mouseMoved, this, &DiagramPanel::Picture2_MouseMove);
}

void DiagramPanel::buildPicture()
{
    m_canvas = new DiagramCanvas(twips::rect(diagram_layout::kPicture), this);
    m_canvas->setObjectName(QStringLiteral("Picture2"));
    QWidget* surface = m_canvas->surface();
    const QString bandNames[] = {QStringLiteral("CANAL - 1"), QStringLiteral("CANAL - 6"),
                                 QStringLiteral("CANAL - 11")};
    for (int i = 0; i < int(std::size(bandNames)); ++i) {
        auto* bandName =
            new Caption(bandNames[i], surface, twips::rect(diagram_layout::kBandCaptions[i]));
        bandName->setObjectName(elementName("lab_canal", i));
        bandName->setTextColour(diagram_layout::kBandCaptionColour);
        bandName->setTransparent();
    }
    for (int i = 0; i < int(std::size(diagram_layout::kBandEdges)); ++i) {
        line(elementName("Line1", i), diagram_layout::kBandEdges[i],
             diagram_layout::kBandEdgeColour, LineControl::Style::Dotted, surface);
    }
    line(QStringLiteral("Line30"), diagram_layout::kBaseLine, diagram_layout::kBaseLineColour,
         LineControl::Style::Solid, surface);
    // Kept in a member, unlike the other lines, because dragging moves it and each trace step
    // reads its height.
    m_triggerLine = line(QStringLiteral("curseur_h2"), diagram_layout::kTriggerLine,
                         diagram_layout::kTriggerLineColour, LineControl::Style::Dotted, surface);
}

void DiagramPanel::buildSideControls()
{
    m_keepBox = checkBox("Check4", QStringLiteral("Mémorise"), diagram_layout::kMemorise, this);
    auto* exportButton = new QPushButton(QStringLiteral("Exporter "), this);
    exportButton->setObjectName(QStringLiteral("Command4"));
    exportButton->setGeometry(twips::rect(diagram_layout::kExport));
    connect(exportButton, &QPushButton::clicked, this, &DiagramPanel::Command4_Click);
    m_freezeBox = checkBox("Check3", QStringLiteral("Fige"), diagram_layout::kFige, this);
    // The order fixes the meaning of the index: 0 is the maximum and 1 the minimum, as
    // Picture2_MouseMove() fills them.
    const twips::Rect* infoPlaces[] = {&diagram_layout::kMaxInfo, &diagram_layout::kMinInfo};
    for (int i = 0; i < int(m_extremes.size()); ++i) {
        m_extremes[i] = new Caption(QStringLiteral("..."), this, twips::rect(*infoPlaces[i]));
        m_extremes[i]->setObjectName(elementName("info", i));
        m_extremes[i]->setFont(fonts::serif());
        // Comes after setFont(), since the fitting size depends on the font.
        m_extremes[i]->adjustSize();
    }
    m_triggerCaption =
        new Caption(QStringLiteral("..."), this, twips::rect(diagram_layout::kTriggerValue));
    m_triggerCaption->setObjectName(QStringLiteral("Label12"));
}

void DiagramPanel::setExportPrompts(capture_export::Prompts prompts)
{
    m_exportPrompts = std::move(prompts);
}

bool DiagramPanel::fige() const
{
    return m_freezeBox->isChecked();
}

// A left click sets the mode to Live even when "Fige" is ticked, which rearm() does not do. Other
// buttons return before anything changes.
void DiagramPanel::Command2_MouseDown(int button)
{
    if (button == mouse_codes::kLeft) {
        m_data.mode_affichage = DiagramMode::Live;
        show();
        raise();
    } else if (button == mouse_codes::kRight) {
        m_data.mode_affichage = DiagramMode::Off;
        hide();
    } else {
        return;
    }
    const bool on = button == mouse_codes::kLeft;
    // The signal tells of changes only: a second left click raises the panel and sets Live again
    // but emits nothing.
    if (on != m_diagramOn) {
        m_diagramOn = on;
        emit diagramModeChanged(on);
    }
}

// Nothing is redrawn here; the next trace step, tooltip and trigger line move use the new value.
void DiagramPanel::setScale(int value)
{
    m_scale = value;
}

// With "Fige" ticked, a mode that has gone Off stays Off through the following frames, until the
// box is unticked or the button is clicked again. With the diagram switched off by the user, the
// mode is left alone in either case.
void DiagramPanel::rearm()
{
    if (!fige() && m_diagramOn)
        m_data.mode_affichage = DiagramMode::Live;
}

void DiagramPanel::trace_diagramme()
{
    if (m_data.mode_affichage != DiagramMode::Live)
        return;
    // Clearing comes before the step is computed, so a step that yields no trace still leaves the
    // picture empty. With "Mémorise" ticked the new trace goes over the earlier ones.
    if (!m_keepBox->isChecked())
        m_canvas->clear();
    // The trigger line is horizontal, so y1 alone gives its height, in twips like the width.
    const trace::Settings settings{m_scale, m_canvas->widthTwips(), m_triggerLine->y1(), fige()};
    if (const auto trace = trace::diagramStep(m_data, settings))
        m_canvas->drawTrace(*trace);
}

void DiagramPanel::Picture2_MouseMove(int button, int /*shift*/, float x, float y)
{
    if (button == mouse_codes::kLeft)
        moveTriggerLine(y);
    showTooltip(readouts::diagramTooltip(x, y, m_scale, m_canvas->widthTwips()));
    // The extremes are worked out only for a frozen capture with the mode Off; at other times the
    // two captions keep their last text.
    if (fige() && m_data.mode_affichage == DiagramMode::Off) {
        const readouts::Extremes extremes = readouts::captureExtremes(m_data.tab_capture);
        m_extremes[0]->setCaption(readouts::maxCaption(extremes));
        m_extremes[1]->setCaption(readouts::minCaption(extremes));
    }
}

void DiagramPanel::moveTriggerLine(float y)
{
    m_triggerLine->setY(y);
    m_triggerCaption->move(m_triggerCaption->x(), twips::toPx(y));
    m_triggerCaption->setCaption(trace::triggerCaption(y, m_scale));
}

void DiagramPanel::showTooltip(const QString& text)
{
    // Many moves give the same text; stopping here avoids showing the same tip again.
    if (text == m_canvas->toolTip())
        return;
    m_canvas->setToolTip(text);
    // A tip already showing would keep its old text until the pointer left the picture.
    if (QToolTip::isVisible())
        QToolTip::showText(QCursor::pos(), text, m_canvas);
}

void DiagramPanel::Command4_Click()
{
    capture_export::exportCapture(m_exportPrompts, m_programFolder, m_data.tab_capture);
}

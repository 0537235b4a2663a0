/*
 * Builds the diagram panel and runs it around mode_affichage, which lives in the shared
 * SpectrumData. Command2_MouseDown switches the mode and mirrors it in the button's colour; for
 * each scan frame rearm reads that colour to restore live mode, then trace_diagramme draws if the
 * mode is live. A left drag in the picture moves the trigger line, whose height goes into the next
 * trace step. The Max and Min captions and the export both read the capture held in the same data.
 */
#include "DiagramPanel.h"

#include "Caption.h"
#include "DiagramCanvas.h"
#include "DiagramLayout.h"
#include "ExportDialogs.h"
#include "Fonts.h"
#include "GraphicButton.h"
#include "LineControl.h"
#include "PictureBox.h"
#include "Readouts.h"
#include "TraceRules.h"
#include "Twips.h"

#include <QCheckBox>
#include <QCursor>
#include <QPushButton>
#include <QScrollBar>
#include <QToolTip>

namespace {

using diagram_layout::Ends;
using diagram_layout::Place;

QRect pixels(const Place& place)
{
    return twips::rect(place.left, place.top, place.width, place.height);
}

QCheckBox* checkBox(const QString& text, const Place& place, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setGeometry(pixels(place));
    return box;
}

LineControl* line(const Ends& ends, colour::Code colour, LineControl::Style style, QWidget* parent)
{
    return new LineControl(parent, ends.x1, ends.y1, ends.x2, ends.y2, colour, style);
}

constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;

} // namespace

DiagramPanel::DiagramPanel(SpectrumData& data, const Inputs& inputs, const QString& programFolder,
                           QWidget* parent)
    : QFrame(parent), m_data(data), m_inputs(inputs), m_programFolder(programFolder),
      m_exportPrompts(standardExportPrompts(this))
{
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    setAutoFillBackground(true); // lies over the bar display
    // The cast yields null for a missing parent or one that is not a PictureBox, and the plain
    // twips conversion is used then.
    const auto* display = qobject_cast<PictureBox*>(parent);
    const Place& panel = diagram_layout::kPanel;
    setGeometry(display ? display->inner(panel.left, panel.top, panel.width, panel.height)
                        : pixels(panel));
    // An explicit hide keeps the panel closed when its parent window is shown; it waits for a left
    // press on Command2.
    setVisible(false);

    buildPicture();
    buildSideControls();
    // Picture2 and Command4 are null until the two build calls have run, so the connections must
    // follow them.
    connect(Picture2, &DiagramCanvas::mouseMoved, this, &DiagramPanel::Picture2_MouseMove);
    connect(Command4, &QPushButton::clicked, this, &DiagramPanel::Command4_Click);
}

void DiagramPanel::buildPicture()
{
    Picture2 = new DiagramCanvas(pixels(diagram_layout::kPicture), this);
    QWidget* surface = Picture2->surface();
    const QString bandNames[] = {QStringLiteral("CANAL - 1"), QStringLiteral("CANAL - 6"),
                                 QStringLiteral("CANAL - 11")};
    for (std::size_t i = 0; i < lab_canal.size(); ++i) {
        lab_canal[i] = new Caption(bandNames[i], surface, pixels(diagram_layout::kBandCaptions[i]));
        lab_canal[i]->setTextColour(diagram_layout::kBandCaptionColour);
        lab_canal[i]->setTransparent();
    }
    for (std::size_t i = 0; i < Line1.size(); ++i) {
        Line1[i] = line(diagram_layout::kBandEdges[i], diagram_layout::kBandEdgeColour,
                        LineControl::Style::Dotted, surface);
    }
    Line30 = line(diagram_layout::kBaseLine, diagram_layout::kBaseLineColour,
                  LineControl::Style::Solid, surface);
    curseur_h2 = line(diagram_layout::kTriggerLine, diagram_layout::kTriggerLineColour,
                      LineControl::Style::Dotted, surface);
}

void DiagramPanel::buildSideControls()
{
    // Creation order sets the default tab order: Check4, Command4, then Check3.
    Check4 = checkBox(QStringLiteral("Mémorise"), diagram_layout::kMemorise, this);
    Command4 = new QPushButton(QStringLiteral("Exporter "), this);
    Command4->setGeometry(pixels(diagram_layout::kExport));
    Check3 = checkBox(QStringLiteral("Fige"), diagram_layout::kFige, this);
    const Place* infoPlaces[] = {&diagram_layout::kMaxInfo, &diagram_layout::kMinInfo};
    for (std::size_t i = 0; i < info.size(); ++i) {
        info[i] = new Caption(QStringLiteral("..."), this, pixels(*infoPlaces[i]));
        info[i]->setFont(fonts::serif());
        // The font has to be set first, because the size is fitted to it.
        info[i]->adjustSize();
    }
    Label12 = new Caption(QStringLiteral("..."), this, pixels(diagram_layout::kTriggerValue));
}

void DiagramPanel::setExportPrompts(capture_export::Prompts prompts)
{
    m_exportPrompts = std::move(prompts);
}

int DiagramPanel::scale() const
{
    return m_inputs.HScroll1->value();
}

bool DiagramPanel::fige() const
{
    return Check3->isChecked();
}

void DiagramPanel::Command2_MouseDown(int button)
{
    if (button == kLeftButton) {
        // The colour is state as well as display: rearm tests it, so it must change together with
        // the mode.
        m_inputs.Command2->setBackColor(colour::kLightGreen);
        m_data.mode_affichage = kDiagramLive;
        show();
        raise();
    } else if (button == kRightButton) {
        // Without this reset, rearm would switch the mode back on at the next frame unless "Fige"
        // is ticked.
        m_inputs.Command2->setBackColor(colour::kButtonFace);
        m_data.mode_affichage = kDiagramOff;
        hide();
    }
}

void DiagramPanel::rearm()
{
    // A button still light green brings live mode back even if the mode has gone off since the
    // press. With "Fige" ticked the mode is left as it stands.
    if (!fige() && m_inputs.Command2->backColor() == colour::kLightGreen)
        m_data.mode_affichage = kDiagramLive;
}

void DiagramPanel::trace_diagramme()
{
    if (m_data.mode_affichage != kDiagramLive)
        return;
    // With "Mémorise" ticked, earlier traces stay under the new one. Clearing comes before the
    // step, so a step that returns no trace leaves the picture cleared.
    if (!Check4->isChecked())
        Picture2->clear();
    // Read afresh for each frame, so a new scale, a dragged trigger line or a changed "Fige"
    // counts from the next trace.
    const trace::Settings settings{scale(), Picture2->widthTwips(), curseur_h2->y1(), fige()};
    if (const auto trace = trace::diagramStep(m_data, settings))
        Picture2->drawTrace(*trace);
}

void DiagramPanel::Picture2_MouseMove(int button, int /*shift*/, float x, float y)
{
    const int currentScale = scale();
    if (button == kLeftButton)
        moveTriggerLine(y, currentScale);
    showTooltip(readouts::diagramTooltip(x, y, currentScale, Picture2->widthTwips()));
    // In this state trace_diagramme returns early and runs no further trace step. At other times
    // the captions keep their last text.
    if (fige() && m_data.mode_affichage == kDiagramOff) {
        const readouts::Extremes extremes = readouts::captureExtremes(m_data.tab_capture);
        info[0]->setCaption(readouts::maxCaption(extremes));
        info[1]->setCaption(readouts::minCaption(extremes));
    }
}

void DiagramPanel::moveTriggerLine(float y, int currentScale)
{
    curseur_h2->setY(y);
    // The line takes y in twips, but a widget moves in pixels.
    Label12->move(Label12->x(), twips::toPx(y));
    Label12->setCaption(trace::triggerCaption(y, currentScale));
}

void DiagramPanel::showTooltip(const QString& text)
{
    // An unchanged text is skipped, so small mouse moves leave an open tip alone.
    if (text == Picture2->toolTip())
        return;
    Picture2->setToolTip(text);
    // A tip already showing would keep its old text until the pointer left the picture.
    if (QToolTip::isVisible())
        QToolTip::showText(QCursor::pos(), text, Picture2);
}

void DiagramPanel::Command4_Click()
{
    // The capture is passed by reference and read only after the prompts, so changes made to it
    // while a dialog is open reach the file.
    capture_export::exportCapture(m_exportPrompts, m_programFolder, m_data.tab_capture);
}

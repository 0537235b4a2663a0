#pragma once

#include "BarBackdrop.h"
#include "BarRules.h"
#include "DisplayScale.h"
#include "FrameSink.h"
#include "PictureBox.h"
#include "SpectrumData.h"

#include <QPixmap>

#include <array>

class BarControl;
class Caption;
class LineControl;
class QLabel;
class ShapeControl;

// The display area (Picture1): 80 level bars with a LED above each, a dotted grid behind
// them and two threshold lines the user drags, N°1 (curseur) above which bars turn red and
// LEDs light, N°2 (bruit) under which bars are flattened as noise. Holds memorisation, the
// scale and whether the noise floor is on.
class BarDisplay : public PictureBox, public FrameSink {
    Q_OBJECT
public:
    explicit BarDisplay(const LevelTable& tab_niveau, QWidget* parent = nullptr);

public slots:
    // Creates bars, LEDs and grid lines 1 to 80 from element 0 of each.
    void cree_barres();
    // LEDs back to unlit, unless memorisation is on.
    void efface_leds();
    // Every bar to the minimum height; tops and colours stay.
    void raz_barres() override;
    // Shows level v on bar k (1 to 80) and paints the bar at once.
    void maj_barre(int k, int v) override;
    // Left button moves line N°1, right button line N°2, to y; other codes do nothing.
    void Picture1_MouseMove(int button, int shift, float x, float y);
    void Command7_Click();
    // The scale bar's new value; bars drawn from now on use it.
    void HScroll1_Change(int value);
    // "Bruit de fond" ticked or not.
    void setNoiseFloorOn(bool on);
    // Tooltip of bar index: frequency, level and dBm.
    void signet_MouseMove(int index, int button, int shift, float x, float y);
    void setBanner(const QPixmap& picture);

signals:
    void memorisationChanged(bool on);
    // "echelle 190"
    void scaleCaptionChanged(const QString& caption);
    // The level line N°1's caption now shows.
    void thresholdLevelChanged(int level);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createTemplates();
    BarControl* createBar(int index, const QRectF& column);
    // Background and grid as they lie behind the bars.
    QImage renderBackdrop() const;
    // The parts of the threshold lines inside area, as the bars show them over themselves.
    void paintThresholdLines(QPainter& painter, const QRect& area) const;
    Caption* createCaption(const QString& name, const QString& text, float left, float top,
                           float width, colour::Code textColour);
    LineControl* createLine(const QString& name, float x1, float y1, float x2, float y2,
                            colour::Code colour, QWidget* container);
    LineControl* createGridLine(const QString& name, float x1, float y1, float x2, float y2,
                                colour::Code colour);
    void setLedColour(ShapeControl* light, colour::Code code);
    // Changes not painted at once, LEDs and bars a frame did not reach, are painted together
    // once the current event has been handled.
    void paintChangesLater();
    void paintChanges();
    bars::BarSettings barSettings() const;
    // The level a threshold caption shows for a line at y.
    int thresholdLevel(float y) const;
    // Moves the line and its caption to y; true when the caption now shows another level.
    bool moveThresholdLine(LineControl* line, Caption* caption, float y, int level);

    const LevelTable& m_tab_niveau;
    BarBackdrop m_backdrop;
    std::array<BarControl*, bars::kArraySize> m_bars{};         // signet
    std::array<ShapeControl*, bars::kArraySize> m_leds{};       // led
    std::array<LineControl*, bars::kArraySize> m_gridColumns{}; // ligne_v
    std::array<LineControl*, bars::kArraySize> m_gridRows{};    // ligne_h
    LineControl* m_thresholdLine = nullptr;                     // curseur, line N°1
    LineControl* m_noiseLine = nullptr;                         // bruit, line N°2
    Caption* m_thresholdCaption = nullptr;                      // curseur_max
    Caption* m_noiseCaption = nullptr;                          // curseur_min
    QLabel* m_banner = nullptr;                                 // Image1
    QWidget* m_drawnByDisplay = nullptr; // hidden: the display draws the grid and the LEDs
    QRect m_changedLeds;                 // not painted yet
    bool m_paintQueued = false;
    bool m_memorisation = false;
    int m_scale = display_scale::kDesign; // valeur_echelle
    bool m_noiseFloorOn = false;
};

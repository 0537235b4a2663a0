#pragma once

#include "BarBackdrop.h"
#include "BarControl.h"
#include "BarRules.h"
#include "Caption.h"
#include "GraphicButton.h"
#include "LineControl.h"
#include "PictureBox.h"
#include "ShapeControl.h"
#include "SpectrumData.h"

#include <array>
#include <vector>

class QCheckBox;
class QLabel;
class QScrollBar;

// The display area: 80 level bars with a LED above each, a dotted grid behind them and two
// threshold lines the user drags, N°1 (curseur) above which bars turn red and LEDs light,
// N°2 (bruit) under which bars are flattened as noise. Holds memorisation and the scale.
class BarDisplay : public PictureBox {
    Q_OBJECT
public:
    // Command-bar controls the display reads and serves; the window owns them.
    struct Inputs {
        QCheckBox* Check1 = nullptr;       // "Bruit de fond"
        QScrollBar* HScroll1 = nullptr;    // vertical scale, 1 to 200
        Caption* Eche = nullptr;           // shows the scale
        GraphicButton* Command7 = nullptr; // "Mémorisation"
    };

    BarDisplay(const LevelTable& tab_niveau, const Inputs& inputs, QWidget* parent = nullptr);

    // Creates bars, LEDs and grid lines 1 to 80 from element 0 of each.
    void cree_barres();
    // LEDs back to unlit, unless memorisation is on.
    void efface_leds();
    // Every bar to the minimum height; tops and colours stay.
    void raz_barres();
    // Shows level v on bar k (1 to 80) and paints the bar at once.
    void maj_barre(int k, int v);
    // Left button (1) moves line N°1, right button (2) line N°2, to y; other codes do nothing.
    void Picture1_MouseMove(int button, int shift, float x, float y);
    void Command7_Click();
    void HScroll1_Change();
    // Tooltip of bar index: frequency, level and dBm.
    void signet_MouseMove(int index, int button, int shift, float x, float y);

    int memorisation() const { return m_memorisation; }
    qint16 valeur_echelle() const { return m_valeur_echelle; }

    // The display's items, named as the window names them.
    std::array<BarControl*, bars::kArraySize> signet{};
    std::array<ShapeControl*, bars::kArraySize> led{};
    std::array<LineControl*, bars::kArraySize> ligne_v{};
    std::array<LineControl*, bars::kArraySize> ligne_h{};
    LineControl* curseur = nullptr;
    LineControl* bruit = nullptr;
    Caption* curseur_max = nullptr;
    Caption* curseur_min = nullptr;
    Caption* Label10 = nullptr;
    Caption* Label1_0 = nullptr;
    QLabel* Image1 = nullptr;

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
    Caption* createCaption(const QString& text, float left, float top, float width,
                           colour::Code textColour);
    LineControl* createLine(float x1, float y1, float x2, float y2, colour::Code colour,
                            QWidget* container);
    LineControl* createGridLine(float x1, float y1, float x2, float y2, colour::Code colour);
    void setLedColour(ShapeControl* light, colour::Code code);
    void releaseLeds();
    bars::BarSettings barSettings() const;
    void moveThresholdLine(LineControl* line, Caption* caption, float y);

    const LevelTable& m_tab_niveau;
    BarBackdrop m_backdrop;
    QWidget* m_gridLines = nullptr;        // hidden: the backdrop shows the grid
    std::vector<ShapeControl*> m_heldLeds; // changed, painted once the current event is over
    Inputs m_inputs;
    int m_memorisation = 0;
    qint16 m_valeur_echelle = 0;
};

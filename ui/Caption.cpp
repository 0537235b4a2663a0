/*
 * Label that shows a fixed caption or text from outside, which is cut first by textExcerpt and
 * then to a pixel width. setOutsideText hands its result to setCaption, so an auto-size label is
 * refitted only when the shown string really changes. The full text stays in m_outsideText for the
 * copy action.
 */
#include "Caption.h"

#include "PlainToolTip.h"
#include "TextExcerpt.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>

namespace {

inline constexpr int kShownLines = 2;
inline constexpr int kLongestShownLine = 512; // characters laid out before eliding to the width
inline constexpr int kTooltipLines = 24;
inline constexpr int kLongestTooltipLine = 160;

} // namespace

Caption::Caption(const QString& text, QWidget* container, const QRect& pixels, bool autoSize)
    : QLabel(container), m_autoSize(autoSize)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setGeometry(pixels);
    setAutoFillBackground(false);
    if (m_autoSize)
        adjustSize();
}

void Caption::setCaption(const QString& text)
{
    if (text == this->text())
        return;
    setText(text);
    if (m_autoSize)
        adjustSize();
}

void Caption::setOutsideText(const QString& text, int maxWidth)
{
    // The action is added on the first call and kept. Its lambda reads m_outsideText when
    // triggered, so it copies the latest text, not the one present when it was created.
    if (actions().isEmpty()) {
        auto* copy = new QAction(QStringLiteral("Copier le texte reçu"), this);
        connect(copy, &QAction::triggered, this,
                [this] { QGuiApplication::clipboard()->setText(m_outsideText); });
        addAction(copy);
        setContextMenuPolicy(Qt::ActionsContextMenu);
    }
    m_outsideText = text;
    TextExcerpt shown = textExcerpt(text, kShownLines, kLongestShownLine);
    for (QString& line : shown.lines) {
        const QString elided = fontMetrics().elidedText(line, Qt::ElideRight, maxWidth);
        // One shortened line is enough to show the joined excerpt instead of the raw text.
        shown.cut = shown.cut || elided != line;
        line = elided;
    }
    // What fits is shown as it came, line ends included.
    setCaption(shown.cut ? shown.lines.join(QLatin1Char('\n')) : text);
    setToolTip(plainToolTip(
        textExcerpt(text, kTooltipLines, kLongestTooltipLine).lines.join(QLatin1Char('\n'))));
}

void Caption::setTextColour(colour::Code code)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, colour::toQColor(code));
    setPalette(pal);
}

void Caption::setTransparent()
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void Caption::setBordered()
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
}

void Caption::mouseReleaseEvent(QMouseEvent* event)
{
    // The pointer must still be over the label at release, so dragging off before letting go emits
    // nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

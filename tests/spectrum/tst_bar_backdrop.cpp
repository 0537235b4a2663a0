/*
 * Checks that BarBackdrop hands back the pixels its rendering callback drew, both when copied from
 * the whole image and when copied through a strip for one column. The callback returns a picture
 * whose colours encode position and rendering number, so a wrong offset, a wrong scale or a stale
 * rendering shows up as a wrong colour. The first test compares one copied area, and the black
 * around it, pixel by pixel; the second counts how often the callback runs across repeated copies
 * and an invalidate.
 */
#include "BarBackdrop.h"

#include <QPainter>
#include <QtTest>

namespace {

// A backdrop whose pixels tell where they lie and which rendering they come from.
QImage pattern(QSize logicalSize, qreal ratio, int rendering)
{
    QImage image(logicalSize * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    for (int y = 0; y < image.height(); ++y) {
        // Red wraps every 256 columns, so blue carries the rest: x = 300 gives red 44 and blue 1,
        // which tells it from x = 44. Each further rendering adds 64 to blue.
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, rendering * 64 + x / 256));
    }
    return image;
}

constexpr QSize kDisplaySize(300, 200);
const QColor kUntouched = Qt::black;

// Where the target differs from rendering `rendering` inside `area`, or is not untouched
// outside it; empty when it is right.
QString firstMismatch(const QImage& target, const QRect& area, qreal ratio, int rendering)
{
    const QImage expected = pattern(kDisplaySize, ratio, rendering);
    // Areas are logical and the loop below is physical: at ratio 2 the area 258,60 of 5 x 33
    // becomes 516,120 of 10 x 66.
    const QRect physicalArea(area.topLeft() * ratio, area.size() * ratio);
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            const QColor want =
                physicalArea.contains(x, y) ? expected.pixelColor(x, y) : kUntouched;
            if (target.pixelColor(x, y) != want)
                return QStringLiteral("pixel %1,%2").arg(x).arg(y);
        }
    }
    return QString();
}

} // namespace

class tst_bar_backdrop : public QObject {
    Q_OBJECT
private slots:
    void copiesWhatWasRendered_data();
    void copiesWhatWasRendered();
    void rendersOnceUntilInvalidated();
};

void tst_bar_backdrop::copiesWhatWasRendered_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRect>("column"); // empty: copied from the whole image
    QTest::addColumn<QRect>("area");
    QTest::newRow("whole image, a piece") << 1.0 << QRect() << QRect(40, 30, 90, 50);
    QTest::newRow("whole image, all of it") << 1.0 << QRect() << QRect(QPoint(0, 0), kDisplaySize);
    QTest::newRow("strip, inner rows") << 1.0 << QRect(257, 20, 7, 170) << QRect(257, 60, 7, 33);
    QTest::newRow("strip, all of it") << 1.0 << QRect(257, 20, 7, 170) << QRect(257, 20, 7, 170);
    // Column 14 + 7 and row 73 + 120 end at 20 and 192, so this is the strip's bottom right corner
    // pixel.
    QTest::newRow("strip, one pixel") << 1.0 << QRect(14, 73, 7, 120) << QRect(20, 192, 1, 1);
    QTest::newRow("double ratio, whole image") << 2.0 << QRect() << QRect(40, 30, 90, 50);
    QTest::newRow("double ratio, strip") << 2.0 << QRect(257, 20, 7, 170) << QRect(258, 60, 5, 33);
}

void tst_bar_backdrop::copiesWhatWasRendered()
{
    QFETCH(qreal, ratio);
    QFETCH(QRect, column);
    QFETCH(QRect, area);
    BarBackdrop backdrop([ratio] { return pattern(kDisplaySize, ratio, 0); });
    QImage target(kDisplaySize * ratio, QImage::Format_RGB32);
    target.setDevicePixelRatio(ratio);
    target.fill(kUntouched);
    {
        // The painter must end before the target is read, hence the block. It works in logical
        // coordinates because the target carries the ratio.
        QPainter painter(&target);
        if (column.isEmpty())
            backdrop.copy(painter, area);
        else
            backdrop.copyFromStrip(5, column, painter, area);
    }
    QCOMPARE(firstMismatch(target, area, ratio, 0), QString());
}

void tst_bar_backdrop::rendersOnceUntilInvalidated()
{
    int renderings = 0;
    // The post-increment numbers the first rendering 0 and the second 1, while the counter holds
    // how many there were.
    BarBackdrop backdrop([&renderings] { return pattern(kDisplaySize, 1.0, renderings++); });
    const QRect column(57, 20, 7, 170);
    QImage target(kDisplaySize, QImage::Format_RGB32);
    auto copyBoth = [&] {
        target.fill(kUntouched);
        QPainter painter(&target);
        backdrop.copy(painter, QRect(0, 0, 50, 20));
        backdrop.copyFromStrip(1, column, painter, QRect(57, 20, 7, 100));
        backdrop.copyFromStrip(2, column.translated(10, 0), painter, QRect(67, 20, 7, 100));
    };
    const QRegion copied = QRegion(0, 0, 50, 20) + QRect(57, 20, 7, 100) + QRect(67, 20, 7, 100);
    auto copiedRight = [&](int rendering) {
        for (const QRect& part : copied) {
            const QImage expected = pattern(kDisplaySize, 1.0, rendering).copy(part);
            if (target.copy(part) != expected)
                return false;
        }
        return true;
    };

    // Six copies, two from the whole image and four from strips, must share one rendering.
    copyBoth();
    copyBoth();
    QCOMPARE(renderings, 1);
    QVERIFY(copiedRight(0));

    backdrop.invalidate(); // strips too: nothing stale may be copied afterwards
    copyBoth();
    QCOMPARE(renderings, 2);
    QVERIFY(copiedRight(1));
}

// The class is declared in this source file, so its moc output has to be included below.
QTEST_MAIN(tst_bar_backdrop)
#include "tst_bar_backdrop.moc"

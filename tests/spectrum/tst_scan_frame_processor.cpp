#include "FrameSink.h"
#include "ScanFrameProcessor.h"

#include <QtTest>

namespace {

// Writes down what a frame does to the bars, after the signals the processor sends.
class RecordingBars : public FrameSink {
public:
    RecordingBars(QStringList& steps, const LevelTable& levels) : m_steps(steps), m_levels(levels)
    {
    }

    void raz_barres() override { m_steps << QStringLiteral("reset"); }
    void maj_barre(int k, int v) override
    {
        // The level is stored before its bar shows it: the bar's tooltip reads the table.
        QCOMPARE(levelValue(m_levels[std::size_t(k)]), v);
        m_steps << QStringLiteral("%1=%2").arg(k).arg(v);
    }

private:
    QStringList& m_steps;
    const LevelTable& m_levels;
};

} // namespace

// The order of what one scan frame does: the diagram re-arms before the bars are reset, the
// receive buffer is emptied only when a channel was taken up, the diagram step comes last.
class TestScanFrameProcessor : public QObject {
    Q_OBJECT
private slots:
    void stepsInOrder_data();
    void stepsInOrder();
};

void TestScanFrameProcessor::stepsInOrder_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("steps");

    QTest::newRow("frame") << QByteArray("nbr:1-2;05;06;07\n")
                           << "begins reset taken 1=5 2=6 3=7 ends";
    QTest::newRow("channel 0 only") << QByteArray("nbr:") << "begins reset taken ends";
    QTest::newRow("channels past 80 are stepped over")
        << QByteArray("nbr:79-3;01;02;03;04\r\n") << "begins reset taken 79=1 80=2 ends";
    QTest::newRow("negative count keeps the buffer")
        << QByteArray("nbr:1--1;05;06") << "begins reset ends";
}

void TestScanFrameProcessor::stepsInOrder()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, steps);
    LevelTable levels{};
    QStringList seen;
    RecordingBars bars(seen, levels);
    ScanFrameProcessor frames(levels, bars);
    connect(&frames, &ScanFrameProcessor::frameBegins, this,
            [&] { seen << QStringLiteral("begins"); });
    connect(&frames, &ScanFrameProcessor::channelsTakenUp, this, [&] {
        QCOMPARE(levels, LevelTable{}); // nothing stored yet
        seen << QStringLiteral("taken");
    });
    connect(&frames, &ScanFrameProcessor::frameEnds, this, [&] { seen << QStringLiteral("ends"); });

    frames.traite_trame(text);

    QCOMPARE(seen.join(u' '), steps);
}

QTEST_MAIN(TestScanFrameProcessor)
#include "tst_scan_frame_processor.moc"

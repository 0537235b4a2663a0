/*
 * Checks the clock object without a window, through the signals it emits. Most tests call
 * Timer1_Timer directly, so no time passes and the results are exact; only the last one waits for
 * the real timer. The time of day comes from a replaceable source, which lets the tests expect
 * fixed texts.
 */
#include "HintClock.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

// The status-bar clock and the blinking switch hint, as the clock tells them; the window
// shows them (tst_window_wiring).
class TestHintClock : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void timerRunsEverySecondFromTheStart();
    void hintBlinksOneSecondShownOneHidden();
    void clockText_data();
    void clockText();
    void tickTellsTheTimeOfDay();
    void clockFollowsTheTimer();

private:
    std::unique_ptr<HintClock> m_hintClock;
};

void TestHintClock::init()
{
    // A new object for each test and data row, so the blink phase and a replaced time source never
    // carry over.
    m_hintClock = std::make_unique<HintClock>();
    // Fixes the format to 24 hours whatever the machine's own locale.
    m_hintClock->setLocale(QLocale::c());
}

void TestHintClock::cleanup()
{
    m_hintClock.reset();
}

void TestHintClock::timerRunsEverySecondFromTheStart()
{
    // The timer is looked up by its object name, so renaming it makes this test fail.
    const auto* timer1 = m_hintClock->findChild<QTimer*>("Timer1");
    QVERIFY(timer1);
    QVERIFY(timer1->isActive());
    QCOMPARE(timer1->interval(), 1000);
    QVERIFY(!timer1->isSingleShot());
}

void TestHintClock::hintBlinksOneSecondShownOneHidden()
{
    // Shown at start-up, hidden after the first tick, shown after the second...
    QSignalSpy shown(m_hintClock.get(), &HintClock::hintShownChanged);
    // No event loop runs here, so the real timer cannot slip in a tick and the count is exactly
    // four.
    for (int tick = 0; tick < 4; ++tick)
        m_hintClock->Timer1_Timer();
    QCOMPARE(shown.count(), 4);
    // Ticks 0 and 2 must report false (hidden), ticks 1 and 3 true (shown).
    for (int tick = 0; tick < 4; ++tick)
        QCOMPARE(shown.at(tick).at(0).toBool(), tick % 2 == 1);
}

void TestHintClock::clockText_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("pattern"); // the whole text, as a regular expression

    const QTime afternoon(14, 5, 9);
    QTest::newRow("C") << QLocale::c() << afternoon << "14:05:09";
    QTest::newRow("French") << QLocale(QLocale::French, QLocale::France) << afternoon << "14:05:09";
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << QTime(9, 0, 59)
                            << "09:00:59";
    // Twelve-hour locales keep their AM/PM marker; the blank before it may be narrow.
    QTest::newRow("US English") << QLocale(QLocale::English, QLocale::UnitedStates) << afternoon
                                << "2:05:09[\\s\\x{202F}]PM";
    QTest::newRow("midnight") << QLocale::c() << QTime(0, 0, 0) << "00:00:00";
}

void TestHintClock::clockText()
{
    QFETCH(QLocale, locale);
    QFETCH(QTime, time);
    QFETCH(QString, pattern);
    const QString text = HintClock::clockText(time, locale);
    // The pattern is anchored at both ends: otherwise "12:05:09 PM" would pass, as it contains
    // "2:05:09 PM".
    QVERIFY2(
        QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch(),
        qPrintable(text));
}

void TestHintClock::tickTellsTheTimeOfDay()
{
    m_hintClock->setTimeSource([] { return QTime(23, 59, 58); });
    QSignalSpy texts(m_hintClock.get(), &HintClock::clockTextChanged);
    m_hintClock->Timer1_Timer();
    QCOMPARE(texts.count(), 1);
    QCOMPARE(texts.at(0).at(0).toString(), QString("23:59:58"));
}

void TestHintClock::clockFollowsTheTimer()
{
    m_hintClock->setTimeSource([] { return QTime(8, 30, 0); });
    QSignalSpy texts(m_hintClock.get(), &HintClock::clockTextChanged);
    // Runs the event loop until the timer fires by itself. The interval is one second, so five
    // leave room for a slow machine.
    QVERIFY(texts.wait(5000));
    QCOMPARE(texts.at(0).at(0).toString(), QString("08:30:00"));
}

QTEST_MAIN(TestHintClock)
#include "tst_hint_clock.moc"

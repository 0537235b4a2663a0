#include "Caption.h"
#include "HintClock.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

// The status-bar clock and the blinking switch hint.
class TestHintClock : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void timerRunsEverySecondFromTheStart();
    void hintBlinksWhilePanelIsHidden();
    void hintBlinksWhilePanelIsShown();
    void clockText_data();
    void clockText();
    void tickShowsTheTimeOfDay();
    void clockFollowsTheTimer();

private:
    // Whether the user would see the hint once the panel is shown; the panel is put
    // back as it was.
    bool hintSeenOnPanel() const;

    QWidget* m_panel = nullptr; // holds the hint, like the configuration panel
    QWidget* m_hint = nullptr;
    Caption* m_clock = nullptr;
    HintClock* m_hintClock = nullptr;
};

void TestHintClock::init()
{
    m_panel = new QWidget;
    m_hint = new Caption("Mettre le switch sur la position \"ON\"", m_panel, QRect(0, 0, 170, 13));
    m_clock = new Caption(".....", nullptr, QRect(0, 0, 15, 13));
    m_hintClock = new HintClock(m_clock, m_hint);
    m_hintClock->setLocale(QLocale::c());
}

void TestHintClock::cleanup()
{
    delete m_hintClock;
    delete m_clock;
    delete m_panel;
}

bool TestHintClock::hintSeenOnPanel() const
{
    const bool panelShown = m_panel->isVisible();
    m_panel->show();
    const bool seen = m_hint->isVisible();
    m_panel->setVisible(panelShown);
    return seen;
}

void TestHintClock::timerRunsEverySecondFromTheStart()
{
    QVERIFY(m_hintClock->Timer1->isActive());
    QCOMPARE(m_hintClock->Timer1->interval(), 1000);
    QVERIFY(!m_hintClock->Timer1->isSingleShot());
    QCOMPARE(m_clock->text(), QString("....."));
    QVERIFY(hintSeenOnPanel());
}

void TestHintClock::hintBlinksWhilePanelIsHidden()
{
    // The hint's panel is hidden most of the time; the blinking goes on behind it.
    QVERIFY(!m_panel->isVisible());
    const QList<bool> expected = {false, true, false, true};
    for (bool seen : expected) {
        m_hintClock->Timer1_Timer();
        QCOMPARE(hintSeenOnPanel(), seen);
    }
}

void TestHintClock::hintBlinksWhilePanelIsShown()
{
    m_panel->show();
    m_hintClock->Timer1_Timer();
    QVERIFY(!m_hint->isVisible());
    m_panel->hide();
    m_hintClock->Timer1_Timer();
    m_panel->show();
    QVERIFY(m_hint->isVisible());
    m_hintClock->Timer1_Timer();
    QVERIFY(!m_hint->isVisible());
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
    QVERIFY2(
        QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch(),
        qPrintable(text));
}

void TestHintClock::tickShowsTheTimeOfDay()
{
    m_hintClock->setTimeSource([] { return QTime(23, 59, 58); });
    m_hintClock->Timer1_Timer();
    QCOMPARE(m_clock->text(), QString("23:59:58"));
    QCOMPARE(m_clock->size(), m_clock->sizeHint()); // the label grows with its text
}

void TestHintClock::clockFollowsTheTimer()
{
    m_hintClock->setTimeSource([] { return QTime(8, 30, 0); });
    QSignalSpy ticks(m_hintClock->Timer1, &QTimer::timeout);
    QVERIFY(ticks.wait(5000));
    QCOMPARE(m_clock->text(), QString("08:30:00"));
}

QTEST_MAIN(TestHintClock)
#include "tst_hint_clock.moc"

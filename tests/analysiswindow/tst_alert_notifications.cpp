/*
 * Runs LiveAlerts against a private session bus and checks that an alert's start reaches the
 * desktop while its end is only logged. A sweep enters through addSweep and is judged and logged
 * during that call; the notifier reports later, through its notified signal, whether something was
 * shown. initTestCase names the bus address for the process once. init then points that address at
 * the private bus before each test, because one case points it at nothing.
 */
#include "DbusMock.h"
#include "DesktopNotifier.h"
#include "LiveAlerts.h"
#include "PrivateBus.h"
#include "WindowFixtures.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// An upper limit: the retrying checks go on as soon as the count is reached.
inline constexpr int kWaitMs = 20000;
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kSummary = QStringLiteral("Morvelandike : alerte");

const QString kLevelRule = QStringLiteral("channel 40-60 level >= 22");
const QString kSilenceRule = QStringLiteral("no-frames for 1s");

// Channel 40 at 25 meets the level rule; the floor of 4 alone does not.
Sweep loudOrQuiet(int i, bool loud)
{
    return sweepOf(loud ? QStringLiteral("40=25") : QString(), sweepTime(i), 4);
}

} // namespace

// The live alerts on the desktop: one notification through the freedesktop service at each
// alert's start, with the rule and what fired; without a service, nothing and no wait.
class TestAlertNotifications : public QObject {
    Q_OBJECT

private:
    BusSocketLink m_sessionBus; // the address the process uses as its session bus
    std::unique_ptr<PrivateBus> m_bus;

private slots:
    void initTestCase()
    {
        // Must be set before anything opens the session bus, as the address is read from the
        // environment on connecting.
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_sessionBus.address().toUtf8());
        m_bus = std::make_unique<PrivateBus>();
        QVERIFY2(m_bus->isRunning(), qPrintable(m_bus->error()));
    }

    void init()
    {
        useTestSettings();
        // Undoes the pointAtNothing of a case run before.
        QVERIFY(m_sessionBus.pointAt(m_bus->socketPath()));
    }

    void oneNotificationPerAlertStart()
    {
        DbusMock service(m_bus->address(), QStringLiteral("notification_daemon"),
                         QStringLiteral("org.freedesktop.Notifications"));
        QVERIFY2(service.isReady(), qPrintable(service.error()));
        LiveAlerts alerts;
        qint64 now = sweepTime(0);
        // The time is read from now, so assigning to it moves the clock without waiting.
        alerts.setClock([&now] { return now; });
        QVERIFY(!alerts.addRule(kLevelRule));
        QVERIFY(!alerts.addRule(kSilenceRule));
        // The spy has to be in place before the first loud sweep, or it could miss that alert's
        // signal.
        QSignalSpy notified(alerts.findChild<DesktopNotifier*>(), &DesktopNotifier::notified);
        alerts.setLinkState(true);

        // Loud, then quiet until the level alert ends; then the board falls silent.
        for (int i = 0; i < 60; ++i)
            alerts.addSweep(loudOrQuiet(i, i < 10));
        // 1.5 s after the last sweep, past the rule's 1 s. No sweep comes to report this, so it is
        // noticed while the check below runs the event loop.
        now = sweepTime(59) + 1500;
        QTRY_COMPARE_WITH_TIMEOUT(notified.size(), 2, kWaitMs);
        // Frames again, and a loud one: the silence ends, the level starts anew.
        alerts.addSweep(loudOrQuiet(80, false));
        // Sweep 81 lies 5400 ms after the start and now stands at 3933 + 1500 = 5433, so only 33
        // ms have passed and the silence rule does not fire again.
        alerts.addSweep(loudOrQuiet(81, true));
        QTRY_COMPARE_WITH_TIMEOUT(notified.size(), 3, kWaitMs);
        for (const QList<QVariant>& shown : notified)
            QCOMPARE(shown.first().toBool(), true);

        QStringList states;
        for (const AlertEvent& event : alerts.log().events())
            states << (event.state == AlertEvent::State::Start ? "start " : "end ") + event.rule;
        // Five events but three notifications: the two ends are logged and not shown.
        QCOMPARE(states,
                 (QStringList{"start " + kLevelRule, "end " + kLevelRule, "start " + kSilenceRule,
                              "end " + kSilenceRule, "start " + kLevelRule}));
        const QString levelBody =
            QStringLiteral("« channel 40-60 level >= 22 » : canal 40, niveau 25");
        const QList<QVariantList> calls = service.callsOf(kPath, QStringLiteral("Notify"));
        QStringList texts;
        // Arguments 3 and 4 of Notify are the summary and the body.
        for (const QVariantList& call : calls)
            texts << call.at(3).toString() + QStringLiteral(" / ") + call.at(4).toString();
        // The silence names its rule alone; it has no channel or level to add.
        QCOMPARE(texts, (QStringList{kSummary + " / " + levelBody,
                                     kSummary + QStringLiteral(" / « no-frames for 1s »"),
                                     kSummary + " / " + levelBody}));
    }

    void withoutServiceNothingAndNoWait_data()
    {
        QTest::addColumn<bool>("bus");
        QTest::newRow("a session bus without notification service") << true;
        QTest::newRow("no session bus") << false;
    }

    void withoutServiceNothingAndNoWait()
    {
        QFETCH(bool, bus);
        if (!bus)
            m_sessionBus.pointAtNothing();
        LiveAlerts alerts;
        QVERIFY(!alerts.addRule(kLevelRule));
        QSignalSpy notified(alerts.findChild<DesktopNotifier*>(), &DesktopNotifier::notified);
        alerts.addSweep(loudOrQuiet(0, true));
        // Logged at once; the desktop's answer comes later, and says nothing was shown.
        QCOMPARE(alerts.log().events().size(), 1);
        // Checked before the event loop runs again: addSweep must not wait for the bus.
        QVERIFY(notified.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(notified.size(), 1, kWaitMs);
        QCOMPARE(notified.first().first().toBool(), false);
        // The next alerts go on the same way.
        for (int i = 1; i < 50; ++i)
            alerts.addSweep(loudOrQuiet(i, false));
        alerts.addSweep(loudOrQuiet(50, true));
        // Start, end and start again: without the quiet sweeps between, the alert would still be
        // on and the second loud one would add no event.
        QCOMPARE(alerts.log().events().size(), 3);
        QTRY_COMPARE_WITH_TIMEOUT(notified.size(), 2, kWaitMs);
        QCOMPARE(notified.last().first().toBool(), false);
    }
};

QTEST_MAIN(TestAlertNotifications)
#include "tst_alert_notifications.moc"

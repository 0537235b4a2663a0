/*
 * Checks what a DesktopNotifier sends over D-Bus and what it reports when nobody can receive it.
 * The process gets one session bus address for its whole life, and the tests change where that
 * address leads: to a private bus, to nothing, or to a socket that never answers. Each notify() is
 * followed by one notified signal carrying success or failure, and the tests wait for it before
 * they look at the calls or messages.
 */
#include "DbusMock.h"
#include "DesktopNotifier.h"
#include "PrivateBus.h"

#include <QDBusArgument>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// An upper bound only: the waits end as soon as their condition holds.
inline constexpr int kWaitMs = 20000;
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

// Every message the program prints while it is installed.
class MessageCatcher {
public:
    MessageCatcher()
    {
        // The list is shared by all catchers, so it is emptied here, before the handler can add to
        // it.
        s_messages.clear();
        m_previous = qInstallMessageHandler(&catchMessage);
    }
    // Puts the earlier handler back, also when a failed check leaves the test early.
    ~MessageCatcher() { qInstallMessageHandler(m_previous); }

    const QStringList& messages() const { return s_messages; }

private:
    // Static because Qt takes a plain function pointer, without an object; the list has to be
    // static for the same reason. Messages are kept and not passed on to the previous handler.
    static void catchMessage(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        s_messages << message;
    }

    static inline QStringList s_messages;
    QtMessageHandler m_previous = nullptr;
};

// The situations without a notification service.
enum class Absence { NoService, NoBus, HangingBus };

} // namespace

Q_DECLARE_METATYPE(Absence)

// Desktop notifications through a mock notification service on a private session bus, and
// quietly nothing without one.
class DesktopNotifierTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void notificationArrivesWithItsTexts_data();
    void notificationArrivesWithItsTexts();
    void withoutServiceNothingAndOneDebugLine_data();
    void withoutServiceNothingAndOneDebugLine();

private:
    BusSocketLink m_sessionBus; // the address the process uses as its session bus
    std::unique_ptr<PrivateBus> m_bus;
};

void DesktopNotifierTest::initTestCase()
{
    // Set before any notifier exists, so that the address is in place when the first connection is
    // made.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_sessionBus.address().toUtf8());
    m_bus = std::make_unique<PrivateBus>();
    QVERIFY2(m_bus->isRunning(), qPrintable(m_bus->error()));
}

void DesktopNotifierTest::init()
{
    // Runs before each row and undoes the redirection that an earlier row may have left.
    QVERIFY(m_sessionBus.pointAt(m_bus->socketPath()));
}

void DesktopNotifierTest::notificationArrivesWithItsTexts_data()
{
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("icon"); // empty: the default
    QTest::addColumn<QString>("shownIcon");

    QTest::newRow("the program's icon")
        << QStringLiteral("Alerte : wifi-6 occupancy >= 30% for 60s")
        << QStringLiteral("Canal Wi-Fi 6 occupé à 42 % depuis 60 s") << QString()
        << QStringLiteral("morvelandike");
    // The markup characters and the accents must arrive unchanged.
    QTest::newRow("an icon of the theme, texts as they are")
        << QStringLiteral("Four à micro-ondes") << QStringLiteral("2.440–2.480 GHz <b>&</b>")
        << QStringLiteral("dialog-warning") << QStringLiteral("dialog-warning");
}

void DesktopNotifierTest::notificationArrivesWithItsTexts()
{
    QFETCH(QString, summary);
    QFETCH(QString, body);
    QFETCH(QString, icon);
    QFETCH(QString, shownIcon);
    // The service is ready before the notifier is created, so the call finds a receiver.
    DbusMock service(m_bus->address(), QStringLiteral("notification_daemon"),
                     QStringLiteral("org.freedesktop.Notifications"));
    QVERIFY2(service.isReady(), qPrintable(service.error()));

    DesktopNotifier notifier;
    QSignalSpy notified(&notifier, &DesktopNotifier::notified);
    // An empty column leaves the argument out, which tests the default icon.
    if (icon.isEmpty())
        notifier.notify(summary, body);
    else
        notifier.notify(summary, body, icon);
    // The answer arrives through the event loop; the recorded calls are read only after it.
    QTRY_COMPARE_WITH_TIMEOUT(notified.size(), 1, kWaitMs);
    QCOMPARE(notified.first().first().toBool(), true);

    const QList<QVariantList> calls = service.callsOf(kPath, QStringLiteral("Notify"));
    QCOMPARE(calls.size(), 1);
    const QVariantList& arguments = calls.first();
    QCOMPARE(arguments.size(), 8);
    QCOMPARE(arguments.at(0).toString(), QStringLiteral("Morvelandike")); // the program
    QCOMPARE(arguments.at(1).toUInt(), 0u);                               // a new one
    QCOMPARE(arguments.at(2).toString(), shownIcon);
    QCOMPARE(arguments.at(3).toString(), summary);
    QCOMPARE(arguments.at(4).toString(), body);
    QCOMPARE(arguments.at(7).toInt(), -1); // the desktop decides how long it shows
    QVariantMap hints;
    // The map arrives still packed as a QDBusArgument and has to be streamed out before its keys
    // can be read.
    arguments.at(6).value<QDBusArgument>() >> hints;
    QCOMPARE(hints.value(QStringLiteral("desktop-entry")).toString(),
             QStringLiteral("morvelandike"));
}

void DesktopNotifierTest::withoutServiceNothingAndOneDebugLine_data()
{
    QTest::addColumn<Absence>("absence");

    QTest::newRow("a session bus without notification service") << Absence::NoService;
    QTest::newRow("no session bus") << Absence::NoBus;
    QTest::newRow("a session bus that hangs, then dies") << Absence::HangingBus;
}

void DesktopNotifierTest::withoutServiceNothingAndOneDebugLine()
{
    QFETCH(Absence, absence);
    // Declared before the notifier, so it is destroyed after it.
    SilentSocket hangingBus;
    // NoService needs no change: init() has already linked to a running bus, on which no mock was
    // started.
    if (absence == Absence::NoBus)
        m_sessionBus.pointAtNothing();
    if (absence == Absence::HangingBus)
        QVERIFY(m_sessionBus.pointAt(hangingBus.path()));

    // Installed after the set-up, so that the count below starts with the notifier.
    const MessageCatcher catcher;
    DesktopNotifier notifier;
    QSignalSpy notified(&notifier, &DesktopNotifier::notified);
    // Two calls before any answer: each must get its own failure signal.
    notifier.notify(QStringLiteral("Premier"), QStringLiteral("Rien ne l'affiche"));
    notifier.notify(QStringLiteral("Second"), QStringLiteral("Rien non plus"));
    if (absence == Absence::HangingBus) {
        // Back here while the bus has not answered; nothing told yet.
        QTRY_VERIFY_WITH_TIMEOUT(hangingBus.hasWaitingClient(), kWaitMs);
        // Shows that notify() returned without waiting for the bus.
        QCOMPARE(notified.size(), 0);
        hangingBus.close();
    }
    QTRY_COMPARE_WITH_TIMEOUT(notified.size(), 2, kWaitMs);
    QCOMPARE(notified.at(0).first().toBool(), false);
    QCOMPARE(notified.at(1).first().toBool(), false);
    // A call made once the failure is known still gets its signal, but must not print a second
    // line.
    notifier.notify(QStringLiteral("Troisième"), QStringLiteral("Toujours rien"));
    QTRY_COMPARE_WITH_TIMEOUT(notified.size(), 3, kWaitMs);
    QCOMPARE(notified.at(2).first().toBool(), false);
    QCOMPARE(catcher.messages().size(), 1);
    QVERIFY2(catcher.messages().first().startsWith(QLatin1String("no desktop notifications: ")),
             qPrintable(catcher.messages().first()));
}

// The signals and D-Bus answers need an event loop, but no display.
QTEST_GUILESS_MAIN(DesktopNotifierTest)
#include "tst_desktop_notifier.moc"

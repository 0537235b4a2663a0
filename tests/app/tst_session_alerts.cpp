#include "../analysiswindow/WindowFixtures.h"
#include "AnalysisSession.h"
#include "AnalysisWindow.h"
#include "LinkHealth.h"
#include "PaintStyle.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {

const QString kLevelRule = QStringLiteral("channel 40-60 level >= 22");
const QString kLowRule = QStringLiteral("channel 1-10 level >= 22");

AnalysisWindow* analysisWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<AnalysisWindow*>(widget))
            return window;
    }
    return nullptr;
}

QStringList loggedRules(AnalysisWindow& window)
{
    const auto* log = window.findChild<QTableWidget*>(QStringLiteral("alertLogTable"));
    QStringList lines;
    for (int row = 0; row < log->rowCount(); ++row)
        lines << log->item(row, 1)->text() + QLatin1Char(' ') + log->item(row, 2)->text();
    return lines;
}

} // namespace

// The alerts behind the main window: the rules stored by the user watched over the live
// frames from start-up, the analysis window closed or never opened, and found in its log
// and on its waterfall when it opens.
class TestSessionAlerts : public QObject {
    Q_OBJECT

private:
    LinkHealth m_health;
    qint64 m_startMs = 0;
    int m_frames = 0;

    // Frames at the line's rate from the test's start on, channel `loud` at 25 in each.
    void sendFrames(AnalysisSession& session, int count, int loud)
    {
        for (int i = 0; i < count; ++i, ++m_frames) {
            const qint64 timeMs = m_startMs + m_frames * 1000 / 15;
            const Sweep sweep =
                sweepOf(loud ? QStringLiteral("%1=25").arg(loud) : QString(), timeMs, 4);
            session.addFrameLine(frameLineOf(sweep), timeMs);
        }
    }

private slots:
    void initTestCase()
    {
        withoutSessionBus();
        useTestSettings();
    }

    void watchedFromStartUpWindowOpenOrNot()
    {
        userSettings().setValue(QStringLiteral("alertes/rules"), QStringList{kLevelRule});
        AnalysisSession session(m_health);
        m_startMs = QDateTime::currentMSecsSinceEpoch();
        session.setLinkState(true);
        sendFrames(session, 30, 40);
        sendFrames(session, 45, 0); // the alert ends 2 s after its last loud frame

        session.Label17_Click();
        AnalysisWindow* window = analysisWindow();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(loggedRules(*window), (QStringList{"fin " + kLevelRule, "début " + kLevelRule}));
        QVERIFY(pixelsOf(window->pictureImage(), window->pictureImage().rect(),
                         paint_style::kAlertMark) > 0);

        // A rule added in the window is watched once it is closed too.
        window->findChild<QLineEdit*>(QStringLiteral("alertRuleText"))->setText(kLowRule);
        window->findChild<QPushButton*>(QStringLiteral("addRule"))->click();
        window->close();
        sendFrames(session, 5, 5);
        session.Label17_Click();
        QCOMPARE(loggedRules(*window),
                 (QStringList{"début " + kLowRule, "fin " + kLevelRule, "début " + kLevelRule}));
        window->close();
        QCOMPARE(userSettings().value(QStringLiteral("alertes/rules")).toStringList(),
                 (QStringList{kLevelRule, kLowRule}));
    }
};

QTEST_MAIN(TestSessionAlerts)
#include "tst_session_alerts.moc"

/*
 * Checks AboutBox mostly through its two replaceable callbacks: an asker that stands in for the
 * question box and an opener that stands in for the browser. Most tests install lambdas there,
 * click a label and compare what the lambdas recorded, so nothing modal comes up and no browser
 * starts. One test leaves the asker alone and lets a timer press a button in the real QMessageBox.
 * The last one goes through a loaded MainWindow, clicking the status bar labels with the mouse.
 */
#include "AboutBox.h"
#include "Caption.h"
#include "IniDocument.h"
#include "MainWindow.h"
#include "StatusBar.h"
#include "WindowControls.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// The about box: its text, its answer, and which addresses go to the browser.
class TestAboutBox : public QObject {
    Q_OBJECT
private slots:
    void bothLabelsAskTheSameQuestion();
    // Qt Test pairs a slot with its _data twin by name and runs it once for each row, so both
    // names must change together.
    void answer_data();
    void answer();
    void siteFromSettings_data();
    void siteFromSettings();
    void realBoxIsAnsweredByTheUser_data();
    void realBoxIsAnsweredByTheUser();
    void clicksOnTheStatusBarOpenIt();
};

namespace {

struct Question {
    QWidget* owner = nullptr;
    QString title;
    QString message;
};

// What the modal box looked like when it came up.
struct BoxSeen {
    bool shown = false;
    QWidget* parent = nullptr;
    QString title;
    QString text;
    // Starts as a value the test does not expect, as does defaultButton, so a field that was never
    // filled in cannot pass for a correct one.
    QMessageBox::Icon icon = QMessageBox::Warning;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

// Waits for the next message box and presses `answer` in it. Gives up after a generous
// bound so that a box that never comes cannot hang the test.
void answerNextBox(QMessageBox::StandardButton answer, BoxSeen* seen)
{
    auto* poll = new QTimer;
    // Captures by value because the function returns before the first tick. Only the target of
    // `seen` is shared, so the caller must keep it alive until the box has been answered.
    QObject::connect(poll, &QTimer::timeout, poll, [=, deadline = QDeadlineTimer(10000)] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(top);
            // The list of top-level widgets includes hidden ones, and a box that is not up yet
            // must not be pressed.
            if (!box || !box->isVisible())
                continue;
            *seen = {true,
                     box->parentWidget(),
                     box->windowTitle(),
                     box->text(),
                     box->icon(),
                     box->standardButtons(),
                     box->standardButton(box->defaultButton())};
            // Pressed only after the fields were copied, since the click closes the box and lets
            // the caller's blocked call continue.
            box->button(answer)->click();
        }
        // The running lambda belongs to a connection of this timer, so the timer is deleted later
        // from the event loop and not on the spot.
        if (seen->shown || deadline.hasExpired())
            poll->deleteLater();
    });
    poll->start(10);
}

} // namespace

void TestAboutBox::bothLabelsAskTheSameQuestion()
{
    QWidget owner;
    AboutBox about(&owner, "https://author.test/");
    QList<Question> asked;
    // Returning false counts as the answer No, so the test needs no opener.
    about.setAsker([&asked](QWidget* box, const QString& title, const QString& message) {
        asked.append({box, title, message});
        return false;
    });
    about.Label16_Click();
    about.Label7_Click();

    QCOMPARE(asked.size(), 2);
    for (const Question& question : asked) {
        QCOMPARE(question.owner, &owner);
        // Title and message are spelled out here, including the blank before the line break. The
        // real box test compares against AboutBox's own functions and would not notice a changed
        // text.
        QCOMPARE(question.title, QString("Morvelandike version 1.0"));
        QCOMPARE(question.message, QString("Site auteur : https://author.test/ \r\n"
                                           "Voulez vous visiter le site de l'auteur ?"));
    }
}

void TestAboutBox::answer_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("opened"); // empty: nothing opened

    QTest::newRow("No opens nothing") << "https://author.test/" << false << "";
    QTest::newRow("Yes opens https") << "https://author.test/" << true << "https://author.test/";
    QTest::newRow("Yes opens http")
        << "http://author.test/page" << true << "http://author.test/page";
    // QUrl lowers the scheme, so the address arrives as https although the setting has capitals.
    QTest::newRow("scheme in capitals") << "HTTPS://author.test/" << true << "https://author.test/";
    QTest::newRow("blanks around the address")
        << "  https://author.test/ " << true << "https://author.test/";
    // From here on the user says Yes each time, yet nothing may open: the scheme is neither http
    // nor https, or the host or the whole address is absent.
    QTest::newRow("local file not opened") << "file:///etc/passwd" << true << "";
    QTest::newRow("script not opened") << "javascript:alert(1)" << true << "";
    QTest::newRow("mail not opened") << "mailto:author@author.test" << true << "";
    QTest::newRow("other scheme not opened") << "ftp://author.test/" << true << "";
    QTest::newRow("no host") << "https://" << true << "";
    QTest::newRow("no scheme") << "author.test" << true << "";
    QTest::newRow("empty") << "" << true << "";
}

void TestAboutBox::answer()
{
    QFETCH(QString, site);
    QFETCH(bool, yes);
    QWidget owner;
    AboutBox about(&owner, site);
    about.setAsker([yes](QWidget*, const QString&, const QString&) { return yes; });
    QStringList addresses;
    about.setOpener([&addresses](const QUrl& address) { addresses.append(address.toString()); });

    about.Label7_Click();

    QFETCH(QString, opened);
    // Comparing whole lists also checks the number of calls. Opening an empty address would record
    // one empty string, which differs from the empty list expected here.
    QCOMPARE(addresses, opened.isEmpty() ? QStringList() : QStringList{opened});
}

void TestAboutBox::siteFromSettings_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("site");

    const QString fallback = AboutBox::kDefaultSite;
    QTest::newRow("no file") << QByteArray() << fallback;
    // The site key under [ports] must not be picked up; only the one in the about section counts.
    QTest::newRow("no about section")
        << QByteArray("[COM]\r\nvaleur=COM1\r\n[ports]\r\nsite=https://x.test/\r\n") << fallback;
    QTest::newRow("long address not cut")
        << QByteArray("[about]\r\nsite=https://author.test/a/rather/long/path/index.html\r\n")
        << "https://author.test/a/rather/long/path/index.html";
    // This row also has blanks around the equals sign and after the address, which must not end up
    // in the result.
    QTest::newRow("names ignore letter case")
        << QByteArray("[About]\r\nSITE = http://author.test/ \r\n") << "http://author.test/";
    QTest::newRow("blank value keeps the default")
        << QByteArray("[about]\r\nsite=  \r\n") << fallback;
}

void TestAboutBox::siteFromSettings()
{
    QFETCH(QByteArray, file);
    QTEST(AboutBox::siteFromSettings(IniDocument(file)), "site");
}

void TestAboutBox::realBoxIsAnsweredByTheUser_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<int>("openings");
    QTest::newRow("Yes") << QMessageBox::Yes << 1;
    QTest::newRow("No") << QMessageBox::No << 0;
}

void TestAboutBox::realBoxIsAnsweredByTheUser()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QWidget owner;
    AboutBox about(&owner, AboutBox::kDefaultSite);
    int openings = 0;
    about.setOpener([&openings](const QUrl&) { ++openings; });

    BoxSeen seen;
    // Must come before the click: Label16_Click() does not return until the box is answered, and
    // the timer fires inside the box's own event loop.
    answerNextBox(answer, &seen);
    about.Label16_Click();

    // Stays false when the ten seconds ran out, so it is checked before the fields that would then
    // hold only their defaults.
    QVERIFY(seen.shown);
    QCOMPARE(seen.parent, &owner);
    QCOMPARE(seen.title, AboutBox::title());
    QCOMPARE(seen.text, AboutBox::message(AboutBox::kDefaultSite));
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(seen.defaultButton, QMessageBox::Yes);
    QTEST(openings, "openings");
}

void TestAboutBox::clicksOnTheStatusBarOpenIt()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    MainWindow window(folder.path());
    window.Form_Load();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* about = window.findChild<AboutBox*>();
    QVERIFY(about);
    QStringList asked;
    // Replaces the asker of the window's own AboutBox; otherwise the first click would block in a
    // real box.
    about->setAsker([&asked](QWidget*, const QString& title, const QString&) {
        asked << title;
        return false;
    });
    QTest::mouseClick(control<Caption>(window, "Label16"), Qt::LeftButton);
    QTest::mouseClick(control<Caption>(window, "Label7"), Qt::LeftButton);
    QTest::mouseClick(control<Caption>(window, "Label14"),
                      Qt::LeftButton); // the clock asks nothing
    // Exactly two questions, one each for Label16 and Label7. A question from Label14 would make
    // the list three long.
    QCOMPARE(asked, QStringList(2, AboutBox::title()));
}

QTEST_MAIN(TestAboutBox)
#include "tst_about_box.moc"

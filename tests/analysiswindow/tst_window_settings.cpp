#include "AnalysisWindow.h"
#include "LinkHealth.h"
#include "NonRegularFiles.h"
#include "PictureView.h"
#include "WindowFixtures.h"

#include <QComboBox>
#include <QDataStream>
#include <QLabel>
#include <QRandomGenerator>
#include <QScreen>
#include <QtTest>

namespace {

// What QWidget::saveGeometry() writes for a window of this geometry on the primary screen.
QByteArray savedGeometry(const QRect& geometry, bool maximized = false)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_0);
    const quint32 magic = 0x1D9D0CB;
    const quint16 majorVersion = 3;
    const quint16 minorVersion = 0;
    const qint32 screenNumber = 0;
    const qint32 screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    stream << magic << majorVersion << minorVersion << geometry << geometry << screenNumber
           << quint8(maximized) << quint8(false) << screenWidth << geometry;
    return bytes;
}

const QRect kHuge(0, 0, 99999, 99999);

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator random(17);
    for (char& byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

QString rectText(const QRect& rect)
{
    return QStringLiteral("%1x%2 at %3,%4")
        .arg(rect.width())
        .arg(rect.height())
        .arg(rect.x())
        .arg(rect.y());
}

void removeAt(const QString& path)
{
    if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

} // namespace

// The window's per-user settings file as a user may leave it: missing, its own, something
// that is no settings file at all, or holding a size and place no screen has. The window
// always opens, on a screen, at a size the screen holds, with bounded pictures, and a file
// it did not use is left as it stands.
class TestWindowSettings : public QObject {
    Q_OBJECT

public:
    enum class Stored { Nothing, Options, NamedPipe, Folder, Device, HugeFile };
    Q_ENUM(Stored)

private:
    AnalysisModel m_live;
    LinkHealth m_health;
    QString m_path;

    // The head of a settings file: the 10 min span, which shows whether the file was read.
    static QByteArray tenMinutes() { return "[analyse]\nspan=10 min\n"; }

    void store(Stored stored, const QVariant& geometry)
    {
        switch (stored) {
        case Stored::Nothing:
            return;
        case Stored::Options: {
            QSettings file = userSettings();
            file.setValue(QStringLiteral("analyse/span"), QStringLiteral("10 min"));
            if (geometry.isValid())
                file.setValue(QStringLiteral("analyse/geometry"), geometry);
            return;
        }
        case Stored::NamedPipe:
            QVERIFY(makeFifo(m_path)); // no writer: opening it would block for good
            return;
        case Stored::Folder:
            QVERIFY(QDir().mkpath(m_path));
            return;
        case Stored::Device:
            // A device that reads without end. Root gets a node of its own, so that a fault that
            // replaced it would never replace the system's /dev/zero; others cannot replace
            // that one and use a link to it.
            if (::geteuid() == 0)
                QVERIFY(makeZeroDevice(m_path));
            else
                QVERIFY(QFile::link(QStringLiteral("/dev/zero"), m_path));
            return;
        case Stored::HugeFile: {
            QFile file(m_path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write(tenMinutes()) > 0);
            QVERIFY(file.resize(100 * 1024 * 1024));
            return;
        }
        }
    }

    // What stands at the path after the window closed, as far as the test can tell it.
    QString standing() const
    {
        const QFileInfo info(m_path);
        if (info.isSymLink())
            return QStringLiteral("link to ") + info.symLinkTarget();
        if (isFifo(m_path))
            return QStringLiteral("named pipe");
        if (isCharacterDevice(m_path))
            return QStringLiteral("device");
        if (info.isDir())
            return QStringLiteral("folder");
        if (!info.exists())
            return QStringLiteral("nothing");
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("unreadable file");
        return QStringLiteral("file of %1 bytes starting %2")
            .arg(info.size())
            .arg(QString::fromLatin1(file.read(tenMinutes().size())));
    }

private slots:
    void initTestCase()
    {
        useTestSettings();
        m_path = userSettings().fileName();
        QVERIFY(QDir().mkpath(QFileInfo(m_path).absolutePath()));
    }

    void init()
    {
        removeAt(m_path);
        m_live.clear();
    }

    void cleanup() { removeAt(m_path); }

    void theWindowOpensWhateverItsSettingsFileHolds_data()
    {
        QTest::addColumn<Stored>("stored");
        QTest::addColumn<QVariant>("geometry"); // stored in the file
        QTest::addColumn<QString>("notice");    // part of it; empty: none
        QTest::addColumn<QSize>("size");        // when the stored one is kept
        QTest::addColumn<bool>("written");      // the window's options when it closed

        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect fits(screen.topLeft() + QPoint(20, 30), QSize(760, 560));
        QTest::newRow("missing") << Stored::Nothing << QVariant() << QString() << QSize() << true;
        QTest::newRow("the window's own")
            << Stored::Options << QVariant(savedGeometry(fits)) << QString() << fits.size() << true;
        QTest::newRow("named pipe")
            << Stored::NamedPipe << QVariant() << "un tube nommé (FIFO)" << QSize() << false;
        QTest::newRow("folder") << Stored::Folder << QVariant() << "un dossier" << QSize() << false;
        QTest::newRow("device") << Stored::Device << QVariant() << "un périphérique" << QSize()
                                << false;
        QTest::newRow("100 MB") << Stored::HugeFile << QVariant() << "dépasse 1024 Kio" << QSize()
                                << false;
        QTest::newRow("garbage geometry")
            << Stored::Options << QVariant(randomBytes(66)) << QString() << QSize() << true;
        QTest::newRow("geometry cut short")
            << Stored::Options << QVariant(savedGeometry(fits).left(20)) << QString() << QSize()
            << true;
        QTest::newRow("geometry that is no bytes")
            << Stored::Options << QVariant(QStringLiteral("1100x800")) << QString() << QSize()
            << true;
        QTest::newRow("99999x99999")
            << Stored::Options << QVariant(savedGeometry(kHuge)) << QString() << QSize() << true;
        QTest::newRow("5000x5000")
            << Stored::Options << QVariant(savedGeometry(QRect(10, 10, 5000, 5000))) << QString()
            << QSize() << true;
        QTest::newRow("negative place")
            << Stored::Options << QVariant(savedGeometry(QRect(-3000, -2000, 760, 480)))
            << QString() << QSize(760, 480) << true;
        QTest::newRow("off every screen")
            << Stored::Options << QVariant(savedGeometry(QRect(40000, 40000, 760, 480)))
            << QString() << QSize(760, 480) << true;
        QTest::newRow("extreme place")
            << Stored::Options << QVariant(savedGeometry(QRect(-2147483000, 2147480000, 760, 480)))
            << QString() << QSize(760, 480) << true;
        QTest::newRow("maximized, 99999x99999 underneath")
            << Stored::Options << QVariant(savedGeometry(kHuge, true)) << QString() << QSize()
            << true;
    }

    void theWindowOpensWhateverItsSettingsFileHolds()
    {
        QFETCH(Stored, stored);
        QFETCH(QVariant, geometry);
        QFETCH(QString, notice);
        QFETCH(QSize, size);
        QFETCH(bool, written);
        store(stored, geometry);
        const QString before = standing();

        auto window = std::make_unique<AnalysisWindow>(m_live, m_health);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->showNormal(); // a maximized one goes back to the size kept under it
        QTest::qWait(0);

        // On a screen, within its available area, at the stored size when that fits. Back from
        // maximized, the window system places it: it holds on the screen.
        const QRect area = window->screen()->availableGeometry();
        const QRect frame = window->frameGeometry();
        if (geometry.toByteArray() == savedGeometry(kHuge, true))
            QVERIFY(area.size().expandedTo(window->size()) == area.size());
        else
            QVERIFY2(area.contains(frame), qPrintable(rectText(frame) + " on " + rectText(area)));
        if (size.isValid())
            QCOMPARE(window->size(), size);
        // The pictures it keeps are no larger than the screens.
        const AnalysisPicture& picture =
            window->findChild<PictureView*>(QStringLiteral("picture"))->picture();
        const QSize screens = window->screen()->virtualSize();
        QVERIFY(picture.size().width() <= screens.width());
        QVERIFY(picture.size().height() <= screens.height());
        QVERIFY(picture.waterfall().size().width() <= picture.size().width());
        QVERIFY(picture.waterfall().size().height() <= picture.size().height());

        // The file's options are used, or the defaults with a word why.
        const bool used = stored == Stored::Options;
        QCOMPARE(window->findChild<QComboBox*>(QStringLiteral("span"))->currentText(),
                 used ? QStringLiteral("10 min") : QStringLiteral("1 min"));
        auto* told = window->findChild<QLabel*>(QStringLiteral("windowNotice"));
        QCOMPARE(told->isVisible(), !notice.isEmpty());
        if (!notice.isEmpty()) {
            QVERIFY2(told->text().contains(notice), qPrintable(told->text()));
            QVERIFY2(told->text().contains(QDir::toNativeSeparators(m_path)),
                     qPrintable(told->text()));
        }

        window->close();
        window.reset();
        if (!written) {
            QCOMPARE(standing(), before);
            return;
        }
        QVERIFY2(QFileInfo(m_path).isFile(), qPrintable(standing()));
        const QByteArray kept =
            userSettings().value(QStringLiteral("analyse/geometry")).toByteArray();
        AnalysisWindow reopened(m_live, m_health);
        QVERIFY(reopened.restoreGeometry(kept));
    }

    // A window made larger than the screens once open (a window manager may allow it) keeps
    // pictures no larger than the screens.
    void thePictureNeverOutgrowsTheScreens()
    {
        AnalysisWindow window(m_live, m_health);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QSize screens = window.screen()->virtualSize();
        window.resize(screens * 3);
        auto* view = window.findChild<PictureView*>(QStringLiteral("picture"));
        QTRY_VERIFY(view->width() > screens.width());
        const QSize picture = view->picture().size();
        QVERIFY(picture.width() <= screens.width() && picture.height() <= screens.height());
        QCOMPARE(view->picture().waterfall().size(), view->picture().layout().waterfall.size());
    }
};

QTEST_MAIN(TestWindowSettings)
#include "tst_window_settings.moc"

#include "Pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QTest>

using pictures::Button;

namespace {

QImage imageAt(const QIcon& icon, int side)
{
    return icon.pixmap(QSize(side, side)).toImage();
}

bool hasTransparentPixel(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 0)
                return true;
    return false;
}

struct NamedIcon {
    const char* name;
    QIcon icon;
};

// Every picture a graphical button can show: the eight buttons and the held-down one.
QList<NamedIcon> buttonPictures()
{
    return {{"Connexion", pictures::button(Button::Connexion)},
            {"Diagramme", pictures::button(Button::Diagramme)},
            {"Memorisation", pictures::button(Button::Memorisation)},
            {"Communication", pictures::button(Button::Communication)},
            {"Quitter", pictures::button(Button::Quitter)},
            {"IdChip", pictures::button(Button::IdChip)},
            {"Eeprom", pictures::button(Button::Eeprom)},
            {"Transferer", pictures::button(Button::Transferer)},
            {"held down", pictures::heldDown()}};
}

} // namespace

// The program's artwork is compiled in with the sizes its controls need, and each
// button picture is its own.
class TstPictures : public QObject {
    Q_OBJECT
private slots:
    void buttonPictureHasBothSizes_data();
    void buttonPictureHasBothSizes();
    void buttonPicturesAllDiffer_data();
    void buttonPicturesAllDiffer();
    void bannerIsOpaqueAtItsSize();
    void appIconHasEverySize_data();
    void appIconHasEverySize();
    void everyPictureHasItsSource();
};

void TstPictures::buttonPictureHasBothSizes_data()
{
    QTest::addColumn<QIcon>("icon");
    QTest::addColumn<int>("side");
    for (const NamedIcon& picture : buttonPictures())
        for (int side : {32, 16})
            QTest::addRow("%s %d", picture.name, side) << picture.icon << side;
}

void TstPictures::buttonPictureHasBothSizes()
{
    QFETCH(QIcon, icon);
    QFETCH(int, side);
    QVERIFY(icon.availableSizes().contains(QSize(side, side)));
    const QImage image = imageAt(icon, side);
    QCOMPARE(image.size(), QSize(side, side));
    // Drawn on a transparent ground, so the button's state colour shows around it.
    QVERIFY(image.hasAlphaChannel());
    QVERIFY(hasTransparentPixel(image));
}

void TstPictures::buttonPicturesAllDiffer_data()
{
    QTest::addColumn<int>("side");
    QTest::newRow("32") << 32;
    QTest::newRow("16") << 16;
}

void TstPictures::buttonPicturesAllDiffer()
{
    QFETCH(int, side);
    const QList<NamedIcon> all = buttonPictures();
    for (int i = 0; i < all.size(); ++i) {
        const QImage first = imageAt(all[i].icon, side);
        QVERIFY2(!first.isNull(), all[i].name);
        for (int j = i + 1; j < all.size(); ++j) {
            const QByteArray pair = QByteArray(all[i].name) + " / " + all[j].name;
            QVERIFY2(first != imageAt(all[j].icon, side), pair.constData());
        }
    }
}

void TstPictures::bannerIsOpaqueAtItsSize()
{
    QCOMPARE(pictures::banner().size(), QSize(798, 61));
    // A 24-bit file: the picture is opaque by its format, not only by its pixels.
    QVERIFY(!QImage(QStringLiteral(":/pictures/banner.png")).hasAlphaChannel());
}

void TstPictures::appIconHasEverySize_data()
{
    QTest::addColumn<int>("side");
    for (int side : {16, 32, 48, 256})
        QTest::addRow("%d", side) << side;
}

void TstPictures::appIconHasEverySize()
{
    QFETCH(int, side);
    const QIcon icon = pictures::appIcon();
    QVERIFY(icon.availableSizes().contains(QSize(side, side)));
    QCOMPARE(imageAt(icon, side).size(), QSize(side, side));
}

// A compiled-in picture without its SVG source could not be redrawn, and a source
// without its picture means the pictures were not rendered again after adding it.
void TstPictures::everyPictureHasItsSource()
{
    const QDir sources(QStringLiteral(MORV_SOURCE_DIR "/app/pictures/src"));
    QStringList sourceNames;
    for (const QFileInfo& svg : sources.entryInfoList({QStringLiteral("*.svg")}, QDir::Files))
        sourceNames << svg.completeBaseName();

    QStringList pictureNames;
    const QDir compiled(QStringLiteral(":/pictures"));
    for (const QFileInfo& png : compiled.entryInfoList({QStringLiteral("*.png")}, QDir::Files))
        pictureNames << png.completeBaseName();

    QVERIFY(!pictureNames.isEmpty());
    sourceNames.sort();
    pictureNames.sort();
    QCOMPARE(pictureNames, sourceNames);
}

QTEST_MAIN(TstPictures)
#include "tst_pictures.moc"

/*
 * Checks the EEPROM image in memory and its trip through a file with saveEeprom() and
 * loadEeprom(). A missing file counts as a first run and gives the design values, while a file of
 * the wrong size is an error. Both functions report failure as text, with an empty string for
 * success.
 */
#include "Eeprom.h"
#include "EepromFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The simulated EEPROM and the file it survives in between runs.
class TestBoardEeprom : public QObject {
    Q_OBJECT

private slots:
    void startsWithTheDesignValues()
    {
        const Eeprom eeprom;
        // The last two of the eleven bytes are the channel count and the first channel: hex 50 is
        // 80, and 01 is 1.
        QCOMPARE(eeprom.parameters().toHex(' ').toUpper(),
                 QByteArray("80 44 40 C0 FF 07 07 01 01 50 01"));
        QCOMPARE(eeprom.channelCount(), 80);
        QCOMPARE(eeprom.firstChannel(), 1);
        QCOMPARE(eeprom.image().size(), Eeprom::kSize);
    }

    void missingFileGivesTheDesignValues()
    {
        QTemporaryDir dir;
        const EepromLoad loaded = loadEeprom(dir.filePath(QStringLiteral("none.eeprom")));
        QVERIFY(loaded.error.isEmpty());
        QCOMPARE(loaded.eeprom.image(), Eeprom().image());
    }

    void savedParametersAreThereNextRun()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("board.eeprom"));
        Eeprom eeprom;
        // Ends in 0A 05, hence the 10 channels starting at 5 checked after loading.
        eeprom.setParameters(QByteArray::fromHex("00FF807F010A0D3BC00A05"));
        QCOMPARE(saveEeprom(path, eeprom), QString());
        const EepromLoad loaded = loadEeprom(path);
        QVERIFY(loaded.error.isEmpty());
        QCOMPARE(loaded.eeprom.image(), eeprom.image());
        QCOMPARE(loaded.eeprom.firstChannel(), 5);
        QCOMPARE(loaded.eeprom.channelCount(), 10);
    }

    void fileOfTheWrongSizeIsRefusedByName_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        // As many bytes as the parameters alone take, which is not enough: the file must hold the
        // whole image.
        QTest::newRow("eleven bytes") << QByteArray(11, '\x01');
        QTest::newRow("one too many") << QByteArray(Eeprom::kSize + 1, '\x01');
    }

    void fileOfTheWrongSizeIsRefusedByName()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("odd.eeprom"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closing writes out the buffered bytes, so that loadEeprom() sees the full size.
        file.close();
        const EepromLoad loaded = loadEeprom(path);
        QVERIFY(loaded.error.contains(path));
        QVERIFY(loaded.error.contains(QString::number(content.size())));
    }

    void saveReportsAFolderItCannotWrite()
    {
        QTemporaryDir dir;
        // The parent folder does not exist, and saving must report that instead of passing over
        // it.
        const QString path = dir.filePath(QStringLiteral("missing-folder/board.eeprom"));
        QVERIFY(!saveEeprom(path, Eeprom()).isEmpty());
    }

    void shortParameterTextLeavesTheImageSize()
    {
        Eeprom eeprom;
        eeprom.setParameters(QByteArray::fromHex("0102"));
        QCOMPARE(eeprom.image().size(), Eeprom::kSize);
        // Bytes that were not supplied keep their old values: 01 02 replace 80 44, and the third
        // byte is still the design value 40.
        QCOMPARE(eeprom.parameters().left(3), QByteArray::fromHex("010240"));
    }
};

QTEST_GUILESS_MAIN(TestBoardEeprom)
#include "tst_board_eeprom.moc"

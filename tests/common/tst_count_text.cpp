/*
 * Runs countText over a table of locales and counts and compares the whole phrase it returns:
 * digits, group separators and noun. Each data row is a separate run, so one failing locale does
 * not hide the others.
 */
#include "CountText.h"

#include <QtTest>

// Counts in the windows: never written so that a reader takes a group sign for a decimal one.
class TestCountText : public QObject {
    Q_OBJECT
private slots:
    void countsReadTheSameEverywhere_data();
    void countsReadTheSameEverywhere();
};

void TestCountText::countsReadTheSameEverywhere_data()
{
    // Built from its code point because in a source string it would look like an ordinary space.
    const QString gap(QChar(0x202F)); // a narrow no-break space
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("text");
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale french(QLocale::French, QLocale::France);
    const QLocale german(QLocale::German, QLocale::Germany);
    QTest::newRow("English, once read as 1.018")
        << english << qint64(1018) << "1" + gap + "018 trames";
    QTest::newRow("French") << french << qint64(1018) << "1" + gap + "018 trames";
    QTest::newRow("German, once read as 1.018")
        << german << qint64(1018) << "1" + gap + "018 trames";
    QTest::newRow("millions") << english << qint64(1234567)
                              << "1" + gap + "234" + gap + "567 trames";
    QTest::newRow("below a thousand") << french << qint64(999) << "999 trames";
    QTest::newRow("one") << french << qint64(1) << "1 trame";
    // The noun follows the French rule even with an English locale: zero takes the singular, and
    // the locale passed in does not change that.
    QTest::newRow("none") << english << qint64(0) << "0 trame";
    // The C locale drops the grouping even for millions.
    QTest::newRow("for files and scripts, plain digits")
        << QLocale::c() << qint64(1234567) << "1234567 trames";
}

void TestCountText::countsReadTheSameEverywhere()
{
    QFETCH(QLocale, locale);
    QFETCH(qint64, count);
    QFETCH(QString, text);
    QCOMPARE(countText(count, QStringLiteral("trame"), QStringLiteral("trames"), locale), text);
}

QTEST_GUILESS_MAIN(TestCountText)
#include "tst_count_text.moc"

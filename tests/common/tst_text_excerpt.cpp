/*
 * Checks textExcerpt() with a limit of two lines of ten characters: each row pairs a text with the
 * lines expected, where an ellipsis marks a line cut short or the last kept line when more lines
 * follow.
 */
#include "TextExcerpt.h"

#include <QtTest>

// What a label shows of the board's answer: a few short lines, never the whole of a flood.
class TestTextExcerpt : public QObject {
    Q_OBJECT
private slots:
    void keepsTheFirstLines_data();
    void keepsTheFirstLines();
};

void TestTextExcerpt::keepsTheFirstLines_data()
{
    const QString e(kEllipsis);
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << "" << QStringList{""};
    // The CR LF counts as one line end and leaves an empty second line, with nothing cut.
    QTest::newRow("identifier answer") << "ID:07 CYW\r\n" << QStringList{"ID:07 CYW", ""};
    QTest::newRow("bare LF and CR end lines too") << "a\nb\rc" << QStringList{"a", "b" + e};
    QTest::newRow("two lines exactly") << "a\r\nb" << QStringList{"a", "b"};
    QTest::newRow("long line cut") << "0123456789AB" << QStringList{"0123456789" + e};
    QTest::newRow("line of exactly the length") << "0123456789" << QStringList{"0123456789"};
    QTest::newRow("cut line, then another")
        << "0123456789AB\nxy" << QStringList{"0123456789" + e, "xy"};
    QTest::newRow("markup stays text")
        << "<h1 style=\"color:red\">" << QStringList{"<h1 style=" + e};
    QTest::newRow("a flood of one line") << QString(2 * 1024 * 1024, QLatin1Char('<'))
                                         << QStringList{QString(10, QLatin1Char('<')) + e};
}

void TestTextExcerpt::keepsTheFirstLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    const TextExcerpt excerpt = textExcerpt(text, 2, 10);
    QCOMPARE(excerpt.lines, lines);
    // No input holds an ellipsis itself, so one in the expected lines means that something was
    // left out.
    QCOMPARE(excerpt.cut, lines.join(QString()).contains(kEllipsis));
}

QTEST_APPLESS_MAIN(TestTextExcerpt)
#include "tst_text_excerpt.moc"

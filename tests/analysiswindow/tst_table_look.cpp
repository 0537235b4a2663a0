#include "TableLook.h"

#include <QApplication>
#include <QTableWidget>
#include <QtTest>

// The side tables paint their cells themselves: each text where its alignment puts it, the
// selected row in the highlight colour, a changed text in place of the old one, an icon before
// its text.
class TestTableLook : public QObject {
    Q_OBJECT
private slots:
    void cellsShowTheirTextWhereItsAlignmentPutsIt();
    void anIconComesBeforeItsText();
};

namespace {

// The columns of `cell` holding pixels of the text colour.
QList<int> inkColumns(const QImage& image, const QRect& cell, QRgb background)
{
    QList<int> columns;
    for (int x = cell.left(); x <= cell.right(); ++x) {
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            if (image.pixel(x, y) != background) {
                columns << x;
                break;
            }
        }
    }
    return columns;
}

} // namespace

void TestTableLook::cellsShowTheirTextWhereItsAlignmentPutsIt()
{
    QTableWidget table(2, 2);
    table.setHorizontalHeaderLabels({"Bande", "Moy. dBm"});
    setUpTable(table, {"Bluetooth 39", "-122.0"});
    table.setColumnWidth(0, 160);
    table.setColumnWidth(1, 160);
    table.resize(400, 200);
    setCellText(table, 0, 0, "Wi-Fi 1");
    setCellText(table, 0, 1, "-76.4");
    table.item(0, 1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setCellText(table, 1, 0, "Wi-Fi 2");
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));

    const auto cellRect = [&](int row, int column) {
        return table.visualItemRect(table.item(row, column))
            .translated(table.viewport()->mapTo(&table, QPoint(0, 0)))
            .adjusted(1, 1, -1, -1); // inside the grid lines
    };
    const QRgb base = table.palette().color(QPalette::Base).rgb();
    QImage shot = table.grab().toImage().convertToFormat(QImage::Format_RGB32);

    const QRect left = cellRect(0, 0);
    const QList<int> leftInk = inkColumns(shot, left, base);
    QVERIFY(!leftInk.isEmpty());
    QVERIFY(leftInk.last() < left.center().x()); // "Wi-Fi 1" from the left
    const QRect right = cellRect(0, 1);
    const QList<int> rightInk = inkColumns(shot, right, base);
    QVERIFY(!rightInk.isEmpty());
    QVERIFY(rightInk.first() > right.center().x()); // "-76.4" against the right edge

    // A longer text in its place, against the same edge.
    setCellText(table, 0, 1, "-100.5");
    shot = table.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QList<int> longerInk = inkColumns(shot, right, base);
    QVERIFY(longerInk.first() < rightInk.first());
    QVERIFY(std::abs(longerInk.last() - rightInk.last()) <= 2); // both against the right edge

    // The selected row's cells on the highlight colour, the others on the base.
    table.selectRow(1);
    shot = table.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect selected = cellRect(1, 0);
    const QColor highlight = table.palette().color(
        table.isActiveWindow() ? QPalette::Active : QPalette::Inactive, QPalette::Highlight);
    // Right of "Wi-Fi 2": the cell's ground.
    QCOMPARE(QColor(shot.pixel(selected.right() - 2, selected.center().y())), highlight);
    QCOMPARE(shot.pixel(cellRect(0, 1).topLeft()), base);
}

void TestTableLook::anIconComesBeforeItsText()
{
    QTableWidget table(2, 1);
    table.setHorizontalHeaderLabels({"Source"});
    setUpTable(table, {"Alerte : « kind microwave »"});
    table.setColumnWidth(0, 300);
    table.resize(400, 200);
    setCellText(table, 0, 0, "Alerte : « kind microwave »");
    setCellText(table, 1, 0, "Four à micro-ondes");
    QPixmap red(16, 16);
    red.fill(Qt::red);
    table.item(0, 0)->setIcon(QIcon(red));
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));

    const auto cellRect = [&](int row) {
        return table.visualItemRect(table.item(row, 0))
            .translated(table.viewport()->mapTo(&table, QPoint(0, 0)))
            .adjusted(1, 1, -1, -1);
    };
    const QImage shot = table.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto redColumns = [&shot](const QRect& cell) {
        QList<int> columns;
        for (int x = cell.left(); x <= cell.right(); ++x) {
            if (shot.pixel(x, cell.center().y()) == qRgb(255, 0, 0))
                columns << x;
        }
        return columns;
    };
    const QRect withIcon = cellRect(0);
    const QList<int> icon = redColumns(withIcon);
    QVERIFY(!icon.isEmpty());
    QVERIFY(icon.first() < withIcon.left() + 8); // at the cell's start
    // The text after the icon: the ink right of the red is the text's.
    const QRgb base = table.palette().color(QPalette::Base).rgb();
    const QList<int> ink =
        inkColumns(shot, withIcon.adjusted(icon.last() + 1 - withIcon.left(), 0, 0, 0), base);
    QVERIFY(!ink.isEmpty());
    QVERIFY(ink.first() > icon.last());
    // A cell without one starts its text where the icon would be.
    const QList<int> plain = inkColumns(shot, cellRect(1), base);
    QVERIFY(!plain.isEmpty());
    QVERIFY(plain.first() < icon.last());
    QVERIFY(redColumns(cellRect(1)).isEmpty());
}

QTEST_MAIN(TestTableLook)
#include "tst_table_look.moc"

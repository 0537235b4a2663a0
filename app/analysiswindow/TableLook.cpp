/*
 * Gives the side tables their common look and behaviour. setUpTable() fixes row height and column
 * widths once from font metrics, setCellText() then changes only what differs, and the two other
 * functions set the least height and wire the picking of rows.
 */
#include "TableLook.h"

#include "TextCellDelegate.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

inline constexpr int kRowPadding = 4;     // pixels above and below the text
inline constexpr int kColumnPadding = 16; // pixels beside the text, for the cell's margins

} // namespace

void setUpTable(QTableWidget& table, const QStringList& widestTexts)
{
    table.verticalHeader()->hide();
    table.setEditTriggers(QAbstractItemView::NoEditTriggers);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    // The table does not take ownership of a delegate, so it is made its parent to have it deleted
    // with it.
    table.setItemDelegate(new TextCellDelegate(&table));
    const int rowHeight = table.fontMetrics().height() + kRowPadding;
    table.verticalHeader()->setMinimumSectionSize(rowHeight);
    table.verticalHeader()->setDefaultSectionSize(rowHeight);

    QHeaderView& header = *table.horizontalHeader();
    header.setSectionResizeMode(QHeaderView::Interactive);
    header.setStretchLastSection(true);
    // Columns and their titles must be set before this call, since both are read here. Columns
    // without a widest text keep their width.
    for (int column = 0; column < table.columnCount() && column < widestTexts.size(); ++column) {
        const QTableWidgetItem* title = table.horizontalHeaderItem(column);
        const int titleWidth = title ? header.fontMetrics().horizontalAdvance(title->text()) : 0;
        const int textWidth = table.fontMetrics().horizontalAdvance(widestTexts[column]);
        // A title 60 pixels wide over a text of 90 gives 90 + 16 = 106.
        table.setColumnWidth(column, std::max(titleWidth, textWidth) + kColumnPadding);
    }
}

void setCellText(QTableWidget& table, int row, int column, const QString& text)
{
    QTableWidgetItem* item = table.item(row, column);
    if (!item) {
        table.setItem(row, column, new QTableWidgetItem(text));
        return;
    }
    if (item->text() != text)
        item->setText(text);
}

void letShrinkToRows(QTableWidget& table, int rows)
{
    // Reads the row height that setUpTable() sets, so it belongs after it. With a header of 24,
    // three rows of 20 and a frame of 1, the least height is 24 + 60 + 2 = 86.
    table.setMinimumHeight(table.horizontalHeader()->sizeHint().height() +
                           rows * table.verticalHeader()->defaultSectionSize() +
                           2 * table.frameWidth());
}

void fillWithPickedTable(QWidget& owner, QTableWidget& table,
                         const std::function<void(int row)>& picked)
{
    table.setSelectionMode(QAbstractItemView::SingleSelection);
    auto* layout = new QVBoxLayout(&owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(&table);
    // Holds its own copy of picked, which may thus outlive the caller's. A double click can reach
    // it through both signals, so picked must bear repeats for a row.
    const auto pickRow = [picked](int row, int) { picked(row); };
    QObject::connect(&table, &QTableWidget::cellClicked, &owner, pickRow);
    QObject::connect(&table, &QTableWidget::cellActivated, &owner, pickRow);
}

#pragma once

#include <QStringList>

#include <functional>

class QTableWidget;
class QWidget;

// The side tables hold short rows that change a few times a second. Each row is one text
// line, so that most of them show; columns are sized once, for the widest text each will
// hold: sizing them to their contents at every change would lay out every cell again.
void setUpTable(QTableWidget& table, const QStringList& widestTexts);

// Sets a cell's text, making its item when missing; an unchanged text costs the view nothing.
void setCellText(QTableWidget& table, int row, int column, const QString& text);

// Lets the table shrink down to its header and this many rows, below the few rows a scroll
// area keeps by default: a side column of several tables still fits a small screen.
void letShrinkToRows(QTableWidget& table, int rows);

// A side list the user picks from: the table fills its owner, one row is chosen at a time, and
// a click or Enter on a row tells `picked` its row.
void fillWithPickedTable(QWidget& owner, QTableWidget& table,
                         const std::function<void(int row)>& picked);

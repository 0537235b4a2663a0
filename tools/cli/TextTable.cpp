/*
 * Rows are stored as given and measured only in lines(), which finds each column's widest text,
 * titles included, then sends the titles and the rows through the same line() so that they align.
 */
#include "TextTable.h"

namespace {

const QString kGap = QStringLiteral("  ");

} // namespace

void TextTable::addRow(const QStringList& cells)
{
    // Callers must keep to this count: lines() indexes the column widths by a row's own cells.
    Q_ASSERT(cells.size() == m_columns.size());
    m_rows.append(cells);
}

QStringList TextTable::lines() const
{
    QList<qsizetype> widths;
    QStringList titles;
    for (const Column& column : m_columns) {
        widths << column.title.size();
        titles << column.title;
    }
    // A title of 3 characters over cells of 5 and 4 gives a width of 5.
    for (const QStringList& row : m_rows) {
        for (qsizetype i = 0; i < row.size(); ++i)
            widths[i] = qMax(widths[i], row.at(i).size());
    }
    QStringList lines{line(titles, widths)};
    for (const QStringList& row : m_rows)
        lines << line(row, widths);
    return lines;
}

QString TextTable::line(const QStringList& cells, const QList<qsizetype>& widths) const
{
    QStringList padded;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const int width = int(widths.at(i));
        padded << (m_columns.at(i).align == Align::Left ? cells.at(i).leftJustified(width)
                                                        : cells.at(i).rightJustified(width));
    }
    QString text = padded.join(kGap);
    // Padding a left-aligned or empty last cell leaves blanks here.
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

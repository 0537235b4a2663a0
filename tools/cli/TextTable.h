#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A table for people on a terminal: columns as wide as their widest cell, two blanks
// apart, text to the left and numbers to the right.
class TextTable {
public:
    enum class Align { Left, Right };
    struct Column {
        QString title;
        Align align = Align::Right;
    };

    explicit TextTable(QList<Column> columns) : m_columns(std::move(columns)) {}

    void addRow(const QStringList& cells); // one cell per column
    // The title line, then one line per row, without trailing blanks.
    QStringList lines() const;

private:
    QString line(const QStringList& cells, const QList<qsizetype>& widths) const;

    QList<Column> m_columns;
    QList<QStringList> m_rows;
};

#pragma once

#include <QString>
#include <QTextDocument>

// A tooltip shows markup whenever its text looks like markup. One that quotes the user's or
// the board's words goes through here, so that their "<b>" stays two characters and a "<"
// nothing more; a text without markup is kept as it is.
inline QString plainToolTip(const QString& text)
{
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpacePre) : text;
}

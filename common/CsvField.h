#pragma once

#include <QString>

// A text as one field of our semicolon-separated files: as it is, or, when it holds a
// separator, a quote or a line end, between quotes with its quotes doubled, so that
// spreadsheets and CSV readers get it back whole.
QString csvField(const QString& text);

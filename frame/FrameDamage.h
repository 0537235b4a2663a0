#pragma once

#include <QByteArrayView>

// Whether a frame line came through damaged, for the link's health figures (the reading
// itself copes with any damage): its header names no channel count ("-" then ";" missing,
// or a count that is no whole number from 0 up), it holds fewer level fields than the count
// announces, or one of those fields is not a number.
bool isDamagedFrame(QByteArrayView line);

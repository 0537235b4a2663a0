#pragma once

#include <QStringList>

class Console;

// `serve DEVICE [--listen ADDRESS:PORT] [--record FILE]`: the board's figures for Prometheus,
// over HTTP.
int runServe(const QStringList& arguments, Console& console);

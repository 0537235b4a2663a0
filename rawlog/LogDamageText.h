#pragma once

#include <QStringList>

struct LogDamage;

// What could not be read as whole records, one French phrase per kind of damage; empty for
// a whole log. The window, the companion and the simulator all say it so.
QStringList logDamageText(const LogDamage& damage);

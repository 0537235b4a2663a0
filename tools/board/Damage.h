#pragma once

#include "FrameFormat.h"
#include "Random.h"

#include <QList>
#include <QString>

#include <optional>

// The ways a test can ask the board to spoil a frame.
enum class DamageKind {
    MissingFields,  // fewer fields than the header counts
    Letters,        // some fields are two letters
    Negative,       // some fields are a minus sign and a digit
    GarbageBetween, // random bytes before the frame
    NoDash,         // the header has no "-"
    NoSemicolon,    // no ";" anywhere in the frame
    BadHeader,      // first channel or count not a plain whole number
};

std::optional<DamageKind> damageKindFromName(const QString& name);
QStringList damageKindNames();

// Spoils the frame as the kind says; the random choices (which fields, which bytes) come
// from random, so a seeded run spoils the same way each time.
void applyDamage(DamageKind kind, FrameParts& frame, Random& random);

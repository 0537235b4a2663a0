#pragma once

#include "Random.h"
#include "SceneKind.h"
#include "SceneSources.h"

#include <memory>
#include <vector>

using RadioSources = std::vector<std::unique_ptr<RadioSource>>;

// The sources of a scene played in time (SceneKind::Wifi and after), their channels, widths,
// duty and power drawn from the scene's random sequence.
RadioSources seededSources(SceneKind kind, Random& random);

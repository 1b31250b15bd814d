#pragma once
// Whether a logging level's line goes anywhere: false while Logman::Init has
// silenced the level (or its slot holds no callback). Code that builds a
// line only to log it asks first, so a silenced level costs nothing; a
// callback set by a script or a caller always counts as writing.

#include "core/Logman.h"

namespace vaskor::core {

bool LogWrites(const LogSlot& slot);
bool LogWrites(const LogFormatSlot& slot);
// The "[AB]" information lines of the asset loading: on with
// Logman::AssetLogEnable, and only while the info level writes.
bool AssetLogWrites();

}  // namespace vaskor::core

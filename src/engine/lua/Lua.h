#pragma once
// The binding runtime in one include: state, references, conversions,
// registration and script waits.

#include "engine/lua/Binder.h"
#include "engine/lua/LuaState.h"
#include "engine/lua/ScriptWaits.h"

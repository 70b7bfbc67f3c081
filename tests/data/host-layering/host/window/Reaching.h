#pragma once
// A host file that reaches too far, for the layering check's own test: the first three
// includes are allowed, the last two are not.

#include "engine/foundation/Log.h"
#include "engine/rendering/GLCalls.h"
#include "host/window/RunLoop.h"
#include <SDL.h>
#include "engine/foundation/Director.h"
  #  include "game/shell/AppDelegate.h"

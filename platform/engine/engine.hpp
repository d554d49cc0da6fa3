#pragma once
// Everything a scene controller needs from the engine.

#include "platform/engine/behaviour.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/frame.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/random.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/state_reset.hpp"

// The score model in one include: fractions, durations, pitches, events,
// measures, voices, staves and the score.
#pragma once

#include "core/model/duration.h"
#include "core/model/events.h"
#include "core/model/fraction.h"
#include "core/model/identifiers.h"
#include "core/model/measure.h"
#include "core/model/pitch.h"
#include "core/model/score.h"
#include "core/model/staff.h"
#include "core/model/voice.h"

// Sharing a performance out to several synthesizers that together sound as
// one: the parts of the music each one plays, and how many to start.
#pragma once

#include <vector>

#include "output/performance_messages.h"

namespace brevino {

// The messages split into at most `count` groups that, each played into a
// synthesizer of its own and added up, sound as all of them played into
// one. The notes of one key of one channel stay together (a note repeated
// on a key ends the one before it), and so do all the notes of the
// percussion channel (a closed hi-hat stops an open one); a channel's other
// messages (programs, controllers) go to every group that plays notes on it,
// in their order. The heaviest parts are placed first, each on the group
// with the fewest notes so far. Groups keep the messages' order; there is
// always at least one group, and never an empty one but for no messages.
std::vector<std::vector<ChannelMessage>> synth_groups(const std::vector<ChannelMessage>& messages,
                                                      int count);

// The cores this process may run on (as the operating system lets it, so
// that `taskset` counts), at least 1.
int available_cores();

}  // namespace brevino

// How a new piece of music takes over from the one playing.
#pragma once

enum class MusicTransition : int {
  Swift = 0,       // the new clip replaces the old one at once
  LinearFade = 1,  // the old clip fades out, then the new one fades in on the same source
  CrossFade = 2,   // the new clip fades in on a second source while the old one fades out
};

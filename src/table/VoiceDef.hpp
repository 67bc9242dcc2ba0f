// The hand-total voice: calls out the active hand's total after a hit or a double.
#pragma once

#include <string>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/instance.hpp"
#include "platform/engine/object.hpp"

namespace velmora {

class VoiceDef : public engine::InstanceBehaviour<VoiceDef> {
 public:
  void voice();

  // The clip for a stored total (aces as 1) and its usable-ace flag; empty when none fits.
  static std::string ClipFor(int total, bool soft);
};

}  // namespace velmora

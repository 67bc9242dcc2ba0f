// One kind of loot box: how many distinct cards it opens into and the chance, in percent, that
// its grade pass tries each grade.
#pragma once

#include <map>
#include <string>
#include <utility>

namespace velmora {

class Box {
 public:
  Box(std::string name, int itemCount, std::map<int, float> gradeProbabilities)
      : Name(std::move(name)),
        ItemCount(itemCount),
        GradeProbabilities(std::move(gradeProbabilities)) {}

  std::string Name;  // never shown
  int ItemCount;
  std::map<int, float> GradeProbabilities;  // grade -> percent; unlisted grades are never tried
};

}  // namespace velmora

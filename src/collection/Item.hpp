// One flag card of the collection.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/engine/resources.hpp"

namespace velmora {

class Item {
 public:
  Item(int id, std::string name, int grade, std::shared_ptr<engine::Sprite> image)
      : ItemID(id), ItemName(std::move(name)), Grade(grade), ItemImage(std::move(image)) {}

  int ItemID;            // its set's id times 100 plus its 1-based place in the set
  std::string ItemName;  // the name shown
  int Grade;             // 1 to 5
  std::shared_ptr<engine::Sprite> ItemImage;
};

}  // namespace velmora

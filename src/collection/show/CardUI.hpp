// A card face of the box opening show.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/resources.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/label.hpp"

namespace Tarrowin {

class CardUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> m_CardFrame;
  engine::Ref<engine::Image> m_CardImage;
  engine::Ref<engine::Label> m_CardText;
  engine::Ref<engine::GameObject> m_CardObject;

  // Sets the card object's local scale to (100, 100, 0); the arguments are not used.
  void SetCard(engine::Color tempColor, std::shared_ptr<engine::Sprite> tempSprite,
               std::string tempText);
};

}  // namespace Tarrowin

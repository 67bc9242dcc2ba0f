/*
 * Stores named images and numbers and tells the sprite skins wearing them to redraw. Both setters
 * end in Changed, even when the value is the same as before. Skins enter and remove themselves in
 * the wearer list through SpriteSkin::Wear.
 */
#include "platform/engine/animation/look.hpp"

#include <algorithm>

#include "platform/engine/animation/sprite_skin.hpp"

namespace engine {

void Look::SetImage(std::string_view property, std::shared_ptr<Sprite> sprite) {
  images_.insert_or_assign(std::string(property), std::move(sprite));
  Changed();
}

std::shared_ptr<Sprite> Look::GetImage(std::string_view property) const {
  const auto found = images_.find(property);
  return found == images_.end() ? nullptr : found->second;
}

void Look::SetFloat(std::string_view property, float value) {
  floats_.insert_or_assign(std::string(property), value);
  Changed();
}

float Look::GetFloat(std::string_view property, float fallback) const {
  const auto found = floats_.find(property);
  return found == floats_.end() ? fallback : found->second;
}

bool Look::HasFloat(std::string_view property) const {
  // Tells a property that was set to the fallback value from one never set, which GetFloat alone
  // cannot.
  return floats_.find(property) != floats_.end();
}

void Look::Changed() {
  // Skins that no longer exist are dropped here, so the list does not collect dead references.
  std::erase_if(wearers_, [](const Ref<SpriteSkin>& skin) { return !skin; });
  // A copy: a refresh never changes who wears the look, but stays safe if it did.
  const std::vector<Ref<SpriteSkin>> wearers = wearers_;
  for (const Ref<SpriteSkin>& skin : wearers) {
    if (skin)
      skin->Refresh();
  }
}

}  // namespace engine

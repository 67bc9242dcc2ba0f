/*
 * Draws a sprite frame and the first look's properties into bound UI graphics. Every setter and
 * binder stores its value and then calls Refresh, which redraws all the bindings; a worn look
 * calls it too when a property changes.
 */
#include "platform/engine/animation/sprite_skin.hpp"

#include <algorithm>

namespace engine {

SpriteSkin::~SpriteSkin() {
  Wear(false);
}

void SpriteSkin::set_mesh(SpriteSet mesh) {
  mesh_ = std::move(mesh);
  Refresh();
}

void SpriteSkin::set_looks(std::vector<std::shared_ptr<Look>> looks) {
  // Wear walks looks_, so the old looks must be left before the list is replaced, or they would go
  // on refreshing this skin.
  Wear(false);
  looks_ = std::move(looks);
  Wear(true);
  Refresh();
}

void SpriteSkin::Wear(bool wear) {
  for (const std::shared_ptr<Look>& look : looks_) {
    if (!look)
      continue;
    // Removing before adding keeps one entry per skin, even when the same look is listed twice.
    std::erase_if(look->wearers_,
                  [this](const Ref<SpriteSkin>& skin) { return !skin || skin.get() == this; });
    if (wear)
      look->wearers_.emplace_back(this);
  }
}

void SpriteSkin::BindFrame(Ref<Image> image) {
  frame_image_ = std::move(image);
  Refresh();
}

void SpriteSkin::BindImage(std::string property, Ref<Image> image) {
  images_.push_back({std::move(property), std::move(image)});
  Refresh();
}

void SpriteSkin::BindAlpha(std::string property, Ref<Graphic> graphic, float full) {
  // A `full` of zero or less becomes 1, since Refresh divides by it.
  alphas_.push_back({std::move(property), std::move(graphic), full > 0.0f ? full : 1.0f});
  Refresh();
}

void SpriteSkin::set_pose(int frame, float alpha) {
  frame_ = frame;
  alpha_ = std::clamp(alpha, 0.0f, 1.0f);
  Refresh();
}

void SpriteSkin::Refresh() {
  const std::shared_ptr<Look> first = look();
  if (Image* image = frame_image_.get()) {
    if (!mesh_.empty()) {
      const int last = static_cast<int>(mesh_.size()) - 1;
      // With 4 sprites, frame 7 shows sprite 3. The frame is limited here and not in set_pose, so
      // a larger mesh set later can still show it.
      image->set_sprite(mesh_[static_cast<size_t>(std::clamp(frame_, 0, last))]);
    }
    image->set_alpha(alpha_);
  }
  for (const ImageBinding& binding : images_) {
    if (Image* image = binding.image.get()) {
      // Without a look the image keeps its sprite; with one, a property never set clears it to
      // null.
      if (first)
        image->set_sprite(first->GetImage(binding.property));
      image->set_alpha(alpha_);
    }
  }
  for (const AlphaBinding& binding : alphas_) {
    if (Graphic* graphic = binding.graphic.get()) {
      // Without a look the graphic turns fully transparent. A value of 1.5 with `full` 3 and a
      // pose alpha of 0.5 gives 0.5 * 0.5 = 0.25.
      const float value = first ? first->GetFloat(binding.property) : 0.0f;
      graphic->set_alpha(alpha_ * std::clamp(value / binding.full, 0.0f, 1.0f));
    }
  }
}

}  // namespace engine

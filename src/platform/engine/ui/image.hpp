// A UI image: a sprite (or a plain colour when none) drawn over its rect.
#pragma once

#include <memory>

#include "platform/engine/resources.hpp"
#include "platform/engine/ui/graphic.hpp"

namespace engine {

enum class ImageType { kSimple, kSliced, kFilled };

class Image : public Graphic {
 public:
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void set_sprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

  ImageType type() const { return type_; }
  void set_type(ImageType type) { type_ = type; }
  // For filled images: the shown part, 0 to 1, filled from the left.
  float fill_amount() const { return fill_amount_; }
  void set_fill_amount(float amount) { fill_amount_ = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }
  bool preserve_aspect() const { return preserve_aspect_; }
  void set_preserve_aspect(bool value) { preserve_aspect_ = value; }

 private:
  std::shared_ptr<Sprite> sprite_;
  ImageType type_ = ImageType::kSimple;
  float fill_amount_ = 1.0f;
  bool preserve_aspect_ = false;
};

}  // namespace engine

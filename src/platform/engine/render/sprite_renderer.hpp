// A sprite drawn in the world (cards, chips, bet stacks), sorted by its sorting order.
#pragma once

#include <memory>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/resources.hpp"

namespace engine {

class SpriteRenderer : public Behaviour {
 public:
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void set_sprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  Color color() const { return color_; }
  void set_color(Color color) { color_ = color; }
  int sorting_order() const { return sorting_order_; }
  void set_sorting_order(int order) { sorting_order_ = order; }
  bool flip_x() const { return flip_x_; }
  void set_flip_x(bool flip) { flip_x_ = flip; }
  // The drawn size in world units at scale 1.
  Vec2 size() const { return size_; }
  void set_size(Vec2 size) { size_ = size; }

 private:
  std::shared_ptr<Sprite> sprite_;
  Color color_ = Color::White();
  int sorting_order_ = 0;
  bool flip_x_ = false;
  Vec2 size_{1.0f, 1.0f};
};

}  // namespace engine

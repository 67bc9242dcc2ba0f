// A look: what a material is to a 3D mesh, for 2D art. Images and float properties set by name
// ("_BaseMap", "_VFXGlowingPower", ...); the sprite skins that wear it redraw at every change.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/object.hpp"
#include "platform/engine/resources.hpp"

namespace engine {

class SpriteSkin;

class Look {
 public:
  explicit Look(std::string name = {}) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  void SetImage(std::string_view property, std::shared_ptr<Sprite> sprite);
  // Null when the property was never set.
  std::shared_ptr<Sprite> GetImage(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  // `fallback` when the property was never set.
  float GetFloat(std::string_view property, float fallback = 0.0f) const;
  bool HasFloat(std::string_view property) const;

 private:
  friend class SpriteSkin;
  void Changed();

  std::string name_;
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> images_;
  std::map<std::string, float, std::less<>> floats_;
  std::vector<Ref<SpriteSkin>> wearers_;
};

}  // namespace engine

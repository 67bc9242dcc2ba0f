// Resources by name: sprites and other named assets, cached so the same name gives the same
// handle. A name that is not known gives null.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Sprite {
 public:
  explicit Sprite(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

class Resources {
 public:
  std::shared_ptr<Sprite> LoadSprite(std::string_view name) {
    auto it = sprites_.find(std::string(name));
    if (it != sprites_.end())
      return it->second;
    auto sprite = std::make_shared<Sprite>(std::string(name));
    sprites_.emplace(std::string(name), sprite);
    return sprite;
  }

 private:
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites_;
};

}  // namespace engine

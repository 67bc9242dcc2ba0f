// A node of the scene tree: a name, an active flag, a transform, ordered children and
// behaviours. The engine owns root objects; each object owns its children and behaviours.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/transform.hpp"

namespace engine {

class Engine;

enum class TransformKind { kWorld, kRect };

class GameObject : public Object {
 public:
  GameObject(Engine& engine, std::string name, TransformKind kind);
  ~GameObject() override;

  Engine& engine() const { return engine_; }
  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  // Activation. Active in the hierarchy = active self and every ancestor active.
  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const;
  void SetActive(bool active);

  Transform& transform() { return *transform_; }
  const Transform& transform() const { return *transform_; }
  // The rect transform of a UI object, null on world objects.
  class RectTransform* rect_transform();

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  int child_count() const { return static_cast<int>(children_.size()); }
  GameObject* child(int index) const;
  // Moves this object under `parent` (null: to the roots), at the end of its children.
  void SetParent(GameObject* parent, bool keep_world_position = true);
  int sibling_index() const;
  void SetAsLastSibling();
  // Moves this object to `index` among its siblings (roots included), which sets where it is
  // drawn; an index past either end is taken as that end.
  void SetSiblingIndex(int index);
  // Finds a descendant by a path of names relative to this object ("Panel/Deal").
  GameObject* Find(std::string_view path) const;

  // Survives scene loads (only meaningful on a root object).
  bool dont_destroy_on_load() const { return dont_destroy_on_load_; }
  void set_dont_destroy_on_load(bool value) { dont_destroy_on_load_ = value; }

  // Behaviours, in the order they were added.
  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const;
  const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

  bool destroy_pending() const { return destroy_pending_; }

 private:
  friend class Engine;

  Behaviour* AttachBehaviour(std::unique_ptr<Behaviour> behaviour, FrameHooks hooks);
  void DetachChild(GameObject* child, std::unique_ptr<GameObject>& out);

  Engine& engine_;
  std::string name_;
  bool active_self_ = true;
  bool dont_destroy_on_load_ = false;
  bool destroy_pending_ = false;
  std::unique_ptr<Transform> transform_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  auto behaviour = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = behaviour.get();
  AttachBehaviour(std::move(behaviour), FrameHooksOf<T>());
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& behaviour : behaviours_) {
    if (auto* found = dynamic_cast<T*>(behaviour.get()))
      return found;
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool include_inactive) const {
  if (!include_inactive && !active_in_hierarchy())
    return nullptr;
  if (T* found = GetComponent<T>())
    return found;
  for (const auto& child : children_) {
    if (T* found = child->GetComponentInChildren<T>(include_inactive))
      return found;
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* node = this; node != nullptr; node = node->parent_) {
    if (T* found = node->GetComponent<T>())
      return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool include_inactive) const {
  std::vector<T*> result;
  if (!include_inactive && !active_in_hierarchy())
    return result;
  for (const auto& behaviour : behaviours_) {
    if (auto* found = dynamic_cast<T*>(behaviour.get()))
      result.push_back(found);
  }
  for (const auto& child : children_) {
    auto below = child->GetComponentsInChildren<T>(include_inactive);
    result.insert(result.end(), below.begin(), below.end());
  }
  return result;
}

}  // namespace engine

/*
 * Implements the scene tree's structure: activation, reparenting, sibling order, path lookup and
 * attaching behaviours. An object is owned through its parent's children_ or the engine's roots,
 * and parent_ tells which, so a move must change both together. SetParent lifts the owning pointer
 * out through DetachChild or the engine's TakeRoot, then appends it to the new list. SetActive and
 * SetParent compare activity in the hierarchy before and after, and call the engine only when it
 * flipped.
 */
#include "platform/engine/game_object.hpp"

#include <algorithm>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/rect_transform.hpp"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name, TransformKind kind)
    : engine_(engine), name_(std::move(name)) {
  if (kind == TransformKind::kRect) {
    transform_ = std::make_unique<RectTransform>(*this);
  } else {
    transform_ = std::make_unique<Transform>(*this);
  }
}

// Children go before behaviours, so a behaviour's destructor never sees dead children.
GameObject::~GameObject() {
  children_.clear();
  behaviours_.clear();
}

bool GameObject::active_in_hierarchy() const {
  for (const GameObject* node = this; node != nullptr; node = node->parent_) {
    if (!node->active_self_)
      return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (active_self_ == active)
    return;
  // Under an inactive ancestor the flag still flips, but the hierarchy state stays false, so the
  // engine hears nothing.
  const bool was_active = active_in_hierarchy();
  active_self_ = active;
  if (was_active != active_in_hierarchy())
    engine_.OnActiveChanged(*this, was_active);
}

RectTransform* GameObject::rect_transform() {
  return transform_->is_rect() ? static_cast<RectTransform*>(transform_.get()) : nullptr;
}

GameObject* GameObject::child(int index) const {
  if (index < 0 || index >= child_count())
    return nullptr;
  return children_[index].get();
}

int GameObject::sibling_index() const {
  const auto& siblings = parent_ ? parent_->children_ : engine_.roots();
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this)
      return static_cast<int>(i);
  }
  return -1;
}

void GameObject::SetAsLastSibling() {
  if (parent_ != nullptr)
    SetSiblingIndex(parent_->child_count() - 1);
}

void GameObject::SetSiblingIndex(int index) {
  auto& siblings = parent_ ? parent_->children_ : engine_.roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const std::unique_ptr<GameObject>& c) { return c.get() == this; });
  if (it == siblings.end())
    return;
  const int last = static_cast<int>(siblings.size()) - 1;
  // With siblings A, B, C, D, moving D to 1 gives A, D, B, C, and moving A to 2 gives B, C, A, D.
  const auto to = siblings.begin() + std::clamp(index, 0, last);
  // A rotation keeps the others in their order and never lets go of this object.
  if (to < it) {
    std::rotate(to, it, it + 1);
  } else {
    std::rotate(it, it + 1, to + 1);
  }
}

// Takes the first child with a matching name at each level and never backtracks into a later
// duplicate. "Panel/Deal" looks for Panel here, then for Deal under it; an empty path returns this
// object itself.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* node = this;
  while (!path.empty() && node != nullptr) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& c : node->children_) {
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    }
    node = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(node);
}

void GameObject::DetachChild(GameObject* child, std::unique_ptr<GameObject>& out) {
  auto it =
      std::find_if(children_.begin(), children_.end(),
                   [child](const std::unique_ptr<GameObject>& c) { return c.get() == child; });
  if (it == children_.end())
    return;
  out = std::move(*it);
  children_.erase(it);
  out->parent_ = nullptr;
}

void GameObject::SetParent(GameObject* new_parent, bool keep_world_position) {
  if (new_parent == parent_)
    return;
  for (GameObject* up = new_parent; up != nullptr; up = up->parent_) {
    if (up == this)
      return;  // would make a cycle
  }
  // Read while the old parent is still attached, because it is put back after the move.
  const Vec3 world = transform_->position();
  const bool was_active = active_in_hierarchy();
  // Owns the object while it is in neither list; without this, removing it from the old list would
  // destroy it.
  std::unique_ptr<GameObject> self;
  if (parent_ != nullptr) {
    parent_->DetachChild(this, self);
  } else {
    self = engine_.TakeRoot(*this);
  }
  if (!self)
    return;
  if (new_parent != nullptr) {
    self->parent_ = new_parent;
    new_parent->children_.push_back(std::move(self));
  } else {
    engine_.roots_.push_back(std::move(self));
  }
  if (keep_world_position)
    transform_->set_position(world);
  if (was_active != active_in_hierarchy())
    engine_.OnActiveChanged(*this, was_active);
}

Behaviour* GameObject::AttachBehaviour(std::unique_ptr<Behaviour> behaviour, FrameHooks hooks) {
  Behaviour* raw = behaviour.get();
  // The back pointer and hook flags are filled in before the engine is told, so it receives a
  // behaviour already tied to its object.
  raw->game_object_ = this;
  raw->overrides_update_ = hooks.update;
  raw->overrides_late_update_ = hooks.late_update;
  behaviours_.push_back(std::move(behaviour));
  engine_.OnBehaviourAdded(*raw);
  return raw;
}

}  // namespace engine

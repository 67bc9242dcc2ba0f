// Objects and weak handles. Every engine object carries a lifetime token; a `Ref<T>` shares the
// token and reads as null once the object is destroyed, so nothing ever touches a dead pointer.
#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class Engine;

namespace detail {
struct Lifetime {
  bool alive = true;
};
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint64_t instance_id() const { return instance_id_; }
  const std::shared_ptr<detail::Lifetime>& lifetime() const { return lifetime_; }

 private:
  friend class Engine;
  void MarkDestroyed() { lifetime_->alive = false; }

  uint64_t instance_id_;
  std::shared_ptr<detail::Lifetime> lifetime_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: a null Ref reads naturally as nullptr
  Ref(T* object) {        // NOLINT: handles are taken from raw pointers everywhere
    if (object != nullptr) {
      object_ = object;
      lifetime_ = object->lifetime();
    }
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : Ref(static_cast<T*>(other.get())) {}  // NOLINT

  T* get() const { return lifetime_ && lifetime_->alive ? object_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }

  // Dereferencing a null handle is a bug in the caller: check first, or use `Check`.
  T* operator->() const {
    T* object = get();
    assert(object != nullptr && "dereferenced a null or destroyed Ref; check it first");
    return object;
  }
  T& operator*() const { return *operator->(); }

  // Returns false and logs "<what> is not set." when the handle is null.
  bool Check(std::string_view what) const;

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  T* object_ = nullptr;
  std::shared_ptr<detail::Lifetime> lifetime_;
};

void LogMissingReference(std::string_view what);

template <class T>
bool Ref<T>::Check(std::string_view what) const {
  if (get() != nullptr)
    return true;
  LogMissingReference(what);
  return false;
}

}  // namespace engine

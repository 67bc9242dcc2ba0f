// Objects and weak handles. Every engine object carries a lifetime token; a `Ref<T>` shares the
// token and reads as null once the object is destroyed, so nothing ever touches a dead pointer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace engine {

class Engine;

namespace detail {
struct Lifetime {
  bool alive = true;
  // What the object was, kept when the engine destroys it, for the message of a dead handle.
  const std::type_info* type = nullptr;
  std::string name;
};

// Logs that a handle of `handle_type` was dereferenced while null or dead, what it named and the
// caller's source location, then stops the program.
[[noreturn]] void StopOnDeadRef(const std::type_info& handle_type, const Lifetime* lifetime);

// For a programming error: logs `message` as an error where it is sure to be seen, then stops.
[[noreturn]] void StopProgram(const std::string& message);

// "engine::Button" rather than the compiler's mangled name.
std::string ReadableTypeName(const std::type_info& type);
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
  // `name` is the object's, or its game object's, kept for messages about dead handles.
  void MarkDestroyed(std::string name);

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

  // Dereferencing a null or destroyed handle is a bug in the caller (check first, or use
  // `Check`): it logs what the handle named and where, and stops.
  T* operator->() const {
    T* object = get();
    if (object == nullptr) [[unlikely]]
      detail::StopOnDeadRef(typeid(T), lifetime_.get());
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

#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#include "core/Object.h"

namespace engine {

// Owning holder of a counted engine object.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (ptr_) ptr_->retain();
    }
    Ref(const Ref& other) : Ref(other.ptr_) {}
    Ref(Ref&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(Ref<U>&& other) noexcept : ptr_(other.detach()) {}
    ~Ref() { reset(); }

    Ref& operator=(const Ref& other) {
        Ref(other).swap(*this);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        Ref(std::move(other)).swap(*this);
        return *this;
    }
    Ref& operator=(T* object) {
        Ref(object).swap(*this);
        return *this;
    }

    void reset() {
        if (T* old = std::exchange(ptr_, nullptr)) old->release();
    }
    void swap(Ref& other) noexcept { std::swap(ptr_, other.ptr_); }
    // Gives up ownership without releasing; for moving between holders only.
    T* detach() { return std::exchange(ptr_, nullptr); }

    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    operator T*() const { return ptr_; }

private:
    T* ptr_ = nullptr;
};

// Makes a counted object; the result is its first holder.
template <class T, class... Args>
Ref<T> make(Args&&... args) {
    return Ref<T>(new T(std::forward<Args>(args)...));
}

// Checked downcast of a borrowed pointer: null when the object is of another class.
template <class T, class U>
T* cast(U* object) {
    return dynamic_cast<T*>(object);
}

// Borrowed pointer that turns null when its object dies. Main-thread use. It reads like a Ref but keeps nothing
// alive, so objects that point at each other (two units that target each other) hold each other with it.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* object) { *this = object; }
    Weak& operator=(T* object) {
        ptr_ = object;
        alive_ = object ? static_cast<Object*>(object)->aliveFlag() : nullptr;
        return *this;
    }
    T* get() const { return (alive_ && alive_->load()) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    void reset() { *this = nullptr; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<std::atomic<bool>> alive_;
};

}  // namespace engine

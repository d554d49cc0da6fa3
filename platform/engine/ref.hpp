#pragma once
// A non-owning reference that knows when its target is gone. Objects and behaviours are owned by
// the engine and freed at the end of the frame in which they are destroyed (or when their scene
// unloads); code that keeps a pointer across frames, especially in static program state, keeps a
// Ref instead and checks it.

#include <memory>

namespace engine {

// Anything that hands out Refs holds one of these; it expires when the holder is freed or
// destroyed.
class LifeToken {
public:
    LifeToken() : token_(std::make_shared<char>(0)) {}
    LifeToken(const LifeToken&) : token_(std::make_shared<char>(0)) {}  // a copy is a new life
    LifeToken& operator=(const LifeToken&) { return *this; }
    std::weak_ptr<char> watch() const { return token_; }
    void expire() { token_.reset(); }

private:
    std::shared_ptr<char> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target, const LifeToken& life) : target_(target), life_(life.watch()) {}
    template <class U>
    Ref(const Ref<U>& other) : target_(other.target_), life_(other.life_) {}

    // Null once the target is destroyed (from the moment destroy() is called) or freed.
    T* get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
    template <class U>
    friend class Ref;
    T* target_ = nullptr;
    std::weak_ptr<char> life_;
};

}  // namespace engine

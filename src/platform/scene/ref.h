#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

namespace cl {

// Shared by an object or component and every reference to it; `alive` turns false at destruction.
struct LifeToken {
    bool alive = true;
};

// Base of everything a weak reference can point at.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<LifeToken>()) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() { token_->alive = false; }

    const std::shared_ptr<LifeToken>& life_token() const { return token_; }
    // the token's answer, kept beside the object too: the frame loop asks every behaviour, and the token
    // is an allocation of its own elsewhere in memory
    bool alive() const { return alive_; }

protected:
    void end_life() { token_->alive = alive_ = false; }

private:
    std::shared_ptr<LifeToken> token_;
    bool alive_ = true;
};

// Weak reference to an object or component: reads empty once its target is destroyed, even across engine
// contexts.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), token_(p ? p->life_token() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.get()), token_(other.get() ? other.get()->life_token() : nullptr) {}

    // the target, or nullptr once it was destroyed
    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace cl

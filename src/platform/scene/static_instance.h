#pragma once
#include "platform/scene/engine.h"
#include "platform/scene/ref.h"

namespace cl {

// The three ways a class keeps its one static instance. Each returns whether `self` is now the instance.

// The first wins; a later one destroys its own object. The winner survives scene loads when asked.
template <class T>
bool claim_instance_first_wins(Ref<T>& instance, T* self, bool survive_loads) {
    if (instance && instance.get() != self) {
        self->engine().destroy(&self->game_object());
        return false;
    }
    instance = self;
    if (survive_loads) self->engine().dont_destroy_on_load(&self->game_object());
    return true;
}

// The first registers; every one (the first and the later ones) survives scene loads.
template <class T>
bool claim_instance_first_registers(Ref<T>& instance, T* self) {
    self->engine().dont_destroy_on_load(&self->game_object());
    if (instance) return instance.get() == self;
    instance = self;
    return true;
}

// The newest always registers.
template <class T>
bool claim_instance_newest(Ref<T>& instance, T* self) {
    instance = self;
    return true;
}

// Registers only when no live instance is registered (most per-scene classes).
template <class T>
bool claim_instance_if_none(Ref<T>& instance, T* self) {
    if (instance) return instance.get() == self;
    instance = self;
    return true;
}

}  // namespace cl

#include "platform/anim/animation_system.h"

#include <algorithm>

namespace cl {

void AnimationSystem::add(Animator* a) {
    if (a) animators_.emplace_back(a);
}

void AnimationSystem::animate(float dt) {
    // one pass over the list: the gone are seen on the way and swept after
    bool gone = false;
    for (std::size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i].get();
        if (!a) {
            gone = true;
            continue;
        }
        if (a->is_active_and_enabled()) a->advance(dt);
    }
    if (gone) std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
}

}  // namespace cl

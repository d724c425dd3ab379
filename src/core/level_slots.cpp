/*
 * Holds one number for the whole process, 3 until replaced and not saved.
 */
#include "core/level_slots.h"

namespace cl {

namespace {
int first_level_index = 3;
}

int first_level_scene_index() {
    return first_level_index;
}

void remember_first_level_scene_index(int build_index) {
    first_level_index = build_index;
}

}  // namespace cl

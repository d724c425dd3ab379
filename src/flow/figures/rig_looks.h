#pragma once

namespace cl {

// Adds the game's poses ("idle_glass", "pull", "pistol") and accessories (caps, masks, ...) to the character
// rig; once at start, with the behaviour types.
void add_rig_looks();

}  // namespace cl

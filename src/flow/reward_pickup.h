#pragma once

namespace cl {

class GameObject;

// A player touched an object tagged "Reward": the level flow offers the rewarded ad, the pick-up goes and
// the game pauses until the player moves again (or resumes).
void take_reward_pickup(GameObject& pickup);

}  // namespace cl

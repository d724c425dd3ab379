#pragma once
#include <string>

namespace cl {

class GameObject;
class Image;

// A fighter's health bar is found by position in its object tree: the image on the first child of the
// first child of the fighter's child `branch`. Fill 1 is full health.
Image* health_image(const GameObject& fighter, int branch);
// what is missing for that lookup, empty when the bar is there (for load-time checks)
std::string health_bar_problem(const GameObject& fighter, int branch);
// lowers the bar's fill, in single precision; the image keeps it within 0..1
void lower_health(Image* bar, float amount);

}  // namespace cl

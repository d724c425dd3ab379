#include "platform/tween/ease_field.h"

namespace cl {

namespace {
constexpr const char* kNames[] = {
    "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce"};
constexpr int kCount = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));
static_assert(kCount == static_cast<int>(Ease::InOutBounce) + 1, "one name per ease");
}  // namespace

const char* ease_name(Ease e) {
    const int i = static_cast<int>(e);
    return i >= 0 && i < kCount ? kNames[i] : "";
}

bool ease_from_name(const std::string& name, Ease& out) {
    for (int i = 0; i < kCount; ++i)
        if (name == kNames[i]) {
            out = static_cast<Ease>(i);
            return true;
        }
    return false;
}

}  // namespace cl

/*
 * Translates between an ease and its name by position in one table. Both directions cast between
 * the index and the enumerator, so the table must keep the order of Ease, and a new ease needs its
 * name at the same place.
 */
#include "platform/tween/ease_field.h"

#include <array>

namespace cl {

namespace {
constexpr std::array<const char*, 31> kNames{
    "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce"};
}  // namespace

const char* ease_name(Ease e) {
    const auto i = static_cast<std::size_t>(e);
    return i < kNames.size() ? kNames[i] : "Linear";
}

// Matches case and all; on failure out keeps its old value.
bool ease_from_name(const std::string& name, Ease& out) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) {
            out = static_cast<Ease>(i);
            return true;
        }
    return false;
}

}  // namespace cl

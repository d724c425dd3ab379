// With both banners on screen, every view of every scene keeps its controls, bars and texts clear of them.
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/services/ad_networks.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"
#include "support/ui_views.h"

namespace cl::test {
namespace {

// The vec4 holds x, y, width and height, so z and w are sizes and not a far corner. The
// comparisons are strict: a rectangle starting at y 150 does not touch a banner that spans y 0 to
// 150.
bool intersects(const glm::vec4& r, const AdRect& a) {
    return r.x < a.x + a.w && a.x < r.x + r.z && r.y < a.y + a.h && a.y < r.y + r.w;
}

// what a player reads or uses: buttons, sliders, texts and images, short of full-screen backdrops (a
// tap-anywhere panel still takes the taps the banners leave it)
bool seen_by_the_player(const GameObject& o) {
    if (full_screen(&o)) return false;
    // Buttons and sliders count even when disabled, whereas labels and images below must be
    // enabled and have something to show.
    if (o.get_component<Button>() || o.get_component<Slider>()) return true;
    if (const auto* l = o.get_component<Label>(); l && l->enabled() && !l->text.empty()) return true;
    const auto* img = o.get_component<Image>();
    return img && img->enabled() && img->color.a > 0.0f && !full_screen(&o);
}

// An inactive object ends the walk for its whole subtree. An active one that is skipped itself,
// such as a backdrop, still has its children checked. An object reaching under both banners adds
// two lines.
void under_banners(const GameObject& o, const std::vector<AdRect>& banners, std::vector<std::string>& out) {
    if (!o.active_in_hierarchy()) return;
    if (const auto* rt = o.get_component<RectTransform>(); rt && seen_by_the_player(o)) {
        const glm::vec4 r = rt->screen_rect();
        for (const AdRect& b : banners)
            if (r.z > 0.0f && r.w > 0.0f && intersects(r, b)) {
                std::ostringstream s;
                s << o.path() << " (" << r.x << ", " << r.y << ", " << r.z << " x " << r.w << ") under the "
                  << (b.y == 0.0f ? "top" : "bottom") << " banner";
                out.push_back(s.str());
            }
    }
    for (int i = 0; i < o.child_count(); ++i) under_banners(*o.child(i), banners, out);
}

class BannerLayoutTest : public EngineTest {
protected:
    std::vector<std::string> under_banners_in_every_view(const std::string& scene) {
        const std::vector<AdRect> banners{ad_rect(ScreenPosition::Top, false),
                                          ad_rect(ScreenPosition::Bottom, false)};
        std::vector<std::string> out;
        std::set<std::string> seen;
        for_every_view(engine(), [&](GameObject& part) {
            std::vector<std::string> found;
            // The walk starts at the part's parent, so its active siblings are checked too and the
            // same fault can turn up in several views. The set keeps one line per object and
            // rectangle; an object that sits elsewhere in another view is listed again.
            under_banners(*part.parent(), banners, found);
            for (const std::string& f : found)
                if (seen.insert(f).second) out.push_back(scene + ": " + f);
        });
        return out;
    }
};

TEST_F(BannerLayoutTest, NoControlBarOrTextOfAnySceneLiesUnderEitherBanner) {
    const std::vector<std::string> scenes = engine().scenes().build_list();
    ASSERT_FALSE(scenes.empty());
    // Set once ahead of the loop, so the check relies on the insets outlasting each scene load.
    engine().ui().set_safe_insets({150.0f, 150.0f});
    for (int index = 0; index < static_cast<int>(scenes.size()); ++index) {
        // A scene that fails to load ends the test, while faults are only added, so one run lists
        // them for all scenes.
        ASSERT_TRUE(engine().scenes().load_now(index)) << engine().scenes().last_error();
        for (const std::string& p : under_banners_in_every_view(scenes[index])) ADD_FAILURE() << p;
    }
}

}  // namespace
}  // namespace cl::test

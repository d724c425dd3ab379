// Canvases over the world drawn offscreen at 540 x 960. A translucent panel with soft rounded corners over an
// opaque backdrop: the backdrop in its exact colour, the panel one even blend from edge to edge (its middle
// and its edge are drawn in separate pieces), nothing of it past its soft edge. An opaque flat image over the
// whole screen hides the world, which is then not drawn at all.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/renderer.h"
#include "platform/window/window.h"
#include "support/drawing_fixture.h"

namespace cl::test {
namespace {

class UiFillPicture : public DrawingEngineTest {
protected:
    std::vector<unsigned char> draw() {
        render();
        return renderer_->read_pixels(window_->viewport());
    }
};

TEST_F(UiFillPicture, BackdropExactAndTranslucentPanelEvenToItsEdges) {
    // the panel: 200, 600, 680 x 500 of the 1080 x 1920 reference, so 100, 300, 340 x 250 pixels here
    load_json(R"({"objects": [{"name": "Canvas", "rect": [0, 0, 1080, 1920],
        "components": [{"type": "Canvas", "sort_order": 0}], "children": [
        {"name": "Backdrop", "rect": [0, 0, 1080, 1920], "components": [{"type": "Image", "color": "#204060"}]},
        {"name": "Panel", "rect": [200, 600, 680, 500], "components": [{"type": "Image", "color": "#ff800080"}]}
    ]}]})");
    const Viewport vp = window_->viewport();
    ASSERT_EQ(vp.w, 540);
    ASSERT_EQ(vp.h, 960);
    const std::vector<unsigned char> px = draw();
    const auto at = [&](int x, int y) {
        const unsigned char* p = &px[(static_cast<std::size_t>(y) * vp.w + x) * 4];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    const std::array<int, 3> backdrop{0x20, 0x40, 0x60};
    for (auto [x, y] : {std::pair{5, 5}, {534, 954}, {270, 100}, {270, 800}})
        EXPECT_EQ(at(x, y), backdrop) << x << ", " << y;

    const int x0 = 100, y0 = 300, x1 = 440, y1 = 550, corner = 14 + 2;
    const std::array<int, 3> mid = at(270, 425);
    const float a = 128.0f / 255.0f;
    const int expect[3] = {static_cast<int>(255 * a + backdrop[0] * (1 - a) + 0.5f),
                           static_cast<int>(128 * a + backdrop[1] * (1 - a) + 0.5f),
                           static_cast<int>(backdrop[2] * (1 - a) + 0.5f)};
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(mid[c], expect[c], 2) << "channel " << c;
    // two pixels in from the sides the soft edge is past; away from the rounded corners
    int uneven = 0;
    for (int y = y0 + 2; y < y1 - 2; ++y)
        for (int x = x0 + 2; x < x1 - 2; ++x) {
            const bool in_corner =
                (x < x0 + corner || x >= x1 - corner) && (y < y0 + corner || y >= y1 - corner);
            if (!in_corner && at(x, y) != mid && uneven++ < 5)
                ADD_FAILURE() << "uneven at " << x << ", " << y;
        }
    EXPECT_EQ(uneven, 0);
    // past the soft edge the backdrop is untouched
    for (int x = x0 + corner; x < x1 - corner; ++x) {
        EXPECT_EQ(at(x, y0 - 3), backdrop) << x;
        EXPECT_EQ(at(x, y1 + 2), backdrop) << x;
    }
    for (int y = y0 + corner; y < y1 - corner; ++y) {
        EXPECT_EQ(at(x0 - 3, y), backdrop) << y;
        EXPECT_EQ(at(x1 + 2, y), backdrop) << y;
    }
}

TEST_F(UiFillPicture, TheWorldIsDrawnOnlyWhenNoOpaqueFullScreenImageHidesIt) {
    struct Case {
        const char* rect;
        const char* image;  // the Image component's fields
        bool hides;
    };
    const Case cases[] = {
        {"[0, 0, 1080, 1920]", R"("color": "#204060")", true},
        {"[-20, -20, 1120, 1960]", R"("color": "#204060")", true},
        {"[0, 0, 1080, 1920]", R"("color": "#204060f0")", false},
        {"[0, 0, 1080, 1900]", R"("color": "#204060")", false},
        {"[0, 0, 1080, 1920]", R"("color": "#204060", "enabled": false)", false},
        {"[0, 0, 1080, 1920]", R"("color": "#204060", "fill_method": "horizontal", "fill_amount": 0.5)",
         false},
    };
    for (const Case& c : cases) {
        load_json(std::string(R"({"objects": [
            {"name": "Camera", "position": [0, 2, -6], "components": [{"type": "Camera"}]},
            {"name": "Crate", "components": [{"type": "MeshRenderer", "mesh": "box", "color": "#ff0000"}]},
            {"name": "Canvas", "rect": [0, 0, 1080, 1920], "components": [{"type": "Canvas", "sort_order": 0}],
             "children": [{"name": "Backdrop", "rect": )") +
                  c.rect + R"(, "components": [{"type": "Image", )" + c.image + "}]}]}]}");
        draw();
        EXPECT_EQ(renderer_->world().draw_calls() == 0, c.hides) << c.rect << " " << c.image;
        EXPECT_EQ(renderer_->world().had_camera(), !c.hides) << c.rect << " " << c.image;
    }
}

}  // namespace
}  // namespace cl::test

#pragma once
#include <string>

#include <glm/glm.hpp>

namespace cl {

// Flat drawing over the whole picture in reference pixels (1080 x 1920, origin top left), for what belongs
// to no scene (the ad networks' banners and full-screen ad). Each renderer of the game draws it its own way.
class Painter {
public:
    struct Rect {
        float x, y, w, h;
    };
    virtual ~Painter() = default;
    // the whole picture in reference pixels: 1080 wide, as tall as the window's shape makes it
    virtual glm::vec2 size() const = 0;
    // a filled rectangle; radius rounds its corners (reference pixels), soft blurs its edge (screen pixels)
    virtual void fill(const Rect& r, const glm::vec4& color, float radius = 0.0f, float soft = 1.0f) = 0;
    // text centred in r, size reference pixels tall; `slot` names the place, so its rendered text is kept
    // from frame to frame while it reads the same
    virtual void text(const std::string& slot, const std::string& text, const Rect& r, float size,
                      const glm::vec4& color) = 0;
};

}  // namespace cl

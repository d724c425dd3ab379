/*
 * Opens the SDL window with its OpenGL context and converts between window points, drawable pixels
 * and the 1080 x 1920 picture. The constructor either finishes every step or releases what it has
 * opened and throws. viewport() and to_screen() both build on drawable_size() and letterbox(), so
 * the drawn picture and pointer positions agree. request_size() and toggle_fullscreen() share
 * windowed_size_, which keeps a size asked for in fullscreen until the window leaves it. In the
 * browser build, as_desktop_event() turns touches and page visibility into mouse and focus events.
 */
#include "platform/window/window.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include <SDL.h>

#include "platform/render/gl.h"
#ifndef __EMSCRIPTEN__
#include <epoxy/glx.h>
#endif

namespace cl {

namespace {
// The size the X server really gives the window, read from its GLX drawable; {0, 0} elsewhere. Without a
// window manager a fullscreen request changes nothing on the screen, yet SDL then takes the display's size
// for the window's, and a picture laid out for that size would run off the real window.
glm::ivec2 x11_drawable_size() {
#ifdef __EMSCRIPTEN__
    return {0, 0};
#else
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string_view(driver) != "x11") return {0, 0};
    // GLX answers for the context current on the calling thread. With none current the result is
    // {0, 0}, and drawable_size() falls back on SDL's figure.
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable) return {0, 0};
    unsigned w = 0, h = 0;
    glXQueryDrawable(display, drawable, GLX_WIDTH, &w);
    glXQueryDrawable(display, drawable, GLX_HEIGHT, &h);
    return {static_cast<int>(w), static_cast<int>(h)};
#endif
}
}  // namespace

Viewport letterbox(int w, int h) {
    Viewport v;
    // Cross-multiplying compares w / h with 9 / 16 without rounding. For 1000 x 960, 16000 > 8640,
    // so the height decides: v.w = 540 and v.x = 230.
    if (w * 16 > h * 9) {  // too wide: bars left and right
        v.h = h;
        // In a very thin area the division gives 0 (h = 1 gives 9 / 16 = 0), and to_screen()
        // divides by this width.
        v.w = std::max(1, h * 9 / 16);
    } else {
        v.w = w;
        v.h = std::max(1, w * 16 / 9);
    }
    v.x = (w - v.w) / 2;
    v.y = (h - v.h) / 2;
    return v;
}

bool Window::display_available(std::string& why) {
#ifdef __EMSCRIPTEN__
    (void)why;
    return true;  // the page's canvas
#endif
    // A variable that is set but empty counts as unset.
    auto set = [](const char* n) {
        const char* v = std::getenv(n);
        return v && *v;
    };
    if (set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY")) return true;
    why = "no display (DISPLAY and WAYLAND_DISPLAY are unset and SDL_VIDEODRIVER is not given)";
    return false;
}

Window::Window(const WindowOptions& o) {
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
#ifdef __EMSCRIPTEN__
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // as_desktop_event does it
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw WindowError(std::string("cannot start the video system: ") + SDL_GetError());
#ifdef __EMSCRIPTEN__
    // WebGL 2
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    // SDL reads the GL attributes when it creates the window and the context, so they all have to
    // be set before those two calls.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                               o.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        // The message is copied first because the cleanup calls may replace SDL's error text. The
        // destructor does not run when a constructor throws, so each failure path releases by hand
        // what is already open.
        const std::string err = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError("cannot open the window: " + err);
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        const std::string err = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError("cannot create an OpenGL 3.3 core context: " + err);
    }
    SDL_GL_MakeCurrent(window_, context_);
#ifndef __EMSCRIPTEN__
    // epoxy reads the version from the current context, so this has to come after
    // SDL_GL_MakeCurrent. 33 means 3.3.
    if (epoxy_gl_version() < 33) {
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw WindowError("OpenGL 3.3 is not available");
    }
#endif
    const char* driver = SDL_GetCurrentVideoDriver();
    presents_ = !driver || (std::string_view(driver) != "offscreen" && std::string_view(driver) != "dummy");
#ifndef __EMSCRIPTEN__  // the page's animation frames pace the browser
    // -1 asks for adaptive vsync, where a late frame is shown at once instead of waiting for the
    // next refresh. Drivers without it return an error, and plain vsync is used.
    if (o.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!o.vsync) SDL_GL_SetSwapInterval(0);
#endif
}

Window::~Window() {
    // The context goes before the window it was created for, and the video system last.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::swap() {
    // The offscreen driver draws into a pbuffer, and swapping a pbuffer does nothing: no frame would ever end
    // and the software GL queue would keep every frame's commands (about a megabyte a frame). End it here.
    if (!presents_) glFinish();
    SDL_GL_SwapWindow(window_);
}

double Window::refresh_rate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60.0;
}

void Window::as_desktop_event(SDL_Event& e) {
#ifdef __EMSCRIPTEN__
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_SHOWN)) {
        e.window.event = e.window.event == SDL_WINDOWEVENT_SHOWN ? SDL_WINDOWEVENT_FOCUS_GAINED
                                                                 : SDL_WINDOWEVENT_FOCUS_LOST;
        return;
    }
    if (e.type != SDL_FINGERDOWN && e.type != SDL_FINGERMOTION && e.type != SDL_FINGERUP) return;
    // A copy, because e is cleared below while the finger's position is still needed.
    const SDL_TouchFingerEvent f = e.tfinger;
    // Only a finger that goes down while there is no pointer takes the role. With finger 5 as the
    // pointer, finger 7's events leave here unchanged, still as touch events.
    if (e.type == SDL_FINGERDOWN && pointer_finger_ < 0) pointer_finger_ = static_cast<long long>(f.fingerId);
    if (static_cast<long long>(f.fingerId) != pointer_finger_) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // SDL gives finger positions as fractions of the window and mouse positions in window points:
    // 0.5 across a 540 wide window becomes 270.
    const int x = static_cast<int>(f.x * static_cast<float>(w)),
              y = static_cast<int>(f.y * static_cast<float>(h));
    const Uint32 type = e.type;
    // SDL_Event is a union, so finger data left in it would be read as mouse fields.
    e = SDL_Event{};
    if (type == SDL_FINGERMOTION) {
        e.type = SDL_MOUSEMOTION;
        e.motion.which = SDL_TOUCH_MOUSEID;
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = x;
        e.motion.y = y;
        return;
    }
    e.type = type == SDL_FINGERDOWN ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_FINGERDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    // Lifting the pointer finger frees the role for the next finger that goes down; one already
    // resting on the screen does not inherit it.
    if (type == SDL_FINGERUP) pointer_finger_ = -1;
#else
    (void)e;
#endif
}

void Window::toggle_fullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // A positive x marks a waiting size. It is cleared once used, so a later trip through
    // fullscreen does not apply it again.
    if (!fullscreen_ && windowed_size_.x > 0) {
        SDL_SetWindowSize(window_, windowed_size_.x, windowed_size_.y);
        windowed_size_ = {0, 0};
    }
}

glm::ivec2 Window::drawable_size() const {
    if (const glm::ivec2 real = x11_drawable_size(); real.x > 0 && real.y > 0) return real;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
    // At least 1 x 1, so that letterbox() and the scaling in to_screen() always have a real area
    // to work with.
    return {std::max(w, 1), std::max(h, 1)};
}

Viewport Window::viewport() const {
    const glm::ivec2 d = drawable_size();
    return letterbox(d.x, d.y);
}

glm::vec2 Window::to_screen(glm::vec2 p) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const glm::ivec2 d = drawable_size();
    // X11 draws at one pixel per point: the real drawable is also the real window
    if (x11_drawable_size().x > 0) ww = d.x, wh = d.y;
    // window points to drawable pixels (HiDPI), then into the letterboxed picture
    const float sx = ww > 0 ? static_cast<float>(d.x) / ww : 1.0f,
                sy = wh > 0 ? static_cast<float>(d.y) / wh : 1.0f;
    const Viewport v = letterbox(d.x, d.y);
    const float px = p.x * sx - static_cast<float>(v.x);
    // v.y is the bar below the picture, so the bar above is what remains. They can differ by a
    // pixel: a 540 x 961 drawable has v.h = 960 and v.y = 0, leaving 1 above.
    const float py = p.y * sy - static_cast<float>(d.y - v.y - v.h);  // from the picture's top
    // y flips here from top-down to bottom-up. In a 540 x 960 window at one pixel per point, (270,
    // 240) becomes (540, 1440). Points over the bars are not clamped and fall outside the screen's
    // range.
    return {px / static_cast<float>(v.w) * 1080.0f, 1920.0f - py / static_cast<float>(v.h) * 1920.0f};
}

glm::ivec2 fit_window_size(glm::ivec2 requested, glm::ivec2 bounds) {
    int h = std::max(requested.y, 16);
    int w = h * 9 / 16;
    if (bounds.x > 0 && bounds.y > 0) {
        // k never exceeds 1, so a small request is not enlarged. Height 1920 in bounds of 1728 x
        // 960 gives k = 0.5 and a 540 x 960 window; the width is worked out again from the scaled
        // height to keep the ratio.
        const float k = std::min({1.0f, static_cast<float>(bounds.x) / w, static_cast<float>(bounds.y) / h});
        h = static_cast<int>(h * k);
        w = h * 9 / 16;
    }
    return {std::max(w, 9), std::max(h, 16)};
}

void Window::request_size(int width, int height) {
#ifdef __EMSCRIPTEN__
    // the page lays out the canvas; the picture letterboxes inside it
    (void)width, (void)height;
    return;
#endif
    SDL_Rect usable{0, 0, 0, 0};
    const int display = SDL_GetWindowDisplayIndex(window_);
    // Stays zero when SDL cannot tell the display or its usable area, and fit_window_size() then
    // applies no upper limit.
    glm::ivec2 bounds{0, 0};
    if (display >= 0 && SDL_GetDisplayUsableBounds(display, &usable) == 0)
        bounds = {usable.w * 9 / 10, usable.h * 9 / 10};
    const glm::ivec2 size = fit_window_size({width, height}, bounds);
    if (fullscreen_) {
        windowed_size_ = size;
        return;
    }
    SDL_SetWindowSize(window_, size.x, size.y);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

}  // namespace cl

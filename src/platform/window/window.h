#pragma once
#include <stdexcept>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/renderer.h"

struct SDL_Window;
union SDL_Event;

namespace cl {

// The window cannot be opened (no display, no OpenGL 3.3).
class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct WindowOptions {
    int width = 540;  // window points
    int height = 960;
    std::string title = "Chalkline";
    bool vsync = true;
};

// The game's portrait window with an OpenGL 3.3 core context. The picture keeps 9:16 and is letterboxed
// inside whatever size the window has; HiDPI windows draw at their full pixel size.
class Window {
public:
    explicit Window(const WindowOptions& options);  // throws WindowError
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // true when a window can be shown: a display (X11, Wayland) or an explicit SDL video driver; else why not
    static bool display_available(std::string& why);

    // ends the frame and shows it
    void swap();
    // frames a second of the display the window is on; 60 when the driver does not say
    double refresh_rate() const;
    void toggle_fullscreen();
    // resizes to the size the game asked for, scaled down to fit the desktop keeping 9:16; a fullscreen
    // window stays fullscreen (the player's choice) and takes the size when it leaves fullscreen
    void request_size(int width, int height);
    bool fullscreen() const { return fullscreen_; }
    // the 9:16 picture inside the drawable, in drawable pixels
    Viewport viewport() const;
    glm::ivec2 drawable_size() const;
    // a window point (SDL mouse coordinates) as a point of the 1080 x 1920 screen, origin bottom left
    glm::vec2 to_screen(glm::vec2 window_point) const;
    SDL_Window* sdl() const { return window_; }
    // The browser's events as the desktop's, in place: the first finger down is the pointer (its touches
    // become the left button's; SDL's own translation waits for a mouse focus a touch-only page never gets),
    // and the page hidden or shown is the window's focus lost or gained. Elsewhere a no-op.
    void as_desktop_event(SDL_Event& e);

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    bool presents_ = true;            // false for drivers with no screen, whose swap ends no frame
    glm::ivec2 windowed_size_{0, 0};  // asked for while fullscreen
    long long pointer_finger_ = -1;   // the finger that is the pointer, -1 for none
};

// the largest 9:16 rectangle centred in a w x h area
Viewport letterbox(int w, int h);
// a 9:16 window size for a requested size (its height decides), scaled down to fit within bounds
glm::ivec2 fit_window_size(glm::ivec2 requested, glm::ivec2 bounds);

}  // namespace cl

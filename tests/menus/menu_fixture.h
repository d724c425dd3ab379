#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/engine.h"
#include "support/engine_fixture.h"

namespace cl::test {

// Plays the boot, menu and shop scenes headless, with the web browser replaced by a recorder.
class MenuTest : public EngineTest {
protected:
    void SetUp() override;

    // presses the shown, interactable button bound to "Type.action"; false when there is none
    bool press(const std::string& action);
    // clicks the button on the shown object at this path; false when it cannot be clicked
    bool click(const std::string& path);
    // the names of every analytics event so far, oldest first
    std::vector<std::string> events() const;
    bool has_event(const std::string& name) const;
    const std::string& scene() { return engine().scenes().active_scene_name(); }
    // active in the hierarchy, by path from the root
    bool shown(const std::string& path) { return engine().find(path) != nullptr; }
    // runs until the named scene is the active one; false after max_seconds
    bool run_until_scene(const std::string& name, double max_seconds = 30.0);
    // a second start of the game with consent given: the services exist, then the main menu
    void boot_to_menu();

public:
    // the first behaviour of that type, shown or not
    template <class T>
    T& the() {
        T* t = engine().find_object_of_type<T>(true);
        EXPECT_NE(t, nullptr) << T::kTypeName;
        return *t;
    }
};

}  // namespace cl::test

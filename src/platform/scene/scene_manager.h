#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace cl {

class Engine;

// Progress of an asynchronous scene load.
struct AsyncLoad {
    bool done = false;
    float progress = 0.0f;  // 0..1
    int frames_left = 2;
};

// The build list and the loading of scenes, which always happens at the end of a frame.
class SceneManager {
public:
    SceneManager(Engine& engine, std::filesystem::path scenes_dir);

    // reads scenes/build.json; an unreadable list leaves it empty and logs an error
    void load_build_list();
    const std::vector<std::string>& build_list() const { return build_list_; }
    // build index of a scene name (case-insensitive), -1 when absent
    int index_of(const std::string& name) const;

    // asks for a load at the end of this frame; an unknown scene logs an error and changes nothing
    bool load_scene(int build_index);
    bool load_scene(const std::string& name);
    // loads over the next frames while the current scene runs on; activates itself
    std::shared_ptr<AsyncLoad> load_scene_async(const std::string& name);
    std::shared_ptr<AsyncLoad> load_scene_async(int build_index);
    void reload_active_scene() { load_scene(active_index_); }

    const std::string& active_scene_name() const { return active_name_; }
    int active_scene_build_index() const { return active_index_; }
    // count of completed loads; lets drivers wait for a switch
    unsigned loads_completed() const { return loads_completed_; }
    bool load_pending() const { return pending_index_ >= 0; }

    // carries out the load that was asked for, if any (the engine calls it at the end of a frame)
    void apply_pending();
    // loads a scene right now (start-up, tests); returns false with the error logged
    bool load_now(int build_index);

    std::filesystem::path scene_path(int build_index) const;
    const std::string& last_error() const { return last_error_; }

private:
    Engine& engine_;
    std::filesystem::path dir_;
    std::vector<std::string> build_list_;
    std::string active_name_;
    int active_index_ = -1;
    int pending_index_ = -1;
    std::shared_ptr<AsyncLoad> pending_async_;
    unsigned loads_completed_ = 0;
    std::string last_error_;
};

}  // namespace cl

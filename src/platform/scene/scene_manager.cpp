/*
 * Turns scene names into build indexes and swaps the running scene for another. A request only
 * notes an index in pending_index_; apply_pending, called at the end of a frame, counts down an
 * asynchronous request and then hands the index to load_now. load_now builds the new scene
 * completely before it unloads the running one, so a scene that fails to stage leaves the old one
 * in place. load_build_list has to run first, since names and indexes are refused while the list
 * is empty.
 */
#include "platform/scene/scene_manager.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/file_names.h"
#include "platform/log/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/json_reader.h"
#include "platform/scene/scene_loader.h"

namespace cl {

namespace {
// The size test comes first because std::equal reads b for as long as a lasts. The casts matter
// too: std::tolower is undefined for a negative char.
bool iequals(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

SceneManager::SceneManager(Engine& engine, std::filesystem::path scenes_dir)
    : engine_(engine), dir_(std::move(scenes_dir)) {}

void SceneManager::load_build_list() {
    build_list_.clear();
    nlohmann::json j;
    std::string why;
    read_json_file(dir_ / "build.json", j, why);
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        log::error("scenes/build.json: expected an object with a \"scenes\" array of scene names");
        return;
    }
    // One bad entry empties the whole list instead of being skipped: a build index is a position,
    // so dropping entry 1 would turn scene 2 into scene 1.
    for (auto& s : j["scenes"]) {
        if (!s.is_string()) {
            log::error("scenes/build.json: scenes: expected scene names (strings)");
            build_list_.clear();
            return;
        }
        if (!is_plain_file_name(s.get<std::string>())) {
            log::error("scenes/build.json: scenes: \"" + s.get<std::string>() +
                       "\" is not a plain scene name inside the scenes folder");
            build_list_.clear();
            return;
        }
        build_list_.push_back(s.get<std::string>());
    }
}

int SceneManager::index_of(const std::string& name) const {
    for (std::size_t i = 0; i < build_list_.size(); ++i)
        if (iequals(build_list_[i], name)) return static_cast<int>(i);
    return -1;
}

std::filesystem::path SceneManager::scene_path(int build_index) const {
    return dir_ / (build_list_[static_cast<std::size_t>(build_index)] + ".json");
}

bool SceneManager::load_scene(int build_index) {
    if (build_index < 0 || build_index >= static_cast<int>(build_list_.size())) {
        log::error("Scene with build index " + std::to_string(build_index) + " is not in the build list");
        return false;
    }
    pending_index_ = build_index;
    // Dropping the handle makes this a plain request: apply_pending loads at its next call with no
    // countdown, even if an asynchronous load was waiting.
    pending_async_.reset();
    return true;
}

bool SceneManager::load_scene(const std::string& name) {
    const int i = index_of(name);
    if (i < 0) {
        log::error("Scene '" + name + "' is not in the build list");
        return false;
    }
    return load_scene(i);
}

std::shared_ptr<AsyncLoad> SceneManager::load_scene_async(int build_index) {
    auto op = std::make_shared<AsyncLoad>();
    if (build_index < 0 || build_index >= static_cast<int>(build_list_.size())) {
        log::error("Scene with build index " + std::to_string(build_index) + " is not in the build list");
        // Already done, so a caller polling the handle does not wait for a load that will not
        // come.
        op->done = true;
        return op;
    }
    if (pending_index_ < 0) {
        pending_index_ = build_index;
        pending_async_ = op;
    }
    return op;
}

std::shared_ptr<AsyncLoad> SceneManager::load_scene_async(const std::string& name) {
    const int i = index_of(name);
    if (i < 0) {
        log::error("Scene '" + name + "' is not in the build list");
        auto op = std::make_shared<AsyncLoad>();
        op->done = true;
        return op;
    }
    return load_scene_async(i);
}

void SceneManager::apply_pending() {
    if (pending_index_ < 0) return;
    if (pending_async_ && pending_async_->frames_left > 0) {
        pending_async_->frames_left -= 1;
        // frames_left goes 2, 1, 0, so two calls report 0.9 * (1 - 1/2) = 0.45 and then 0.9, and
        // the third call does the load.
        pending_async_->progress = 0.9f * (1.0f - pending_async_->frames_left / 2.0f);
        return;
    }
    const int index = pending_index_;
    auto op = pending_async_;
    // Cleared before the load, so that a load requested while load_now runs is kept for the next
    // call rather than wiped afterwards.
    pending_index_ = -1;
    pending_async_.reset();
    load_now(index);
    if (op) {
        op->progress = 1.0f;
        op->done = true;
    }
}

bool SceneManager::load_now(int build_index) {
    if (build_index < 0 || build_index >= static_cast<int>(build_list_.size())) {
        last_error_ = "build index " + std::to_string(build_index) + " is not in the build list";
        log::error(last_error_);
        return false;
    }
    StagedScene staged;
    try {
        staged = stage_scene_file(engine_, scene_path(build_index));
    } catch (const SceneError& e) {
        // the current scene goes on
        last_error_ = e.what();
        log::error(std::string("Scene load failed: ") + e.what());
        return false;
    }
    engine_.save_prefs();
    engine_.unload_scene_objects();
    // Index and name change before adopt_staged and notify_scene_loaded, so code run by either
    // already reads the new scene as the active one.
    active_index_ = build_index;
    active_name_ = build_list_[static_cast<std::size_t>(build_index)];
    engine_.adopt_staged(std::move(staged.objects), std::move(staged.roots), std::move(staged.templates));
    engine_.notify_scene_loaded();
    ++loads_completed_;
    last_error_.clear();
    return true;
}

}  // namespace cl

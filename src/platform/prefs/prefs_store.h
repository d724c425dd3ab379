#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/scene/engine_system.h"

struct sqlite3;

namespace cl {

// The game's preferences: 32-bit ints, 32-bit floats and strings by key. Values live in memory;
// only save() writes them, in one durable SQLite transaction, to data_dir/prefs.db. Every run's engine
// holds one (Engine::require<PrefsStore>()), which it saves at scene changes, focus loss and exit.
class PrefsStore : public EngineSystem {
public:
    // Opens or creates data_dir/prefs.db; a corrupt store is moved aside. Empty path = memory only.
    explicit PrefsStore(std::filesystem::path data_dir);
    ~PrefsStore() override;
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // The stored int, or def when the key is absent or holds another type.
    int get_int(const std::string& key, int def = 0) const;
    // The stored float, or def when the key is absent or holds another type.
    float get_float(const std::string& key, float def = 0.0f) const;
    // The stored string, or def when the key is absent or holds another type.
    std::string get_string(const std::string& key, const std::string& def = {}) const;
    // Writes take effect at once in memory; save() makes them durable.
    void set_int(const std::string& key, int value);
    void set_float(const std::string& key, float value);
    void set_string(const std::string& key, const std::string& value);
    bool has_key(const std::string& key) const;
    void delete_key(const std::string& key);
    void delete_all();
    // Commits every change since the last save in one transaction; false (values kept) if it could not.
    bool save();
    void commit() override { save(); }
    // While held, save() writes nothing (a demo plays on values the player never keeps).
    void hold_saves(bool held) { held_ = held; }
    bool saves_held() const { return held_; }
    // Every key and value, sorted by key (ints as JSON integers, floats as numbers, strings as strings).
    nlohmann::json to_json() const;
    // The database file, empty when memory only.
    const std::filesystem::path& file() const { return file_; }

private:
    using Value = std::variant<std::int32_t, float, std::string>;

    bool open(bool report);
    int check_file(std::string& why, bool& empty);
    bool load(std::string& why);
    void close();
    void move_aside(const std::string& why);
    bool write_changes(std::string& why);
    void report_write_failure(const std::string& why);
    void touch(const std::string& key);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    std::map<std::string, Value> values_;
    std::set<std::string> changed_;  // keys written or deleted since the last successful save
    bool cleared_ = false;           // delete_all() since the last successful save
    bool disk_known_ = false;        // values_ started from the file's rows
    bool failure_reported_ = false;  // one error per run of failed saves
    bool held_ = false;
};

}  // namespace cl

#include "platform/prefs/prefs_store.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <system_error>
#include <vector>

#include <sqlite3.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/from_chars.h"
#include "platform/log/log.h"

namespace cl {
namespace {

namespace fs = std::filesystem;

enum Type : int { kInt = 0, kFloat = 1, kString = 2 };
// The store's one table, and the version stamped on a file made with it. An existing file is checked
// against the layout this statement makes, so the two cannot drift apart; the version moves only when
// the meaning of the rows changes.
constexpr const char* kSchemaSql =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
constexpr int kSchemaVersion = 1;

struct Stmt {
    sqlite3_stmt* s = nullptr;
    Stmt() = default;
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    ~Stmt() { sqlite3_finalize(s); }
};

bool is_corruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Why the last call on db failed, with SQLite's own words.
std::string describe(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text + " (code " + std::to_string(rc) + ")";
}

int prepare(sqlite3* db, const char* sql, Stmt& stmt) {
    return sqlite3_prepare_v2(db, sql, -1, &stmt.s, nullptr);
}

// Runs a statement that returns at most one text column; rows go to out.
int query_texts(sqlite3* db, const char* sql, std::vector<std::string>& out) {
    Stmt stmt;
    int rc = prepare(db, sql, stmt);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt.s)) == SQLITE_ROW) {
        const auto* text = sqlite3_column_text(stmt.s, 0);
        out.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string utc_stamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%S", &tm);
    return buf;
}

// A float as the shortest decimal that reads back as the same float, so 0.7f prints as 0.7.
double float_for_json(float value) {
    char buf[64];
#if defined(__cpp_lib_to_chars)
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc{}) return value;
#else
    // libc++ before 14 has no floating to_chars: the fewest digits that read back as the same float
    const char* end = buf;
    for (int digits = 1; digits <= 9; ++digits) {
        end = buf + std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buf, nullptr) == value) break;
    }
#endif
    double out = value;
    from_chars_double(buf, end, out);
    return out;
}

// The names of db's own tables, and each column as "table: name type notnull default pk".
int read_layout(sqlite3* db, std::vector<std::string>& tables, std::vector<std::string>& columns) {
    int rc = query_texts(db,
                         "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                         "ORDER BY name",
                         tables);
    if (rc != SQLITE_OK) return rc;
    return query_texts(db,
                       "SELECT m.name || ': ' || p.name || ' ' || p.type || ' ' || p.\"notnull\" || ' ' || "
                       "ifnull(p.dflt_value, '-') || ' ' || p.pk "
                       "FROM sqlite_master AS m JOIN pragma_table_info(m.name) AS p "
                       "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite_%' ORDER BY m.name, p.cid",
                       columns);
}

struct Layout {
    std::vector<std::string> tables, columns;
    std::string error;  // why the schema could not be laid out; empty when it was
};

// The layout kSchemaSql makes, built once in a database in memory.
const Layout& schema_layout() {
    static const Layout layout = [] {
        Layout l;
        sqlite3* db = nullptr;
        int rc = sqlite3_open(":memory:", &db);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, kSchemaSql, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) rc = read_layout(db, l.tables, l.columns);
        if (rc != SQLITE_OK) l.error = "cannot lay out the schema: " + describe(db, rc);
        sqlite3_close(db);
        return l;
    }();
    return layout;
}

// Why the file's layout is not ours, or empty when it is (an empty database is ours to fill).
std::string check_schema(sqlite3* db, int& rc, bool& empty) {
    const Layout& ours = schema_layout();
    if (!ours.error.empty()) {
        rc = SQLITE_ERROR;
        return ours.error;
    }
    std::vector<std::string> tables, columns;
    rc = read_layout(db, tables, columns);
    if (rc != SQLITE_OK) return describe(db, rc);
    empty = tables.empty();
    if (empty) return {};
    if (tables != ours.tables) return "unexpected tables in the store";
    if (columns != ours.columns) return "unexpected columns in table prefs";
    std::vector<std::string> version;
    rc = query_texts(db, "PRAGMA user_version", version);
    if (rc != SQLITE_OK) return describe(db, rc);
    if (version.size() != 1 || version[0] != std::to_string(kSchemaVersion))
        return "unknown schema version " + (version.empty() ? std::string("?") : version[0]);
    return {};
}

}  // namespace

PrefsStore::PrefsStore(fs::path data_dir) {
    if (data_dir.empty()) return;
    file_ = data_dir / "prefs.db";
    if (!open(true)) {
        // Without a writable store the game still starts with what can be read.
        std::string why;
        std::error_code ec;
        if (!disk_known_ && fs::is_regular_file(file_, ec)) {
            const std::string uri = "file:" + file_.string() + "?immutable=1";
            if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
                SQLITE_OK)
                load(why);
            close();
        }
    }
}

PrefsStore::~PrefsStore() {
    close();
}

void PrefsStore::close() {
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Opens the file for writing and merges its rows under the values in memory. Moves a corrupt
// file aside and starts fresh; when the file cannot be used, reports it (if asked) and returns false.
bool PrefsStore::open(bool report) {
    std::string why;
    auto fail = [&](bool corrupt) {
        close();
        if (corrupt) {
            move_aside(why);
            if (!fs::exists(file_)) return open(report);
        }
        if (report) report_write_failure(why);
        return false;
    };

    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    if (ec) {
        why = "cannot create the folder " + file_.parent_path().string() + ": " + ec.message();
        return fail(false);
    }
    bool empty = true;
    if (fs::exists(file_, ec) && !fs::is_regular_file(file_, ec)) {
        // a pipe would block the start, a folder cannot hold a store: left as it is
        why = "not a regular file";
        return fail(false);
    }
    if (fs::exists(file_, ec)) {
        // The checks run on a read-only connection: closing it neither checkpoints nor removes the
        // write-ahead log, so a file found corrupt is moved aside exactly as it was.
        int rc = check_file(why, empty);
        if (rc != SQLITE_OK) return fail(rc == SQLITE_CORRUPT);
        close();
    }

    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 2000);
        std::vector<std::string> mode;
        rc = query_texts(db_, "PRAGMA journal_mode = WAL", mode);
        if (rc == SQLITE_OK && mode != std::vector<std::string>{"wal"}) {
            why = "cannot use a write-ahead log";
            return fail(false);
        }
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && empty) {
        const std::string create = std::string("BEGIN IMMEDIATE;") + kSchemaSql +
                                   ";PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";COMMIT;";
        rc = sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK && !sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK && !load(why)) return fail(false);
    }
    if (rc != SQLITE_OK) {
        why = describe(db_, rc);
        return fail(is_corruption(rc));
    }
    return true;
}

// Checks an existing file on a read-only connection and loads its rows. SQLITE_CORRUPT when the file
// is not a sound store of ours, another code when it cannot be read now; why says what was wrong.
int PrefsStore::check_file(std::string& why, bool& empty) {
    {
        std::ifstream in(file_, std::ios::binary);
        char header[16] = {};
        in.read(header, sizeof header);
        if (in.gcount() > 0 && (in.gcount() < 16 || std::memcmp(header, "SQLite format 3", 16) != 0)) {
            why = "not an SQLite database";
            return SQLITE_CORRUPT;
        }
    }
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        why = describe(db_, rc);
        return is_corruption(rc) ? SQLITE_CORRUPT : rc;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    std::vector<std::string> rows;
    rc = query_texts(db_, "PRAGMA integrity_check", rows);
    if (rc != SQLITE_OK) {
        why = describe(db_, rc);
        return is_corruption(rc) ? SQLITE_CORRUPT : rc;
    }
    if (rows != std::vector<std::string>{"ok"}) {
        why = "integrity check failed: " + (rows.empty() ? std::string() : rows[0]);
        return SQLITE_CORRUPT;
    }
    why = check_schema(db_, rc, empty);
    if (!why.empty()) return rc == SQLITE_OK || is_corruption(rc) ? SQLITE_CORRUPT : rc;
    if (!empty && !load(why)) return SQLITE_CORRUPT;
    return SQLITE_OK;
}

// Reads every row of the open file into memory, under anything changed in this run.
bool PrefsStore::load(std::string& why) {
    if (!disk_known_) {
        // Values set while the file was out of reach must all reach it now.
        for (const auto& [key, value] : values_) changed_.insert(key);
    }
    Stmt stmt;
    int rc = prepare(db_, "SELECT key, type, value FROM prefs", stmt);
    std::map<std::string, Value> rows;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(stmt.s)) != SQLITE_ROW) break;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.s, 0));
        std::string key(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt.s, 0)));
        const int type = sqlite3_column_int(stmt.s, 1);
        const int stored = sqlite3_column_type(stmt.s, 2);
        if (type == kInt && stored == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(stmt.s, 2);
            if (v < std::numeric_limits<std::int32_t>::min() ||
                v > std::numeric_limits<std::int32_t>::max()) {
                why = "the int of key \"" + key + "\" is out of range";
                return false;
            }
            rows.emplace(std::move(key), static_cast<std::int32_t>(v));
        } else if (type == kFloat && stored == SQLITE_FLOAT) {
            rows.emplace(std::move(key), static_cast<float>(sqlite3_column_double(stmt.s, 2)));
        } else if (type == kString && stored == SQLITE_TEXT) {
            const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(stmt.s, 2));
            rows.emplace(std::move(key),
                         std::string(v ? v : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt.s, 2))));
        } else {
            why = "the value of key \"" + key + "\" has an unknown type";
            return false;
        }
    }
    if (rc != SQLITE_DONE) {
        why = describe(db_, rc);
        return false;
    }
    if (!cleared_) {
        for (auto& [key, value] : rows)
            if (!changed_.contains(key)) values_.emplace(key, std::move(value));
    }
    disk_known_ = true;
    return true;
}

void PrefsStore::move_aside(const std::string& why) {
    const std::string base = file_.string() + ".corrupt-" + utc_stamp();
    std::string target = base;
    for (int n = 2; fs::exists(target); ++n) target = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(file_, target, ec);
    if (ec) {
        log::error("Preferences store " + file_.string() + " is unreadable (" + why +
                   ") and could not be moved aside (" + ec.message() + "); the values stay in memory only");
        return;
    }
    for (const char* side : {"-wal", "-shm"}) {
        std::error_code side_ec;
        if (fs::exists(file_.string() + side, side_ec))
            fs::rename(file_.string() + side, target + side, side_ec);
    }
    log::error("Preferences store " + file_.string() + " is unreadable (" + why + "); moved it to " +
               fs::path(target).filename().string() + " and started a fresh store");
}

void PrefsStore::report_write_failure(const std::string& why) {
    if (failure_reported_) return;
    failure_reported_ = true;
    log::error("Cannot save preferences to " + file_.string() + ": " + why +
               "; the values are kept in memory");
}

bool PrefsStore::write_changes(std::string& why) {
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    Stmt upsert, remove;
    if (rc == SQLITE_OK && cleared_) rc = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = prepare(db_,
                     "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                     "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value",
                     upsert);
    if (rc == SQLITE_OK) rc = prepare(db_, "DELETE FROM prefs WHERE key = ?1", remove);
    for (auto it = changed_.begin(); rc == SQLITE_OK && it != changed_.end(); ++it) {
        const std::string& key = *it;
        auto found = values_.find(key);
        sqlite3_stmt* s = found == values_.end() ? remove.s : upsert.s;
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        rc = sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (rc == SQLITE_OK && found != values_.end()) {
            const Value& v = found->second;
            rc = sqlite3_bind_int(s, 2, static_cast<int>(v.index()));
            if (rc != SQLITE_OK) break;
            if (const auto* i = std::get_if<std::int32_t>(&v))
                rc = sqlite3_bind_int(s, 3, *i);
            else if (const auto* f = std::get_if<float>(&v))
                rc = sqlite3_bind_double(s, 3, *f);
            else {
                const auto& str = std::get<std::string>(v);
                rc = sqlite3_bind_text(s, 3, str.data(), static_cast<int>(str.size()), SQLITE_STATIC);
            }
        }
        if (rc == SQLITE_OK) rc = sqlite3_step(s) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db_);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    why = describe(db_, rc);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // A file that went bad under us is checked (and moved aside) by the next open.
    if (is_corruption(rc)) close();
    return false;
}

bool PrefsStore::save() {
    if (file_.empty() || held_) return true;
    if (!db_ && !open(!failure_reported_)) return false;
    if (changed_.empty() && !cleared_) {
        failure_reported_ = false;
        return true;
    }
    std::string why;
    if (!write_changes(why)) {
        report_write_failure(why);
        return false;
    }
    changed_.clear();
    cleared_ = false;
    failure_reported_ = false;
#ifdef __EMSCRIPTEN__
    // the page's files live in memory: copy them to IndexedDB, which outlives the page
    EM_ASM(if (typeof FS != 'undefined' && FS.syncfs) FS.syncfs(
        false, function(err) {
            if (err) console.warn('chalkline: the store could not reach IndexedDB: ' + err);
        }););
#endif
    return true;
}

void PrefsStore::touch(const std::string& key) {
    changed_.insert(key);
}

int PrefsStore::get_int(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const auto* v = std::get_if<std::int32_t>(&it->second);
    return v ? *v : def;
}

float PrefsStore::get_float(const std::string& key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string PrefsStore::get_string(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

void PrefsStore::set_int(const std::string& key, int value) {
    values_[key] = static_cast<std::int32_t>(value);
    touch(key);
}

void PrefsStore::set_float(const std::string& key, float value) {
    values_[key] = value;
    touch(key);
}

void PrefsStore::set_string(const std::string& key, const std::string& value) {
    values_[key] = value;
    touch(key);
}

bool PrefsStore::has_key(const std::string& key) const {
    return values_.contains(key);
}

void PrefsStore::delete_key(const std::string& key) {
    values_.erase(key);
    touch(key);
}

void PrefsStore::delete_all() {
    values_.clear();
    changed_.clear();
    cleared_ = true;
}

nlohmann::json PrefsStore::to_json() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        if (const auto* i = std::get_if<std::int32_t>(&value))
            out[key] = *i;
        else if (const auto* f = std::get_if<float>(&value))
            out[key] = float_for_json(*f);
        else
            out[key] = std::get<std::string>(value);
    }
    return out;
}

}  // namespace cl

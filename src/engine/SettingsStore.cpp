#include "engine/SettingsStore.h"

#include <climits>
#include <ctime>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/Log.h"

namespace wf {

namespace fs = std::filesystem;

namespace {

constexpr int kBusyTimeoutMs = 3000;

// Failures that say nothing about the file itself: it is locked by another process, read-only,
// or the disk is full. Moving such a file aside would look to the player like lost progress.
bool IsTransient(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_FULL:
        case SQLITE_NOMEM:
        case SQLITE_IOERR:
        case SQLITE_PROTOCOL:
            return true;
        default:
            return false;
    }
}

bool PathExists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames the store and its -wal/-shm to `<path>.corrupt-<time>` (plus a counter if an earlier
// one took that name), keeping the three together so the old store can still be opened by hand.
// Returns an empty string on success, else why it failed.
std::string MoveAside(const std::string& path, std::string& newPath) {
    const std::string base = path + ".corrupt-" + TimeStamp();
    newPath = base;
    for (int n = 2;
         PathExists(newPath) || PathExists(newPath + "-wal") || PathExists(newPath + "-shm"); ++n) {
        newPath = fmt::format("{}-{}", base, n);
    }
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string from = path + suffix;
        if (!PathExists(from)) {
            continue;
        }
        std::error_code ec;
        fs::rename(from, newPath + suffix, ec);
        if (ec) {
            // A -wal left behind would be replayed into the fresh store, so stop here.
            return fmt::format("renaming {} failed: {}", from, ec.message());
        }
    }
    return {};
}

}  // namespace

struct SettingsStore::Db {
    sqlite3* conn = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* load = nullptr;  // only until the rows are read
    // Keys whose value on disk may differ from memory because their write failed. They are
    // written again even if the value is unchanged, and retried once writing works again.
    std::set<std::string, std::less<>> unsaved;
    bool failing = false;  // a write failed and none has succeeded since; silences repeats

    Db() = default;
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;
    ~Db() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(remove);
        sqlite3_finalize(removeAll);
        sqlite3_finalize(load);
        sqlite3_close(conn);
    }

    struct Opened {
        std::unique_ptr<Db> db;
        int code = SQLITE_OK;
        std::string reason;
    };

    static Opened Open(const std::string& path, std::map<std::string, int, std::less<>>& values);
    static Opened Failed(int code, std::string reason);

    // Each runs one statement in autocommit mode, which is its own transaction, committed (in
    // the WAL) before the call returns.
    bool Save(std::string_view key, int value, const std::string& path);
    bool Delete(std::string_view key, const std::string& path);
    bool DeleteEverything(const std::string& path);
    void RetryUnsaved(const std::map<std::string, int, std::less<>>& values,
                      const std::string& path);

private:
    int Connect(const std::string& path, int flags);
    int Prepare();
    Opened Verify();
    bool Step(sqlite3_stmt* stmt, const std::string& path, std::string_view what);
    void MarkUnsaved(std::string_view key, bool saved);
};

namespace {

void BindKey(sqlite3_stmt* stmt, std::string_view key) {
    // A null data pointer would bind SQL NULL instead of an empty key.
    sqlite3_bind_text(stmt, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()),
                      SQLITE_STATIC);
}

// Runs a statement that yields one text row (a pragma) and returns its first column.
int QueryText(sqlite3* conn, const char* sql, std::string& out) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(conn, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            out.clear();
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return rc;
}

}  // namespace

int SettingsStore::Db::Connect(const std::string& path, int flags) {
    const int rc = sqlite3_open_v2(path.c_str(), &conn, flags, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(conn, 1);
        sqlite3_busy_timeout(conn, kBusyTimeoutMs);
    }
    return rc;
}

// A table of the same name with another shape fails here.
int SettingsStore::Db::Prepare() {
    const auto prepare = [this](const char* sql, sqlite3_stmt** stmt) {
        return sqlite3_prepare_v3(conn, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
    };
    if (load) {
        return SQLITE_OK;  // Verify found the table and prepared them already
    }
    int rc = prepare(
        "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
        "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
        &upsert);
    if (rc == SQLITE_OK) {
        rc = prepare("DELETE FROM prefs WHERE key = ?1", &remove);
    }
    if (rc == SQLITE_OK) {
        rc = prepare("DELETE FROM prefs", &removeAll);
    }
    if (rc == SQLITE_OK) {
        rc = prepare("SELECT key, value FROM prefs", &load);
    }
    return rc;
}

SettingsStore::Db::Opened SettingsStore::Db::Failed(int code, std::string reason) {
    Opened result;
    result.code = code;
    result.reason = std::move(reason);
    return result;
}

// Judges the file on this connection: it must pass SQLite's own check, and a prefs table, if
// there is one, must have the shape our statements need.
SettingsStore::Db::Opened SettingsStore::Db::Verify() {
    std::string text;
    int rc = QueryText(conn, "PRAGMA quick_check", text);
    if (rc == SQLITE_OK && text != "ok") {
        return Failed(SQLITE_CORRUPT, "integrity check: " + text);
    }
    if (rc == SQLITE_OK &&
        (rc = QueryText(conn, "SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'", text)) ==
            SQLITE_OK &&
        text != "0") {
        rc = Prepare();
    }
    return rc == SQLITE_OK ? Opened{} : Failed(rc, sqlite3_errmsg(conn));
}

SettingsStore::Db::Opened SettingsStore::Db::Open(const std::string& path,
                                                  std::map<std::string, int, std::less<>>& values) {
    // An existing file is judged first through a read-only connection: closing a read-write one
    // would checkpoint a broken file's -wal into it and delete the -wal, and we keep both as
    // they were. A file left mid-write by a crash needs a writer to roll back or recover it, so
    // the read-only look cannot judge it; the writable connection then checks it again.
    if (PathExists(path)) {
        Db probe;
        int rc = probe.Connect(path, SQLITE_OPEN_READONLY);
        Opened verdict = rc == SQLITE_OK ? probe.Verify() : Failed(rc, sqlite3_errstr(rc));
        if (verdict.code != SQLITE_OK && (verdict.code & 0xff) != SQLITE_READONLY) {
            return verdict;
        }
    }
    auto db = std::make_unique<Db>();
    const auto fail = [&db](int rc) {
        return Failed(rc, db->conn ? sqlite3_errmsg(db->conn) : sqlite3_errstr(rc));
    };
    int rc = db->Connect(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (rc != SQLITE_OK) {
        return fail(rc);
    }
    if (Opened verdict = db->Verify(); verdict.code != SQLITE_OK) {
        return verdict;
    }
    std::string mode;
    if ((rc = QueryText(db->conn, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) {
        return fail(rc);
    }
    if (mode != "wal") {
        // Some file systems cannot share memory between processes; the rollback journal it
        // stays in is just as safe, only slower.
        Log::Warning(fmt::format("Settings store {} could not switch to WAL mode (stays in {})",
                                 path, mode));
    }
    // With WAL, NORMAL keeps every commit across a crash of the process; only a power cut may
    // lose the last few.
    if ((rc = sqlite3_exec(db->conn, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) !=
            SQLITE_OK ||
        (rc = sqlite3_exec(db->conn,
                           "CREATE TABLE IF NOT EXISTS prefs("
                           "key TEXT PRIMARY KEY, value INTEGER NOT NULL)",
                           nullptr, nullptr, nullptr)) != SQLITE_OK ||
        (rc = db->Prepare()) != SQLITE_OK) {
        return fail(rc);
    }

    std::map<std::string, int, std::less<>> loaded;
    int skipped = 0;
    while ((rc = sqlite3_step(db->load)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(db->load, 0));
        const int keyBytes = sqlite3_column_bytes(db->load, 0);
        const sqlite3_int64 value = sqlite3_column_int64(db->load, 1);
        if (!key || sqlite3_column_type(db->load, 1) != SQLITE_INTEGER || value < INT_MIN ||
            value > INT_MAX) {
            ++skipped;
            continue;
        }
        loaded.emplace(std::string(key, static_cast<size_t>(keyBytes)), static_cast<int>(value));
    }
    if (rc != SQLITE_DONE) {
        return fail(rc);
    }
    sqlite3_finalize(db->load);
    db->load = nullptr;
    if (skipped > 0) {
        Log::Warning(fmt::format("Settings store {}: ignored {} row(s) that hold no integer", path,
                                 skipped));
    }
    values = std::move(loaded);
    Opened result;
    result.db = std::move(db);
    return result;
}

bool SettingsStore::Db::Step(sqlite3_stmt* stmt, const std::string& path, std::string_view what) {
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc == SQLITE_DONE) {
        if (failing) {
            failing = false;
            Log::Info(fmt::format("Settings store {} can be written again", path));
        }
        return true;
    }
    // One line per outage: the coin wallet writes every frame and would flood the log.
    if (!failing) {
        failing = true;
        Log::Error(fmt::format(
            "Settings store {}: could not {} ({}); the game goes on with the value in memory, "
            "unsaved",
            path, what, sqlite3_errmsg(conn)));
    }
    return false;
}

void SettingsStore::Db::MarkUnsaved(std::string_view key, bool saved) {
    auto it = unsaved.find(key);
    if (saved && it != unsaved.end()) {
        unsaved.erase(it);
    } else if (!saved && it == unsaved.end()) {
        unsaved.emplace(key);
    }
}

bool SettingsStore::Db::Save(std::string_view key, int value, const std::string& path) {
    BindKey(upsert, key);
    sqlite3_bind_int(upsert, 2, value);
    const bool ok = Step(upsert, path, fmt::format("save \"{}\"", key));
    MarkUnsaved(key, ok);
    return ok;
}

bool SettingsStore::Db::Delete(std::string_view key, const std::string& path) {
    BindKey(remove, key);
    const bool ok = Step(remove, path, fmt::format("remove \"{}\"", key));
    MarkUnsaved(key, ok);
    return ok;
}

bool SettingsStore::Db::DeleteEverything(const std::string& path) {
    return Step(removeAll, path, "remove all keys");
}

void SettingsStore::Db::RetryUnsaved(const std::map<std::string, int, std::less<>>& values,
                                     const std::string& path) {
    if (unsaved.empty()) {
        return;
    }
    const std::set<std::string, std::less<>> keys = unsaved;
    for (const std::string& key : keys) {
        auto it = values.find(key);
        if (!(it != values.end() ? Save(key, it->second, path) : Delete(key, path))) {
            return;
        }
    }
}

namespace {

// The values of a store that can be read but not written (a read-only folder or file system),
// through a read-only connection that changes nothing on disk. False when even that fails.
// A WAL file whose -shm cannot be made is opened as immutable: nothing can write it here anyway.
bool ReadOnlyValues(const std::string& path, std::map<std::string, int, std::less<>>& values) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '?' || c == '#' || c == '%') {
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            uri += c;
        }
    }
    sqlite3* conn = nullptr;
    sqlite3_stmt* stmt = nullptr;
    const auto prepare = [&] {
        return sqlite3_prepare_v2(conn, "SELECT key, value FROM prefs", -1, &stmt, nullptr) ==
               SQLITE_OK;
    };
    bool ok = sqlite3_open_v2(path.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
              prepare();
    if (!ok) {
        sqlite3_close(conn);
        conn = nullptr;
        ok = sqlite3_open_v2((uri + "?immutable=1").c_str(), &conn,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
             prepare();
    }
    std::map<std::string, int, std::less<>> loaded;
    int rc = SQLITE_DONE;
    while (ok && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const sqlite3_int64 value = sqlite3_column_int64(stmt, 1);
        if (key && sqlite3_column_type(stmt, 1) == SQLITE_INTEGER && value >= INT_MIN &&
            value <= INT_MAX) {
            loaded.emplace(std::string(key, static_cast<size_t>(sqlite3_column_bytes(stmt, 0))),
                           static_cast<int>(value));
        }
    }
    ok = ok && rc == SQLITE_DONE;
    sqlite3_finalize(stmt);
    sqlite3_close(conn);
    if (ok) values = std::move(loaded);
    return ok;
}

}  // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::SettingsStore(const std::string& path) : path_(path) {
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) {
        fs::create_directories(parent, ec);  // a failure shows up as an open error below
    }
    const auto inMemory = [this](const std::string& message) {
        Log::Error(message + "; running in memory, nothing will be saved");
        path_.clear();
        values_.clear();
    };

    Db::Opened first = Db::Open(path, values_);
    if (first.db) {
        db_ = std::move(first.db);
        return;
    }
    if (IsTransient(first.code) && PathExists(path) && ReadOnlyValues(path, values_)) {
        // The progress stays playable; only changes are lost, and the file is left as it is.
        Log::Error(
            fmt::format("Settings store {} cannot be written ({}); the game goes on with "
                        "its {} value(s) in memory, nothing will be saved",
                        path, first.reason, values_.size()));
        path_.clear();
        return;
    }
    if (IsTransient(first.code) || !PathExists(path)) {
        inMemory(fmt::format("Settings store {} cannot be opened ({})", path, first.reason));
        return;
    }
    std::string aside;
    if (std::string why = MoveAside(path, aside); !why.empty()) {
        inMemory(fmt::format("Settings store {} is unusable ({}) and could not be moved aside ({})",
                             path, first.reason, why));
        return;
    }
    Db::Opened fresh = Db::Open(path, values_);
    if (!fresh.db) {
        inMemory(fmt::format(
            "Settings store {} is unusable ({}); moved it to {} but cannot create a fresh one ({})",
            path, first.reason, aside, fresh.reason));
        return;
    }
    db_ = std::move(fresh.db);
    Log::Error(fmt::format("Settings store {} is unusable ({}); moved it to {} and started afresh",
                           path, first.reason, aside));
}

SettingsStore::~SettingsStore() = default;

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    return it != values_.end() ? it->second : defaultValue;
}

bool SettingsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void SettingsStore::SetInt(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else if (it->second != value) {
        it->second = value;
    } else if (!db_ || !db_->unsaved.contains(key)) {
        return;
    }
    if (db_ && db_->Save(key, value, path_)) {
        db_->RetryUnsaved(values_, path_);
    }
}

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    const bool held = it != values_.end();
    if (!held && (!db_ || !db_->unsaved.contains(key))) {
        return;
    }
    const bool saved = db_ && db_->Delete(key, path_);
    if (held) {
        values_.erase(it);  // only now: `key` may be a view of this very entry
    }
    if (saved) {
        db_->RetryUnsaved(values_, path_);
    }
}

void SettingsStore::DeleteAll() {
    if (db_) {
        if (db_->DeleteEverything(path_)) {
            db_->unsaved.clear();
        } else {
            for (const auto& [key, value] : values_) {
                db_->unsaved.emplace(key);
            }
        }
    }
    values_.clear();
}

bool SettingsStore::persistent() const {
    return db_ != nullptr;
}

}  // namespace wf

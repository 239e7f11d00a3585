// The persistent key-value store of integers (the game's only save data). Backed by SQLite in WAL
// mode: every SetInt that changes a value is committed at once in its own transaction, so a value
// whose SetInt returned survives the process being killed. Writes that would not change the stored
// value touch nothing. Reads come from an in-memory copy.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace wf {

class SettingsStore {
public:
    // An in-memory store (tests, tools).
    SettingsStore();
    // Opens (creating folders as needed) the store at `path`. A file that cannot be opened or is
    // corrupt is renamed aside with a time stamp, an error naming both paths is logged, and a fresh
    // store is started. If even a fresh file cannot be made, the store runs in memory and logs so.
    // A store that can be read but not written (a read-only folder) is loaded and then kept in
    // memory only, the file untouched.
    explicit SettingsStore(const std::string& path);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    const std::map<std::string, int, std::less<>>& All() const { return values_; }

    const std::string& path() const { return path_; }  // empty when in memory
    bool persistent() const;

private:
    struct Db;
    std::unique_ptr<Db> db_;
    std::string path_;
    std::map<std::string, int, std::less<>> values_;
};

}  // namespace wf

#include "engine/SettingsStore.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <linux/capability.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/Log.h"

namespace wf {
namespace {

namespace fs = std::filesystem;

using Values = std::map<std::string, int, std::less<>>;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on the file through a connection of its own, as another tool would.
void RunSql(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::vector<LogLine> Errors(const LogCapture& log) {
    std::vector<LogLine> errors;
    for (const LogLine& line : log.lines()) {
        if (line.level == LogLevel::Error) {
            errors.push_back(line);
        }
    }
    return errors;
}

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "wf-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = (dir_ / "settings.db").string();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Files in the folder whose name starts with `prefix`.
    std::vector<fs::path> FilesStartingWith(const std::string& prefix) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            if (entry.path().filename().string().starts_with(prefix)) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    fs::path dir_;
    std::string path_;
    LogCapture log_;
};

TEST_F(SettingsStoreTest, InMemoryStoreKeepsValuesWithoutAFile) {
    SettingsStore store;
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(store.path().empty());
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetInt("missing", -3), -3);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.DeleteKey("a");
    EXPECT_EQ(store.All(), (Values{{"b", 2}}));
    store.DeleteAll();
    EXPECT_TRUE(store.All().empty());
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SettingsStoreTest, ValuesSurviveReopen) {
    const std::string nested = (dir_ / "data" / "wrenfield" / "settings.db").string();
    const Values expected = {
        {"coins", 1250},    {"", 7},          {"with space", -1}, {"ünïcödé", 3},
        {"min", INT_MIN},   {"max", INT_MAX}, {"zero", 0},  // equal to the default, still stored
        {"overwritten", 2},
    };
    {
        SettingsStore store(nested);
        ASSERT_TRUE(store.persistent());
        EXPECT_EQ(store.path(), nested);
        store.SetInt("overwritten", 1);
        store.SetInt("deleted", 9);
        for (const auto& [key, value] : expected) {
            store.SetInt(key, value);
        }
        store.DeleteKey(store.All().find("deleted")->first);  // a key viewing the store's own
        store.DeleteKey("never there");
        EXPECT_EQ(store.All(), expected);
    }
    SettingsStore reopened(nested);
    EXPECT_EQ(reopened.All(), expected);
    EXPECT_TRUE(reopened.HasKey("zero"));
    EXPECT_FALSE(reopened.HasKey("deleted"));
    EXPECT_EQ(reopened.GetInt("missing", 42), 42);
    EXPECT_FALSE(reopened.HasKey("missing"));  // reading a default stores nothing
    EXPECT_TRUE(log_.lines().empty());
}

// Another connection to the same file, as a second process would have.
class OtherConnection {
public:
    explicit OtherConnection(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        last_ = DataVersion();
    }
    ~OtherConnection() { sqlite3_close(db_); }
    void Exec(const char* sql) {
        EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db_);
    }
    // data_version changes exactly when some other connection has committed.
    bool CommitSeenSinceLastCall() {
        const int64_t now = DataVersion();
        const bool changed = now != last_;
        last_ = now;
        return changed;
    }

private:
    int64_t DataVersion() {
        sqlite3_stmt* stmt = nullptr;
        int64_t version = -1;
        if (sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            version = sqlite3_column_int64(stmt, 0);
        }
        sqlite3_finalize(stmt);
        return version;
    }
    sqlite3* db_ = nullptr;
    int64_t last_ = -1;
};

TEST_F(SettingsStoreTest, ChangesCommitAtOnceAndUnchangedWritesTouchNothing) {
    SettingsStore store(path_);
    store.SetInt("coins", 5);
    OtherConnection other(path_);

    struct Step {
        const char* what;
        std::function<void()> run;
        bool changes;
    };
    const std::vector<Step> steps = {
        {"same value again", [&] { store.SetInt("coins", 5); }, false},
        {"new value", [&] { store.SetInt("coins", 6); }, true},
        {"new key holding the default", [&] { store.SetInt("fresh", 0); }, true},
        {"the default again", [&] { store.SetInt("fresh", 0); }, false},
        {"deleting a missing key", [&] { store.DeleteKey("absent"); }, false},
        {"deleting a key", [&] { store.DeleteKey("fresh"); }, true},
    };
    for (const Step& step : steps) {
        if (step.changes) {
            step.run();
        } else {
            // SQLite itself writes no page for an identical row, so the proof that nothing was
            // touched is that these return at once, without error, while another connection
            // holds the write lock (a real write would wait out the busy timeout and fail).
            other.Exec("BEGIN IMMEDIATE");
            for (int frame = 0; frame < 3; ++frame) {
                step.run();
            }
            other.Exec("ROLLBACK");
        }
        EXPECT_EQ(other.CommitSeenSinceLastCall(), step.changes) << step.what;
        EXPECT_TRUE(Errors(log_).empty()) << step.what << ": " << Errors(log_)[0].text;
    }
}

TEST_F(SettingsStoreTest, DeleteAllEmptiesTheFileAndTheStoreStaysUsable) {
    {
        SettingsStore store(path_);
        for (int i = 0; i < 20; ++i) {
            store.SetInt("key" + std::to_string(i), i);
        }
        store.DeleteAll();
        EXPECT_TRUE(store.All().empty());
    }
    {
        SettingsStore store(path_);
        EXPECT_TRUE(store.All().empty());
        store.SetInt("key3", 3);  // a value it held before DeleteAll
    }
    EXPECT_EQ(SettingsStore(path_).All(), (Values{{"key3", 3}}));
}

struct BrokenFile {
    const char* name;
    std::function<void(const std::string& path)> make;
};

class BrokenStoreTest : public SettingsStoreTest,
                        public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenStoreTest, IsMovedAsideAndAFreshStoreStarts) {
    GetParam().make(path_);
    const std::string oldBytes = ReadFile(path_);
    const bool hadWal = fs::exists(path_ + "-wal");
    const std::string oldWal = hadWal ? ReadFile(path_ + "-wal") : "";
    {
        SettingsStore store(path_);
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.path(), path_);
        EXPECT_TRUE(store.All().empty());
        store.SetInt("coins", 10);
    }

    std::vector<fs::path> aside;  // the moved store itself, without its -wal and -shm
    for (const fs::path& p : FilesStartingWith("settings.db.corrupt-")) {
        if (!p.string().ends_with("-wal") && !p.string().ends_with("-shm")) {
            aside.push_back(p);
        }
    }
    ASSERT_EQ(aside.size(), 1u);
    const fs::path main = aside[0];
    EXPECT_EQ(ReadFile(main), oldBytes);
    if (hadWal) {
        EXPECT_EQ(ReadFile(main.string() + "-wal"), oldWal);
    }

    const auto errors = Errors(log_);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find(path_ + " "), std::string::npos) << errors[0].text;
    EXPECT_NE(errors[0].text.find(main.string()), std::string::npos) << errors[0].text;

    log_.Clear();
    SettingsStore reopened(path_);
    EXPECT_EQ(reopened.All(), (Values{{"coins", 10}}));
    EXPECT_TRUE(log_.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BrokenStoreTest,
    ::testing::Values(BrokenFile{"Garbage",
                                 [](const std::string& path) {
                                     std::string bytes;
                                     std::mt19937 rng(7);
                                     for (int i = 0; i < 8192; ++i) {
                                         bytes.push_back(static_cast<char>(rng()));
                                     }
                                     WriteFile(path, bytes);
                                     WriteFile(path + "-wal", "not a wal either");
                                 }},
                      BrokenFile{"WrongSchema",
                                 [](const std::string& path) {
                                     RunSql(path,
                                            "CREATE TABLE prefs(name TEXT, value TEXT);"
                                            "INSERT INTO prefs VALUES('coins', 'lots');");
                                 }},
                      BrokenFile{"DamagedPage",
                                 [](const std::string& path) {
                                     std::string sql =
                                         "BEGIN; CREATE TABLE prefs(key TEXT PRIMARY KEY, "
                                         "value INTEGER NOT NULL);";
                                     for (int i = 0; i < 500; ++i) {
                                         sql += "INSERT INTO prefs VALUES('key" +
                                                std::to_string(i) + "', 1);";
                                     }
                                     RunSql(path, sql + "COMMIT;");
                                     // Scribble over the table's root page; the schema on page 1
                                     // stays.
                                     std::string bytes = ReadFile(path);
                                     ASSERT_GT(bytes.size(), 8192u);
                                     for (size_t i = 4096; i < 4096 + 200; ++i) {
                                         bytes[i] = static_cast<char>(0xA5);
                                     }
                                     WriteFile(path, bytes);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// A store cut short, as by a copy or a disk that ran out half way. Three cut points: inside the
// header, inside a page, and on a page boundary (the header then counts pages that are gone).
class TruncatedStoreTest : public SettingsStoreTest,
                           public ::testing::WithParamInterface<double> {};

TEST_P(TruncatedStoreTest, IsMovedAsideWhole) {
    {
        SettingsStore store(path_);
        for (int i = 0; i < 400; ++i) store.SetInt("key" + std::to_string(i), i);
    }
    ASSERT_FALSE(fs::exists(path_ + "-wal"));  // a clean close checkpoints everything
    const std::string whole = ReadFile(path_);
    ASSERT_GT(whole.size(), 4u * 4096);
    size_t cut = static_cast<size_t>(GetParam() * static_cast<double>(whole.size()));
    if (GetParam() > 0.4 && GetParam() < 0.6) cut -= cut % 4096;  // the page boundary case
    if (GetParam() < 0.01) cut = 60;
    const std::string kept = whole.substr(0, cut);
    WriteFile(path_, kept);

    SettingsStore store(path_);
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(store.All().empty());
    ASSERT_EQ(Errors(log_).size(), 1u);
    std::vector<fs::path> aside;
    for (const fs::path& p : FilesStartingWith("settings.db.corrupt-")) {
        if (!p.string().ends_with("-wal") && !p.string().ends_with("-shm")) aside.push_back(p);
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), kept) << "the cut file is kept byte for byte";
}

INSTANTIATE_TEST_SUITE_P(Cuts, TruncatedStoreTest, ::testing::Values(0.001, 0.5, 0.77));

// Makes a folder and the files in it read-only for the calling thread, as a read-only mount
// would. Root writes through permissions by its DAC capabilities, so those leave the thread's
// effective set while this lives (capabilities are per thread on Linux).
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const fs::path& dir) : dir_(dir) {
        for (const auto& entry : fs::directory_iterator(dir_)) chmod(entry.path().c_str(), 0444);
        chmod(dir_.c_str(), 0555);
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        if (syscall(SYS_capget, &header_, saved_) == 0) {
            __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
            const unsigned dac =
                (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
            reduced[0].effective &= ~dac;
            dropped_ = syscall(SYS_capset, &header_, reduced) == 0;
        }
        const std::string probe = (dir_ / "probe").string();
        const int fd = open(probe.c_str(), O_CREAT | O_WRONLY, 0644);
        works_ = fd < 0;
        if (fd >= 0) {
            close(fd);
            unlink(probe.c_str());
        }
    }
    ~ReadOnlyFolder() {
        if (dropped_) syscall(SYS_capset, &header_, saved_);
        chmod(dir_.c_str(), 0755);
        for (const auto& entry : fs::directory_iterator(dir_)) chmod(entry.path().c_str(), 0644);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    // False where the folder could not be made read-only (then the test is skipped).
    bool works() const { return works_; }

private:
    fs::path dir_;
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
    bool works_ = false;
};

std::map<std::string, std::string> FolderBytes(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        files[entry.path().filename().string()] = ReadFile(entry.path());
    }
    return files;
}

TEST_F(SettingsStoreTest, ReadOnlyFolderKeepsProgressShownAndTouchesNothing) {
    {
        SettingsStore store(path_);
        store.SetInt("Level", 5);
        store.SetInt("GameScore", 120);
    }
    const auto before = FolderBytes(dir_);
    {
        ReadOnlyFolder readOnly(dir_);
        if (!readOnly.works()) GTEST_SKIP() << "cannot make a folder read-only here";
        SettingsStore store(path_);
        EXPECT_EQ(store.All(), (Values{{"GameScore", 120}, {"Level", 5}}))
            << "the player's progress is still there to play with";
        store.SetInt("GameScore", 130);
        store.SetInt("Level", 6);
        store.DeleteAll();
        store.SetInt("Level", 7);
        EXPECT_EQ(store.GetInt("Level"), 7);
        const auto errors = Errors(log_);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].text.find(path_), std::string::npos) << errors[0].text;
    }
    EXPECT_EQ(FolderBytes(dir_), before) << "no file is made, changed or deleted";
    EXPECT_EQ(SettingsStore(path_).All(), (Values{{"GameScore", 120}, {"Level", 5}}));
}

TEST_F(SettingsStoreTest, ReadOnlyFolderWithoutAStoreRunsInMemory) {
    ReadOnlyFolder readOnly(dir_);
    if (!readOnly.works()) GTEST_SKIP() << "cannot make a folder read-only here";
    SettingsStore store(path_);
    store.SetInt("coins", 3);
    EXPECT_EQ(store.GetInt("coins"), 3);
    EXPECT_EQ(Errors(log_).size(), 1u);
    EXPECT_TRUE(fs::is_empty(dir_));
}

std::string Stamp(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

TEST_F(SettingsStoreTest, MovingAsideNeverReplacesAnEarlierCopy) {
    // Earlier copies under every name this second (and the next, should it tick) could take.
    const std::time_t now = std::time(nullptr);
    std::vector<fs::path> earlier;
    for (std::time_t t = now; t <= now + 1; ++t) {
        earlier.push_back(path_ + ".corrupt-" + Stamp(t));
        WriteFile(earlier.back(), "earlier copy");
    }
    WriteFile(path_, "garbage, not a database: " + std::string(4000, 'x'));
    SettingsStore store(path_);
    EXPECT_TRUE(store.persistent());

    for (const fs::path& path : earlier) {
        EXPECT_EQ(ReadFile(path), "earlier copy") << path;
    }
    int garbageCopies = 0;
    for (const fs::path& path : FilesStartingWith("settings.db.corrupt-")) {
        garbageCopies += ReadFile(path).starts_with("garbage") ? 1 : 0;
    }
    EXPECT_EQ(garbageCopies, 1);
}

TEST_F(SettingsStoreTest, RunsInMemoryWhenNoFileCanBeMade) {
    WriteFile(dir_ / "file", "a file where a folder should be");
    SettingsStore store((dir_ / "file" / "settings.db").string());
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(store.path().empty());
    EXPECT_EQ(Errors(log_).size(), 1u);
    store.SetInt("coins", 3);
    EXPECT_EQ(store.GetInt("coins"), 3);
    EXPECT_EQ(ReadFile(dir_ / "file"), "a file where a folder should be");
}

// Lets files grow no further than `bytes` while alive, which makes writes fail as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST_F(SettingsStoreTest, FailedWritesKeepValuesInMemoryAndAreRetried) {
    SettingsStore store(path_);
    store.SetInt("a", 1);
    {
        FileSizeLimit full(std::max(fs::file_size(path_), fs::file_size(path_ + "-wal")));
        store.SetInt("a", 2);
        store.SetInt("b", 3);
        store.SetInt("a", 2);
        store.DeleteKey("a");
        store.SetInt("a", 2);
        EXPECT_EQ(store.All(), (Values{{"a", 2}, {"b", 3}}));
        const auto errors = Errors(log_);
        ASSERT_EQ(errors.size(), 1u);  // one line for the outage, not one per write
        EXPECT_NE(errors[0].text.find(path_), std::string::npos) << errors[0].text;
        EXPECT_NE(errors[0].text.find("\"a\""), std::string::npos) << errors[0].text;
    }
    EXPECT_EQ(SettingsStore(path_).All(), (Values{{"a", 1}}));  // nothing reached the disk

    // The same value again is not skipped: the disk still holds the old one. The write that
    // works also saves "b", whose write failed.
    store.SetInt("a", 2);
    EXPECT_EQ(SettingsStore(path_).All(), (Values{{"a", 2}, {"b", 3}}));
    EXPECT_EQ(Errors(log_).size(), 1u);
}

// Reads whatever the child has reported so far; the last whole int is the newest.
void Drain(int fd, std::string& received, int timeoutMs) {
    pollfd poller{fd, POLLIN, 0};
    if (poll(&poller, 1, timeoutMs) <= 0) {
        return;
    }
    char buffer[4096];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
        received.append(buffer, static_cast<size_t>(n));
    }
}

// Forks a child that runs `work` with the write end of a pipe, gathers what it writes for
// `delayMs`, kills it with SIGKILL and reads the rest. Never returns in the child.
struct Killed {
    std::string received;
    int status = 0;
};
Killed RunThenKill(const std::function<void(int fd)>& work, int delayMs) {
    Killed out;
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "no pipe";
        return out;
    }
    const pid_t child = fork();
    if (child < 0) {
        ADD_FAILURE() << "no fork";
        return out;
    }
    if (child == 0) {
        close(fds[0]);
        work(fds[1]);
        _exit(1);
    }
    close(fds[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs);
    while (std::chrono::steady_clock::now() < deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        Drain(fds[0], out.received, static_cast<int>(left.count()) + 1);
    }
    kill(child, SIGKILL);
    waitpid(child, &out.status, 0);
    // The child is gone, so this ends at end of file.
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
        out.received.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    return out;
}

TEST_F(SettingsStoreTest, ValueWhoseWriteReturnedSurvivesSigkill) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    int stored = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Mostly mid-storm, sometimes while the child is still opening the store.
        const int delayMs =
            round % 5 == 0 ? static_cast<int>(rng() % 3) : static_cast<int>(rng() % 100);
        const Killed run = RunThenKill(
            [this](int fd) {
                SettingsStore store(path_);
                for (int i = store.GetInt("counter") + 1;; ++i) {
                    store.SetInt("counter", i);
                    if (write(fd, &i, sizeof i) != sizeof i) {
                        _exit(1);
                    }
                }
            },
            delayMs);
        ASSERT_TRUE(WIFSIGNALED(run.status)) << "child ended by itself, status " << run.status;
        const std::string& received = run.received;

        int reported = stored;  // nothing reported: at least what the last round left
        if (received.size() >= sizeof(int)) {
            std::memcpy(&reported,
                        received.data() + (received.size() / sizeof(int) - 1) * sizeof(int),
                        sizeof(int));
        }
        SettingsStore store(path_);
        ASSERT_TRUE(log_.lines().empty()) << log_.lines().front().text;
        ASSERT_TRUE(store.persistent());
        stored = store.GetInt("counter");
        // At most the one write in flight when the kill came is there beyond the last report.
        EXPECT_GE(stored, reported);
        EXPECT_LE(stored, reported + 1);
    }
    EXPECT_TRUE(FilesStartingWith("settings.db.corrupt-").empty());
    EXPECT_GT(stored, 0);
}

// A delete-all killed half way leaves all the keys or none: it is one transaction.
TEST_F(SettingsStoreTest, DeleteAllKilledHalfWayLeavesAllOrNothing) {
    constexpr int kKeys = 40;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    int seenDeleting = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const int delayMs = 5 + static_cast<int>(rng() % 60);
        const std::string received =
            RunThenKill(
                [this](int fd) {
                    SettingsStore store(path_);
                    for (int pass = 1;; ++pass) {
                        for (int k = 0; k < kKeys; ++k)
                            store.SetInt("key" + std::to_string(k), pass);
                        // 'F': every key written; 'D': deleting now; 'E': deleted.
                        for (const char mark : {'F', 'D'})
                            if (write(fd, &mark, 1) != 1) _exit(1);
                        store.DeleteAll();
                        if (const char mark = 'E'; write(fd, &mark, 1) != 1) _exit(1);
                    }
                },
                delayMs)
                .received;

        SettingsStore store(path_);
        ASSERT_TRUE(log_.lines().empty()) << log_.lines().front().text;
        const size_t keys = store.All().size();
        const char last = received.empty() ? 'E' : received.back();
        if (last == 'D') {
            ++seenDeleting;
            EXPECT_TRUE(keys == 0 || keys == static_cast<size_t>(kKeys)) << keys << " keys";
        } else if (last == 'F') {
            EXPECT_EQ(keys, static_cast<size_t>(kKeys));
        }
        // Every key left holds the same pass: no key outlived a delete-all its neighbours did not.
        std::set<int> passes;
        for (const auto& [key, value] : store.All()) passes.insert(value);
        EXPECT_LE(passes.size(), 1u);
        store.DeleteAll();
    }
    EXPECT_TRUE(FilesStartingWith("settings.db.corrupt-").empty());
    RecordProperty("killsDuringDeleteAll", seenDeleting);
}

// Two games at once on one store: both save, and a write that finds the file locked past the
// wait says so once, keeps the value and saves it with the next write that gets through.
TEST_F(SettingsStoreTest, TwoGamesAtOnceAndALockedFile) {
    SettingsStore first(path_);
    SettingsStore second(path_);
    first.SetInt("a", 1);
    second.SetInt("b", 2);
    EXPECT_EQ(SettingsStore(path_).All(), (Values{{"a", 1}, {"b", 2}}));

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    first.SetInt("c", 3);
    EXPECT_EQ(first.GetInt("c"), 3);
    EXPECT_EQ(Errors(log_).size(), 1u);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    first.SetInt("d", 4);
    EXPECT_EQ(SettingsStore(path_).All(), (Values{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}}));
    EXPECT_EQ(Errors(log_).size(), 1u);
    EXPECT_TRUE(FilesStartingWith("settings.db.corrupt-").empty()) << "nothing is moved aside";
}

}  // namespace
}  // namespace wf

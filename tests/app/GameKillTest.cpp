// Kills the real game with SIGKILL at random moments, over and over on one data folder, and checks
// after each kill that the settings store opens clean, that nothing was moved aside, and that
// every value the game had reported as stored is still there. Two kinds of rounds:
//  - driven: the automation interface adds coins, plays frames in the menu and erases the store
//    (the menu's reset), asking for the stored values after each; the kill lands anywhere in that;
//  - autoplay: the autopilot plays from the stored profile and is killed part way.
// WF_KILL_ROUNDS=N runs N rounds of each kind (default 15) and WF_KILL_SEED fixes the seed.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace wf::test {
namespace {

using json = nlohmann::json;
using Values = std::map<std::string, int, std::less<>>;
using Clock = std::chrono::steady_clock;

int EnvInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

// The game as a child process: commands go to its stdin, answers come from its stdout, its
// stderr goes to a file.
class Game {
public:
    Game(const std::vector<std::string>& args, const std::string& errFile) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(toChild[0], STDIN_FILENO);
            dup2(fromChild[1], STDOUT_FILENO);
            const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (err >= 0) dup2(err, STDERR_FILENO);
            close(toChild[0]), close(toChild[1]), close(fromChild[0]), close(fromChild[1]);
            std::vector<char*> argv;
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(toChild[0]);
        close(fromChild[1]);
        in_ = toChild[1];
        out_ = fromChild[0];
    }
    ~Game() {
        Kill();
        if (in_ >= 0) close(in_);
        if (out_ >= 0) close(out_);
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    bool started() const { return pid_ > 0; }
    void Send(const std::string& line) {
        const std::string text = line + "\n";
        size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = write(in_, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;  // the child has gone
            done += static_cast<size_t>(n);
        }
    }
    // The next whole line from stdout, or nothing once `deadline` passes or the child has gone.
    std::optional<std::string> ReadLine(Clock::time_point deadline) {
        for (;;) {
            if (const size_t end = buffer_.find('\n'); end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return std::nullopt;
            pollfd poller{out_, POLLIN, 0};
            const int ready = poll(&poller, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) return std::nullopt;
            char chunk[4096];
            const ssize_t n = read(out_, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }
    // SIGKILL, then the exit is collected. True when the child was still running.
    bool Kill() {
        if (pid_ <= 0) return false;
        const bool running = waitpid(pid_, nullptr, WNOHANG) == 0;
        if (running) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
        return running;
    }

private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string buffer_;
};

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class GameKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        seed_ =
            static_cast<unsigned>(EnvInt("WF_KILL_SEED", static_cast<int>(std::random_device{}())));
        rng_.seed(seed_);
        rounds_ = EnvInt("WF_KILL_ROUNDS", 15);
    }

    std::string StorePath() const { return data_ / "settings.db"; }
    std::string ErrPath() const { return scratch_ / "stderr.txt"; }

    // The store as the next start of the game finds it: it opens without a word, and nothing
    // lies moved aside.
    Values Reopen() {
        LogCapture log;
        Values values;
        {
            SettingsStore store(StorePath());
            EXPECT_TRUE(store.persistent());
            values = store.All();
        }
        for (const LogLine& line : log.lines()) {
            ADD_FAILURE() << "opening the store after the kill logged: " << line.text;
        }
        for (const auto& entry : std::filesystem::directory_iterator(data_.path())) {
            EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
                << entry.path();
        }
        return values;
    }

    // The game's own log of the last run said nothing about the store.
    void ExpectQuietStore() {
        std::istringstream lines(ReadText(ErrPath()));
        for (std::string line; std::getline(lines, line);) {
            EXPECT_EQ(line.find("Settings store"), std::string::npos) << line;
        }
    }

    TempDir data_;
    TempDir scratch_;
    unsigned seed_ = 0;
    std::mt19937 rng_;
    int rounds_ = 0;
};

// What the driven round may have been doing when it was killed.
enum class Action { Coins, Play, Erase };

TEST_F(GameKillTest, DrivenGameKeepsEveryStoredValue) {
    SCOPED_TRACE("WF_KILL_SEED=" + std::to_string(seed_));
    int balance = 0;  // the wallet's balance, as last reported stored
    int killedMidway = 0;
    int erasesInFlight = 0;
    int valuesChecked = 0;
    Values acked;
    for (int round = 0; round < rounds_; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Game game({WF_GAME_BINARY, "--drive", "--data-dir", data_.path(), "--scene", "MainMenu"},
                  ErrPath());
        ASSERT_TRUE(game.started());
        const auto killAt =
            Clock::now() + std::chrono::milliseconds(std::uniform_int_distribution(40, 900)(rng_));
        std::optional<Action> inFlight;
        int pendingCoins = 0;
        bool alive = true;
        // Sends one action and the request for the stored values; true when both answers came.
        const auto perform = [&](Action action, const std::vector<std::string>& lines) {
            inFlight = action;
            for (const std::string& line : lines) game.Send(line);
            game.Send(R"({"cmd":"prefs"})");
            for (size_t i = 0; i <= lines.size(); ++i) {
                const auto answer = game.ReadLine(killAt);
                if (!answer) return false;
                const json parsed = json::parse(*answer, nullptr, false);
                EXPECT_EQ(parsed.value("ok", false), true) << *answer;
                if (i == lines.size()) {
                    acked = parsed["prefs"].get<Values>();
                    if (acked.contains("TotalCoins")) balance = acked.at("TotalCoins");
                }
            }
            inFlight.reset();
            return true;
        };
        // The wallet loads the balance on the first frame.
        alive = perform(Action::Play, {R"({"cmd":"step","frames":2})"});
        while (alive) {
            const int pick = std::uniform_int_distribution(0, 9)(rng_);
            if (pick < 5) {
                pendingCoins = std::uniform_int_distribution(1, 500)(rng_);
                alive = perform(Action::Coins,
                                {R"({"cmd":"call","path":"Wallet","component":"ScoreManager",)"
                                 R"("op":"AddPoints","arg":)" +
                                     std::to_string(pendingCoins) + "}",
                                 R"({"cmd":"step","frames":1})"});
            } else if (pick < 9) {
                alive = perform(Action::Play,
                                {R"({"cmd":"step","frames":)" +
                                 std::to_string(std::uniform_int_distribution(1, 40)(rng_)) + "}"});
            } else {
                alive = perform(Action::Erase, {R"({"cmd":"call","path":"Wallet",)"
                                                R"("component":"ScoreManager","op":"reset"})"});
            }
        }
        ASSERT_TRUE(game.Kill()) << "the game ended by itself: " << ReadText(ErrPath());
        killedMidway += inFlight ? 1 : 0;
        ExpectQuietStore();

        const Values found = Reopen();
        if (inFlight == Action::Erase && found.empty()) {
            ++erasesInFlight;  // the erase went through whole
        } else {
            // Every value the game had reported stored is there. The action cut short may have
            // stored a new balance, and frames may add keys of their own; nothing else changes.
            for (const auto& [key, value] : acked) {
                ++valuesChecked;
                auto it = found.find(key);
                ASSERT_NE(it, found.end()) << "lost \"" << key << "\"";
                if (key == "TotalCoins" && inFlight == Action::Coins) {
                    EXPECT_TRUE(it->second == value || it->second == value + pendingCoins)
                        << it->second << " coins, had " << value << " +" << pendingCoins;
                } else {
                    EXPECT_EQ(it->second, value) << "\"" << key << "\" changed";
                }
            }
            // Frames after an erase write the wallet's balance back.
            if (!acked.contains("TotalCoins") && found.contains("TotalCoins")) {
                const int coins = found.at("TotalCoins");
                EXPECT_TRUE(coins == balance || coins == balance + pendingCoins) << coins;
            }
        }
        acked = found;
        balance = found.contains("TotalCoins") ? found.at("TotalCoins") : 0;
    }
    RecordProperty("kills", rounds_);
    std::cout << "driven kills: " << rounds_ << " (" << killedMidway << " mid-action, "
              << erasesInFlight << " during an erase that went through), " << valuesChecked
              << " stored values checked, nothing lost\n";
}

TEST_F(GameKillTest, AutoplayKilledAtRandomLeavesAStoreThatOpens) {
    SCOPED_TRACE("WF_KILL_SEED=" + std::to_string(seed_));
    Values before;
    for (int round = 0; round < rounds_; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        {
            Game game({WF_GAME_BINARY, "--autoplay", "--data-dir", data_.path()}, ErrPath());
            ASSERT_TRUE(game.started());
            const auto killAt = Clock::now() + std::chrono::milliseconds(
                                                   std::uniform_int_distribution(50, 2500)(rng_));
            while (game.ReadLine(killAt)) {
            }
            ASSERT_TRUE(game.Kill()) << "the autoplay ended before the kill";
        }
        ExpectQuietStore();
        const Values found = Reopen();
        // Once the story has been seen it stays seen; the autopilot never erases the store.
        for (const char* key : {"Introduction"}) {
            if (before.contains(key)) {
                EXPECT_TRUE(found.contains(key)) << key;
                if (found.contains(key)) {
                    EXPECT_GE(found.at(key), before.at(key)) << key;
                }
            }
        }
        before = found;
    }
    std::cout << "autoplay kills: " << rounds_ << ", the store opened clean after each\n";
}

}  // namespace
}  // namespace wf::test

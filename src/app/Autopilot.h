// The autopilot of `wrenfield --autoplay`: plays a fresh profile like a person would, by inputs
// alone (clicks on offered buttons, the stick, held buttons), through the story, the menus and
// the levels in order, and reports each level on one line. It reads the game's state to decide
// (which buttons are up, where the next task is), but acts on the game only through input.
//
// Each frame the pilot sets the input, then the caller runs the engine's frame. Level-specific
// play (driving, throws, kicks, answers) lives in strategies, asked in order before the generic
// walk to the next task.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/StickPilot.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace wf {

class Button;
class Canvas;
class Collider;
class Engine;
class GameObject;

struct AutoplayConfig {
    std::optional<int> onlyLevel;   // 0-based; the one level to play
    double levelTimeout = 420;      // simulated seconds before a level counts as stuck
    int attempts = 2;               // a lost level is played again this often at most
    std::ostream* trace = nullptr;  // where each new decision is written, when set
};

struct LevelReport {
    int level = 0;  // 0-based
    std::string title;
    std::string result;  // "won", "lost", "stuck: ..."
    double seconds = 0;  // simulated
    int coins = 0;       // balance after it
};

class Autopilot;

// What a strategy sees and may do: the game's state, and inputs.
class PilotContext {
public:
    PilotContext(Engine& engine, Autopilot& pilot) : engine(engine), pilot(pilot) {}
    Engine& engine;
    Autopilot& pilot;

    // The playing character, or null.
    GameObject* Girl() const;
    // The level's content: its root and what it switches on at its start (a court, a track).
    std::vector<GameObject*> LevelRoots() const;
    // The first active T in the level's content, or null.
    template <class T>
    T* InLevel() const {
        for (GameObject* root : LevelRoots())
            if (T* t = root->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    // Active, enabled trigger volumes under the level's content, nearest first.
    std::vector<Collider*> Tasks() const;
    static vec3 Centre(const Collider& collider);
    // Buttons a pointer could press now, in hierarchy order (looked up once a frame).
    const std::vector<Button*>& Offered() const;
    static bool Bound(const Button& button, const std::string& op);  // "Type.Operation"
    bool Click(Button& button);
    // Clicks the first offered button bound to `op` ("Type.Operation"); false when none is.
    bool ClickOp(const std::string& op);
    void Stick(float horizontal, float vertical);
    // Walks by a stick pilot's steer as a person does: turns the follow camera ("Mouse X")
    // towards the heading and pushes the stick, standing still while the turn is large.
    void Walk(const StickPilot::Steer& steer);
    void Hold(const char* button, bool held);
    double levelTime() const;

private:
    mutable std::optional<std::vector<Button*>> offered_;
};

class LevelStrategy {
public:
    virtual ~LevelStrategy() = default;
    // True when it took this frame's decision (the generic play then does nothing).
    virtual bool Act(PilotContext& ctx) = 0;
};

class Autopilot {
public:
    Autopilot(Engine& engine, std::ostream& out, AutoplayConfig config = {});
    ~Autopilot();
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    // Prepares a fresh profile's store for the run (the one level's predecessors open).
    void PrepareProfile();
    // Sets this frame's input. Call before each engine frame.
    void BeforeFrame();
    bool finished() const { return finished_; }
    // 0 when every level played was won.
    int exitStatus() const;
    const std::vector<LevelReport>& reports() const { return reports_; }
    void AddStrategy(std::unique_ptr<LevelStrategy> strategy);

    // Runs headless until finished or `maxSeconds` of simulated time; returns exitStatus().
    int RunHeadless(double maxSeconds);
    // Ends the run: a level still being played is reported as stuck, then the summary line.
    int Finish();

    // For strategies: true on the frames the pilot looks at the screen's buttons (one in a
    // few: a person does not press faster, and the look is the pilot's main cost).
    bool Looking() const;
    // For strategies: what the generic walk is heading for (empty when nothing).
    std::string currentTask() const { return task_; }
    // The outermost canvases of the scene, active or not, in hierarchy order (looked up anew
    // now and then: levels bring theirs with the scene, rarely later).
    const std::vector<Ref<GameObject>>& Canvases();
    // For strategies: says what the pilot is on now (the trace, a stuck level's report).
    void SetTask(std::string task);
    double levelTime() const;

private:
    void Menus(PilotContext& ctx, const std::string& scene);
    int NextLevel() const;
    void PlayLevel(PilotContext& ctx);
    void Walk(PilotContext& ctx);
    void Report(const std::string& result);
    bool ClickOp(PilotContext& ctx, const std::string& op, double cooldown = 0.5);
    bool Cooling(double cooldown) const;
    bool StoryRunning(PilotContext& ctx) const;

    Engine& engine_;
    std::ostream& out_;
    AutoplayConfig config_;
    std::vector<std::unique_ptr<LevelStrategy>> strategies_;
    std::vector<LevelReport> reports_;
    std::vector<std::string> titles_;
    std::string lastScene_;
    double sceneStart_ = 0;
    bool levelFresh_ = false;
    bool restarting_ = false;
    int level_ = -1;  // 0-based, of the level being played
    int attempt_ = 0;
    double levelStart_ = 0;
    double lastClick_ = -1e9;
    bool decided_ = false;
    bool handedOver_ = false;  // the instructions' OK was pressed: the level is hers
    bool finished_ = false;
    bool anyLost_ = false;
    std::optional<StickPilot> walk_;
    Ref<GameObject> walkTarget_;
    vec3 walkTargetAt_{0.0f};  // where it stood when the walk to it was planned
    std::vector<Ref<GameObject>> visited_;
    std::unordered_map<const Button*, int> pressed_;  // this level's presses of each button
    double pauseUntil_ = 0;
    std::string task_;
    std::string lastDone_;  // the last task volume reached or button pressed, for the report
    long frame_ = 0;
    std::vector<Ref<GameObject>> canvases_;
    long canvasesFrame_ = -1;
};

// The strategies the game's levels need, in the order they are asked.
void AddGameStrategies(Autopilot& pilot);

}  // namespace wf

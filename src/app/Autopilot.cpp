#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "app/DrivePilot.h"
#include "app/ThrowPilot.h"
#include "app/pilot/CheatPilot.h"
#include "app/pilot/KickPilot.h"
#include "app/pilot/RacePilot.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Collider.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Event.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"
#include "levels/GameManager.h"
#include "platform/adnet/AdSimulation.h"
#include "player/PlayerMove.h"
#include "player/RPGCamera.h"
#include "progress/ScoreManager.h"
#include "progress/StoredKeys.h"

namespace wf {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A person reads a popup before pressing on; this also lets the panels' animations settle.
constexpr double kReadSeconds = 0.8;
// After reaching a task, what it starts (a talk, a cutscene) gets time to begin.
constexpr double kTaskSettle = 1.5;
// Buttons are looked for every few frames: a person does not press faster, and the search
// over every canvas is the pilot's main cost.
constexpr long kLookFrames = 4;
// Turning the camera while walking: a share of what is left each frame, at most so many
// degrees; beyond kStandAndTurn she stops and turns first, as a person would.
constexpr float kTurnGain = 0.25f;
constexpr float kTurnWalking = 3;
constexpr float kTurnStanding = 6;
constexpr float kStandAndTurn = 60;
// A task volume that has moved this far since she set off is walked to anew.
constexpr float kFollowMoved = 0.75f;
// The story takes half a minute; no menu needs more than this.
constexpr double kMenuTimeout = 120;
// A level whose opening has not asked for the instructions by then is played anyway.
constexpr double kHandOverSeconds = 60;
// How often the list of canvases is looked up anew.
constexpr long kCanvasFrames = 60;

// Buttons a person playing through would leave alone: they pause, leave, skip, open the
// settings, or watch adverts and links for rewards.
bool Avoided(const std::vector<std::string>& ops) {
    static const char* const kAvoidTypes[] = {
        "AdManager.",  "SkipCutScene.", "Setting_managment.", "MusicOn.",
        "WatchVideo.", "Share.",        "SuccessBanner.",     "Cutscene.Stop"};
    static const char* const kAvoidNames[] = {
        "Video",     "Banner",      "Policy",   "Privacy",      "RateUs",    "rateUs",
        "MoreGames", "sharing",     "Exit",     "Home",         "Restart",   "Skip",
        "Setting",   "music_",      "sound_",   "Sound_handle", "PauseMenu", "Back_MainMenu",
        "LevelInfo", "DoubleCoins", "NextLevel"};
    for (const std::string& op : ops) {
        for (const char* avoid : kAvoidTypes)
            if (op.rfind(avoid, 0) == 0) return true;
        const std::string name = op.substr(op.find('.') + 1);
        for (const char* avoid : kAvoidNames)
            if (name.find(avoid) != std::string::npos) return true;
    }
    return false;
}

// Buttons of a level's opening, pressed before the instructions come: the control scheme's
// choice.
bool Opening(const std::vector<std::string>& ops) {
    for (const std::string& op : ops)
        if (op.rfind("CharacterControls.", 0) == 0) return true;
    return false;
}

std::string Ops(const Button& b) {
    std::string all;
    for (const std::string& op : b.onClick.BoundOperations()) all += (all.empty() ? "" : ",") + op;
    return all;
}

std::string PathOf(const GameObject& o) {
    return o.parent() ? PathOf(*o.parent()) + "/" + o.name : o.name;
}

}  // namespace

// ---- context ----------------------------------------------------------------------------------

GameObject* PilotContext::Girl() const {
    GameManager* gm = GameManager::Instance;
    return gm ? gm->ChosenCharacter() : nullptr;
}

vec3 PilotContext::Centre(const Collider& c) {
    return c.transform().TransformPoint(c.center + c.shape().offset);
}

std::vector<GameObject*> PilotContext::LevelRoots() const {
    std::vector<GameObject*> out;
    GameManager* gm = GameManager::Instance;
    const GameManager::Levels* level = gm ? gm->CurrentLevel() : nullptr;
    GameObject* root = level ? level->LevelData.get() : nullptr;
    if (!root || !root->activeInHierarchy()) return out;
    out.push_back(root);
    for (const Ref<GameObject>& on : level->EnableObject)
        if (on && on->activeInHierarchy()) out.push_back(on.get());
    return out;
}

std::vector<Collider*> PilotContext::Tasks() const {
    std::vector<Collider*> out;
    std::vector<GameObject*> stack = LevelRoots();
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy()) continue;
        for (Collider* c : o->GetComponents<Collider>())
            if (c->enabled() && c->isTrigger) out.push_back(c);
        for (GameObject* child : o->children()) stack.push_back(child);
    }
    if (GameObject* girl = Girl()) {
        const vec3 at = girl->transform().position();
        std::stable_sort(out.begin(), out.end(), [&](Collider* a, Collider* b) {
            return glm::distance(Centre(*a), at) < glm::distance(Centre(*b), at);
        });
    }
    return out;
}

const std::vector<Button*>& PilotContext::Offered() const {
    if (!offered_) {
        offered_.emplace();
        // Only the canvases' active subtrees are looked into: most of the town is on none.
        for (const Ref<GameObject>& canvas : pilot.Canvases())
            if (canvas)
                for (Button* b : canvas->GetComponentsInChildren<Button>())
                    if (EventSystem::CanClick(*b)) offered_->push_back(b);
    }
    return *offered_;
}

bool PilotContext::Bound(const Button& button, const std::string& op) {
    for (const std::string& bound : button.onClick.BoundOperations())
        if (bound == op) return true;
    return false;
}

bool PilotContext::Click(Button& button) {
    offered_.reset();  // a click changes what is offered
    return EventSystem::ClickButton(button);
}

bool PilotContext::ClickOp(const std::string& op) {
    for (Button* b : std::vector<Button*>(Offered()))
        if (Bound(*b, op) && Click(*b)) return true;
    return false;
}

void PilotContext::Stick(float horizontal, float vertical) {
    if (horizontal == 0 && vertical == 0) engine.input().SetAxis("Mouse X", 0);
    engine.input().SetAxis("Horizontal", horizontal);
    engine.input().SetAxis("Vertical", vertical);
}

void PilotContext::Walk(const StickPilot::Steer& steer) {
    GameManager* gm = GameManager::Instance;
    GameObject* cameraObject = gm ? gm->MainCamera.get() : nullptr;
    RPGCamera* camera = cameraObject ? cameraObject->GetComponent<RPGCamera>() : nullptr;
    const bool following =
        camera && camera->isActiveAndEnabled() && camera->target && camera->target.get() == Girl();
    float turn = 0;  // degrees this frame
    if (following && glm::length(steer.heading) > 0.5f) {
        const float wanted = glm::degrees(std::atan2(steer.heading.x, steer.heading.z));
        turn = std::remainder(wanted - camera->x, 360.0f);
    }
    const bool large = std::abs(turn) > kStandAndTurn;
    // A quick flick while standing, a gentle follow while walking.
    const float most = large ? kTurnStanding : kTurnWalking;
    const float step = std::clamp(turn * kTurnGain, -most, most);
    const float perUnit = camera ? camera->xSpeed * RPGCamera::kDragScale : 0;
    if (large) {
        Stick(0, 0);
    } else {
        Stick(steer.horizontal, steer.vertical);
    }
    engine.input().SetAxis("Mouse X", perUnit > 0 ? step / perUnit : 0);
}

void PilotContext::Hold(const char* button, bool held) {
    engine.input().SetButton(button, held);
}

double PilotContext::levelTime() const {
    return pilot.levelTime();
}

// ---- pilot ------------------------------------------------------------------------------------

Autopilot::Autopilot(Engine& engine, std::ostream& out, AutoplayConfig config)
    : engine_(engine), out_(out), config_(config) {}

Autopilot::~Autopilot() = default;

void Autopilot::AddStrategy(std::unique_ptr<LevelStrategy> strategy) {
    strategies_.push_back(std::move(strategy));
}

void Autopilot::PrepareProfile() {
    if (!config_.onlyLevel) return;
    // The story seen and the levels before this one won, as a player who got here has.
    SettingsStore& store = engine_.settings();
    store.SetInt(Keys::Introduction, 1);
    store.SetInt(Keys::SavedLevel, *config_.onlyLevel);
}

double Autopilot::levelTime() const {
    return engine_.time().unscaledTime - levelStart_;
}

int Autopilot::exitStatus() const {
    const size_t wanted = config_.onlyLevel ? 1 : static_cast<size_t>(GameManager::kLevelCount);
    const bool allWon =
        reports_.size() >= wanted &&
        std::all_of(reports_.begin(), reports_.end(), [](auto& r) { return r.result == "won"; });
    return allWon ? 0 : 1;
}

bool Autopilot::Cooling(double cooldown) const {
    return engine_.time().unscaledTime - lastClick_ < cooldown;
}

bool Autopilot::ClickOp(PilotContext& ctx, const std::string& op, double cooldown) {
    if (!Looking() || Cooling(cooldown)) return false;
    for (Button* b : std::vector<Button*>(ctx.Offered())) {
        if (!PilotContext::Bound(*b, op)) continue;
        if (ctx.Click(*b)) {
            lastClick_ = engine_.time().unscaledTime;
            return true;
        }
    }
    return false;
}

void Autopilot::Report(const std::string& result) {
    LevelReport r;
    r.level = level_;
    r.title = level_ >= 0 && level_ < static_cast<int>(titles_.size()) ? titles_[level_] : "";
    r.result = result;
    r.seconds = levelTime();
    r.coins = ScoreManager::TotalCoins;
    reports_.push_back(r);
    out_ << fmt::format("level {:2}  {:<18} {:<8} {:7.1f} s  coins {}", level_ + 1, r.title,
                        r.result, r.seconds, r.coins)
         << std::endl;
    if (result != "won") anyLost_ = true;
}

const std::vector<Ref<GameObject>>& Autopilot::Canvases() {
    if (canvasesFrame_ < 0 || frame_ - canvasesFrame_ >= kCanvasFrames) {
        canvasesFrame_ = frame_;
        canvases_.clear();
        engine_.Walk([&](GameObject& o) {
            const bool outermost =
                o.GetComponent<Canvas>() && !(o.parent() && Canvas::Of(*o.parent()));
            if (outermost) canvases_.emplace_back(&o);
            return true;
        });
    }
    return canvases_;
}

void Autopilot::SetTask(std::string task) {
    if (task == task_) return;
    task_ = std::move(task);
    if (config_.trace)
        *config_.trace << fmt::format("[{:7.2f}] {}", levelTime(), task_) << std::endl;
}

bool Autopilot::StoryRunning(PilotContext&) const {
    return engine_.settings().GetInt(Keys::Introduction) == 0;
}

bool Autopilot::Looking() const {
    return frame_ % kLookFrames == 0;
}

void Autopilot::BeforeFrame() {
    if (finished_) return;
    ++frame_;
    PilotContext ctx(engine_, *this);
    const std::string scene = engine_.activeSceneName();
    if (scene != lastScene_) {
        lastScene_ = scene;
        sceneStart_ = engine_.time().unscaledTime;
        levelFresh_ = scene == "MainScene";
        canvasesFrame_ = -1;
        ctx.Stick(0, 0);
        walk_.reset();
        walkTarget_ = nullptr;
    }
    // A full-screen advert covers the game: she watches it out, hands off.
    if (const auto* ads = engine_.GetSystem<adnet::AdSimulation>(); ads && ads->FullScreen()) {
        ctx.Stick(0, 0);
        ctx.Hold("Jump", false);
        SetTask("watching an advert");
        return;
    }
    if (scene == "MainScene" && !StoryRunning(ctx)) {
        PlayLevel(ctx);
    } else {
        Menus(ctx, scene);
    }
}

int Autopilot::NextLevel() const {
    // After the story the first level, then the one after the last played.
    if (config_.onlyLevel) return *config_.onlyLevel;
    return reports_.empty() ? 0 : reports_.back().level + 1;
}

void Autopilot::Menus(PilotContext& ctx, const std::string& scene) {
    // A menu that never lets her on (a level still locked, a button that never comes).
    if (engine_.time().unscaledTime - sceneStart_ > kMenuTimeout) {
        level_ = NextLevel();
        levelStart_ = sceneStart_;
        Report("stuck: in " + scene + (task_.empty() ? "" : " (" + task_ + ")"));
        finished_ = true;
        return;
    }
    if (scene == "MainMenu") {
        if (ClickOp(ctx, "DailyReward.CollectReward") || ClickOp(ctx, "DailyReward.okayButton"))
            return;
        // The daily gift comes a second after the menu: give it the chance first.
        if (engine_.time().unscaledTime - sceneStart_ > 2) ClickOp(ctx, "MainMenu.PlayLevel", 3);
    } else if (scene == "InAppurchase") {
        ClickOp(ctx, "InAppPurchase.Play_fun", 3);
    } else if (scene == "LevelSelector") {
        if (titles_.empty()) {
            titles_.assign(GameManager::kLevelCount, "");
            engine_.Walk([&](GameObject& o) {
                if (!o.GetComponent<Button>() || o.name.size() != 7 || o.name.rfind("Level", 0))
                    return true;
                const int n = std::atoi(o.name.c_str() + 5);
                for (GameObject* child : o.children())
                    if (const Text* t = child->GetComponent<Text>(); t && child->name == "Title")
                        if (n >= 0 && n < GameManager::kLevelCount) titles_[n] = t->text;
                return true;
            });
        }
        const int next = NextLevel();
        if (Cooling(3)) return;
        for (Button* b : std::vector<Button*>(ctx.Offered())) {
            if (!PilotContext::Bound(*b, "CLManager.LevelSelect")) continue;
            if (b->gameObject().name != fmt::format("Level{:02}", next)) continue;
            if (ctx.Click(*b)) lastClick_ = engine_.time().unscaledTime;
            return;
        }
    }
}

void Autopilot::PlayLevel(PilotContext& ctx) {
    GameManager* gm = GameManager::Instance;
    if (!gm) return;
    if (levelFresh_) {
        // The scene has just come up with a level: a new one, or the same one again.
        levelFresh_ = false;
        if (gm->LevelID != level_ || !restarting_) attempt_ = 0;
        restarting_ = false;
        level_ = gm->LevelID;
        levelStart_ = engine_.time().unscaledTime;
        decided_ = false;
        visited_.clear();
        pressed_.clear();
        handedOver_ = false;
        lastDone_.clear();
        walk_.reset();
        walkTarget_ = nullptr;
        task_.clear();
    }

    const bool won = (gm->Win && gm->Win->activeInHierarchy()) ||
                     (gm->WinEnd && gm->WinEnd->activeInHierarchy());
    const bool lost = gm->Loose && gm->Loose->activeInHierarchy();
    if (won || lost) {
        ctx.Stick(0, 0);
        if (!decided_) {
            decided_ = true;
            lastClick_ = engine_.time().unscaledTime;  // read the popup first
            if (won || attempt_ + 1 >= config_.attempts) Report(won ? "won" : "lost");
        }
        if (Cooling(kReadSeconds)) return;
        const bool last = level_ >= GameManager::kLevelCount - 1;
        if (won && (config_.onlyLevel || last)) {
            finished_ = true;
        } else if (won) {
            ClickOp(ctx, "GameManager.NextLevel", 2);
        } else if (attempt_ + 1 < config_.attempts) {
            if (ClickOp(ctx, "GameManager.Restart", 2)) {
                ++attempt_;
                restarting_ = true;
            }
        } else {
            finished_ = true;
        }
        return;
    }

    if (levelTime() > config_.levelTimeout) {
        Report("stuck" + (task_.empty() ? std::string() : ": " + task_));
        finished_ = true;
        return;
    }

    // The instructions and a tutorial's OK hand over control.
    if (ClickOp(ctx, "GameManager.StartOk", kReadSeconds)) {
        handedOver_ = true;
        return;
    }
    if (ClickOp(ctx, "Tutorial.chaloOk")) return;
    // Until then the level's opening plays: its buttons (a race's start) wait for the game.
    // A level that never asks is taken over after a while.
    if (!handedOver_ && levelTime() > kHandOverSeconds) handedOver_ = true;
    if (!handedOver_) {
        ctx.Stick(0, 0);
        SetTask("watching the opening");
        if (Looking() && !Cooling(kReadSeconds)) {
            for (Button* b : std::vector<Button*>(ctx.Offered()))
                if (Opening(b->onClick.BoundOperations()) && ctx.Click(*b)) {
                    lastClick_ = engine_.time().unscaledTime;
                    break;
                }
        }
        return;
    }
    for (auto& strategy : strategies_)
        if (strategy->Act(ctx)) return;

    // Whatever else the level offers (a talk's next line, a task's button), one at a time. The
    // button pressed least so far goes first, so that choices (dresses, answers) are all tried
    // in turn until one moves the level on.
    if (Looking() && !Cooling(kReadSeconds)) {
        Button* pick = nullptr;
        int fewest = 0;
        for (Button* b : ctx.Offered()) {
            // A button with nothing bound is an on-screen control, worked by the pointer.
            const std::vector<std::string> ops = b->onClick.BoundOperations();
            if (ops.empty() || Avoided(ops)) continue;
            const int n = pressed_[b];
            if (!pick || n < fewest) pick = b, fewest = n;
        }
        if (pick && ctx.Click(*pick)) {
            ++pressed_[pick];
            lastDone_ = "pressing " + pick->gameObject().name;
            lastClick_ = engine_.time().unscaledTime;
            SetTask("button " + pick->gameObject().name + " (" + Ops(*pick) + ")");
            return;
        }
    }
    Walk(ctx);
}

void Autopilot::Walk(PilotContext& ctx) {
    GameObject* girl = ctx.Girl();
    const PlayerMove* move = girl ? girl->GetComponent<PlayerMove>() : nullptr;
    if (!girl || !move || !move->enabled() || engine_.time().timeScale == 0) {
        ctx.Stick(0, 0);
        if (!walk_) SetTask("waiting for control of the girl");
        return;
    }
    if (engine_.time().unscaledTime < pauseUntil_) {
        ctx.Stick(0, 0);
        return;
    }
    if (!walkTarget_ || !walkTarget_->activeInHierarchy()) {
        walk_.reset();
        walkTarget_ = nullptr;
        for (Collider* c : ctx.Tasks()) {
            GameObject* o = &c->gameObject();
            if (std::find(visited_.begin(), visited_.end(), Ref<GameObject>(o)) != visited_.end())
                continue;
            walkTarget_ = o;
            walkTargetAt_ = o->transform().position();
            walk_.emplace(PilotContext::Centre(*c), 0.4f);
            SetTask("walking to " + PathOf(*o));
            break;
        }
    }
    // A task that moves (a runaway kid) is followed where it is now.
    if (walk_ && walkTarget_) {
        const vec3 now = walkTarget_->transform().position();
        if (glm::distance(now, walkTargetAt_) > kFollowMoved) {
            walk_.emplace(walk_->target() + (now - walkTargetAt_), 0.4f);
            walkTargetAt_ = now;
        }
    }
    if (!walk_) {
        ctx.Stick(0, 0);
        SetTask("nothing to walk to" + (lastDone_.empty() ? "" : " after " + lastDone_));
        return;
    }
    const StickPilot::Steer steer = walk_->Next(engine_, *girl);
    ctx.Walk(steer);
    if (steer.arrived) {
        ctx.Stick(0, 0);
        visited_.push_back(walkTarget_);
        lastDone_ = "reaching " + PathOf(*walkTarget_);
        walkTarget_ = nullptr;
        walk_.reset();
        pauseUntil_ = engine_.time().unscaledTime + kTaskSettle;
    }
}

int Autopilot::RunHeadless(double maxSeconds) {
    PrepareProfile();
    const long frames = static_cast<long>(maxSeconds / kFrame);
    for (long f = 0; f < frames && !finished_; ++f) {
        BeforeFrame();
        engine_.Frame(kFrame);
        if (engine_.device().quitRequested()) break;
    }
    return Finish();
}

int Autopilot::Finish() {
    if (!finished_) Report("stuck: out of time" + (task_.empty() ? "" : " (" + task_ + ")"));
    finished_ = true;
    int won = 0;
    for (const LevelReport& r : reports_) won += r.result == "won";
    out_ << fmt::format("autoplay: {} of {} levels won in {:.1f} simulated s, coins {}", won,
                        config_.onlyLevel ? 1 : GameManager::kLevelCount,
                        engine_.time().unscaledTime, ScoreManager::TotalCoins)
         << std::endl;
    return exitStatus();
}

void AddGameStrategies(Autopilot& pilot) {
    pilot.AddStrategy(std::make_unique<DrivePilot>());
    pilot.AddStrategy(std::make_unique<ThrowPilot>());
    pilot.AddStrategy(std::make_unique<RacePilot>());
    pilot.AddStrategy(std::make_unique<KickPilot>());
    pilot.AddStrategy(std::make_unique<CheatPilot>());
}

}  // namespace wf

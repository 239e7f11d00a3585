// Every component type of the game folders is placed by some scene: a type that no scene uses is
// either dead code or content that was never wired in. Scenes are read through the real loader,
// so includes and prefab instances count and a scene that fails to load fails here too.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "engine/SceneDesc.h"
#include "engine/SceneLibrary.h"
#include "engine/TypeRegistry.h"
#include "support/Harness.h"

namespace wf::test {
namespace {

// Bases with pure virtual operations: the engine cannot create them, so no scene can hold one.
// Their kinds (FlyAnimation, LinearSequence, ...) stand for them in the scenes.
const std::set<std::string> kAbstract = {"UIAnimationBase", "AnimationSequenceBase"};

class ComponentCoverage : public EngineTest {
protected:
    // Type names of every component in every scene.
    std::set<std::string> Placed() {
        std::set<std::string> placed;
        for (const std::string& scene : engine.scenes().SceneNames()) {
            std::string error;
            std::shared_ptr<const SceneDesc> desc = engine.scenes().Parse(scene, &error);
            EXPECT_TRUE(desc) << scene << ": " << error;
            if (!desc) continue;
            for (const ObjectDesc& object : desc->objects)
                for (const ComponentDesc& component : object.components)
                    placed.insert(component.type->name);
        }
        return placed;
    }
};

TEST_F(ComponentCoverage, GameTypesAreTheGameFoldersOnly) {
    std::set<std::string> names;
    for (const TypeInfo* type : GameComponentTypes()) names.insert(type->name);
    for (const char* game : {"GameManager", "ScoreManager", "DogWalk", "WinStatement", "AdLoad"})
        EXPECT_TRUE(names.count(game)) << game;
    // The engine's widgets and the platform's packages are not the game's to place.
    for (const char* other : {"Canvas", "Button", "Animator", "NavMeshAgent"})
        EXPECT_FALSE(names.count(other)) << other;
}

TEST_F(ComponentCoverage, EveryGameComponentTypeIsPlacedBySomeScene) {
    const std::set<std::string> placed = Placed();
    std::vector<std::string> unused;
    for (const TypeInfo* type : GameComponentTypes()) {
        if (kAbstract.count(type->name)) {
            EXPECT_FALSE(type->create) << type->name << " can be placed now: drop its exemption";
            continue;
        }
        if (!placed.count(type->name)) unused.push_back(type->name);
    }
    std::string list;
    for (const std::string& name : unused) list += " " + name;
    EXPECT_TRUE(unused.empty()) << "no scene places:" << list;
}

}  // namespace
}  // namespace wf::test

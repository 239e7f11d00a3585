// Where scenes come from, and the strict scene-file loader.
//
// A scene is content/scenes/NAME.json (JSON with comments):
//   { "scene": "NAME", "objects": [ OBJECT... ] }
// OBJECT keys (all optional but "name"):
//   "name", "id" (unique in the scene; "@id" refers to the object, "@id:Type" to its component),
//   "tag", "layer", "active" (default true), "position" [x,y,z], "rotation" [x,y,z] euler degrees,
//   "scale" [x,y,z], "dontDestroyOnLoad" (bool), "components": [ { "type": "Type", FIELD: VALUE }
//   ], "children": [ OBJECT... ].
// In an objects list an entry may instead be { "include": "path.json" } (a file relative to the
// including file with its own "objects" list), or a prefab instance
//   { "prefab": "prefabs/door.json", "name": ..., "id": ..., "position": ..., "active": ...,
//     "set": { "Type.field": VALUE, "Child/Grandchild/Type.field": VALUE } }
// whose file holds one OBJECT under "object"; ids inside a prefab are its own.
// Any error (syntax, unknown type, field, operation, asset or id, wrong value type, duplicate id)
// stops the load with one message: "FILE:LINE:COLUMN: OBJECT/PATH: Type.field: what is wrong".
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace wf {

class Engine;
class GameObject;
struct SceneDesc;  // a parsed, checked scene, ready to build

std::string DefaultContentDir();  // $WRENFIELD_CONTENT, else the source tree's content/

class SceneLibrary {
public:
    explicit SceneLibrary(std::string contentDir = DefaultContentDir());
    ~SceneLibrary();

    void SetContentDir(std::string dir);
    std::string contentDir() const;
    // A file that shadows the content folder, by path relative to it ("scenes/Fixture.json").
    void AddFile(std::string relativePath, std::string text);
    void AddScene(const std::string& name, std::string text) {
        AddFile("scenes/" + name + ".json", std::move(text));
    }
    bool Exists(std::string_view sceneName) const;
    std::vector<std::string> SceneNames() const;  // added and on disk, sorted
    // Reads a file relative to the content folder (added files first). False if missing.
    bool ReadFile(const std::string& relativePath, std::string* text) const;

    // Reads, parses and checks a scene. Safe on a worker thread: reads files, the type registry
    // and the assets, and creates nothing. Null with *error set on failure. The last few scenes
    // parsed in the process are kept (for any library) and handed out again while every file
    // they were made from reads the same.
    std::shared_ptr<const SceneDesc> Parse(std::string_view sceneName, std::string* error) const;
    // Forgets the kept parses, so the next Parse does all the work (benchmarks).
    static void ForgetParses();

private:
    mutable std::mutex mutex_;
    std::string contentDir_;
    std::map<std::string, std::string> files_;
};

// Creates a parsed scene's objects detached from the world (no callbacks run). On error nothing
// is left behind and *error says why.
bool BuildScene(Engine& engine, const SceneDesc& desc, std::vector<GameObject*>* roots,
                std::string* error);

}  // namespace wf

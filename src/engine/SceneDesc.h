// A parsed and checked scene, as SceneLibrary::Parse hands it to BuildScene: the object tree with,
// per component, its type and the values to write, references already resolved to indices into
// `objects`. Engine-private (it brings in nlohmann-json through FieldJson.h).
#pragma once

#include <string>
#include <vector>

#include "engine/FieldJson.h"
#include "engine/Math.h"

namespace wf {

struct FieldEntry {
    const FieldInfo* field = nullptr;
    FieldValue value;
    int file = 0;   // index in SceneDesc::files of the file that set it
    int scope = 0;  // the id scope its references resolve in (a prefab instance has its own)
    std::string pointer;
};

struct ComponentDesc {
    const TypeInfo* type = nullptr;
    std::vector<FieldEntry> fields;  // in file order; prefab overrides replace in place
};

struct ObjectDesc {
    std::string name;
    std::string path;  // names from the root, for messages
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    bool keep = false;  // "dontDestroyOnLoad" on it or below it; meaningful on roots
    vec3 position{0.0f};
    quat rotation{1, 0, 0, 0};
    vec3 scale{1.0f};
    int parent = -1;
    std::vector<int> children;
    std::vector<ComponentDesc> components;
};

struct SceneDesc {
    std::string name;
    std::vector<ObjectDesc> objects;  // every parent before its children, siblings in file order
    std::vector<int> roots;           // in file order; BuildScene returns roots in this order
    std::vector<std::string> files;   // content-relative paths of every file read
};

// Whether BuildScene's root number `rootIndex` asked to survive scene loads.
inline bool RootKept(const SceneDesc& desc, size_t rootIndex) {
    return rootIndex < desc.roots.size() &&
           desc.objects[static_cast<size_t>(desc.roots[rootIndex])].keep;
}

}  // namespace wf

/*
 * Turns scene files into live objects in two stages. Parsing reads a scene with its includes and
 * prefabs into a description, building the whole object tree first and resolving ids to indices
 * afterwards, so a reference may name an object that comes later. Building then creates detached
 * objects, adds their components and finally writes the field values. Recent descriptions are
 * shared by all libraries of the process through a small cache and reused while their source texts
 * read the same. One mutex per library guards its folder and in-memory files; a separate global
 * one guards the cache.
 */
#include "engine/SceneLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <fmt/format.h>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/FieldJson.h"
#include "engine/GameObject.h"
#include "engine/JsonPositions.h"
#include "engine/SceneDesc.h"
#include "engine/TypeRegistry.h"

namespace wf {

std::string DefaultContentDir() {
    // A variable that is set but empty counts as unset, so the built-in folder is used.
    if (const char* dir = std::getenv("WRENFIELD_CONTENT"); dir && *dir) return dir;
    return WF_CONTENT_DIR;
}

namespace {

// "scenes/./levels/../town.json" -> "scenes/town.json". False for absolute paths and paths that
// climb out of the content folder: scenes only ever read inside it.
bool NormalizePath(std::string_view path, std::string* out) {
    if (path.empty() || path[0] == '/') return false;
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // Each ".." needs an earlier part to cancel: "a/../b" gives "b", while "a/../../b"
            // finds the list empty at its second ".." and is refused.
            if (parts.empty()) return false;
            parts.pop_back();
        } else {
            parts.push_back(part);
        }
    }
    // A path such as "a/.." cancels down to the content folder itself, which names no file.
    if (parts.empty()) return false;
    // Written only once the path has passed, so a refused path leaves *out unchanged. The parts
    // are views into the input, so out must not be the string that path looks at.
    out->clear();
    for (std::string_view p : parts) {
        if (!out->empty()) *out += '/';
        *out += p;
    }
    return true;
}

// Keeps the trailing slash so that a file name can be appended directly: "scenes/town.json" gives
// "scenes/", and a path without a folder gives an empty string.
std::string Directory(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string Join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// The key is escaped so that one holding '/' or '~' still makes a single token of the pointer.
std::string Token(std::string_view key) {
    return "/" + JsonPositions::Escape(key);
}

// The key a JSON pointer's last token names.
std::string UnescapeToken(std::string_view token) {
    std::string key;
    for (size_t i = 0; i < token.size(); ++i) {
        // "~1" stands for '/' and "~0" for '~', so "a~1b" becomes "a/b". A '~' at the very end has
        // nothing to pair with and is kept.
        if (token[i] == '~' && i + 1 < token.size()) {
            key += token[++i] == '1' ? '/' : '~';
        } else {
            key += token[i];
        }
    }
    return key;
}

struct ParseFailure {};  // unwinds the parse once the message is written

// One file as it was read. The tree and the position map must come from this same text, or
// messages would point at the wrong line.
struct SourceFile {
    std::string path;
    std::string text;
    std::unique_ptr<JsonPositions> positions;
    Json root;
};

// Where an id was declared, kept so that the message about a duplicate can also name the first
// place.
struct IdSite {
    int object = -1;
    int file = 0;
    std::string pointer;
};

// Checks a whole scene (its includes and prefabs too) into a SceneDesc, creating nothing. Every
// check stops at the first mistake with one message that points into the file that holds it.
class SceneParser {
public:
    SceneParser(const SceneLibrary& library, const Assets& assets, std::string* error)
        : library_(library), assets_(assets), error_(error) {}

    // A parser serves one run: the files, scopes and set of open files filled here are not reset.
    // Nested checks write their message and throw, and this method turns that into a null result.
    std::shared_ptr<SceneDesc> Run(std::string_view sceneName) {
        desc_ = std::make_shared<SceneDesc>();
        desc_->name = std::string(sceneName);
        try {
            const std::string path = "scenes/" + desc_->name + ".json";
            std::string normalized;
            if (!NormalizePath(path, &normalized)) Message(path + ": no such scene");
            // The -1 says that no file named this one, so a missing scene is reported by its own
            // path.
            const int file = Load(normalized, -1, {}, {});
            // Stays in the set for the whole run, so an include or prefab that leads back to the
            // scene is refused.
            reading_.insert(normalized);
            const Json& root = files_[static_cast<size_t>(file)].root;
            RequireObject(root, file, "", "", "", "a scene {\"scene\": NAME, \"objects\": [...]}");
            for (auto it = root.begin(); it != root.end(); ++it) {
                const std::string p = Token(it.key());
                if (it.key() == "scene") {
                    // The "scene" key may be left out, but a name that is given must match the one
                    // asked for.
                    if (!it.value().is_string() || it.value().get<std::string>() != desc_->name) {
                        Fail(file, p, false, "", "scene",
                             fmt::format("expected \"{}\" (the file's name), got {}", desc_->name,
                                         DescribeJson(it.value())));
                    }
                } else if (it.key() != "objects") {
                    Fail(file, p, true, "", "", "unknown key '" + it.key() + "' (scene, objects)");
                }
            }
            if (!root.contains("objects"))
                Fail(file, "", false, "", "", "the scene has no \"objects\"");
            // Scope 0 holds the ids of the scene and of what it includes directly. It must exist
            // before the first object registers an id in it.
            scopes_.emplace_back();
            List(root["objects"], file, "/objects", -1, "", 0, 0, &desc_->roots);
            // The flag has a meaning on roots alone, so one set deeper is lifted to its root: a
            // flagged grandchild keeps the whole tree.
            for (int r : desc_->roots) desc_->objects[static_cast<size_t>(r)].keep = AnyKeep(r);
            // Comes after the whole tree is read, so that references can point forward and prefab
            // overrides are already in place.
            Resolve();
        } catch (const ParseFailure&) {
            return nullptr;
        } catch (const std::exception& e) {
            // Passing false prevents a throw: this handler is outside the try block, so a
            // ParseFailure from here would escape to the caller.
            Message(fmt::format("scenes/{}.json: cannot be loaded: {}", desc_->name, e.what()),
                    false);
            return nullptr;
        }
        // A prefab used twice is loaded twice, so its path can stand here more than once.
        for (const SourceFile& f : files_) desc_->files.push_back(f.path);
        return desc_;
    }

    // Every file read, with the text it had: what a parse's result depends on, with the type
    // registry and the assets, which only ever grow.
    std::vector<std::pair<std::string, std::string>> TakeSources() {
        std::vector<std::pair<std::string, std::string>> sources;
        // Moves the texts out, so this is to be called once and after Run. Line numbers for
        // messages are counted in these texts and cannot be worked out afterwards.
        for (SourceFile& f : files_) sources.emplace_back(f.path, std::move(f.text));
        return sources;
    }

private:
    // Objects nest this deep at most; the recursion below stays far from the stack's end.
    static constexpr int kMaxDepth = 200;

    // ---- messages ----

    void Message(std::string text, bool unwind = true) {
        if (error_) *error_ = std::move(text);
        if (unwind) throw ParseFailure{};
    }

    std::string Where(int file, const std::string& pointer, bool atKey) const {
        const SourceFile& f = files_[static_cast<size_t>(file)];
        size_t offset = atKey ? f.positions->KeyOffset(pointer) : f.positions->ValueOffset(pointer);
        // A pointer the position map does not know falls back to the start of the file, so the
        // message still names the file.
        if (offset == JsonPositions::npos) offset = 0;
        const TextLocation at = LocateOffset(f.text, offset);
        return fmt::format("{}:{}:{}", f.path, at.line, at.column);
    }

    // "FILE:LINE:COLUMN: OBJECT/PATH: Type.field: what is wrong", leaving out empty parts.
    [[noreturn]] void Fail(int file, const std::string& pointer, bool atKey,
                           const std::string& objectPath, const std::string& field,
                           const std::string& what) {
        std::string text = Where(file, pointer, atKey) + ": ";
        if (!objectPath.empty()) text += objectPath + ": ";
        if (!field.empty()) text += field + ": ";
        text += what;
        Message(std::move(text));
        // Message has already thrown. This line keeps the promise of [[noreturn]] visible to the
        // compiler.
        throw ParseFailure{};
    }

    void RequireObject(const Json& j, int file, const std::string& pointer, const std::string& path,
                       const std::string& field, const char* what) {
        if (!j.is_object()) {
            Fail(file, pointer, false, path, field,
                 fmt::format("expected {}, got {}", what, DescribeJson(j)));
        }
    }

    std::string String(const Json& j, int file, const std::string& pointer, const std::string& path,
                       const std::string& field) {
        if (!j.is_string()) {
            Fail(file, pointer, false, path, field, "expected a string, got " + DescribeJson(j));
        }
        return j.get<std::string>();
    }

    bool Flag(const Json& j, int file, const std::string& pointer, const std::string& path,
              const std::string& field) {
        if (!j.is_boolean()) {
            Fail(file, pointer, false, path, field,
                 "expected true or false, got " + DescribeJson(j));
        }
        return j.get<bool>();
    }

    vec3 Vector(const Json& j, int file, const std::string& pointer, const std::string& path,
                const std::string& field) {
        float c[3];
        std::string what;
        // On failure the converter's own text becomes the message; c is read after success only.
        if (!NumbersFromJson(j, 3, c, &what)) Fail(file, pointer, false, path, field, what);
        return vec3(c[0], c[1], c[2]);
    }

    // ---- files ----

    // Reads and parses a content file; `from*` say where it was named, for the message if it is
    // missing. Returns its index in files_.
    int Load(const std::string& path, int fromFile, const std::string& fromPointer,
             const std::string& fromPath) {
        SourceFile f;
        f.path = path;
        if (!library_.ReadFile(path, &f.text)) {
            if (fromFile < 0) Message(path + ": no such scene");
            Fail(fromFile, fromPointer, false, fromPath, "", "cannot find '" + path + "'");
        }
        try {
            // The last two arguments ask for exceptions on bad input and for comments in the file
            // to be skipped.
            f.root = Json::parse(f.text, nullptr, true, true);
        } catch (const Json::parse_error& e) {
            std::string what = e.what();
            // The library puts its own error number and position before these words. They are cut
            // off, as the location is given in the form the other messages use.
            const size_t at = what.find("syntax error");
            if (at != std::string::npos) what = what.substr(at);
            // The library counts bytes from 1, so byte 12 is offset 11. A 0 is kept at 0 so that
            // the subtraction cannot wrap round.
            const TextLocation loc = LocateOffset(f.text, e.byte > 0 ? e.byte - 1 : 0);
            Message(fmt::format("{}:{}:{}: {}", path, loc.line, loc.column, what));
        } catch (const Json::exception& e) {
            Message(fmt::format("{}: {}", path, e.what()));
        }
        f.positions = std::make_unique<JsonPositions>(f.text);
        // From here on f is moved from, so the duplicate check below reads the stored file.
        files_.push_back(std::move(f));
        const int index = static_cast<int>(files_.size() - 1);
        // The parsed tree holds one value per key, so a key written twice has to be found by the
        // scan of the text.
        if (!files_.back().positions->duplicateKey().empty()) {
            const SourceFile& back = files_.back();
            const TextLocation at = LocateOffset(back.text, back.positions->duplicateKeyOffset());
            const std::string& dup = back.positions->duplicateKey();
            // The duplicate comes as a pointer: "/objects/0/a~1b" is cut after its last slash to
            // "a~1b" and shown as "a/b".
            Message(fmt::format("{}:{}:{}: '{}' appears twice in one object", back.path, at.line,
                                at.column, UnescapeToken(dup.substr(dup.rfind('/') + 1))));
        }
        return index;
    }

    // ---- objects ----

    void List(const Json& list, int file, const std::string& pointer, int parent,
              const std::string& parentPath, int scope, int depth, std::vector<int>* out) {
        if (!list.is_array()) {
            Fail(file, pointer, false, parentPath, "",
                 "expected an array of objects, got " + DescribeJson(list));
        }
        // An include adds as many indices to out as its own list yields, perhaps none, while other
        // entries add one each. The size of out therefore need not match that of the list.
        for (size_t k = 0; k < list.size(); ++k) {
            Entry(list[k], file, pointer + "/" + std::to_string(k), parent, parentPath, scope,
                  depth, out);
        }
    }

    void Entry(const Json& e, int file, const std::string& pointer, int parent,
               const std::string& parentPath, int scope, int depth, std::vector<int>* out) {
        RequireObject(e, file, pointer, parentPath, "", "an object, an include or a prefab");
        // Depth is 0 at the roots, so 200 still passes and 201 is refused. An include adds no
        // level, since its objects take the place of the entry.
        if (depth > kMaxDepth)
            Fail(file, pointer, false, parentPath, "", "objects nest too deeply");
        // An entry with both keys goes to Include, which then refuses "prefab" as an extra key.
        if (e.contains("include")) {
            Include(e, file, pointer, parent, parentPath, scope, depth, out);
        } else if (e.contains("prefab")) {
            out->push_back(Prefab(e, file, pointer, parent, parentPath, scope, depth));
        } else {
            out->push_back(Object(e, file, pointer, parent, parentPath, scope, depth, nullptr));
        }
    }

    // Appending can move the whole vector, so a reference obtained from At must not be held across
    // a call that may create objects. The parent already has its index here, which gives the order
    // of parents before children that BuildScene insists on.
    int NewObject(const std::string& name, int parent, const std::string& parentPath) {
        ObjectDesc o;
        o.name = name;
        o.path = Join(parentPath, name);
        o.parent = parent;
        desc_->objects.push_back(std::move(o));
        return static_cast<int>(desc_->objects.size() - 1);
    }

    ObjectDesc& At(int index) { return desc_->objects[static_cast<size_t>(index)]; }

    // The slash is reserved because object paths join names with it and Override splits its keys
    // at it. A child with a slash in its name could not be reached by an override.
    std::string Name(const Json& j, int file, const std::string& pointer,
                     const std::string& parentPath) {
        std::string name = String(j, file, pointer, parentPath, "name");
        if (name.find('/') != std::string::npos) {
            Fail(file, pointer, false, parentPath, "name", "a name cannot contain '/'");
        }
        return name;
    }

    // Ids are unique within a scope and not within the whole scene: two instances of one prefab
    // may both contain "door". An included file shares the scope of the file that includes it, so
    // the two can clash.
    void Register(int scope, const Json& j, int file, const std::string& pointer, int object) {
        const std::string& path = At(object).path;
        const std::string id = String(j, file, pointer, path, "id");
        if (id.empty() || id.find(':') != std::string::npos || id[0] == '@') {
            Fail(file, pointer, false, path, "id", "an id is a non-empty name without '@' or ':'");
        }
        auto& ids = scopes_[static_cast<size_t>(scope)];
        if (auto it = ids.find(id); it != ids.end()) {
            Fail(file, pointer, false, path, "id",
                 fmt::format("duplicate id '{}' (first at {})", id,
                             Where(it->second.file, it->second.pointer, false)));
        }
        ids.emplace(id, IdSite{object, file, pointer});
    }

    // Keys shared by objects and prefab instances; false if `key` is none of them.
    bool Property(const std::string& key, const Json& v, int file, const std::string& p, int object,
                  int scope) {
        const std::string path = At(object).path;
        if (key == "id") {
            Register(scope, v, file, p, object);
        } else if (key == "tag") {
            At(object).tag = String(v, file, p, path, key);
        } else if (key == "layer") {
            // The range is tested in 64 bits before the value is narrowed to int; otherwise
            // 4294967296 could wrap to 0 and pass.
            if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 31) {
                Fail(file, p, false, path, key, "expected a layer 0..31, got " + DescribeJson(v));
            }
            At(object).layer = v.get<int>();
        } else if (key == "active") {
            At(object).active = Flag(v, file, p, path, key);
        } else if (key == "dontDestroyOnLoad") {
            At(object).keep = Flag(v, file, p, path, key);
        } else if (key == "position") {
            At(object).position = Vector(v, file, p, path, key);
        } else if (key == "rotation") {
            At(object).rotation = EulerToQuat(Vector(v, file, p, path, key));
        } else if (key == "scale") {
            At(object).scale = Vector(v, file, p, path, key);
        } else {
            // The caller decides what is left: Object still knows "components" and "children",
            // Prefab still knows "set".
            return false;
        }
        return true;
    }

    int Object(const Json& o, int file, const std::string& pointer, int parent,
               const std::string& parentPath, int scope, int depth,
               const std::string* nameOverride) {
        std::string name;
        // Checked even when the name of an instance replaces it, so a bad name in a prefab file is
        // reported either way.
        if (o.contains("name")) name = Name(o["name"], file, pointer + "/name", parentPath);
        if (nameOverride) {
            name = *nameOverride;
        } else if (!o.contains("name")) {
            Fail(file, pointer, false, parentPath, "", "the object has no \"name\"");
        }
        const int index = NewObject(name, parent, parentPath);
        // A copy, because reading the children can move the objects and would leave a reference
        // dangling.
        const std::string path = At(index).path;
        for (auto it = o.begin(); it != o.end(); ++it) {
            const std::string& key = it.key();
            const std::string p = pointer + Token(key);
            if (key == "name" || Property(key, it.value(), file, p, index, scope)) continue;
            if (key == "components") {
                if (!it.value().is_array()) {
                    Fail(file, p, false, path, key,
                         "expected an array of components, got " + DescribeJson(it.value()));
                }
                for (size_t k = 0; k < it.value().size(); ++k) {
                    Component(it.value()[k], file, p + "/" + std::to_string(k), index, scope);
                }
            } else if (key == "children") {
                std::vector<int> children;
                // Gathered in a local list, since this object can move in memory while its
                // children are created. It is looked up again by index afterwards.
                List(it.value(), file, p, index, path, scope, depth + 1, &children);
                auto& mine = At(index).children;
                mine.insert(mine.end(), children.begin(), children.end());
            } else {
                Fail(file, p, true, path, "",
                     "unknown key '" + key +
                         "' (name, id, tag, layer, active, position, rotation, scale, "
                         "dontDestroyOnLoad, components, children)");
            }
        }
        return index;
    }

    void Component(const Json& c, int file, const std::string& pointer, int object, int scope) {
        const std::string path = At(object).path;
        RequireObject(c, file, pointer, path, "", "a component {\"type\": NAME, ...}");
        if (!c.contains("type"))
            Fail(file, pointer, false, path, "", "the component has no \"type\"");
        const std::string typeName = String(c["type"], file, pointer + "/type", path, "");
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type) {
            Fail(file, pointer + "/type", false, path, "",
                 "unknown component type '" + typeName + "'");
        }
        // A type without a create function can still be named in an override, which matches
        // through IsA, but no component can be made from it.
        if (!type->create) {
            Fail(file, pointer + "/type", false, path, "",
                 typeName + " is an abstract type and cannot be added");
        }
        ComponentDesc desc;
        desc.type = type;
        for (auto it = c.begin(); it != c.end(); ++it) {
            if (it.key() == "type") continue;
            const std::string p = pointer + Token(it.key());
            const FieldInfo* field = FindField(*type, it.key(), file, p, path);
            desc.fields.push_back(ReadEntry(*type, *field, it.value(), file, p, path, scope));
        }
        // Components are attached in array order. References store this position and BuildScene
        // uses it to find the live component, so the order must not change later.
        At(object).components.push_back(std::move(desc));
    }

    // Does not return null: a name that is no field ends in Fail, and a static gets a message of
    // its own.
    const FieldInfo* FindField(const TypeInfo& type, const std::string& name, int file,
                               const std::string& pointer, const std::string& path) {
        const std::string label = type.name + "." + name;
        if (const FieldInfo* f = type.FindField(name)) return f;
        if (type.FindStatic(name)) {
            Fail(file, pointer, true, path, label, "a static cannot be set from a scene");
        }
        Fail(file, pointer, true, path, label, "unknown field");
    }

    // File, scope and pointer are stored with the value because references are resolved much
    // later. By then they are the only record of whose ids apply and which line to name in a
    // message.
    FieldEntry ReadEntry(const TypeInfo& type, const FieldInfo& field, const Json& value, int file,
                         const std::string& pointer, const std::string& path, int scope) {
        FieldEntry e;
        e.field = &field;
        e.file = file;
        e.scope = scope;
        e.pointer = pointer;
        ValueError error;
        if (!ReadFieldValue(field, value, pointer, assets_, &e.value, &error)) {
            // The reader reports where inside the value the mistake lies, so its pointer is used
            // and not that of the whole field.
            Fail(file, error.pointer, error.atKey, path, type.name + "." + field.name, error.what);
        }
        return e;
    }

    // ---- includes and prefabs ----

    void Include(const Json& e, int file, const std::string& pointer, int parent,
                 const std::string& parentPath, int scope, int depth, std::vector<int>* out) {
        for (auto it = e.begin(); it != e.end(); ++it) {
            if (it.key() != "include") {
                Fail(file, pointer + Token(it.key()), true, parentPath, "",
                     "an include takes no other keys");
            }
        }
        const std::string p = pointer + "/include";
        const std::string name = String(e["include"], file, p, parentPath, "include");
        std::string path;
        // An include is relative to the folder of the file that names it: "../shared/trees.json"
        // in "scenes/town.json" becomes "shared/trees.json".
        if (!NormalizePath(Directory(files_[static_cast<size_t>(file)].path) + name, &path)) {
            Fail(file, p, false, parentPath, "include",
                 "'" + name + "' is outside the content folder");
        }
        const int included = Enter(path, file, p, parentPath, "include");
        const Json& root = files_[static_cast<size_t>(included)].root;
        RequireObject(root, included, "", parentPath, "", "an object {\"objects\": [...]}");
        for (auto it = root.begin(); it != root.end(); ++it) {
            if (it.key() != "objects") {
                Fail(included, Token(it.key()), true, "", "",
                     "unknown key '" + it.key() + "' (an included file has only \"objects\")");
            }
        }
        if (!root.contains("objects")) {
            Fail(included, "", false, "", "", "the included file has no \"objects\"");
        }
        // Parent, scope, depth and out are passed on unchanged, so the included objects land where
        // the include stood and share ids with their surroundings.
        List(root["objects"], included, "/objects", parent, parentPath, scope, depth, out);
        // Once the file is done it may be used again, so two includes of it side by side are not
        // taken for a cycle.
        reading_.erase(path);
    }

    // Starts reading a file that includes or prefabs name, refusing one that is already being
    // read further up (it would include itself forever).
    int Enter(const std::string& path, int file, const std::string& pointer,
              const std::string& objectPath, const char* key) {
        // The set holds the chain of files open at this moment, in normalized form, so a cycle is
        // found however the files spell each other's names.
        if (reading_.count(path)) {
            Fail(file, pointer, false, objectPath, key, "'" + path + "' includes itself");
        }
        const int index = Load(path, file, pointer, objectPath);
        reading_.insert(path);
        return index;
    }

    // Builds the prefab's own object in full first and then lays the keys of the instance over it,
    // so the instance wins where both set a value. Returns the index of the instance's root.
    int Prefab(const Json& e, int file, const std::string& pointer, int parent,
               const std::string& parentPath, int scope, int depth) {
        const std::string p = pointer + "/prefab";
        const std::string name = String(e["prefab"], file, p, parentPath, "prefab");
        std::string path;
        // Unlike an include, a prefab is named from the content folder, wherever the file that
        // uses it lies.
        if (!NormalizePath(name, &path)) {
            Fail(file, p, false, parentPath, "prefab",
                 "'" + name + "' is outside the content folder");
        }
        std::string nameOverride;
        const bool named = e.contains("name");
        // Needed before the object is created, because its path and those of its children are
        // built from the name.
        if (named) nameOverride = Name(e["name"], file, pointer + "/name", parentPath);

        const int prefab = Enter(path, file, p, parentPath, "prefab");
        const Json& root = files_[static_cast<size_t>(prefab)].root;
        RequireObject(root, prefab, "", "", "", "a prefab {\"object\": {...}}");
        for (auto it = root.begin(); it != root.end(); ++it) {
            if (it.key() != "object") {
                Fail(prefab, Token(it.key()), true, "", "",
                     "unknown key '" + it.key() + "' (a prefab file has only \"object\")");
            }
        }
        if (!root.contains("object"))
            Fail(prefab, "", false, "", "", "the prefab has no \"object\"");
        RequireObject(root["object"], prefab, "/object", "", "", "an object");
        // Ids inside the prefab are its own: each instance gets a fresh scope.
        const int inner = static_cast<int>(scopes_.size());
        scopes_.emplace_back();
        // The scene has scope 0, so the first instance read gets 1. Prefabs nested in this one add
        // scopes during the call, so inner is noted beforehand and not taken from the size
        // afterwards.
        const int index = Object(root["object"], prefab, "/object", parent, parentPath, inner,
                                 depth, named ? &nameOverride : nullptr);
        reading_.erase(path);

        for (auto it = e.begin(); it != e.end(); ++it) {
            const std::string& key = it.key();
            const std::string kp = pointer + Token(key);
            // Uses the outer scope, so an "id" written on the instance names its root for the file
            // that places it. An "id" on the prefab's own object is known inside the prefab only.
            if (key == "prefab" || key == "name" ||
                Property(key, it.value(), file, kp, index, scope)) {
                continue;
            }
            if (key == "set") {
                RequireObject(it.value(), file, kp, At(index).path, "set",
                              "an object {\"Type.field\": value, \"Child/Type.field\": value}");
                // Instances nested in this prefab had their "set" entries applied while the object
                // was built, so the outermost instance has the last word.
                for (auto s = it.value().begin(); s != it.value().end(); ++s) {
                    Override(index, s.key(), s.value(), file, kp + Token(s.key()), scope);
                }
            } else {
                Fail(file, kp, true, At(index).path, "",
                     "unknown key '" + key +
                         "' (prefab, name, id, tag, layer, active, position, rotation, scale, "
                         "dontDestroyOnLoad, set)");
            }
        }
        return index;
    }

    // A "set" entry of a prefab instance: "Type.field" on the prefab's root or
    // "Child/Grandchild/Type.field" below it. Its value is the scene's, so its ids are too.
    void Override(int instance, const std::string& key, const Json& value, int file,
                  const std::string& pointer, int scope) {
        // "Cart/Wheel/Light.color" splits at its last slash into the child path "Cart/Wheel" and
        // the member "Light.color", and that splits at its last dot into type "Light" and field
        // "color".
        const size_t slash = key.rfind('/');
        const std::string childPath = slash == std::string::npos ? "" : key.substr(0, slash);
        const std::string member = slash == std::string::npos ? key : key.substr(slash + 1);
        const size_t dot = member.rfind('.');
        // Refuses a member with one half missing, such as ".color" or "Light.".
        if (dot == std::string::npos || dot == 0 || dot + 1 == member.size()) {
            Fail(file, pointer, true, At(instance).path, "",
                 "'" + key + "': expected \"Type.field\" or \"Child/Type.field\"");
        }
        int target = instance;
        // The loop works on views into childPath, which must outlive it. The walk starts below the
        // instance's root, so giving the instance another name does not change its keys.
        std::string_view rest = childPath;
        while (!rest.empty()) {
            const size_t s = rest.find('/');
            const std::string_view part = rest.substr(0, s);
            rest = s == std::string_view::npos ? std::string_view() : rest.substr(s + 1);
            int found = -1;
            for (int c : At(target).children)
                if (At(c).name == part) {
                    // Of several children with the same name, the first one counts.
                    found = c;
                    break;
                }
            if (found < 0) {
                Fail(file, pointer, true, At(target).path, "",
                     fmt::format("no child '{}' in the prefab", part));
            }
            target = found;
        }
        const std::string typeName = member.substr(0, dot);
        const std::string fieldName = member.substr(dot + 1);
        const std::string& path = At(target).path;
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type) Fail(file, pointer, true, path, "", "unknown component type '" + typeName + "'");
        // The named type may be a base of the component's type, and the first component that fits
        // is taken. The field is then looked up on the type as named in the key, not on the
        // component's own type.
        ComponentDesc* component = nullptr;
        for (ComponentDesc& c : At(target).components)
            if (c.type->IsA(*type)) {
                component = &c;
                break;
            }
        if (!component) Fail(file, pointer, true, path, "", "the object has no " + typeName);
        const FieldInfo* field = FindField(*type, fieldName, file, pointer, path);
        FieldEntry entry = ReadEntry(*type, *field, value, file, pointer, path, scope);
        for (FieldEntry& existing : component->fields)
            if (existing.field == field) {
                // The whole entry is replaced, so file, scope and pointer become those of the
                // override too. An id in the new value is then looked up where the override was
                // written, and messages point there.
                existing = std::move(entry);
                return;
            }
        // A field the prefab itself did not set gets a new entry at the end.
        component->fields.push_back(std::move(entry));
    }

    // Stops at the first flagged object. The recursion goes no deeper than the nesting limit that
    // Entry enforces.
    bool AnyKeep(int object) {
        if (At(object).keep) return true;
        for (int c : At(object).children)
            if (AnyKeep(c)) return true;
        return false;
    }

    // ---- references, once every object is known ----

    struct Context {
        int file;
        // Belongs to the file that wrote the value. For an override this differs from the scope of
        // the object it lands on.
        int scope;
        // Refers into desc_->objects, which no longer grows once references are being resolved.
        const std::string& path;
        std::string label;
    };

    // Searches a single scope and does not fall back to an outer one, so a prefab file cannot
    // reach an object of the scene that uses it by id.
    int Lookup(const Context& at, const std::string& id, const std::string& pointer) {
        const auto& ids = scopes_[static_cast<size_t>(at.scope)];
        auto it = ids.find(id);
        if (it == ids.end())
            Fail(at.file, pointer, false, at.path, at.label, "unknown id '" + id + "'");
        return it->second.object;
    }

    // Returns a position in the object's component list. A component of a derived type fits too,
    // and of several that fit the first is taken.
    int ComponentOf(const Context& at, int object, const TypeInfo& type, const std::string& id,
                    const std::string& pointer) {
        const auto& components = At(object).components;
        for (size_t k = 0; k < components.size(); ++k)
            if (components[k].type->IsA(type)) return static_cast<int>(k);
        Fail(at.file, pointer, false, at.path, at.label,
             fmt::format("'{}' has no {} component", id, type.name));
    }

    void Resolve() {
        // The scope is taken from each entry and not from the object, because one component can
        // mix fields set by the prefab with fields set by an instance.
        for (size_t o = 0; o < desc_->objects.size(); ++o) {
            for (ComponentDesc& c : desc_->objects[o].components) {
                for (FieldEntry& e : c.fields) {
                    const Context at{e.file, e.scope, desc_->objects[o].path,
                                     c.type->name + "." + e.field->name};
                    Resolve(e.value, at);
                }
            }
        }
    }

    void Resolve(FieldValue& v, const Context& at) {
        switch (v.kind) {
            case FieldKind::ObjectRef:
                // An empty id means that no object is referred to, so no lookup is made and the
                // index stays as it was read.
                if (!v.refId.empty()) v.object = Lookup(at, v.refId, v.pointer);
                break;
            case FieldKind::ComponentRef:
                if (!v.refId.empty()) {
                    v.object = Lookup(at, v.refId, v.pointer);
                    v.component = ComponentOf(at, v.object, *v.refType, v.refId, v.pointer);
                }
                break;
            case FieldKind::Array:
                // Arrays and records can hold references at any depth, so both call back into this
                // method with the same context.
                for (FieldValue& item : v.items) Resolve(item, at);
                break;
            case FieldKind::Record:
                for (auto& [field, value] : v.fields) Resolve(value, at);
                break;
            case FieldKind::Event:
                for (CallValue& call : v.calls) ResolveCall(call, at);
                break;
            default:
                break;
        }
    }

    void ResolveCall(CallValue& call, const Context& at) {
        // There is no test for an empty id here as there is for plain references. Register refuses
        // empty ids, so a call without a target ends as an unknown id.
        call.object = Lookup(at, call.targetId, call.targetPointer);
        const auto& components = At(call.object).components;
        if (call.targetType) {
            // With the type given, what remains is to find the component; the operation and its
            // argument are not read again here.
            call.component =
                ComponentOf(at, call.object, *call.targetType, call.targetId, call.targetPointer);
        } else {
            // A bare "@id": the first component of the object that has the operation.
            for (size_t k = 0; k < components.size() && call.component < 0; ++k) {
                if (components[k].type->FindOp(call.opName)) call.component = static_cast<int>(k);
            }
            if (call.component < 0) {
                Fail(at.file, call.opPointer, false, at.path, at.label,
                     fmt::format("no component of '{}' has an operation '{}'", call.targetId,
                                 call.opName));
            }
            // Which operation is meant, and so what argument it takes, depends on the component
            // just found. That is why the argument is read here and not together with the rest of
            // the field.
            call.op = components[static_cast<size_t>(call.component)].type->FindOp(call.opName);
            call.argValue.resize(1);
            ValueError error;
            if (!ReadOpArgument(*call.op, call.hasArg ? &call.arg : nullptr,
                                call.hasArg ? call.argPointer : call.pointer, assets_,
                                &call.argValue[0], &error)) {
                Fail(at.file, error.pointer, error.atKey, at.path, at.label, error.what);
            }
            // An operation that takes nothing ends with an empty list, not with the blank value
            // made by the resize above.
            if (call.op->arg == ArgKind::None) call.argValue.clear();
            // The raw JSON has been turned into argValue, so the finished description need not
            // carry it.
            call.arg = nullptr;
        }
        // An argument can itself hold a reference, and its ids are looked up in the same scope as
        // the call's target.
        for (FieldValue& a : call.argValue) Resolve(a, at);
    }

    const SceneLibrary& library_;
    const Assets& assets_;
    std::string* error_;
    std::shared_ptr<SceneDesc> desc_;
    std::deque<SourceFile> files_;  // a deque: roots stay put while more files are read
    // One table of ids per scope, indexed by the scope number that entries carry. Tables stay
    // after their file is read, because Resolve needs them at the end.
    std::deque<std::map<std::string, IdSite, std::less<>>> scopes_;
    std::set<std::string> reading_;  // includes and prefabs being read, to refuse cycles
};

// The last scenes parsed in this process, newest first. Levels load the same large scene again
// and again; reading its files is cheap next to parsing and checking them, so an entry is used
// when every file it was parsed from reads the same now. Failures are never kept, so their
// messages come from a real parse.
struct ParsedScene {
    std::string key;  // content folder and scene name
    // Path and full text of each file the parse read; both are needed to tell whether the result
    // still holds.
    std::vector<std::pair<std::string, std::string>> sources;
    // Const and shared, so a description dropped from the cache lives on for a caller that is
    // still building from it.
    std::shared_ptr<const SceneDesc> desc;
};
// Storing a ninth scene pushes out the one at the back, which has gone unused the longest.
constexpr size_t kParsedScenes = 8;
// Guards the list itself. The entries are const, so a thread that holds a shared_ptr to one can
// read it without the lock.
std::mutex g_parsedMutex;
std::deque<std::shared_ptr<const ParsedScene>> g_parsed;

}  // namespace

// ---- SceneLibrary ------------------------------------------------------------------------------

SceneLibrary::SceneLibrary(std::string contentDir) : contentDir_(std::move(contentDir)) {}

SceneLibrary::~SceneLibrary() = default;

void SceneLibrary::SetContentDir(std::string dir) {
    std::lock_guard lock(mutex_);
    contentDir_ = std::move(dir);
}

std::string SceneLibrary::contentDir() const {
    std::lock_guard lock(mutex_);
    // A copy made under the lock, since another thread may set a new folder at any time.
    return contentDir_;
}

void SceneLibrary::AddFile(std::string relativePath, std::string text) {
    std::string path;
    if (!NormalizePath(relativePath, &path)) path = std::move(relativePath);
    std::lock_guard lock(mutex_);
    // A later text for the same path replaces the earlier one. No parse needs to be dropped,
    // because Parse compares the texts on its next call.
    files_[path] = std::move(text);
}

bool SceneLibrary::Exists(std::string_view sceneName) const {
    // Passing null for the text asks whether the file can be found and skips reading its contents.
    return ReadFile("scenes/" + std::string(sceneName) + ".json", nullptr);
}

std::vector<std::string> SceneLibrary::SceneNames() const {
    std::set<std::string> names;
    auto add = [&](std::string_view file) {
        // "town.json" gives "town", while a bare ".json" would leave an empty name and is skipped.
        // Files in subfolders are not listed.
        if (file.size() > 5 && file.substr(file.size() - 5) == ".json" &&
            file.find('/') == std::string_view::npos) {
            names.insert(std::string(file.substr(0, file.size() - 5)));
        }
    };
    std::string dir;
    {
        std::lock_guard lock(mutex_);
        dir = contentDir_;
        // Files in memory and on disk feed one set, so a scene found in both is listed once and
        // the names come out sorted.
        for (auto& [path, text] : files_)
            if (path.rfind("scenes/", 0) == 0) add(std::string_view(path).substr(7));
    }
    std::error_code ec;
    // The error code keeps a missing folder from throwing: the loop then ends at once and the
    // scenes held in memory are still returned.
    for (auto it = std::filesystem::directory_iterator(dir + "/scenes", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec)) add(it->path().filename().string());
    }
    return {names.begin(), names.end()};
}

bool SceneLibrary::ReadFile(const std::string& relativePath, std::string* text) const {
    std::string path;
    if (!NormalizePath(relativePath, &path)) return false;
    std::string dir;
    {
        std::lock_guard lock(mutex_);
        // Looked up before the disk, so a file added in memory hides one with the same path in the
        // content folder.
        if (auto it = files_.find(path); it != files_.end()) {
            if (text) *text = it->second;
            return true;
        }
        // Copied so that the disk is read without holding the lock.
        dir = contentDir_;
    }
    // Binary mode keeps line ends as they are, so offsets and the comparison of texts work on the
    // same bytes on every platform.
    std::ifstream in(dir + "/" + path, std::ios::binary);
    if (!in) return false;
    if (text) {
        std::ostringstream s;
        s << in.rdbuf();
        *text = s.str();
    }
    return true;
}

std::shared_ptr<const SceneDesc> SceneLibrary::Parse(std::string_view sceneName,
                                                     std::string* error) const {
    // The folder is part of the key because two libraries can hold different scenes of the same
    // name.
    const std::string key = contentDir() + '\n' + std::string(sceneName);
    std::shared_ptr<const ParsedScene> kept;
    {
        std::lock_guard lock(g_parsedMutex);
        for (const auto& p : g_parsed)
            if (p->key == key) {
                // The shared_ptr keeps the entry alive if another thread drops it from the list
                // while its files are being compared.
                kept = p;
                break;
            }
    }
    if (kept) {
        // Read outside the lock: loads on other threads need not wait for these files.
        std::string text;
        bool same = true;
        // Goes through this library's ReadFile, so its in-memory files count too. Two libraries
        // with the same folder but different added files have the same key and are told apart
        // here.
        for (const auto& [path, was] : kept->sources)
            if (!ReadFile(path, &text) || text != was) {
                same = false;
                break;
            }
        if (same) {
            std::lock_guard lock(g_parsedMutex);
            // The entry may have left the list in the meantime, and its description is returned
            // all the same. If it is still there it moves to the front: using c in a, b, c gives
            // c, a, b.
            auto it = std::find(g_parsed.begin(), g_parsed.end(), kept);
            if (it != g_parsed.end()) std::rotate(g_parsed.begin(), it, it + 1);
            return kept->desc;
        }
    }
    // The error text is written by a parse that fails. A scene taken from the cache leaves it
    // untouched, so callers must go by the returned pointer.
    SceneParser parser(*this, Assets::Shared(), error);
    std::shared_ptr<const SceneDesc> desc = parser.Run(sceneName);
    if (!desc) return nullptr;
    auto parsed = std::make_shared<ParsedScene>();
    parsed->key = key;
    // Takes the texts the parser worked from and does not read the files again, so a file changed
    // during the parse cannot be paired with the old result.
    parsed->sources = parser.TakeSources();
    parsed->desc = desc;
    std::lock_guard lock(g_parsedMutex);
    // Drops an entry whose files have changed, or one another thread stored during this parse, so
    // that a key appears once in the list.
    std::erase_if(g_parsed, [&](const auto& p) { return p->key == key; });
    g_parsed.push_front(std::move(parsed));
    if (g_parsed.size() > kParsedScenes) g_parsed.pop_back();
    return desc;
}

void SceneLibrary::ForgetParses() {
    std::lock_guard lock(g_parsedMutex);
    // Descriptions already handed out stay valid, as their holders share ownership of them.
    g_parsed.clear();
}

// ---- building --------------------------------------------------------------------------------

bool BuildScene(Engine& engine, const SceneDesc& desc, std::vector<GameObject*>* roots,
                std::string* error) {
    // Both tables run parallel to the description, so the object and component indices stored by
    // the parser lead straight to the live ones.
    std::vector<GameObject*> made(desc.objects.size(), nullptr);
    std::vector<std::vector<Component*>> components(desc.objects.size());
    std::vector<GameObject*> madeRoots;
    // Undoes a partial build. It is enough to discard the roots, since the other objects were
    // created below them. The caller's roots list is not written on this path.
    auto fail = [&](const std::string& what) {
        for (GameObject* r : madeRoots) engine.DiscardDetached(r);
        if (error) *error = fmt::format("scene {}: {}", desc.name, what);
        return false;
    };
    try {
        for (size_t i = 0; i < desc.objects.size(); ++i) {
            const ObjectDesc& d = desc.objects[i];
            // The parent must have been made already: object 3 may have parent 2, but with 3 or 5
            // the table would still hold null.
            if (d.parent >= static_cast<int>(i)) return fail("objects out of order");
            GameObject* parent = d.parent >= 0 ? made[static_cast<size_t>(d.parent)] : nullptr;
            GameObject* o = engine.CreateDetached(d.name, parent);
            // Noted before anything else is done to the object, so a failure on a later line
            // discards it too.
            if (!parent) madeRoots.push_back(o);
            made[i] = o;
            o->tag = d.tag;
            o->layer = d.layer;
            o->SetActive(d.active);
            o->transform().localPosition = d.position;
            o->transform().localRotation = d.rotation;
            o->transform().localScale = d.scale;
        }
        // Every component exists before any field is written, so references find their targets.
        for (size_t i = 0; i < desc.objects.size(); ++i) {
            for (const ComponentDesc& c : desc.objects[i].components) {
                Component* added = made[i]->AddComponent(*c.type);
                if (!added) return fail(c.type->name + " cannot be added");
                // Added in the order of the description, so components[i][k] is the live form of
                // desc.objects[i].components[k].
                components[i].push_back(added);
            }
        }
        RefTargets refs;
        // An index out of range makes at() throw, which the handler below turns into an ordinary
        // failure with the objects discarded.
        refs.object = [&](int o) { return made.at(static_cast<size_t>(o)); };
        refs.component = [&](int o, int c) {
            return components.at(static_cast<size_t>(o)).at(static_cast<size_t>(c));
        };
        for (size_t i = 0; i < desc.objects.size(); ++i) {
            const auto& cs = desc.objects[i].components;
            for (size_t k = 0; k < cs.size(); ++k) {
                for (const FieldEntry& e : cs[k].fields) {
                    // Entries are written in list order. A field without an entry is not touched
                    // and keeps the value its component was created with.
                    WriteFieldValue(*e.field, e.value, e.field->address(components[i][k]), refs);
                }
            }
        }
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    // Only now that nothing can fail: on an object not yet in the world this only sets the flag,
    // and the engine files the root among the kept ones when the scene goes live.
    for (size_t r = 0; r < desc.roots.size(); ++r) {
        if (RootKept(desc, r)) engine.DontDestroyOnLoad(made[static_cast<size_t>(desc.roots[r])]);
    }
    // Handed over on success only. The objects were created detached and this function does not
    // put them into the world, so that step is left to the caller.
    if (roots) *roots = std::move(madeRoots);
    return true;
}

}  // namespace wf

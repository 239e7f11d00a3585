/*
 * Keeps one process-wide table of component types and answers lookups by name on types and their
 * members. Add takes ownership of a description and files it both by name and in registration
 * order. Member lookups start at the type itself and follow the base pointers, so a derived entry
 * hides a base entry of the same name. Results are pointers into the stored descriptions, not
 * copies. Static reset callbacks are collected in the same place and run together.
 */
#include "engine/TypeRegistry.h"

#include <map>

#include "engine/Log.h"

namespace wf {
namespace {

// byName and all hold plain pointers to objects that owned keeps alive. The transparent
// std::less<> lets Find search with a string_view without building a std::string.
struct Registry {
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::vector<std::unique_ptr<TypeInfo>> owned;
    std::vector<const TypeInfo*> all;
    std::vector<std::function<void()>> resets;
};

// Built on the first call, so registration that runs during static initialisation still meets a
// constructed registry.
Registry& R() {
    static Registry r;
    return r;
}

}  // namespace

const char* AssetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Sprite:
            return "sprite";
        case AssetKind::Texture:
            return "texture";
        case AssetKind::Material:
            return "material";
        case AssetKind::AudioClip:
            return "audio clip";
        case AssetKind::AnimationClip:
            return "animation clip";
        case AssetKind::Controller:
            return "animator controller";
        case AssetKind::Font:
            return "font";
    }
    return "asset";
}

// When two names share a value, the one listed first is returned; an unknown value gives null.
const std::string* EnumInfo::NameOf(int value) const {
    for (auto& [n, v] : values)
        if (v == value) return &n;
    return nullptr;
}

const int* EnumInfo::ValueOf(std::string_view n) const {
    for (auto& [name, v] : values)
        if (name == n) return &v;
    return nullptr;
}

std::string FieldInfo::TypeName() const {
    switch (kind) {
        case FieldKind::Bool:
            return "bool";
        case FieldKind::Int:
            return "int";
        case FieldKind::Float:
            return "float";
        case FieldKind::String:
            return "string";
        case FieldKind::Vec2:
            return "vec2";
        case FieldKind::Vec3:
            return "vec3";
        case FieldKind::Vec4:
            return "vec4";
        case FieldKind::Rotation:
            return "rotation";
        case FieldKind::Color:
            return "colour";
        case FieldKind::Enum:
            return "enumeration " + (enumInfo ? enumInfo->name : std::string());
        case FieldKind::ObjectRef:
            return "object reference";
        case FieldKind::ComponentRef:
            // refType() stays null until the target type is registered, hence the generic word as
            // a fallback.
            return "reference to " + (refType() ? refType()->name : std::string("component"));
        case FieldKind::Asset:
            return AssetKindName(assetKind);
        case FieldKind::Array:
            // Recurses into the element, so a vector of int vectors reads "array of array of int".
            return "array of " + (element ? element->TypeName() : "?");
        case FieldKind::Record:
            return "record " + (record ? record->name : std::string());
        case FieldKind::Event:
            return "event";
    }
    return "?";
}

const FieldInfo* RecordInfo::Find(std::string_view n) const {
    for (const FieldInfo& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const OpInfo& o : t->ops)
            if (o.name == n) return &o;
    return nullptr;
}

const FieldInfo* TypeInfo::FindStatic(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->statics)
            if (f.name == n) return &f;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    // Identity is decided by address, not by name, and a type counts as being itself.
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> out;
    // For C derived from B derived from A the order is A, B, C. A field name hidden by a derived
    // type still appears twice.
    if (base) out = base->AllFields();
    for (const FieldInfo& f : fields) out.push_back(&f);
    return out;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto it = R().byName.find(name);
    return it == R().byName.end() ? nullptr : it->second;
}

const std::vector<const TypeInfo*>& TypeRegistry::All() {
    return R().all;
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    Registry& r = R();
    // A taken name leaves the first entry in place and returns it; the new description is dropped
    // with info.
    if (auto it = r.byName.find(info->name); it != r.byName.end()) {
        Log::Error(fmt::format("component type '{}' registered twice", info->name));
        assert(false && "component type registered twice");
        return *it->second;
    }
    // Taken before std::move empties info; the heap object keeps this address when the vectors
    // grow.
    TypeInfo* raw = info.get();
    r.byName.emplace(raw->name, raw);
    r.all.push_back(raw);
    r.owned.push_back(std::move(info));
    return *raw;
}

void TypeRegistry::AddStaticReset(std::function<void()> reset) {
    R().resets.push_back(std::move(reset));
}

void TypeRegistry::ResetStatics() {
    for (auto& f : R().resets) f();
}

}  // namespace wf

/*
 * Moves field values between JSON and component memory, guided by each field's description.
 * Loading has two stages: ReadFieldValue checks the JSON and builds a FieldValue without touching
 * a component, then WriteFieldValue stores that value at an address. In between, reference ids
 * must be turned into object and component indices, because the writer works with indices alone.
 * Reading stops at the first error and reports its JSON pointer. FieldToJson goes the other way
 * for display: references come out as paths and events as operation names, so its output cannot
 * always be read back.
 */
#include "engine/FieldJson.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/JsonPositions.h"

namespace wf {
namespace {

static_assert(sizeof(bool) == 1, "bool fields and char array elements share one byte");
// ReadComponentRef and WriteFieldValue copy the bytes of a Ref<Component> from and to fields
// declared as Ref of some other component type.
static_assert(sizeof(Ref<Component>) == 2 * sizeof(uint32_t), "all Ref<T> share one layout");

// Bools are read and written as a byte: arrays of flags are std::vector<char>, plain fields bool.
bool ReadFlag(const void* address) {
    return *static_cast<const unsigned char*>(address) != 0;
}
void WriteFlag(void* address, bool on) {
    *static_cast<unsigned char*>(address) = on ? 1 : 0;
}

Ref<Component> ReadComponentRef(const void* address) {
    Ref<Component> ref;
    // The field is a Ref to a type unknown here, so its bytes are copied instead of being read
    // through a cast pointer.
    std::memcpy(static_cast<void*>(&ref), address, sizeof ref);
    return ref;
}

const std::string* AssetName(AssetKind kind, const void* asset) {
    if (!asset) return nullptr;
    // The untyped pointer says nothing about its type, so the kind must be the one the asset was
    // stored under.
    switch (kind) {
        case AssetKind::Sprite:
            return &static_cast<const Sprite*>(asset)->name;
        case AssetKind::Texture:
            return &static_cast<const Texture*>(asset)->name;
        case AssetKind::Material:
            return &static_cast<const Material*>(asset)->name;
        case AssetKind::AudioClip:
            return &static_cast<const AudioClip*>(asset)->name;
        case AssetKind::AnimationClip:
            return &static_cast<const AnimationClip*>(asset)->name;
        case AssetKind::Controller:
            return &static_cast<const AnimatorController*>(asset)->name;
        case AssetKind::Font:
            return &static_cast<const Font*>(asset)->name;
    }
    return nullptr;
}

void WriteAsset(AssetKind kind, const void* asset, void* address) {
    // Stores the pointer alone, without copying the asset; a null asset clears the field.
    switch (kind) {
        case AssetKind::Sprite:
            *static_cast<const Sprite**>(address) = static_cast<const Sprite*>(asset);
            break;
        case AssetKind::Texture:
            *static_cast<const Texture**>(address) = static_cast<const Texture*>(asset);
            break;
        case AssetKind::Material:
            *static_cast<const Material**>(address) = static_cast<const Material*>(asset);
            break;
        case AssetKind::AudioClip:
            *static_cast<const AudioClip**>(address) = static_cast<const AudioClip*>(asset);
            break;
        case AssetKind::AnimationClip:
            *static_cast<const AnimationClip**>(address) = static_cast<const AnimationClip*>(asset);
            break;
        case AssetKind::Controller:
            *static_cast<const AnimatorController**>(address) =
                static_cast<const AnimatorController*>(asset);
            break;
        case AssetKind::Font:
            *static_cast<const Font**>(address) = static_cast<const Font*>(asset);
            break;
    }
}

// Every asset field is a `const X*`; all object pointers share one representation.
const void* ReadAsset(const void* address) {
    const void* p = nullptr;
    std::memcpy(&p, address, sizeof p);
    return p;
}

// The float's shortest decimal form as a double, so 0.1f reads 0.1 rather than 0.100000001.
double Number(float f) {
    // JSON has no infinity or NaN, so those come out as 0.
    return std::isfinite(f) ? std::strtod(fmt::format("{}", f).c_str(), nullptr) : 0.0;
}

nlohmann::json ObjectPath(const GameObject* o) {
    return o ? nlohmann::json(o->Path()) : nlohmann::json(nullptr);
}

bool Fail(ValueError* error, const std::string& pointer, std::string what, bool atKey = false) {
    // Returns false in all cases, so a reader can fail and return in one statement. With atKey
    // set, the error is about the key at that pointer and not its value.
    error->pointer = pointer;
    error->atKey = atKey;
    error->what = std::move(what);
    return false;
}

// "@id" or "@id:Type"; false if the text is not a reference at all.
bool SplitRef(const std::string& text, std::string* id, std::string* type) {
    if (text.size() < 2 || text[0] != '@') return false;
    // "@12:Button" has its colon at 3, which gives id "12" and type "Button". "@12" gives an empty
    // type, while "@:Button" and "@12:" are refused. Only the first colon splits.
    const size_t colon = text.find(':');
    *id = text.substr(1, colon == std::string::npos ? std::string::npos : colon - 1);
    *type = colon == std::string::npos ? std::string() : text.substr(colon + 1);
    return !id->empty() && (colon == std::string::npos || !type->empty());
}

bool ReadRef(const FieldInfo& field, const Json& json, const std::string& pointer, FieldValue* out,
             ValueError* error) {
    const bool component = field.kind == FieldKind::ComponentRef;
    const char* expected = component ? "\"@id\" or \"@id:Type\"" : "\"@id\"";
    // Kept with the value, so that an id that turns out to match nothing can still be reported at
    // its place in the file.
    out->pointer = pointer;
    // Null is a valid reference to nothing; the id stays as it was, empty in a new value.
    if (json.is_null()) return true;
    std::string id, typeName;
    if (!json.is_string() || !SplitRef(json.get<std::string>(), &id, &typeName)) {
        return Fail(error, pointer,
                    fmt::format("expected {} or null, got {}", expected, DescribeJson(json)));
    }
    if (!component) {
        if (!typeName.empty()) {
            return Fail(error, pointer,
                        fmt::format("an object reference takes \"@{}\" without a type", id));
        }
        out->refId = id;
        return true;
    }
    // Null when any component type will do; the text must then name one.
    const TypeInfo* wanted = field.refType();
    if (typeName.empty()) {
        if (!wanted) return Fail(error, pointer, "name the component: \"@" + id + ":Type\"");
        out->refType = wanted;
    } else {
        const TypeInfo* named = TypeRegistry::Find(typeName);
        if (!named) return Fail(error, pointer, "unknown component type '" + typeName + "'");
        // A derived type is accepted: a Collider field takes "@5:BoxCollider", but not "@5:Light".
        if (wanted && !named->IsA(*wanted)) {
            return Fail(error, pointer,
                        fmt::format("{} is not a {}", typeName, wanted ? wanted->name : ""));
        }
        // The named type is kept, which may be narrower than the field's own.
        out->refType = named;
    }
    out->refId = id;
    return true;
}

bool ReadCall(const Json& json, const std::string& pointer, const Assets& assets, CallValue* call,
              ValueError* error) {
    if (!json.is_object()) {
        return Fail(error, pointer,
                    "expected a call {\"target\": \"@id:Type\", \"op\": \"Name\", \"arg\": value}, "
                    "got " +
                        DescribeJson(json));
    }
    call->pointer = pointer;
    for (auto it = json.begin(); it != json.end(); ++it) {
        // The key is escaped because a slash inside it would otherwise read as a further step of
        // the pointer.
        const std::string p = pointer + "/" + JsonPositions::Escape(it.key());
        if (it.key() == "target") {
            call->targetPointer = p;
        } else if (it.key() == "op") {
            call->opPointer = p;
        } else if (it.key() == "arg") {
            // The argument stays raw for now: keys may come in any order, and its type is known
            // only once the operation is.
            call->argPointer = p;
            call->hasArg = true;
            call->arg = it.value();
        } else {
            return Fail(error, p, "unknown key '" + it.key() + "' in a call (target, op, arg)",
                        true);
        }
    }
    // The pointers double as presence flags, since one that was set holds at least a slash and the
    // key.
    if (call->targetPointer.empty()) return Fail(error, pointer, "the call has no \"target\"");
    if (call->opPointer.empty()) return Fail(error, pointer, "the call has no \"op\"");
    // Indexing a const JSON object with an absent key is undefined, so the presence checks above
    // must come first.
    const Json& target = json["target"];
    std::string typeName;
    if (!target.is_string() || !SplitRef(target.get<std::string>(), &call->targetId, &typeName)) {
        return Fail(error, call->targetPointer,
                    "expected a target \"@id:Type\" or \"@id\", got " + DescribeJson(target));
    }
    const Json& op = json["op"];
    if (!op.is_string() || op.get<std::string>().empty()) {
        return Fail(error, call->opPointer, "expected an operation name, got " + DescribeJson(op));
    }
    call->opName = op.get<std::string>();
    // Here op stays null and the argument stays raw. Both must be settled before WriteFieldValue,
    // which reads through op without testing it.
    if (typeName.empty()) return true;  // the loader finds the component and reads the argument
    call->targetType = TypeRegistry::Find(typeName);
    if (!call->targetType) {
        return Fail(error, call->targetPointer, "unknown component type '" + typeName + "'");
    }
    call->op = call->targetType->FindOp(call->opName);
    if (!call->op) {
        return Fail(error, call->opPointer,
                    fmt::format("{} has no operation '{}'", typeName, call->opName));
    }
    // The list holds no item or one. A slot is made for the parser to fill and is dropped again
    // below if the operation takes no argument.
    call->argValue.resize(1);
    // When "arg" is absent there is no place to point at, so the error names the call as a whole.
    if (!ReadOpArgument(*call->op, call->hasArg ? &call->arg : nullptr,
                        call->hasArg ? call->argPointer : call->pointer, assets, &call->argValue[0],
                        error)) {
        return false;
    }
    if (call->op->arg == ArgKind::None) call->argValue.clear();
    // The parsed value replaces the raw one.
    call->arg = nullptr;
    return true;
}

// Worded to fit "needs ... argument" in ReadOpArgument's message, article included.
const char* ArgKindText(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no";
        case ArgKind::Int:
            return "an int";
        case ArgKind::Float:
            return "a float";
        case ArgKind::Bool:
            return "a bool";
        case ArgKind::String:
            return "a string";
        case ArgKind::Object:
            return "an object";
        case ArgKind::Component:
            return "a component";
    }
    return "an";
}

}  // namespace

std::string DescribeJson(const Json& json) {
    switch (json.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return json.get<bool>() ? "true" : "false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            // The dump keeps the written form apart: 3 gives "the integer 3" and 3.5 gives "the
            // number 3.5".
            return "the integer " + json.dump();
        case Json::value_t::number_float:
            return "the number " + json.dump();
        case Json::value_t::string:
            return "the string " + json.dump();
        case Json::value_t::array:
            // Arrays show their length and objects nothing more, which keeps a message short
            // however large the value is.
            return fmt::format("an array of {}", json.size());
        case Json::value_t::object:
            return "an object";
        default:
            return "a value";
    }
}

bool NumbersFromJson(const Json& json, int count, float* out, std::string* what) {
    // The length must match exactly. The caller provides room for count floats; after a failure
    // the first few may already be overwritten.
    bool ok = json.is_array() && json.size() == static_cast<size_t>(count);
    for (int k = 0; ok && k < count; ++k) {
        const Json& n = json[static_cast<size_t>(k)];
        // Measured as a double before narrowing: 1e39 is a valid double but beyond a float, so it
        // is refused instead of turning into infinity.
        ok = n.is_number() && std::abs(n.get<double>()) <= FLT_MAX;
        if (ok) out[k] = n.get<float>();
    }
    if (!ok)
        *what = fmt::format("expected an array of {} numbers, got {}", count, DescribeJson(json));
    return ok;
}

bool ColorFromJson(const Json& json, Color* out, std::string* what) {
    if (json.is_string()) {
        const std::string s = json.get<std::string>();
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        float c[4] = {1, 1, 1, 1};
        // Pair k sits at characters 2k+1 and 2k+2. For "#ff8000" k runs from 0 to 2, because 2*3+1
        // = 7 is not below the size, and alpha keeps its 1. Nine characters allow a fourth pair.
        for (size_t k = 0; ok && k * 2 + 1 < s.size(); ++k) {
            unsigned v = 0;
            for (size_t d = 1; d <= 2 && ok; ++d) {
                const char h = s[k * 2 + d];
                // Makes room for the next digit: "80" gives 8, then 8*16 + 0 = 128, which becomes
                // about 0.502 below.
                v <<= 4;
                if (h >= '0' && h <= '9') {
                    v |= static_cast<unsigned>(h - '0');
                } else if (h >= 'a' && h <= 'f') {
                    v |= static_cast<unsigned>(h - 'a' + 10);
                } else if (h >= 'A' && h <= 'F') {
                    v |= static_cast<unsigned>(h - 'A' + 10);
                } else {
                    ok = false;
                }
            }
            c[k] = static_cast<float>(v) / 255.0f;
        }
        if (!ok) {
            *what = "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + DescribeJson(json);
            return false;
        }
        *out = Color{c[0], c[1], c[2], c[3]};
        return true;
    }
    float c[4] = {1, 1, 1, 1};
    // Kept apart from ok so the message can tell a wrong shape from a bad component: [1, 0.5, 2]
    // has the right shape and fails on its range.
    const bool shape = json.is_array() && (json.size() == 3 || json.size() == 4);
    bool ok = shape;
    for (size_t k = 0; ok && k < json.size(); ++k) {
        ok = json[k].is_number() && json[k].get<double>() >= 0 && json[k].get<double>() <= 1;
        if (ok) c[k] = json[k].get<float>();
    }
    if (!ok) {
        *what = shape ? "colour components must be numbers from 0 to 1"
                      : "expected a colour [r, g, b], [r, g, b, a] or \"#rrggbb\", got " +
                            DescribeJson(json);
        return false;
    }
    *out = Color{c[0], c[1], c[2], c[3]};
    return true;
}

bool ReadFieldValue(const FieldInfo& field, const Json& json, const std::string& pointer,
                    const Assets& assets, FieldValue* out, ValueError* error) {
    // Set before anything can fail. WriteFieldValue later uses it to tell an object argument from
    // a component argument.
    out->kind = field.kind;
    std::string what;
    switch (field.kind) {
        case FieldKind::Bool:
            if (!json.is_boolean())
                return Fail(error, pointer, "expected true or false, got " + DescribeJson(json));
            out->b = json.get<bool>();
            return true;
        case FieldKind::Int: {
            // An integral number; 3.0 is fine, 3.5 is not.
            const bool number = json.is_number();
            // A double holds every int exactly, so whole-number and range tests can be made on it.
            // The range must be known before the cast below, as converting a double that does not
            // fit an int is undefined.
            const double d = number ? json.get<double>() : 0;
            if (!number || std::floor(d) != d || d < INT_MIN || d > INT_MAX ||
                (json.is_number_unsigned() && json.get<uint64_t>() > INT_MAX)) {
                return Fail(error, pointer, "expected an int, got " + DescribeJson(json));
            }
            // A value written as 3.0 is cast from the double; one written as 3 is taken directly.
            out->i = json.is_number_float() ? static_cast<int>(d) : json.get<int>();
            return true;
        }
        case FieldKind::Float:
            // Integers are welcome here, so 3 reads as 3.0. Magnitudes a float cannot hold are
            // refused, as in NumbersFromJson.
            if (!json.is_number() || std::abs(json.get<double>()) > FLT_MAX) {
                return Fail(error, pointer, "expected a number, got " + DescribeJson(json));
            }
            out->f = json.get<float>();
            return true;
        case FieldKind::String:
            if (!json.is_string()) {
                return Fail(error, pointer, "expected a string, got " + DescribeJson(json));
            }
            out->s = json.get<std::string>();
            return true;
        case FieldKind::Vec2:
        case FieldKind::Vec3:
        case FieldKind::Vec4: {
            // All three sizes share one vec4. Components the file does not give stay 0, and
            // WriteFieldValue cuts the vector down to the field's size.
            const int n = field.kind == FieldKind::Vec2 ? 2 : field.kind == FieldKind::Vec3 ? 3 : 4;
            float c[4] = {0, 0, 0, 0};
            if (!NumbersFromJson(json, n, c, &what)) return Fail(error, pointer, what);
            out->v = vec4(c[0], c[1], c[2], c[3]);
            return true;
        }
        case FieldKind::Rotation: {
            float c[3];
            if (!NumbersFromJson(json, 3, c, &what)) {
                return Fail(error, pointer,
                            "expected euler degrees [x, y, z], got " + DescribeJson(json));
            }
            // The file holds degrees while the value and the field hold a quaternion.
            out->q = EulerToQuat(vec3(c[0], c[1], c[2]));
            return true;
        }
        case FieldKind::Color:
            if (!ColorFromJson(json, &out->color, &what)) return Fail(error, pointer, what);
            return true;
        case FieldKind::Enum: {
            const EnumInfo* e = field.enumInfo;
            // Names are the only accepted form: a number is refused even if it belongs to one of
            // the enumeration's values.
            const int* value =
                e && json.is_string() ? e->ValueOf(json.get<std::string>()) : nullptr;
            if (!value) {
                // Lists the choices for the message, such as "Horizontal, Vertical, Radial360".
                std::string names;
                if (e)
                    for (auto& [n, v] : e->values) names += (names.empty() ? "" : ", ") + n;
                return Fail(error, pointer,
                            fmt::format("expected one of {} ({}), got {}", e ? e->name : "?", names,
                                        DescribeJson(json)));
            }
            out->i = *value;
            return true;
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            return ReadRef(field, json, pointer, out, error);
        case FieldKind::Asset: {
            // Null means no asset; the pointer is left alone, which is null in a new value.
            if (json.is_null()) return true;
            const char* kind = AssetKindName(field.assetKind);
            if (!json.is_string()) {
                return Fail(error, pointer,
                            fmt::format("expected a {} name, got {}", kind, DescribeJson(json)));
            }
            // Looked up while reading, so a misspelt name fails at its own place in the file. The
            // result is a borrowed pointer, and the asset must outlive the fields that receive it.
            out->asset = assets.Find(field.assetKind, json.get<std::string>());
            if (!out->asset) {
                return Fail(error, pointer,
                            fmt::format("unknown {} '{}'", kind, json.get<std::string>()));
            }
            return true;
        }
        case FieldKind::Array: {
            if (!json.is_array()) {
                return Fail(error, pointer,
                            fmt::format("expected an array of {}, got {}",
                                        field.element->TypeName(), DescribeJson(json)));
            }
            // Sized up front so that no item moves while the recursion fills it. An item's pointer
            // is the array's plus its index from 0, such as "/sizes/2".
            out->items.resize(json.size());
            for (size_t k = 0; k < json.size(); ++k) {
                if (!ReadFieldValue(*field.element, json[k], pointer + "/" + std::to_string(k),
                                    assets, &out->items[k], error)) {
                    return false;
                }
            }
            return true;
        }
        case FieldKind::Record: {
            if (!json.is_object()) {
                return Fail(error, pointer,
                            "expected an object of the record's fields, got " + DescribeJson(json));
            }
            for (auto it = json.begin(); it != json.end(); ++it) {
                const std::string p = pointer + "/" + JsonPositions::Escape(it.key());
                // An unknown key fails the whole record, so a misspelt field name is reported
                // instead of being ignored.
                const FieldInfo* sub = field.record->Find(it.key());
                if (!sub) {
                    const std::string& record = field.record->name;
                    return Fail(error, p,
                                fmt::format("{} has no field '{}'",
                                            record.empty() ? "the record" : record, it.key()),
                                true);
                }
                // Only fields present in the file are listed, and the writer leaves the others at
                // the values they have. The entry is added first and parsed in place; nested reads
                // grow lists inside it, not this one, so the reference to the last entry holds.
                out->fields.emplace_back(sub, FieldValue{});
                if (!ReadFieldValue(*sub, it.value(), p, assets, &out->fields.back().second,
                                    error)) {
                    return false;
                }
            }
            return true;
        }
        case FieldKind::Event: {
            if (!json.is_array()) {
                return Fail(error, pointer,
                            "expected an array of calls, got " + DescribeJson(json));
            }
            out->calls.resize(json.size());
            for (size_t k = 0; k < json.size(); ++k) {
                // One bad call fails the event field, and calls after it are not looked at.
                if (!ReadCall(json[k], pointer + "/" + std::to_string(k), assets, &out->calls[k],
                              error)) {
                    return false;
                }
            }
            return true;
        }
    }
    return Fail(error, pointer, "this field cannot be read from a file");
}

bool ReadOpArgument(const OpInfo& op, const Json* arg, const std::string& pointer,
                    const Assets& assets, FieldValue* out, ValueError* error) {
    if (op.arg == ArgKind::None) {
        // An explicit null is tolerated, as it carries nothing to pass.
        if (arg && !arg->is_null()) {
            return Fail(error, pointer, "'" + op.name + "' takes no argument");
        }
        return true;
    }
    // A null pointer means "arg" was absent, which is an error. A JSON null is a different case:
    // it goes on to the reader, where it is a valid empty object or component reference.
    if (!arg) {
        return Fail(error, pointer,
                    fmt::format("'{}' needs {} argument (\"arg\")", op.name, ArgKindText(op.arg)));
    }
    // A stand-alone field description is made up for the parameter, so arguments obey the same
    // rules and give the same messages as fields.
    FieldInfo as;
    switch (op.arg) {
        case ArgKind::Int:
            as.kind = FieldKind::Int;
            break;
        case ArgKind::Float:
            as.kind = FieldKind::Float;
            break;
        case ArgKind::Bool:
            as.kind = FieldKind::Bool;
            break;
        case ArgKind::String:
            as.kind = FieldKind::String;
            break;
        case ArgKind::Object:
            as.kind = FieldKind::ObjectRef;
            break;
        case ArgKind::Component:
            as.kind = FieldKind::ComponentRef;
            // Carries the wanted type along, so a component of an unrelated type is refused just
            // as it is for a field. If the type is null, the text has to name one.
            as.componentType = op.argType;
            break;
        case ArgKind::None:
            break;
    }
    return ReadFieldValue(as, *arg, pointer, assets, out, error);
}

void WriteFieldValue(const FieldInfo& field, const FieldValue& value, void* address,
                     const RefTargets& refs) {
    // Nothing is validated here. The value must come from a successful read with this same field,
    // and the address must be that field's own storage, or the casts below write the wrong type.
    switch (field.kind) {
        case FieldKind::Bool:
            WriteFlag(address, value.b);
            break;
        case FieldKind::Int:
        // An enum is written through an int pointer, so an enumeration used in a field must be
        // stored as an int.
        case FieldKind::Enum:
            *static_cast<int*>(address) = value.i;
            break;
        case FieldKind::Float:
            *static_cast<float*>(address) = value.f;
            break;
        case FieldKind::String:
            *static_cast<std::string*>(address) = value.s;
            break;
        case FieldKind::Vec2:
            *static_cast<vec2*>(address) = vec2(value.v);
            break;
        case FieldKind::Vec3:
            *static_cast<vec3*>(address) = vec3(value.v);
            break;
        case FieldKind::Vec4:
            *static_cast<vec4*>(address) = value.v;
            break;
        case FieldKind::Rotation:
            *static_cast<quat*>(address) = value.q;
            break;
        case FieldKind::Color:
            *static_cast<Color*>(address) = value.color;
            break;
        // A negative index stands for no object and clears the reference.
        case FieldKind::ObjectRef:
            *static_cast<Ref<GameObject>*>(address) =
                Ref<GameObject>(value.object >= 0 ? refs.object(value.object) : nullptr);
            break;
        case FieldKind::ComponentRef: {
            // Built as a Ref<Component>, then copied by bytes over a Ref of the field's own type;
            // the layout assertion at the top is what permits this.
            const Ref<Component> ref(
                value.object >= 0 ? refs.component(value.object, value.component) : nullptr);
            std::memcpy(address, static_cast<const void*>(&ref), sizeof ref);
            break;
        }
        case FieldKind::Asset:
            WriteAsset(field.assetKind, value.asset, address);
            break;
        case FieldKind::Array:
            // Resized first, so that there is an element to write at each index. An empty list in
            // the file empties the field.
            field.arrayResize(address, value.items.size());
            for (size_t k = 0; k < value.items.size(); ++k) {
                WriteFieldValue(*field.element, value.items[k], field.arrayAt(address, k), refs);
            }
            break;
        case FieldKind::Record:
            // A member's address is found from the start of the record, which is why the record's
            // address is passed on.
            for (auto& [sub, v] : value.fields)
                WriteFieldValue(*sub, v, sub->address(address), refs);
            break;
        case FieldKind::Event: {
            Event& event = *static_cast<Event*>(address);
            // The file's calls replace the old ones. Listeners added by code are a separate list
            // and stay.
            event.calls.clear();
            for (const CallValue& c : value.calls) {
                EventCall call;
                // The index is used without a test for negative values, so a call's target must
                // have been found before this runs; the same goes for op below.
                call.target = refs.component(c.object, c.component);
                call.op = c.op;
                // Taken from the operation itself, so CallOperation's check of the argument kind
                // holds when the event is raised.
                call.arg.kind = c.op->arg;
                if (!c.argValue.empty()) {
                    const FieldValue& a = c.argValue[0];
                    // The plain members are copied whatever the kind; the kind set above tells
                    // which one counts.
                    call.arg.i = a.i;
                    call.arg.f = a.f;
                    call.arg.b = a.b;
                    call.arg.s = a.s;
                    // References need the index resolved to a pointer. With a negative index the
                    // argument keeps its default.
                    if (a.object >= 0 && a.kind == FieldKind::ObjectRef) {
                        call.arg.object = refs.object(a.object);
                    }
                    if (a.object >= 0 && a.kind == FieldKind::ComponentRef) {
                        call.arg.component = refs.component(a.object, a.component);
                    }
                }
                event.calls.push_back(std::move(call));
            }
            break;
        }
    }
}

nlohmann::json FieldToJson(const FieldInfo& field, void* address) {
    using nlohmann::json;
    switch (field.kind) {
        case FieldKind::Bool:
            return ReadFlag(address);
        case FieldKind::Int:
            return *static_cast<const int*>(address);
        case FieldKind::Float:
            return Number(*static_cast<const float*>(address));
        case FieldKind::String:
            return *static_cast<const std::string*>(address);
        case FieldKind::Vec2: {
            const vec2 v = *static_cast<const vec2*>(address);
            return json::array({Number(v.x), Number(v.y)});
        }
        case FieldKind::Vec3: {
            const vec3 v = *static_cast<const vec3*>(address);
            return json::array({Number(v.x), Number(v.y), Number(v.z)});
        }
        case FieldKind::Vec4: {
            const vec4 v = *static_cast<const vec4*>(address);
            return json::array({Number(v.x), Number(v.y), Number(v.z), Number(v.w)});
        }
        case FieldKind::Rotation: {
            // Many angle triples describe one rotation, so the numbers may differ from those in
            // the scene file while meaning the same.
            const vec3 e = QuatToEuler(*static_cast<const quat*>(address));
            return json::array({Number(e.x), Number(e.y), Number(e.z)});
        }
        case FieldKind::Color: {
            const Color c = *static_cast<const Color*>(address);
            return json::array({Number(c.r), Number(c.g), Number(c.b), Number(c.a)});
        }
        case FieldKind::Enum: {
            const int v = *static_cast<const int*>(address);
            // A value without a name is shown as its number, which the reader would not take back.
            const std::string* name = field.enumInfo ? field.enumInfo->NameOf(v) : nullptr;
            return name ? json(*name) : json(v);
        }
        case FieldKind::ObjectRef:
            // Gives the object's path, not the "@id" form that scene files use; an empty or
            // expired reference gives null.
            return ObjectPath(static_cast<const Ref<GameObject>*>(address)->get());
        case FieldKind::ComponentRef: {
            const Component* c = ReadComponentRef(address).get();
            // Shows the owning object's path without the component's type, so two components on
            // one object look alike.
            return ObjectPath(c ? &c->gameObject() : nullptr);
        }
        case FieldKind::Asset: {
            const std::string* name = AssetName(field.assetKind, ReadAsset(address));
            return name ? json(*name) : json(nullptr);
        }
        case FieldKind::Array: {
            json out = json::array();
            // The length comes from the live container, so elements added since loading are
            // included.
            const size_t n = field.arraySize(address);
            for (size_t k = 0; k < n; ++k) {
                out.push_back(FieldToJson(*field.element, field.arrayAt(address, k)));
            }
            return out;
        }
        case FieldKind::Record: {
            json out = json::object();
            // Goes through all the record's fields, including those the file left out.
            for (const FieldInfo& sub : field.record->fields) {
                out[sub.name] = FieldToJson(sub, sub.address(address));
            }
            return out;
        }
        case FieldKind::Event:
            // Lists names such as "Type.Op" without their arguments. Plain callables and calls
            // whose target has gone do not appear.
            return static_cast<const Event*>(address)->BoundOperations();
    }
    // Reached when the kind matches no case above; the field then shows as null.
    return nullptr;
}

}  // namespace wf

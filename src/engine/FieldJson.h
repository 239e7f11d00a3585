// A reflected field's value as JSON, both ways: the scene loader reads files through it and the
// automation interface reports fields through it, so both agree on what a value looks like.
// Only the loader and the app include this header (it brings in nlohmann-json).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Math.h"
#include "engine/TypeRegistry.h"

namespace wf {

class Assets;

// Files are read keeping their key order, so the first mistake in a file is the one reported.
using Json = nlohmann::ordered_json;

// The value of the field at `fieldAddress` as the automation interface shows it: numbers,
// strings and bools as they are, vectors as arrays, a rotation as euler degrees [x, y, z], a
// colour as [r, g, b, a], an enumeration by name, an object or component reference as the
// object's path (null when empty), an asset by name (or null), a record as an object, an array
// as an array, an event as its bound operations ["Type.Op", ...].
nlohmann::json FieldToJson(const FieldInfo& field, void* fieldAddress);

struct CallValue;
struct RecordField;

// A field's value read from a file before any object exists. Plain kinds are converted at once;
// references keep the id they name until the loader resolves them within the scene being built.
struct FieldValue {
    FieldKind kind = FieldKind::Int;
    bool b = false;
    int i = 0;  // Int, Enum
    float f = 0;
    std::string s;
    vec4 v{0.0f};        // Vec2, Vec3, Vec4 (unused components 0)
    quat q{1, 0, 0, 0};  // Rotation
    Color color;
    const void* asset = nullptr;

    // ObjectRef and ComponentRef: the id of "@id" / "@id:Type" (empty for null), the type the
    // component must be (":Type" when written, else the field's), and where it was written.
    std::string refId;
    const TypeInfo* refType = nullptr;
    std::string pointer;
    int object = -1;     // set by the loader: index of the object in the scene being built
    int component = -1;  // and of the component on it

    std::vector<FieldValue> items;    // Array
    std::vector<RecordField> fields;  // Record, in file order
    std::vector<CallValue> calls;     // Event
};

// One scene-bound call of an event: {"target": "@id:Type" or "@id", "op": "Name", "arg": value}.
// With a type the operation is checked at once; with a bare "@id" the loader picks the object's
// first component that has the operation and reads the argument then.
struct CallValue {
    std::string targetId;
    const TypeInfo* targetType = nullptr;
    std::string opName;
    const OpInfo* op = nullptr;
    bool hasArg = false;
    Json arg;                          // as written, until the operation is known
    std::vector<FieldValue> argValue;  // the argument once read (empty when the op takes none)
    std::string pointer, targetPointer, opPointer, argPointer;
    int object = -1, component = -1;  // set by the loader
};

// One field of a record value. A struct rather than a pair: a pair may not hold the type that is
// still being defined.
struct RecordField {
    RecordField(const FieldInfo* field, FieldValue value)
        : first(field), second(std::move(value)) {}
    const FieldInfo* first;
    FieldValue second;
};

struct ValueError {
    std::string pointer;  // JSON pointer of the offending part of the value
    bool atKey = false;   // the key is wrong (an unknown record field), not its value
    std::string what;
};

// Reads `json` (found at JSON pointer `pointer`) as a value of `field`. Assets are looked up by
// name in `assets`. False with *error on any mismatch.
bool ReadFieldValue(const FieldInfo& field, const Json& json, const std::string& pointer,
                    const Assets& assets, FieldValue* out, ValueError* error);

// Reads the argument of an event call for `op` (null `arg` when the call has none). `pointer`
// is the argument's, or the call's when it has none.
bool ReadOpArgument(const OpInfo& op, const Json* arg, const std::string& pointer,
                    const Assets& assets, FieldValue* out, ValueError* error);

// Where resolved references point once the objects exist.
struct RefTargets {
    std::function<GameObject*(int object)> object;
    std::function<Component*(int object, int component)> component;
};

// Writes a read (and resolved) value into the field at `address`.
void WriteFieldValue(const FieldInfo& field, const FieldValue& value, void* address,
                     const RefTargets& refs);

// Conversions shared with the asset loader. Each is false with *what saying what was expected.
// A colour is [r, g, b] or [r, g, b, a] with numbers 0..1, or "#rrggbb" / "#rrggbbaa".
bool ColorFromJson(const Json& json, Color* out, std::string* what);
// An array of exactly `count` numbers.
bool NumbersFromJson(const Json& json, int count, float* out, std::string* what);
// "a string", "a number", "an array of 2", ... for messages.
std::string DescribeJson(const Json& json);

}  // namespace wf

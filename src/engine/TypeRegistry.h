// Reflection: every component type registers its name, its scene-wired fields, its operations and
// its statics once. Scene files, editor-bound events, Invoke, buttons and the automation interface
// all read these tables, so a field is declared in exactly one place.
//
//   void Door::Reflect(wf::TypeBuilder<Door>& t) {
//       t.field("speed", &Door::speed).op("Open", &Door::Open).staticField("count", &Door::count);
//   }
//   wf::Register<Door>("Door");   // in the folder's registration function
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace wf {

class Component;
class Behaviour;
class GameObject;
class Event;
struct Sprite;
struct Texture;
struct Material;
struct AudioClip;
struct AnimationClip;
struct AnimatorController;
struct Font;
struct TypeInfo;

// The kind decides which of the optional members of FieldInfo are filled and what type the untyped
// address points to.
enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Vec4,
    Rotation,
    Color,
    Enum,
    ObjectRef,
    ComponentRef,
    Asset,
    Array,
    Record,
    Event
};
enum class AssetKind : int {
    Sprite,
    Texture,
    Material,
    AudioClip,
    AnimationClip,
    Controller,
    Font
};
const char* AssetKindName(AssetKind kind);

// Values are searched in list order. The pointers returned by NameOf and ValueOf lead into values,
// so they last only until the enumeration is registered again with another list.
struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;
    const std::string* NameOf(int value) const;
    const int* ValueOf(std::string_view name) const;
};

struct RecordInfo;

// Describes one field without its C++ type. Code that holds only a void* picks its cast from kind,
// and the members marked for other kinds keep their defaults.
struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    AssetKind assetKind = AssetKind::Sprite;         // Asset
    // Points to the slot of the target type rather than to its TypeInfo, so a field can be
    // described before the component it refers to is registered.
    const TypeInfo* const* componentType = nullptr;  // ComponentRef: filled once registered
    const EnumInfo* enumInfo = nullptr;              // Enum
    const RecordInfo* record = nullptr;              // Record
    std::shared_ptr<FieldInfo> element;              // Array: the element's description
    bool isStatic = false;
    // Address of the field inside its owner (a Component* for component fields, the record for
    // record fields, ignored for statics and array elements, which get their address directly).
    std::function<void*(void* owner)> address;
    // Set for Array only. All three take the address of the vector itself; a pointer from arrayAt
    // is good until the next resize, and the index must be below arraySize.
    std::function<size_t(void* array)> arraySize;
    std::function<void(void* array, size_t n)> arrayResize;
    std::function<void*(void* array, size_t i)> arrayAt;

    // Null in two cases: the field is no component reference, or its target is not registered yet.
    const TypeInfo* refType() const { return componentType ? *componentType : nullptr; }
    std::string TypeName() const;  // for messages: "int", "array of vec3", "component Door", ...
};

struct RecordInfo {
    std::string name;
    std::vector<FieldInfo> fields;
    const FieldInfo* Find(std::string_view n) const;
};

enum class ArgKind { None, Int, Float, Bool, String, Object, Component };

// The wrappers built by TypeBuilder::op read the member that matches the method's parameter and do
// not look at kind. Whoever fills this must therefore go by OpInfo::arg: for Float set f, not i.
struct OpArg {
    ArgKind kind = ArgKind::None;
    int i = 0;
    float f = 0;
    bool b = false;
    std::string s;
    Ref<GameObject> object;
    Ref<Component> component;
};

// call expects a component of the type that registered the operation, or of one derived from it,
// because the wrapper casts down without a check.
struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    const TypeInfo* const* argType = nullptr;  // Component argument: the type asked for
    std::function<void(Component*, const OpArg&)> call;
};

// Base links, type slots and the registry refer to this object by raw pointer, so it must stay at
// one address once added. The field, operation and static lists hold only what the type itself
// declares; inherited entries are found through base.
struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract bases
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::vector<FieldInfo> statics;
    // Which per-frame hooks the type overrides; the engine only calls those.
    bool hasUpdate = false, hasLateUpdate = false, hasFixedUpdate = false;

    const FieldInfo* FindField(std::string_view n) const;  // own fields, then the bases'
    const OpInfo* FindOp(std::string_view n) const;
    const FieldInfo* FindStatic(std::string_view n) const;
    bool IsA(const TypeInfo& other) const;
    std::vector<const FieldInfo*> AllFields() const;  // bases first
};

class TypeRegistry {
public:
    static const TypeInfo* Find(std::string_view name);
    static const std::vector<const TypeInfo*>& All();
    static TypeInfo& Add(std::unique_ptr<TypeInfo> info);  // error if the name is taken

    // Statics of game components are reset when a run begins.
    static void AddStaticReset(std::function<void()> reset);
    static void ResetStatics();
};

// ---- compile-time description of field types -----------------------------------------------

namespace detail {
// Matches vectors with any allocator; used to recognise array fields.
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
// Holds for types with a Reflect member. It turns an unsupported field type into a short compile
// error instead of a failure deep inside the builders.
template <class T>
concept Reflectable = requires(T& t) {
    T::Reflect;
};
}  // namespace detail

// One slot exists per T, null until Register<T> fills it. It returns a reference to the pointer,
// so that descriptions can keep the slot's address and read the content later.
template <class T>
const TypeInfo*& TypeSlot() {
    static const TypeInfo* info = nullptr;
    return info;
}
// For code that runs after registration; where the type may still be absent, TypeSlot has to be
// read and tested instead.
template <class T>
const TypeInfo& TypeOf() {
    assert(TypeSlot<T>() && "type used before it was registered");
    return *TypeSlot<T>();
}

// Unlike a type slot, this one is read once while a field is described, so the enumeration has to
// be registered earlier than any type using it.
template <class E>
const EnumInfo*& EnumSlot() {
    static const EnumInfo* info = nullptr;
    return info;
}
// Enumerations are stored as int in files by name: RegisterEnum<Ease>("Ease", {{"Linear", 0},
// ...}).
template <class E>
void RegisterEnum(const char* name, std::vector<std::pair<std::string, int>> values) {
    // Field addresses are untyped and the value table holds ints, so an enumeration must occupy
    // exactly one int in memory.
    static_assert(sizeof(E) == sizeof(int), "reflected enumerations must have an int-sized base");
    // One object per enumeration. Registering again replaces its content in place, and pointers
    // already stored in fields stay valid.
    static EnumInfo info;
    info.name = name;
    info.values = std::move(values);
    EnumSlot<E>() = &info;
}

template <class R>
class RecordBuilder;

// Declared ahead because descriptions are mutually recursive: DescribeField asks RecordOf, whose
// Reflect calls RecordBuilder::field, which asks DescribeField again.
template <class M>
FieldInfo DescribeField();

template <class R>
const RecordInfo* RecordOf() {
    // Built on first use and kept until the program ends, so FieldInfo::record can point to it
    // freely. A record must not contain itself, even through a vector, since this initialiser
    // would then be entered while still running.
    static RecordInfo* info = [] {
        auto* r = new RecordInfo();
        RecordBuilder<R> b(*r);
        R::Reflect(b);
        return r;
    }();
    return info;
}

// Chooses the description from the C++ type at compile time. Name and address stay empty for the
// builder to fill. A std::vector<Ref<GameObject>>, for example, becomes an Array whose element is
// an ObjectRef.
template <class M>
FieldInfo DescribeField() {
    FieldInfo f;
    if constexpr (std::is_same_v<M, bool>) {
        f.kind = FieldKind::Bool;
    } else if constexpr (std::is_same_v<M, int>) {
        f.kind = FieldKind::Int;
    } else if constexpr (std::is_same_v<M, float>) {
        f.kind = FieldKind::Float;
    } else if constexpr (std::is_same_v<M, std::string>) {
        f.kind = FieldKind::String;
    } else if constexpr (std::is_same_v<M, vec2>) {
        f.kind = FieldKind::Vec2;
    } else if constexpr (std::is_same_v<M, vec3>) {
        f.kind = FieldKind::Vec3;
    } else if constexpr (std::is_same_v<M, vec4>) {
        f.kind = FieldKind::Vec4;
    } else if constexpr (std::is_same_v<M, quat>) {
        f.kind = FieldKind::Rotation;
    } else if constexpr (std::is_same_v<M, Color>) {
        f.kind = FieldKind::Color;
    } else if constexpr (std::is_enum_v<M>) {
        static_assert(sizeof(M) == sizeof(int));
        f.kind = FieldKind::Enum;
        f.enumInfo = EnumSlot<M>();
        assert(f.enumInfo && "register the enumeration before the type that uses it");
    } else if constexpr (std::is_same_v<M, Ref<GameObject>>) {
        // Tested before the general Ref case, which would otherwise treat the object as a
        // component type.
        f.kind = FieldKind::ObjectRef;
    } else if constexpr (detail::IsRef<M>::value) {
        f.kind = FieldKind::ComponentRef;
        // Storing the slot's address lets two components refer to each other, whichever is
        // registered first.
        f.componentType = &TypeSlot<typename detail::IsRef<M>::Target>();
    } else if constexpr (std::is_same_v<M, const Sprite*>) {
        // Assets match only as pointers to const; a plain Sprite* falls through to the
        // static_assert at the end.
        f.kind = FieldKind::Asset, f.assetKind = AssetKind::Sprite;
    } else if constexpr (std::is_same_v<M, const Texture*>) {
        f.kind = FieldKind::Asset, f.assetKind = AssetKind::Texture;
    } else if constexpr (std::is_same_v<M, const Material*>) {
        f.kind = FieldKind::Asset, f.assetKind = AssetKind::Material;
    } else if constexpr (std::is_same_v<M, const AudioClip*>) {
        f.kind = FieldKind::Asset, f.assetKind = AssetKind::AudioClip;
    } else if constexpr (std::is_same_v<M, const AnimationClip*>) {
        f.kind = FieldKind::Asset, f.assetKind = AssetKind::AnimationClip;
    } else if constexpr (std::is_same_v<M, const AnimatorController*>) {
        f.kind = FieldKind::Asset, f.assetKind = AssetKind::Controller;
    } else if constexpr (std::is_same_v<M, const Font*>) {
        f.kind = FieldKind::Asset, f.assetKind = AssetKind::Font;
    } else if constexpr (std::is_same_v<M, Event>) {
        f.kind = FieldKind::Event;
    } else if constexpr (detail::IsVector<M>::value) {
        using E = typename M::value_type;
        // std::vector<bool> packs its flags into bits, so arrayAt would have no element address to
        // return.
        static_assert(!std::is_same_v<E, bool>, "use std::vector<char> for arrays of flags");
        f.kind = FieldKind::Array;
        // The element is described by the same function, which is how nested arrays and arrays of
        // records work.
        f.element = std::make_shared<FieldInfo>(DescribeField<E>());
        f.arraySize = [](void* a) { return static_cast<M*>(a)->size(); };
        f.arrayResize = [](void* a, size_t n) { static_cast<M*>(a)->resize(n); };
        f.arrayAt = [](void* a, size_t i) -> void* { return &(*static_cast<M*>(a))[i]; };
    } else if constexpr (std::is_same_v<M, char>) {
        f.kind = FieldKind::Bool;  // flags inside arrays
    } else {
        static_assert(detail::Reflectable<M>, "field type cannot be reflected");
        f.kind = FieldKind::Record;
        f.record = RecordOf<M>();
    }
    return f;
}

// Note: `char` elements are read and written as bool by the loader.

template <class R>
class RecordBuilder {
public:
    explicit RecordBuilder(RecordInfo& info) : info_(info) {}
    template <class M>
    RecordBuilder& field(const char* name, M R::*member) {
        FieldInfo f = DescribeField<M>();
        f.name = name;
        // owner must be the address of an R, since the cast from void* cannot check it.
        f.address = [member](void* owner) -> void* { return &(static_cast<R*>(owner)->*member); };
        info_.fields.push_back(std::move(f));
        return *this;
    }

private:
    RecordInfo& info_;
};

namespace detail {
// Reference and const are stripped first, so const std::string& counts as String. Pointers other
// than GameObject* are taken as components. The final assertion depends on A, so it fires only
// when an unsupported type reaches it.
template <class A>
constexpr ArgKind ArgKindOf() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<D, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_same_v<D, std::string>)
        return ArgKind::String;
    else if constexpr (std::is_same_v<D, GameObject*>)
        return ArgKind::Object;
    else if constexpr (std::is_pointer_v<D>)
        return ArgKind::Component;
    else
        static_assert(sizeof(A) == 0, "operation argument type not supported");
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}
    TypeInfo& info() { return info_; }

    template <class M>
    TypeBuilder& field(const char* name, M T::*member) {
        FieldInfo f = DescribeField<M>();
        f.name = name;
        // owner must arrive as a Component*. Casting back through that same type lets the compiler
        // adjust the address if Component does not lie at the start of T.
        f.address = [member](void* owner) -> void* {
            return &(static_cast<T*>(static_cast<Component*>(owner))->*member);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class S>
    TypeBuilder& staticField(const char* name, S* variable) {
        FieldInfo f = DescribeField<S>();
        f.name = name;
        f.isStatic = true;
        // The variable exists once, so the owner is ignored and may be null.
        f.address = [variable](void*) -> void* { return variable; };
        info_.statics.push_back(std::move(f));
        return *this;
    }

    // C is deduced separately because the address of an inherited method has the base's type:
    // &Derived::Open is a pointer into Base when only Base declares Open.
    template <class C>
    requires std::is_base_of_v<C, T> TypeBuilder& op(const char* name, void (C::*fn)()) {
        OpInfo o;
        o.name = name;
        o.call = [fn](Component* c, const OpArg&) { (static_cast<T*>(c)->*fn)(); };
        info_.ops.push_back(std::move(o));
        return *this;
    }

    template <class C, class A>
    requires std::is_base_of_v<C, T> TypeBuilder& op(const char* name, void (C::*fn)(A)) {
        using D = std::remove_cvref_t<A>;
        OpInfo o;
        o.name = name;
        o.arg = detail::ArgKindOf<A>();
        if constexpr (detail::ArgKindOf<A>() == ArgKind::Component) {
            o.argType = &TypeSlot<std::remove_pointer_t<D>>();
        }
        // The argument member is picked at compile time from the parameter type. A component that
        // is not of the wanted type reaches the method as null through dynamic_cast, so such
        // methods should expect null.
        o.call = [fn](Component* c, const OpArg& a) {
            T* self = static_cast<T*>(c);
            if constexpr (std::is_same_v<D, int>)
                (self->*fn)(a.i);
            else if constexpr (std::is_same_v<D, float>)
                (self->*fn)(a.f);
            else if constexpr (std::is_same_v<D, bool>)
                (self->*fn)(a.b);
            else if constexpr (std::is_same_v<D, std::string>)
                (self->*fn)(a.s);
            else if constexpr (std::is_same_v<D, GameObject*>)
                (self->*fn)(a.object.get());
            else
                (self->*fn)(dynamic_cast<D>(a.component.get()));
        };
        info_.ops.push_back(std::move(o));
        return *this;
    }

private:
    TypeInfo& info_;
};

// Registers T under `name` with the fields and operations of T::Reflect (if it has one).
// B is the registered base whose fields T inherits.
template <class T, class B = Behaviour>
const TypeInfo& Register(const char* name) {
    if (TypeSlot<T>()) return *TypeSlot<T>();  // registering again (tests) is harmless
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    // The base slot is read now, so B has to be registered before T. A type registered with itself
    // as base, as Behaviour is by default, becomes a root.
    if constexpr (!std::is_same_v<T, B>) info->base = TypeSlot<B>();
    if constexpr (!std::is_abstract_v<T>) {
        info->create = [] { return std::unique_ptr<Component>(new T()); };
    }
    // An inherited hook keeps the type void (Behaviour::*)(), while one declared in Door is void
    // (Door::*)(). A class derived from Door without its own Update still yields Door's type and
    // keeps the flag.
    if constexpr (requires { &T::Update; }) {
        info->hasUpdate = !std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>;
        info->hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>;
        info->hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>;
    }
    TypeInfo& added = TypeRegistry::Add(std::move(info));
    // Filled before Reflect runs, so that TypeOf<T>() already works inside it.
    TypeSlot<T>() = &added;
    // A Reflect inherited from the base takes the base's builder, so this test fails for it and
    // the base's fields are not listed a second time.
    if constexpr (requires(TypeBuilder<T> & b) { T::Reflect(b); }) {
        TypeBuilder<T> b(added);
        T::Reflect(b);
    }
    return added;
}

}  // namespace wf

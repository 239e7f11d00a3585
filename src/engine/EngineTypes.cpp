/*
 * Fills the process-wide type registry with the engine's enumerations and component types, so that
 * scene files can name them and their fields. A guard lets the work run once per process.
 * Enumerations go in first, then components, with a base type named where the listing states one.
 * A reset callback is left with the registry as well, to clear widget state kept in globals
 * between runs.
 */
#include "engine/EngineTypes.h"

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/CapsuleCollider.h"
#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/Light.h"
#include "engine/MeshCollider.h"
#include "engine/MeshRenderer.h"
#include "engine/NavMeshAgent.h"
#include "engine/OffMeshLink.h"
#include "engine/RectTransform.h"
#include "engine/Rigidbody.h"
#include "engine/Scrollbar.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Slider.h"
#include "engine/SphereCollider.h"
#include "engine/Text.h"
#include "engine/TypeRegistry.h"

namespace wf {

void RegisterEngineTypes() {
    // The flag is set before the work starts, so a nested call returns at once. Without it a
    // second call would also add the static reset below a second time.
    static bool done = false;
    if (done) return;
    done = true;

    Register<Component, Component>("Component");
    Register<Behaviour, Component>("Behaviour");

    // Enumerations before the types whose fields use them.
    RegisterEnum<Image::FillMethod>("FillMethod",
                                    {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}});
    // The numbers must equal the C++ enumerators: the field reader looks a name up here and stores
    // its number straight into the enum field as an int.
    RegisterEnum<TextAnchor>("TextAnchor", {{"UpperLeft", 0},
                                            {"UpperCenter", 1},
                                            {"UpperRight", 2},
                                            {"MiddleLeft", 3},
                                            {"MiddleCenter", 4},
                                            {"MiddleRight", 5},
                                            {"LowerLeft", 6},
                                            {"LowerCenter", 7},
                                            {"LowerRight", 8}});
    RegisterEnum<PrimitiveType>(
        "PrimitiveType",
        {{"Box", 0}, {"Sphere", 1}, {"Capsule", 2}, {"Cylinder", 3}, {"Plane", 4}, {"Quad", 5}});
    RegisterEnum<LightType>("LightType", {{"Directional", 0}, {"Point", 1}, {"Spot", 2}});

    // UI
    Register<Canvas>("Canvas");
    Register<RectTransform, Component>("RectTransform");
    Register<Image>("Image");
    Register<Text>("Text");
    Register<Button>("Button");
    Register<Slider>("Slider");
    Register<Scrollbar>("Scrollbar");
    Register<CanvasGroup>("CanvasGroup");

    // Audio, cameras, renderers
    Register<AudioSource>("AudioSource");
    Register<Camera>("Camera");
    Register<MeshRenderer>("MeshRenderer");
    Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    Register<Light>("Light");

    // Run-wide state of the engine's widgets starts clean with every run.
    TypeRegistry::AddStaticReset([] {
        // Drops the selection and any half-finished press, which would otherwise refer to objects
        // of the earlier run.
        EventSystem::Reset();
        AudioSource::ClearHistory();
    });

    // Animation
    Register<Animator>("Animator");
    Register<Animation>("Animation");

    // Physics
    Register<Collider>("Collider");  // abstract: the shapes below share its fields
    // Naming Collider as the base lets a reference field of type Collider take "@id:BoxCollider",
    // since the reader asks whether the named type is a Collider.
    Register<BoxCollider, Collider>("BoxCollider");
    Register<SphereCollider, Collider>("SphereCollider");
    Register<CapsuleCollider, Collider>("CapsuleCollider");
    Register<MeshCollider, Collider>("MeshCollider");
    Register<CharacterController, Collider>("CharacterController");
    Register<Rigidbody, Component>("Rigidbody");

    // Navigation
    Register<NavMeshAgent>("NavMeshAgent");
    Register<OffMeshLink>("OffMeshLink");
}

}  // namespace wf

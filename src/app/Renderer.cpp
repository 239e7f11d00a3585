/*
 * Turns the scene into GL draw calls. Once a frame, DrawScene has Gather flatten the active
 * objects into opaque and transparent item lists and FindLight pick the sun; DrawCamera then
 * culls, sorts and draws those same lists for each enabled camera. Init has to succeed first,
 * because an item's pattern code is used directly as an index into the programs it builds. The
 * items point at textures owned by the scene, so these must outlive the frame. The GL state set
 * for one camera is partly relied on by the next, so the resets at the end of each pass matter.
 */
#include "app/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/FigurePose.h"
#include "app/Gl.h"
#include "app/PatternGlsl.h"
#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Light.h"
#include "engine/MeshRenderer.h"
#include "engine/SkinnedMeshRenderer.h"

namespace wf {
namespace {

using glm::mat3;
using glm::mat4;

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec3 aFaceU;
layout(location = 4) in vec3 aFaceV;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec2 vSquareUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    // Patterns repeat per metre of the surface, so bricks and planks keep their size.
    vSquareUv = aUv * vec2(length(mat3(uModel) * aFaceU), length(mat3(uModel) * aFaceV));
    gl_Position = uViewProj * world;
}
)";

constexpr const char* kFragmentHead = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec2 vSquareUv;
uniform vec4 uColor;
uniform vec4 uTexColor;
uniform vec4 uColor2;
uniform float uScale;
uniform vec3 uLightDir;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uCamera;
uniform vec4 uFog;  // colour and density
out vec4 fragColor;
)";

// Follows the head and the pattern code in the joined source, since it calls Pattern and reads the
// uniforms declared there. The ambient term blends by n.y from a warm tone on faces looking down
// to a cooler, brighter one on faces looking up, so surfaces turned from the light still show
// their shape.
constexpr const char* kFragmentMain = R"(
void main() {
    vec4 base = uColor * Pattern(uTexColor, uColor2, uScale, vSquareUv, vUv);
    vec3 n = normalize(vNormal);
    vec3 toEye = uCamera - vWorld;
    // Both sides of a plane or quad are lit as the side the camera sees.
    if (dot(n, toEye) < 0.0) n = -n;
    float diffuse = max(dot(n, -uLightDir), 0.0);
    vec3 ambient = mix(vec3(0.28, 0.26, 0.24), vec3(0.42, 0.45, 0.52), n.y * 0.5 + 0.5);
    vec3 lit = base.rgb * (ambient + uLightColor * diffuse * 0.75);
    float d = length(toEye) * uFog.a;
    lit = mix(lit, uFog.rgb, 1.0 - exp(-d * d));
    fragColor = vec4(lit, base.a);
}
)";

// Fog grows with the square of distance times density: at 100 m that product is 0.5 and 1 -
// exp(-0.25) hides about 22 percent, at 200 m about 63 percent.
constexpr float kFogDensity = 0.005f;

glm::vec4 ToVec(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// The six planes of a view-projection, as (normal, distance) with normals pointing inwards.
std::array<glm::vec4, 6> FrustumPlanes(const mat4& m) {
    // glm indexes by column first, so m[c][r] with r fixed collects a row. A point is inside the
    // view when -w <= x <= w, and likewise for y and z, which makes each plane the fourth row plus
    // or minus another.
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    std::array<glm::vec4, 6> planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    // With unit normals the plane equation gives a distance in world units, which Outside can
    // compare with a radius.
    for (glm::vec4& p : planes) p /= glm::length(glm::vec3(p));
    return planes;
}

bool Outside(const std::array<glm::vec4, 6>& planes, glm::vec3 centre, float radius) {
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return true;
    return false;
}

// A slot past the end of the list and an empty slot both come back as null, which Gather takes as
// no garment worn there.
const Material* GarmentSlot(const SkinnedMeshRenderer& figure, size_t slot) {
    return slot < figure.materials.size() ? figure.materials[slot] : nullptr;
}

// Skin, hair and shoes ignore the outfit, its alpha included, so they stay opaque on a figure in
// see-through clothes. Legs are the outfit at 72 percent brightness, to set them apart from the
// top.
glm::vec4 FigurePaint(FigurePart::Paint paint, glm::vec4 outfit) {
    switch (paint) {
        case FigurePart::Paint::Outfit:
        case FigurePart::Paint::Skirt:
            return outfit;
        case FigurePart::Paint::Legs:
            return {outfit.r * 0.72f, outfit.g * 0.72f, outfit.b * 0.72f, outfit.a};
        case FigurePart::Paint::Skin:
            return {0.98f, 0.80f, 0.66f, 1};
        case FigurePart::Paint::Hair:
            return {0.33f, 0.21f, 0.13f, 1};
        case FigurePart::Paint::Shoes:
            return {0.2f, 0.18f, 0.22f, 1};
    }
    return outfit;
}

// How high a figure that is not a person hops in its pose's cycle.
float Bob(const PoseState& pose) {
    if (pose.pose == "idle" || pose.pose == "sit") return 0;
    // The absolute value makes two hops per cycle, peaking at 0.04 a quarter and three quarters
    // through. The floor of 0.1 keeps a zero cycle from dividing by zero.
    return 0.04f * std::abs(std::sin(6.2832f * pose.time / std::max(pose.cycle, 0.1f)));
}

}  // namespace

// The GL context must still be current here, since glDeleteProgram acts on the current one.
Renderer::~Renderer() {
    for (const Program& p : programs_)
        if (p.id) glDeleteProgram(p.id);
}

// Programs are pushed in pattern order, so programs_[n] draws pattern n. After a failed build the
// earlier programs stay in the list and the destructor frees them.
bool Renderer::Init(std::string* error) {
    const std::string vertex = ShaderHeader({}) + kVertex;
    for (int pattern = 0; pattern < kPatternCount; ++pattern) {
        const std::string fragment =
            ShaderHeader({{"PATTERN", pattern}}) + kFragmentHead + kPatternGlsl + kFragmentMain;
        Program p;
        p.id = gl::BuildProgram(vertex.c_str(), fragment.c_str(), error);
        if (!p.id) return false;
        // A uniform the GLSL compiler drops as unused gets location -1, which the glUniform calls
        // ignore, so every pattern can share one set of fields.
        auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
        p.uModel = at("uModel");
        p.uViewProj = at("uViewProj");
        p.uNormal = at("uNormalMatrix");
        p.uColor = at("uColor");
        p.uColor2 = at("uColor2");
        p.uTexColor = at("uTexColor");
        p.uScale = at("uScale");
        p.uLightDir = at("uLightDir");
        p.uLightColor = at("uLightColor");
        p.uCamera = at("uCamera");
        p.uFog = at("uFog");
        programs_.push_back(p);
    }
    meshes_.Upload();
    return true;
}

mat4 Renderer::ViewMatrix(const Camera& camera) {
    const Transform& t = camera.transform();
    const mat4 pose = glm::translate(mat4(1), t.position()) * glm::mat4_cast(t.rotation());
    // The inverse pose brings the world into the camera's space, then z is negated: a point 5 m
    // ahead goes from z = 5 to z = -5. The camera's scale is left out. The flip also reverses
    // triangle winding, so enabling face culling would need the opposite front face.
    return glm::scale(mat4(1), glm::vec3(1, 1, -1)) * glm::inverse(pose);
}

// The limits keep glm::perspective from dividing by zero on odd camera settings: a near plane of
// 0.3 with a far plane of 0.1 is drawn with far at 0.303. The field of view is the vertical one.
mat4 Renderer::ProjectionMatrix(const Camera& camera, float aspect) {
    const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
    const float nearPlane = std::max(camera.nearClipPlane, 0.001f);
    const float farPlane = std::max(camera.farClipPlane, nearPlane * 1.01f);
    return glm::perspective(glm::radians(fov), aspect, nearPlane, farPlane);
}

// Recurses up to the root and stores each parent on the way, so siblings share the work. The
// returned reference survives later insertions, as unordered_map does not move its elements, but
// ends when Gather clears the map for the next frame.
const mat4& Renderer::CachedWorld(const GameObject& object) {
    if (auto it = worlds_.find(&object); it != worlds_.end()) return it->second;
    const Transform& t = object.transform();
    // Through every parent's whole matrix: lossyScale would lose the shear of a child of a
    // stretched, turned parent.
    const mat4 local = glm::translate(mat4(1), t.localPosition) * glm::mat4_cast(t.localRotation) *
                       glm::scale(mat4(1), t.localScale);
    const mat4 world = object.parent() ? CachedWorld(*object.parent()) * local : local;
    return worlds_.emplace(&object, world).first->second;
}

void Renderer::AddShape(const mat4& model, PrimitiveType shape, glm::vec4 color,
                        const Texture* texture) {
    const mat3 linear(model);
    // A shape scaled flat to nothing has no normals and nothing to show.
    if (std::abs(glm::determinant(linear)) < 1e-12f) return;
    const float stretch =
        std::max({glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])});
    // Only the texture's alpha goes in here, since it decides which list the item joins: 0.8 times
    // 0.5 gives 0.4, drawn as transparent. The texture's colour follows in DrawItem.
    if (texture) color *= glm::vec4(1, 1, 1, texture->color.a);
    const int pattern = texture ? PatternCode(texture->pattern) : 0;
    Item item{model,
              glm::transpose(glm::inverse(linear)),
              glm::vec3(model[3]),
              PrimitiveRadius(shape) * stretch,
              shape,
              color,
              texture,
              pattern};
    (color.a < 0.999f ? transparent_ : opaque_).push_back(item);
}

void Renderer::Gather(Engine& engine) {
    opaque_.clear();
    transparent_.clear();
    worlds_.clear();
    engine.Walk([&](GameObject& o) {
        if (!o.activeInHierarchy()) return true;
        for (const auto& c : o.components()) {
            if (c->destroyPending() || !c->enabledSelf()) continue;
            if (const auto* mesh = dynamic_cast<const MeshRenderer*>(c.get())) {
                const Material* m = mesh->material();
                const glm::vec4 color = m ? ToVec(m->color) : glm::vec4(0.8f, 0.8f, 0.8f, 1);
                AddShape(CachedWorld(o), mesh->primitive, color, m ? m->texture : nullptr);
            } else if (const auto* skin = dynamic_cast<const SkinnedMeshRenderer*>(c.get())) {
                const Material* m = skin->material();
                const glm::vec4 color = m ? ToVec(m->color) : glm::vec4(0.8f, 0.8f, 0.8f, 1);
                const Texture* texture = m ? m->texture : nullptr;
                // Only a capsule is drawn as a posed person; any other shape on a skinned renderer
                // takes the branch below.
                const PoseState pose = PoseOf(o);
                const mat4& world = CachedWorld(o);
                if (skin->primitive != PrimitiveType::Capsule) {
                    // Not a person: the shape itself, bobbing as it moves.
                    AddShape(glm::translate(world, glm::vec3(0, Bob(pose), 0)), skin->primitive,
                             color, texture);
                    continue;
                }
                // Slot 0 is the figure's own look. Clothes worn over it: slot 1 the top (or a
                // whole dress), slot 2 the lower garment.
                const Material* top = GarmentSlot(*skin, 1);
                const Material* lower = GarmentSlot(*skin, 2);
                // A dress in slot 1 with nothing in slot 2 thus colours the skirt and legs as
                // well. With both slots empty, the figure's own material is used.
                if (!lower) lower = top;
                for (const FigurePart& part : PoseFigure(pose.pose, pose.time, pose.cycle)) {
                    const bool isTop = part.paint == FigurePart::Paint::Outfit;
                    const bool isLower = part.paint == FigurePart::Paint::Skirt ||
                                         part.paint == FigurePart::Paint::Legs;
                    const Material* garment = isTop ? top : isLower ? lower : nullptr;
                    const glm::vec4 base = garment ? ToVec(garment->color) : color;
                    const Texture* pattern = garment ? garment->texture : texture;
                    AddShape(world * part.local, part.shape, FigurePaint(part.paint, base),
                             isTop || isLower ? pattern : nullptr);
                }
            }
        }
        return true;
    });
}

void Renderer::FindLight(Engine& engine) {
    // Without a light in the scene, a sun from the upper left, as a new scene starts with.
    lightDir_ = glm::normalize(EulerToQuat(vec3(50, -30, 0)) * glm::vec3(0, 0, 1));
    lightColor_ = glm::vec3(1.0f, 0.96f, 0.9f);
    for (const Light* light : engine.FindObjectsOfType<Light>()) {
        if (!light->enabled() || light->type != LightType::Directional) continue;
        lightDir_ = glm::normalize(light->transform().forward());
        lightColor_ = glm::vec3(light->color.r, light->color.g, light->color.b) * light->intensity;
        break;
    }
}

void Renderer::DrawScene(Engine& engine, int width, int height) {
    stats_ = {};
    // glClear obeys the scissor box, so it goes off before the whole window is cleared. Areas that
    // no camera covers stay black.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const std::vector<Camera*> cameras = Camera::AllEnabled(engine);
    if (cameras.empty() || width <= 0 || height <= 0) return;
    Gather(engine);
    FindLight(engine);
    for (const Camera* camera : cameras) DrawCamera(*camera, width, height);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
}

void Renderer::DrawCamera(const Camera& camera, int width, int height) {
    const glm::vec4 r = glm::clamp(camera.rect, glm::vec4(0), glm::vec4(1));
    // Edges are rounded rather than sizes, so neighbouring views meet without a gap: in a window
    // 101 wide, two halves cover 0 to 51 and 51 to 101.
    const int x0 = static_cast<int>(std::lround(r.x * width));
    const int y0 = static_cast<int>(std::lround(r.y * height));
    const int x1 = static_cast<int>(std::lround(std::min(r.x + r.z, 1.0f) * width));
    const int y1 = static_cast<int>(std::lround(std::min(r.y + r.w, 1.0f) * height));
    // An empty rectangle has nothing to show and would make the aspect ratio below divide by zero.
    if (x1 <= x0 || y1 <= y0) return;
    ++stats_.cameras;
    glViewport(x0, y0, x1 - x0, y1 - y0);
    // The viewport does not limit glClear; without the scissor each camera would wipe the views
    // drawn before it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    const Color& clear = camera.clearColor;
    glClearColor(clear.r, clear.g, clear.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const mat4 viewProj =
        ProjectionMatrix(camera, static_cast<float>(x1 - x0) / (y1 - y0)) * ViewMatrix(camera);
    const auto planes = FrustumPlanes(viewProj);
    const glm::vec3 eye = camera.transform().position();

    // Uniforms belong to a program, so each one needs the camera and light before drawing. Fog
    // takes the clear colour, which lets far shapes fade into the background.
    for (const Program& p : programs_) {
        glUseProgram(p.id);
        glUniformMatrix4fv(p.uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3fv(p.uLightDir, 1, glm::value_ptr(lightDir_));
        glUniform3fv(p.uLightColor, 1, glm::value_ptr(lightColor_));
        glUniform3fv(p.uCamera, 1, glm::value_ptr(eye));
        glUniform4f(p.uFog, clear.r, clear.g, clear.b, kFogDensity);
    }
    // The loop left the last program bound. Without this reset an old match in DrawItem would skip
    // glUseProgram and send an item's uniforms to the wrong program.
    current_ = -1;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // By pattern, for fewer program switches; within one, nearest first, so that the depth test
    // spares the shading of what is hidden.
    std::vector<std::pair<float, const Item*>> order;
    order.reserve(opaque_.size());
    for (const Item& item : opaque_) {
        if (Outside(planes, item.centre, item.radius)) {
            ++stats_.culled;
            continue;
        }
        const float distance = std::max(glm::distance(item.centre, eye) - item.radius, 0.0f);
        // The pattern outweighs any distance below 1e7: pattern 1 at 35 m gets the key 10000035,
        // after everything of pattern 0.
        order.emplace_back(static_cast<float>(item.pattern) * 1e7f + distance, &item);
    }
    std::sort(order.begin(), order.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, item] : order) DrawItem(*item);
    // See-through shapes last, farthest first, over what is behind them.
    std::vector<const Item*> sorted;
    for (const Item& item : transparent_) {
        if (Outside(planes, item.centre, item.radius)) {
            ++stats_.culled;
            continue;
        }
        sorted.push_back(&item);
    }
    std::sort(sorted.begin(), sorted.end(), [&](const Item* a, const Item* b) {
        return glm::distance(a->centre, eye) > glm::distance(b->centre, eye);
    });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through shapes are still tested against the opaque depth but do not write their own, so
    // one cannot cut out another. Writing must be back on afterwards, as glClear skips the depth
    // buffer while it is off.
    glDepthMask(GL_FALSE);
    for (const Item* item : sorted) DrawItem(*item);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
}

void Renderer::DrawItem(const Item& item) {
    ++stats_.drawn;
    const Program& p = programs_[static_cast<size_t>(item.pattern)];
    if (item.pattern != current_) {
        glUseProgram(p.id);
        current_ = item.pattern;
    }
    glUniformMatrix4fv(p.uModel, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix3fv(p.uNormal, 1, GL_FALSE, glm::value_ptr(item.normal));
    glUniform4fv(p.uColor, 1, glm::value_ptr(item.color));
    if (const Texture* t = item.texture) {
        // Alpha is sent as 1 because AddShape has already multiplied the texture's alpha into the
        // item's colour.
        glUniform4f(p.uTexColor, t->color.r, t->color.g, t->color.b, 1);
        glUniform4f(p.uColor2, t->color2.r, t->color2.g, t->color2.b, 1);
        glUniform1f(p.uScale, t->scale > 0 ? t->scale : 1);
    } else {
        // Uniforms keep their values between draws, so white is set again to keep an earlier
        // item's tint from carrying over.
        glUniform4f(p.uTexColor, 1, 1, 1, 1);
    }
    meshes_.Draw(item.shape);
}

}  // namespace wf

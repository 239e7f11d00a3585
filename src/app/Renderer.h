// Draws the 3D world: every enabled camera, lowest depth first, into its viewport rectangle,
// with the scene's mesh renderers and posed character figures lit by one directional light.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "app/PrimitiveMeshes.h"

namespace wf {

class Camera;
class Engine;
class GameObject;
struct Texture;

class Renderer {
public:
    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool Init(std::string* error);  // needs the GL context current
    // Clears the window to black when no camera is enabled.
    void DrawScene(Engine& engine, int width, int height);

    struct Stats {
        int cameras = 0;
        int drawn = 0;   // shapes drawn, summed over the cameras
        int culled = 0;  // shapes outside a camera's view
    };
    const Stats& stats() const { return stats_; }

    // The view and projection the renderer uses for a camera: the engine's +z forward turned
    // into GL's -z forward.
    static glm::mat4 ViewMatrix(const Camera& camera);
    static glm::mat4 ProjectionMatrix(const Camera& camera, float aspect);

private:
    struct Item {
        glm::mat4 model;
        glm::mat3 normal;
        glm::vec3 centre;
        float radius;
        PrimitiveType shape;
        glm::vec4 color;
        const Texture* texture;
        int pattern;
    };
    // One program per texture pattern.
    struct Program {
        unsigned id = 0;
        int uModel = -1, uViewProj = -1, uNormal = -1, uColor = -1, uColor2 = -1, uTexColor = -1,
            uScale = -1, uLightDir = -1, uLightColor = -1, uCamera = -1, uFog = -1;
    };
    void Gather(Engine& engine);
    void AddShape(const glm::mat4& model, PrimitiveType shape, glm::vec4 color,
                  const Texture* texture);
    const glm::mat4& CachedWorld(const GameObject& object);
    void FindLight(Engine& engine);
    void DrawCamera(const Camera& camera, int width, int height);
    void DrawItem(const Item& item);

    std::vector<Program> programs_;
    int current_ = -1;  // the pattern whose program is in use
    PrimitiveMeshes meshes_;
    std::vector<Item> opaque_, transparent_;
    std::unordered_map<const GameObject*, glm::mat4> worlds_;
    glm::vec3 lightDir_{0, -1, 0};
    glm::vec3 lightColor_{1, 1, 1};
    Stats stats_;
};

}  // namespace wf

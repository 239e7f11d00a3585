// The game's assets, described in content/assets.json and loaded once per run. There are no image
// or sound files: sprites and textures are colours and simple patterns, clips are tones and noise,
// characters are posed primitives driven by animation clips.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace wf {

enum class AssetKind : int;

struct Texture {
    std::string name;
    Color color;
    std::string pattern = "solid";  // solid, stripes, checks, dots, gradient
    Color color2{0, 0, 0, 1};
    float scale = 1;
};

struct Sprite {
    std::string name;
    Color color;
    const Texture* texture = nullptr;
    std::string label;           // drawn on the sprite (icons are words and shapes)
    std::string shape = "rect";  // rect, round, circle, arrow, star, heart
};

struct Material {
    std::string name;
    Color color;
    const Texture* texture = nullptr;
};

struct AudioClip {
    struct Tone {
        float frequency = 440;  // Hz; 0 for noise
        float start = 0;        // seconds into the clip
        float duration = 0.1f;
        float volume = 1;
        std::string wave = "sine";  // sine, square, triangle, saw, noise
    };
    std::string name;
    float length = 0.1f;
    std::vector<Tone> tones;
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = true;
    vec3 velocity{0.0f};        // root motion, local metres per second
    std::string pose = "idle";  // how the renderer poses a figure in this clip
};

struct AnimatorController {
    struct State {
        std::string name;
        const AnimationClip* clip = nullptr;
        float speed = 1;
    };
    struct Condition {
        std::string parameter;
        bool value = true;
    };
    struct Transition {
        std::string from;  // "Any" for any state
        std::string to;
        std::vector<Condition> conditions;
    };
    std::string name;
    std::string defaultState;
    std::vector<State> states;
    std::vector<std::string> parameters;  // bools
    std::vector<Transition> transitions;
    const State* FindState(std::string_view n) const;
};

struct Font {
    std::string name;
    std::string file;  // a TrueType file on the system, resolved by the app
    float size = 24;
};

class Assets {
public:
    // The run's assets: content/assets.json from the content folder, loaded on first use. A file
    // that cannot be read or parsed is a logged error naming file, line and column; the assets
    // loaded so far remain.
    static Assets& Shared();

    // Adds (or replaces) assets from a JSON text of the assets.json form; false with *error.
    bool LoadFromString(std::string_view text, const std::string& fileName, std::string* error);
    bool LoadFile(const std::string& path, std::string* error);

    const Sprite* FindSprite(std::string_view n) const;
    const Texture* FindTexture(std::string_view n) const;
    const Material* FindMaterial(std::string_view n) const;
    const AudioClip* FindClip(std::string_view n) const;
    const AnimationClip* FindAnimation(std::string_view n) const;
    const AnimatorController* FindController(std::string_view n) const;
    const Font* FindFont(std::string_view n) const;
    // By kind name as the type registry names it; for the scene loader.
    const void* Find(AssetKind kind, std::string_view name) const;
    const std::string* NameOf(AssetKind kind, const void* asset) const;

private:
    template <class T>
    using Table = std::map<std::string, std::unique_ptr<T>, std::less<>>;
    Table<Texture> textures_;
    Table<Sprite> sprites_;
    Table<Material> materials_;
    Table<AudioClip> clips_;
    Table<AnimationClip> animations_;
    Table<AnimatorController> controllers_;
    Table<Font> fonts_;
};

}  // namespace wf

// Developer shortcut: while O is held the first character wears tex1[0], while T is held
// tex2[chosen character] (with --developer only).
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
class SkinnedMeshRenderer;
struct Texture;
}  // namespace wf

class PlayerTexture : public wf::Behaviour {
public:
    std::vector<wf::Ref<wf::GameObject>> Player;  // the renderer of the first is used
    std::vector<const wf::Texture*> tex1;
    std::vector<const wf::Texture*> tex2;   // one per character
    wf::Ref<wf::SkinnedMeshRenderer> rend;  // taken when it starts

    void Start() override;
    void Update() override;

    void Texture1();
    void Texture2();

    static void Reflect(wf::TypeBuilder<PlayerTexture>& t);
};

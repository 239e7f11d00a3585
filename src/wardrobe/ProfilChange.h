// Shows the chosen character's portrait when it starts.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class Image;
struct Sprite;
}  // namespace wf

class ProfilChange : public wf::Behaviour {
public:
    wf::Ref<wf::Image> Profile;
    std::vector<const wf::Sprite*> ProfileSprite;  // one per character

    void Start() override;

    static void Reflect(wf::TypeBuilder<ProfilChange>& t);
};

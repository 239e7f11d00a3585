// Dresses the family (father, son, daughter) by outfit index: each outfit is a texture put on the
// material of a body part. Sits on the level controller's object; disabling it only clears its
// enabled flag, and its operations work either way.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class GameObject;
struct Texture;
}  // namespace wf
class GameManager;

class Texturing : public wf::Behaviour {
public:
    wf::Ref<GameManager> GM;  // found in the scene when the component starts
    wf::Ref<wf::GameObject> fatherUpperBody;
    wf::Ref<wf::GameObject> fatherLowerBody;
    wf::Ref<wf::GameObject> fatherBody;
    wf::Ref<wf::GameObject> SonBody;
    wf::Ref<wf::GameObject> DaugtherBody;
    std::vector<const wf::Texture*> fatherCoat;       // on the upper body, by outfit
    std::vector<const wf::Texture*> fatherWaistcoat;  // on the body
    std::vector<const wf::Texture*> fatherPant;       // on the lower body
    std::vector<const wf::Texture*> Son;
    std::vector<const wf::Texture*> Daughter;

    void Start() override;

    void FatherTextureChange(int value);
    void SonTextureChange(int value);
    void DaughterTextureChange(int value);
    // Three arguments: for code only (operations reached by name take at most one).
    void AllModelTexturesChange(int Father, int Son, int Daughter);

    static void Reflect(wf::TypeBuilder<Texturing>& t);
};

// The photo booth: pressing the shutter tints it for a moment, the shutter sounds and the card
// profile comes up; the print button then swaps to the printer's view, shows the printed card
// and wins the level. The booth's object switches itself off with the print, so it wins once.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

namespace wf {
class GameObject;
class Image;
class Button;
struct AudioClip;
}  // namespace wf

class TakePicture : public wf::Behaviour {
public:
    wf::Ref<wf::Image> buttonImage;  // the shutter's picture
    wf::Color clickColor{0.5f, 0.5f, 0.5f, 1};
    float clickDuration = 0.1f;
    wf::Ref<wf::Button> ClickPicture;  // the shutter
    wf::Ref<wf::GameObject> CardProfil;
    wf::Ref<wf::GameObject> PictureCamer;
    wf::Ref<wf::GameObject> printerCamer;
    wf::Ref<wf::GameObject> Card;
    const wf::AudioClip* CameraCaptureClip = nullptr;
    wf::Color originalColor{1, 1, 1, 1};  // taken at start

    void Start() override;
    void OnButtonClick();
    void Close();
    void PrintCard();

    static void Reflect(wf::TypeBuilder<TakePicture>& t);

private:
    wf::Sequence Shutter();
};

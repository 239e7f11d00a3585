// The dashboard's speedometer: writes a car's speed in km/h into a text and fills a dial image
// in proportion to `maxShown`. Lives on the dashboard canvas; drawn while that canvas is enabled.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace wf {
class Text;
class Image;
}  // namespace wf

class CarController;

class Speedometer : public wf::Behaviour {
public:
    wf::Ref<CarController> car;
    wf::Ref<wf::Text> speedText;
    wf::Ref<wf::Image> dial;
    float maxShown = 80;  // km/h at a full dial

    void Update() override;

    static void Reflect(wf::TypeBuilder<Speedometer>& t);
};

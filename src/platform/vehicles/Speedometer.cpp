/*
 * Shows a car's speed on each frame as whole km/h in a text and as the fill of a dial, where car,
 * text and dial may each be absent.
 */
#include "platform/vehicles/Speedometer.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/Image.h"
#include "engine/Text.h"
#include "platform/vehicles/CarController.h"

void Speedometer::Reflect(wf::TypeBuilder<Speedometer>& t) {
    t.field("car", &Speedometer::car)
        .field("speedText", &Speedometer::speedText)
        .field("dial", &Speedometer::dial)
        .field("maxShown", &Speedometer::maxShown);
}

void Speedometer::Update() {
    // Reversing shows as speed too; a dashboard has no negative numbers.
    const float kmh = car ? std::abs(car->speedKmh()) : 0.0f;
    if (speedText) speedText->text = fmt::format("{:.0f} km/h", kmh);
    // With maxShown 200, 50 km/h fills a quarter; a maximum of 0 or less leaves the dial empty.
    if (dial) dial->fillAmount = maxShown > 0 ? std::clamp(kmh / maxShown, 0.0f, 1.0f) : 0.0f;
}

/*
 * Tweens a number from zero to the text's length and shows that many units of the text at each
 * step. Lengths are counted in UTF-16 units while the string stays UTF-8, so NextChar walks it
 * character by character and reports both sizes. Utf16Length and Utf16Prefix share that walk,
 * which keeps the full count and the cut points in agreement.
 */
#include "uianim/WriteTextAnimation.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "platform/tween/TweenSystem.h"

namespace {

// One UTF-8 sequence at `at`: its byte length and its UTF-16 length. A malformed byte counts
// as one unit of one byte.
struct Step {
    size_t bytes;
    size_t units;
};

// Takes the length from the lead byte, then checks that the following bytes belong to it. The
// caller must pass an `at` inside the string; the result is at least one byte, so the callers'
// loops always advance.
Step NextChar(std::string_view s, size_t at) {
    const auto lead = static_cast<unsigned char>(s[at]);
    size_t bytes = 1;
    if (lead >= 0xF0 && lead < 0xF8)
        bytes = 4;
    else if (lead >= 0xE0)
        bytes = 3;
    else if (lead >= 0xC0)
        bytes = 2;
    // Lead bytes from 0xF8 up were given 3 by the chain above; this test sends them to the
    // one-byte result.
    if (bytes > 1 && lead < 0xF8) {
        // The string ends in the middle of the sequence, and reading on would pass its end.
        if (at + bytes > s.size()) return {1, 1};
        for (size_t i = 1; i < bytes; ++i)
            if ((static_cast<unsigned char>(s[at + i]) & 0xC0) != 0x80) return {1, 1};
        // Characters of four bytes lie beyond the 16-bit range and take a surrogate pair, hence
        // two units.
        return {bytes, bytes == 4 ? 2u : 1u};
    }
    return {1, 1};
}

}  // namespace

void WriteTextAnimation::Reflect(wf::TypeBuilder<WriteTextAnimation>& t) {
    tween::RegisterEase();
    t.field("TweenType", &WriteTextAnimation::TweenType)
        .field("textToWrite", &WriteTextAnimation::textToWrite)
        .field("setup", &WriteTextAnimation::setup)
        .field("textComponent", &WriteTextAnimation::textComponent)
        .field("Instruction", &WriteTextAnimation::Instruction);
}

long WriteTextAnimation::RoundHalfToEven(double value) {
    const double floor = std::floor(value);
    const double rest = value - floor;
    long n = static_cast<long>(floor);
    // 2.5 has the even floor 2 and stays 2, 3.5 has the odd floor 3 and becomes 4. The test
    // against 0 also suits negative floors: -0.5 has floor -1, whose remainder is -1, and becomes
    // 0.
    if (rest > 0.5 || (rest == 0.5 && n % 2 != 0)) ++n;
    return n;
}

size_t WriteTextAnimation::Utf16Length(std::string_view utf8) {
    size_t units = 0;
    for (size_t at = 0; at < utf8.size();) {
        const Step step = NextChar(utf8, at);
        at += step.bytes;
        units += step.units;
    }
    return units;
}

std::string WriteTextAnimation::Utf16Prefix(std::string_view utf8, size_t units) {
    size_t at = 0, taken = 0;
    while (at < utf8.size()) {
        const Step step = NextChar(utf8, at);
        // Stops before a character that does not fit whole: for an "a" and a four-byte character,
        // 2 units give just "a" and 3 give both.
        if (taken + step.units > units) break;
        at += step.bytes;
        taken += step.units;
    }
    return std::string(utf8.substr(0, at));
}

void WriteTextAnimation::SetUpAnimation() {
    if (!textComponent) textComponent = GetComponent<wf::Text>();
    if (textComponent) textComponent->text.clear();
    setup = true;
}

tween::Tween WriteTextAnimation::Animate() {
    if (!setup) SetUpAnimation();
    CancelRunning();
    if (textComponent) textComponent->text.clear();
    wf::Ref<wf::Text> target = textComponent;
    // The callback keeps its own copy, so a change to textToWrite during the play affects only the
    // next one.
    const std::string text = textToWrite;
    const size_t length = Utf16Length(text);
    return Finish(tween::TweenSystem::Of(gameObject())
                      .Value(gameObject(), 0.0f, static_cast<float>(length), Duration,
                             [target, text, length](float v) {
                                 if (!target) return;
                                 const long n = RoundHalfToEven(v);
                                 // For a length of 10, a value of 10.6 rounds to 11 and is
                                 // skipped, while 10.4 rounds to 10 and writes the full text.
                                 if (n > static_cast<long>(length)) return;
                                 target->text = Utf16Prefix(text, n < 0 ? 0 : size_t(n));
                             })
                      .SetEase(TweenType));
}

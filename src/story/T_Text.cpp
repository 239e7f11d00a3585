#include "story/T_Text.h"

#include <algorithm>

#include "engine/Text.h"

namespace {
// Bytes of the UTF-8 sequence a lead byte opens, so a character is appended whole.
size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}
}  // namespace

void T_Text::Reflect(wf::TypeBuilder<T_Text>& t) {
    t.field("Statement", &T_Text::Statement)
        .field("MyText", &T_Text::MyText)
        .field("clip", &T_Text::clip);
}

void T_Text::Start() {
    StartSequence(Type());
}

wf::Sequence T_Text::Type() {
    const std::string text = Statement;
    for (size_t i = 0; i < text.size();) {
        const size_t n = std::min(Utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
        if (MyText) MyText->text.append(text, i, n);
        i += n;
        co_await wf::Wait(kCharWait);
    }
}

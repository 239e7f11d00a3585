// The share button: hands the system's share sheet a plain-text message about the game.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Sequence.h"

class Share : public wf::Behaviour {
public:
    static constexpr const char* kExtraTitle = "android.intent.extra.TITLE";
    static constexpr const char* kChooserTitle = "Share Via";

    std::string title = "Wrenfield";
    std::string subject = "Check Out the Really Awesome Game Wrenfield";
    std::string body;  // the store page's address by default

    Share();

    void andriosTxtsharing();

    static void Reflect(wf::TypeBuilder<Share>& t);

private:
    wf::Sequence ShareText();
};

// Fuzzes the scene loader and the asset loader: any text as a scene file (which may include and
// prefab the real content) and as an asset list. Every input must give a scene or a clear error.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/GameSetup.h"
#include "engine/Assets.h"
#include "engine/SceneLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = [] {
        wf::RegisterAllTypes();
        return true;
    }();
    (void)registered;
    const std::string text(reinterpret_cast<const char*>(data), size);

    wf::SceneLibrary library;
    library.AddScene("Fuzz", text);
    std::string error;
    const auto scene = library.Parse("Fuzz", &error);
    if (!scene && error.empty()) __builtin_trap();  // a failure must say why

    wf::Assets assets;
    std::string assetError;
    if (!assets.LoadFromString(text, "assets.json", &assetError) && assetError.empty())
        __builtin_trap();
    return 0;
}

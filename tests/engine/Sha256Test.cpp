#include "engine/Sha256.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

namespace wf::test {
namespace {

TEST(Sha256, KnownDigestsWholeAndInPieces) {
    struct Case {
        std::string input;
        const char* hex;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // 56 bytes: the length no longer fits the first block's padding.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000, 'a'),
         "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sha256::Hex(Sha256::Of(c.input.data(), c.input.size())), c.hex) << c.input;
        Sha256 pieces;  // uneven pieces cross block boundaries, and empty ones with no data
        pieces.Update(nullptr, 0);
        for (size_t i = 0; i < c.input.size(); i += 7)
            pieces.Update(c.input.data() + i, std::min<size_t>(7, c.input.size() - i));
        EXPECT_EQ(Sha256::Hex(pieces.Finish()), c.hex) << c.input;
    }
}

}  // namespace
}  // namespace wf::test

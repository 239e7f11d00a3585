// SHA-256, for keys of files cached on disk that must not be mistaken for one another.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace wf {

class Sha256 {
public:
    using Digest = std::array<uint8_t, 32>;

    Sha256();
    void Update(const void* data, size_t size);
    Digest Finish();  // the hasher is spent afterwards

    static Digest Of(const void* data, size_t size);
    static std::string Hex(const Digest& d);

private:
    void Block(const uint8_t* p);

    std::array<uint32_t, 8> state_;
    std::array<uint8_t, 64> buffer_{};
    size_t buffered_ = 0;
    uint64_t total_ = 0;
};

}  // namespace wf

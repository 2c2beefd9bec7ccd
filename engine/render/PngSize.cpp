#include "engine/render/PngSize.h"

#include <array>
#include <cstdint>
#include <fstream>

#include "engine/resources/Resources.h"

namespace engine {

PngSize readPngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw ResourceError("cannot read " + file.string());
    // 8 bytes of signature, then the IHDR chunk: length (4), "IHDR" (4), width (4), height (4).
    std::array<unsigned char, 24> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (in.gcount() != static_cast<std::streamsize>(head.size()) ||
        !std::equal(kSignature.begin(), kSignature.end(), head.begin()) || head[12] != 'I' ||
        head[13] != 'H' || head[14] != 'D' || head[15] != 'R')
        throw ResourceError(file.string() + " is not a PNG picture");
    auto be32 = [&](size_t at) {
        return (uint32_t(head[at]) << 24) | (uint32_t(head[at + 1]) << 16) | (uint32_t(head[at + 2]) << 8) |
               uint32_t(head[at + 3]);
    };
    uint32_t w = be32(16), h = be32(20);
    // The format allows up to 2^31 - 1; anything beyond a texture's reach is bad data here.
    if (w == 0 || h == 0 || w > 65535 || h > 65535)
        throw ResourceError(file.string() + ": unusable picture size " + std::to_string(w) + "x" +
                            std::to_string(h));
    return {static_cast<int>(w), static_cast<int>(h)};
}

} // namespace engine

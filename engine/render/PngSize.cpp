#include "engine/render/PngSize.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/resources/Resources.h"

namespace engine {

PngSize readPngSize(const std::filesystem::path& file, const FileReader& files) {
    // 8 bytes of signature, then the IHDR chunk: length (4), "IHDR" (4), width (4), height (4).
    std::string bytes = files.read(file.string(), 0, 24);
    std::array<unsigned char, 24> head{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), head.size()), head.begin());
    static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() != head.size() || !std::equal(kSignature.begin(), kSignature.end(), head.begin()) ||
        head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R')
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

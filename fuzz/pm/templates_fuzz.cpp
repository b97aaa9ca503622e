// The template decoders over arbitrary bytes: the first byte picks the kind. Whatever decodes
// must encode back to exactly the bytes read.
#include "platform/pm/templates.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
template <class Decode, class Encode> void roundTrip(ByteSpan data, Decode decode, Encode encode) {
    auto decoded = decode(data);
    if (!decoded)
        return;
    Bytes again = encode(*decoded);
    if (again.size() != data.size() || !std::equal(again.begin(), again.end(), data.begin()))
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0)
        return 0;
    ByteSpan data(bytes + 1, size - 1);
    switch (bytes[0] % 5) {
    case 0:
        roundTrip(data, decodeDialog, encodeDialog);
        break;
    case 1:
        roundTrip(data, decodeMenu, encodeMenu);
        break;
    case 2:
        roundTrip(data, decodeAccelTable, encodeAccelTable);
        break;
    case 3:
        roundTrip(data, decodePointer, encodePointer);
        break;
    default:
        if (auto image = decodeBitmap(data);
            image && image->pixels.size() != std::size_t(image->width) * image->height)
            std::abort();
        break;
    }
    return 0;
}

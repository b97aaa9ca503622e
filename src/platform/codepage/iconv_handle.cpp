#include "platform/codepage/iconv_handle.h"

#include <array>
#include <cerrno>
#include <iconv.h>
#include <vector>

namespace {

const iconv_t NoDescriptor = reinterpret_cast<iconv_t>(-1);

struct Descriptor {
    iconv_t cd = NoDescriptor;
    bool tried = false; // opening was tried (and failed when cd is still NoDescriptor)
    Descriptor() = default;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (cd != NoDescriptor)
            iconv_close(cd);
    }
};

iconv_t descriptorFor(const CodePage& page, Direction direction) {
    thread_local std::vector<std::array<Descriptor, 2>> descriptors(codePages().size());
    Descriptor& d = descriptors[codePageIndex(page)][direction == Direction::decode ? 0 : 1];
    if (!d.tried) {
        d.tried = true;
        d.cd = direction == Direction::decode ? iconv_open("UTF-8", page.iconvName)
                                              : iconv_open(page.iconvName, "UTF-8");
    } else if (d.cd != NoDescriptor) {
        iconv(d.cd, nullptr, nullptr, nullptr, nullptr); // back to the initial state
    }
    return d.cd;
}

} // namespace

IconvResult iconvConvert(const CodePage& page, Direction direction, std::string_view input,
                         std::string& out) {
    IconvResult result;
    const iconv_t cd = descriptorFor(page, direction);
    if (cd == NoDescriptor)
        return result;
    char* in = const_cast<char*>(input.data()); // iconv does not write through it
    std::size_t inLeft = input.size();
    const std::size_t start = out.size();
    // Room for the worst case of these code pages (a byte that decodes to three UTF-8 bytes,
    // such as 0x80 of Windows-1252 to the euro sign). Should iconv still ask for more, the
    // count of irreversible conversions of the first call is lost: then say there were some.
    std::size_t room = 4 * input.size() + 16;
    std::size_t used = 0;
    for (;;) {
        out.resize(start + room);
        char* outPtr = out.data() + start + used;
        std::size_t outLeft = room - used;
        const std::size_t n = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        used = room - outLeft;
        if (n != static_cast<std::size_t>(-1)) {
            result.irreversible = result.irreversible || n > 0;
            break;
        }
        if (errno != E2BIG)
            break;
        result.irreversible = true;
        room *= 2;
    }
    out.resize(start + used);
    result.consumed = input.size() - inLeft;
    result.complete = inLeft == 0;
    return result;
}

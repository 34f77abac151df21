#pragma once

#include <string>
#include <string_view>

namespace mk {

// MD5 digests for the verification entries of the saved progress. Not a security
// primitive: it only makes casual edits of the store file detectable.
class Md5 {
public:
    // The MD5 of the bytes of `text`, as 32 lowercase hexadecimal characters.
    static std::string Hex(std::string_view text);
};

} // namespace mk

/*
 * Hashes the text in a single update and spells the digest bytes as text; an empty text gives the
 * digest of no bytes.
 */
#include "platform/store/Md5.h"

#include <cstdint>
#include <sys/types.h>

#include <md5.h>

namespace mk {

std::string Md5::Hex(std::string_view text) {
    MD5_CTX context;
    MD5Init(&context);
    MD5Update(&context, reinterpret_cast<const uint8_t*>(text.data()), text.size());
    uint8_t digest[MD5_DIGEST_LENGTH];
    MD5Final(digest, &context);

    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string hex(2 * MD5_DIGEST_LENGTH, '0');
    for (int i = 0; i < MD5_DIGEST_LENGTH; ++i) {
        // High half first: byte 0x3a becomes "3a".
        hex[2 * i] = kHexDigits[digest[i] >> 4];
        hex[2 * i + 1] = kHexDigits[digest[i] & 0x0f];
    }
    return hex;
}

} // namespace mk

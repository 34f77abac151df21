/*
 * Compares Md5::Hex with well-known digests in lower-case hex, from the empty text up to 80
 * digits, which do not fit one 64-byte MD5 block and so test carrying state between blocks.
 */
#include "platform/store/Md5.h"

#include <gtest/gtest.h>

namespace mk {
namespace {

TEST(Md5Test, MatchesKnownDigests) {
    struct Case {
        const char* text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Md5::Hex(c.text), c.digest) << '"' << c.text << '"';
}

} // namespace
} // namespace mk

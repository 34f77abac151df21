#pragma once

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace mk::test {

// Switches the process to a language with a decimal comma: an installed one, or one compiled
// for the test from the system's locale sources (Debian's locales package). False when
// neither is possible. Callers switch back with std::setlocale(LC_ALL, "C").
inline bool UseDecimalCommaLocale() {
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE"}) {
        if (std::setlocale(LC_ALL, name) != nullptr)
            return true;
    }
    const std::string dir = testing::TempDir() + "mk_locales";
    const std::string make = "mkdir -p '" + dir + "' && localedef -i de_DE -f ISO-8859-1 '" + dir +
                             "/de_DE' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0)
        return false;
    setenv("LOCPATH", dir.c_str(), 1);
    return std::setlocale(LC_ALL, "de_DE") != nullptr;
}

} // namespace mk::test

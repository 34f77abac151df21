/*
 * Formats floats as label text by rounding to integers first, so the digits printed never carry
 * float noise.
 */
#include "data/ShownNumber.h"

#include <cmath>

namespace mk {

std::string ShownNumber::Of(float value) {
    if (!std::isfinite(value))
        return "0";
    // From 9.95 the tenths would round to 10.0, so 9.96 takes the whole branch and reads "10".
    if (std::abs(value) >= 9.95f)
        return std::to_string(std::lround(value));
    const long tenths = std::lround(value * 10);
    if (tenths == 0)
        return "0";
    const long whole = std::labs(tenths) / 10;
    const long rest = std::labs(tenths) % 10;
    return (tenths < 0 ? "-" : "") + std::to_string(whole) +
           (rest != 0 ? "." + std::to_string(rest) : "");
}

std::string ShownNumber::Health(float health, float most) {
    return Of(health) + "/" + Of(most);
}

} // namespace mk

/*
 * Stores a float as the double that its formatted text reads as.
 */
#include "platform/core/DumpValue.h"

#include "platform/core/NumberText.h"

#include <charconv>
#include <cmath>

namespace mk {

DumpValue::DumpValue(float f) {
    if (!std::isfinite(f))
        return;
    // Widening 0.3f directly would give about 0.300000012.
    const std::string text = NumberText::FormatGeneral(f);
    double d = 0;
    std::from_chars(text.data(), text.data() + text.size(), d);
    value = d;
}

} // namespace mk

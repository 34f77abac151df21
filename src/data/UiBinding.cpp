/*
 * Logs what a widget binding lacks, naming the object's path, and hands out the scene's UIManager.
 */
#include "data/UiBinding.h"

#include "data/UIManager.h"
#include "platform/core/Log.h"

#include <string>

namespace mk {

UIManager* UiBinding::Manager(const Component& binding, std::string_view bindingName) {
    if (UIManager::instance == nullptr) {
        Log::Error(std::string(bindingName) + " on " + binding.Owner().Path() +
                   ": no UIManager in the scene");
    }
    // Still null after the error above, so a caller has to test it before registering.
    return UIManager::instance;
}

void UiBinding::LogMissingWidget(const Component& binding, std::string_view bindingName,
                                 UIState state, std::string_view what) {
    Log::Error(std::string(bindingName) + " on " + binding.Owner().Path() + " (" + ToString(state) +
               "): no " + std::string(what) + " widget on the object");
}

} // namespace mk

/*
 * Maps names to builder functions and runs the matching one on request.
 */
#include "platform/core/ObjectTemplates.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace mk {

void ObjectTemplates::Register(std::string name, TemplateBuilder builder) {
    // Registering a name again replaces its earlier builder.
    builders[std::move(name)] = std::move(builder);
}

bool ObjectTemplates::Has(std::string_view name) const {
    return builders.find(name) != builders.end();
}

GameObject* ObjectTemplates::Instantiate(Engine& engine, std::string_view name,
                                         GameObject* parent) const {
    auto it = builders.find(name);
    if (it == builders.end()) {
        Log::Error("no object template named '" + std::string(name) + "'");
        return nullptr;
    }
    // Being a local, the batch stays open until the builder has returned, so nested builds fall
    // inside it.
    CreationBatch batch(engine.Tree());
    return it->second(engine, parent);
}

} // namespace mk

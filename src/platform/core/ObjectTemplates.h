#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace mk {

class Engine;
class GameObject;

// Builds one object (with its children and components) under `parent`, and returns it.
using TemplateBuilder = std::function<GameObject*(Engine&, GameObject* parent)>;

// Object templates by name. To instantiate one is to call its builder inside a creation
// batch, so its components' OnCreate hooks run once it is whole.
class ObjectTemplates {
public:
    void Register(std::string name, TemplateBuilder builder);
    bool Has(std::string_view name) const;
    // nullptr (and an error line) for an unknown name.
    GameObject* Instantiate(Engine& engine, std::string_view name, GameObject* parent) const;

private:
    std::map<std::string, TemplateBuilder, std::less<>> builders;
};

} // namespace mk

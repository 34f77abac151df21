#include "scenes/TowerTemplates.h"

#include "platform/ObjectTemplates.h"

#include <cstdio>

namespace mk {

std::string TowerTemplateName(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "Tower_%02d", number);
    return name;
}

void RegisterTowerTemplates(ObjectTemplates&) {}

} // namespace mk

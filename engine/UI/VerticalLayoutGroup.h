#pragma once
#include "engine/UI/LinearLayoutGroup.h"

namespace Engine {

// Children in one column, top to bottom.
class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

} // namespace Engine

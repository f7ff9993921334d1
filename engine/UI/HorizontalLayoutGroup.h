#pragma once
#include "engine/UI/LinearLayoutGroup.h"

namespace Engine {

/// Children in one row, left to right.
class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    /// A row layout.
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

} // namespace Engine

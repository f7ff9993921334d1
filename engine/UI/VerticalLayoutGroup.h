#pragma once
#include "engine/UI/LinearLayoutGroup.h"

namespace Engine {

/// Children in one column, top to bottom.
class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    /// A column layout.
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

} // namespace Engine

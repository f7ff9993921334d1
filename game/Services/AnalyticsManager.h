#pragma once

namespace Services {

// Bound for the analytics hooks the advertisement wrappers carry; nothing calls it yet.
class AnalyticsManager {};

} // namespace Services

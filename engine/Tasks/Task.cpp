#include "engine/Tasks/Task.h"

namespace Engine::Detail {

void ReportUnobserved(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceled&) {
        // A cancelled delay ends its task on purpose.
    } catch (const std::exception& exception) {
        Log::Error(std::string("Task: ") + exception.what());
    } catch (...) {
        Log::Error("Task: unknown exception");
    }
}

} // namespace Engine::Detail

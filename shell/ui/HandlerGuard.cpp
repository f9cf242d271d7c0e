#include "shell/ui/HandlerGuard.h"

#include "shell/core/ErrorMessage.h"
#include "shell/core/FloatCheck.h"
#include "shell/ui/ShowMessage.h"

#include <exception>

namespace {

// Reports an error; a failure to show the box (out of memory, say) must not escape either.
void Report(const char* message) noexcept {
    try {
        ShowMessage(QString::fromUtf8(message), MessageStyle::Stop);
    } catch (...) {
    }
}

} // namespace

void RunGuarded(const std::function<void()>& handler) noexcept {
    ClearFloatFlags();
    try {
        handler();
    } catch (...) {
        Report(CurrentErrorMessage());
    }
}

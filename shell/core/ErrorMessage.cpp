/*
 * Maps the exception being handled to its message by rethrowing it and catching it by type.
 */
#include "shell/core/ErrorMessage.h"

#include "shell/core/ArithmeticErrors.h"
#include "shell/core/MessageTexts.h"

const char* CurrentErrorMessage() noexcept {
    try {
        throw;
    } catch (const OverflowError&) {
        return kOverflowMessage;
    } catch (const FloatError&) {
        return kFloatMessage;
    } catch (...) {
        return kUnexpectedMessage;
    }
}

/*
 * Defines the selection and gives SharedState a function that zeroes it.
 */
#include "profile/VarStatic.h"

#include "platform/core/SharedState.h"

int VarStatic::nCatapults;

namespace {
const engine::SharedState shared([] { VarStatic::nCatapults = 0; });
}  // namespace

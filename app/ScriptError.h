#pragma once
// What stops a script: a line the runner cannot carry out (an unknown command, an object
// path that does not exist, a control that cannot take the action), or an expectation the
// game does not meet. The text says what was found.
#include <stdexcept>

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An object path that finds nothing (yet: wait-until waits for it to be there).
struct ScriptNotFound : ScriptError {
    using ScriptError::ScriptError;
};

// A line whose arguments do not fit its command.
struct ScriptUsageError : ScriptError {
    using ScriptError::ScriptError;
};

struct ScriptFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

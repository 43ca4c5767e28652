#pragma once
// Shared state of one catapult variant.

class VarStatic {
public:
    static int nCatapults;  // the selected catapult of that variant
};

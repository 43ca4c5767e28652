#pragma once
// Stepping through a list of the gun garage (its cars, guns and rocket kinds): one on,
// round from the last to the first and back.
inline int Browse(int index, bool next, int length) {
    index += next ? 1 : -1;
    if (index >= length) return 0;
    if (index < 0) return length - 1;
    return index;
}

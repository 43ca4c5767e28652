#pragma once
// Draws a car's stored licence plate on its plate meshes, each time it is activated: every
// plate mesh has ten material slots, and each character of the plate selects one of the
// plate-character materials (BAS_StaticVar::Znaki) through getZnak. A car without a plate
// ("0") has its plate meshes hidden. The plate is the one of the garage position last shown
// (StaticVar::iNumber). It sits on the car object, above the plate meshes it hides, so
// that showing the car draws its plate again.
//
// Slots: 0 the last region digit, 1 character 4, 2 material 23, 3 character 5, 4 character
// 2, 5 character 1, 6 character 0, 7 character 3, 8 the middle region digit, 9 the first
// region digit of a three-digit region, or material 22 for a two-digit one. A plate of any
// other length leaves the region slots empty.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/graphics/Renderer.h"

class SelectNumber : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> matMesh;  // the car's plate meshes
    int i = 0;                                               // the plate's garage position

    // The plate-character material of character c: the digits 0-9, Latin A 10, and the
    // Cyrillic letters of the plates 11-19 and 21; any other character 0.
    static int getZnak(char32_t c);

    // Draws the stored plate.
    void OnActivate() override;
    void ShowPlate();
};

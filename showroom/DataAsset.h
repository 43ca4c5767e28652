#pragma once
// The garage scene's car catalogue: per car index, the car's object in the garage, its
// price and picture, where its downloadable bundle lies, and the materials, renderers and
// flags through which its look is changed. Every array is set in the scene and indexed by
// car index; the car materials are shared by all the car's renderers (and by the level
// templates of the same car), so a colour written to one shows on the whole car at once.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/Renderer.h"
#include "platform/math/Vector.h"
#include "platform/ui/Sprite.h"

class DataAsset : public engine::Behaviour {
public:
    // The catalogue of the garage scene loaded last.
    static engine::Ref<DataAsset> instance;

    engine::Ref<engine::SceneObject> ButtonDownload;  // shown while a car to download is on show
    engine::Ref<engine::SceneObject> ButtonPlay;      // hidden while one is
    engine::Ref<engine::SceneObject> DownloadText;    // shown while a download runs
    // The car objects; child 0 of each is its body, child 0 of the body its interior anchor.
    // A download replaces the entry.
    std::vector<engine::Ref<engine::SceneObject>> cars;
    std::vector<int> priceCar;
    std::vector<std::shared_ptr<engine::Sprite>> AutoImage;  // shown for a car to download
    std::vector<std::string> AssetURL;                       // where the car's bundle lies
    std::vector<std::string> AssetNameAuto;     // its template in the bundle, without ".prefab"
    std::vector<engine::Vector3> AssetPostion;  // a downloaded car's place, from the controller
    std::vector<engine::Vector3> MaxMinPosPodveska;  // body height limits: x highest, y lowest
    std::vector<std::shared_ptr<engine::Material>> ColorAutoMat;   // body paint
    std::vector<std::shared_ptr<engine::Material>> ColorAutoMat2;  // second body paint, or none
    // Glass: its colour's opacity is the window tint.
    std::vector<std::shared_ptr<engine::Material>> ColorClassMat;
    std::vector<std::shared_ptr<engine::Material>> ColorSalonMat;  // interior, or none
    engine::Ref<engine::SceneObject> Auto;  // the car copy taken to the test level
    std::vector<int> numberMatStickHood;    // the sticker's slot in the bonnet's materials
    std::vector<int> numberMatStickGlass;   // the flag's slot in the window's materials
    std::vector<engine::Ref<engine::MeshRenderer>> HoodMeshRend;
    std::vector<engine::Ref<engine::MeshRenderer>> GlassMeshRend;
    std::vector<bool> isSticker;   // the car takes bonnet stickers
    std::vector<bool> isFlag;      // the car takes window flags
    std::vector<bool> moreWheels;  // the car has a second rear axle

    // Publishes the catalogue and its axle table as soon as the scene is in, so every
    // garage component finds them before its first frame, whatever its place in the scene.
    void OnCreate() override;
};

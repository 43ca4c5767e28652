// Generated assets across engines that follow one another: the meshes, textures, pictures
// and sounds of the first are those of the next, and every engine paints with materials of
// its own, so a colour one engine writes never shows in the next.
#include "content/AssetCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "content/cars/CarLibrary.h"
#include "content/cars/CarModels.h"
#include "content/cars/PlateMesh.h"
#include "content/props/SetPieces.h"
#include "content/sounds/CarSounds.h"
#include "content/text/PlateGlyphs.h"
#include "content/ui/CarPictures.h"
#include "platform/testing/TestWorld.h"

namespace {

using content::CarLibrary;
using engine::Material;

struct MaterialCase {
    const char* name;
    std::function<std::shared_ptr<Material>()> material;
};

const MaterialCase kMaterials[] = {
    {"body paint", [] { return CarLibrary::Current().Car(3).ColorAutoMat; }},
    {"glass", [] { return CarLibrary::Current().Car(3).ColorClassMat; }},
    {"rim", [] { return CarLibrary::Current().ColorDisk()[2]; }},
    {"sticker", [] { return CarLibrary::Current().Stickers()[1]; }},
    {"flag", [] { return CarLibrary::Current().Flags()[4]; }},
    {"plate character", [] { return content::PlateGlyphs::Shared().Znaki()[5]; }},
    {"asphalt", [] { return content::SetPieces::Asphalt(); }},
};

}  // namespace

TEST(AssetCache, AColourWrittenInOneEngineDoesNotShowInTheNextWhichKeepsTheTexture) {
    for (const MaterialCase& c : kMaterials) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<Material> first;
        engine::Color before;
        {
            engine::TestWorld world;
            first = c.material();
            before = first->color();
            first->SetColor({1, 0, 1, 1});
            ASSERT_EQ(c.material()->color(), (engine::Color{1, 0, 1, 1}));  // the engine's own
        }
        engine::TestWorld world;
        const std::shared_ptr<Material> next = c.material();
        EXPECT_NE(next, first);
        EXPECT_EQ(next->color(), before);
        EXPECT_EQ(next->mainTexture(), first->mainTexture());
    }
}

TEST(AssetCache, TheNextEngineBuildsItsCarsOfTheSameMeshesPicturesAndSounds) {
    struct Made {
        std::shared_ptr<engine::Mesh> body, interior, wheel, rim, plate, box;
        std::shared_ptr<engine::Sprite> picture;
        std::shared_ptr<engine::AudioClip> siren;
        std::shared_ptr<engine::Mesh> shown;  // on the filter of a car built in the scene
    };
    auto make = [] {
        CarLibrary& cars = CarLibrary::Current();
        const content::CarAssets& car = cars.Car(5);
        const content::CarParts parts = cars.BuildCar(5);
        return Made{car.shell.body,
                    car.interior.mesh,
                    car.stockWheel,
                    cars.CustomWheelMesh(3),
                    content::SharedPlateMesh(content::PlateSide::Back),
                    content::SetPieces::Box(),
                    content::CarPictures::Of(5),
                    content::CarSounds::Shared().siren,
                    parts.body->GetComponent<engine::MeshFilter>()->sharedMesh};
    };
    Made first, next;
    {
        engine::TestWorld world;
        first = make();
    }
    {
        engine::TestWorld world;
        next = make();
    }
    EXPECT_EQ(next.body, first.body);
    EXPECT_EQ(next.interior, first.interior);
    EXPECT_EQ(next.wheel, first.wheel);
    EXPECT_EQ(next.rim, first.rim);
    EXPECT_EQ(next.plate, first.plate);
    EXPECT_EQ(next.box, first.box);
    EXPECT_EQ(next.picture, first.picture);
    EXPECT_EQ(next.siren, first.siren);
    EXPECT_EQ(next.shown, first.body);
}

TEST(AssetCache, AMakeThatThrowsLeavesNothingMadeAndIsAskedAgain) {
    int calls = 0;
    content::AssetCache<int> cache([&](const int& key) {
        ++calls;
        if (calls == 1) throw std::runtime_error("no font");
        return key * 10;
    });
    EXPECT_THROW(cache[4], std::runtime_error);
    EXPECT_EQ(cache[4], 40);
    EXPECT_EQ(cache[4], 40);
    EXPECT_EQ(calls, 2);
}

/*
 * Checks which renderers a camera reports as visible and which lights are listed as active. View
 * sets up a world with a camera and unit boxes, and Seen turns the camera's answer into names in
 * the order it gives them. The visibility tests change transforms, meshes, layers or projections
 * and read again without running a frame, so the answer must follow the state at the moment of the
 * call. Expected names stand in creation order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/Camera.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/Renderer.h"
#include "platform/testing/TestWorld.h"

using namespace engine;

namespace {

// A box mesh of the given size around `at` (bounds only matter here).
std::shared_ptr<Mesh> BoxMesh(const Vector3& size, const Vector3& at = {0, 0, 0}) {
    auto mesh = std::make_shared<Mesh>();
    std::vector<Vector3> v;
    // The three bits of i pick the side on x, y and z: i = 5 is +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        v.push_back(at + Vector3{i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f} *
                             size);
    mesh->SetVertices(v);
    // Only the two faces across z are filled, but together they use all eight corners, so the
    // bounds of the used vertices are still the whole box.
    mesh->SetTriangles({0, 1, 2, 1, 3, 2, 4, 6, 5, 5, 6, 7});
    return mesh;
}

// A camera at the origin looking along +z (60° high, 16:9, 0.3 to 100), and objects drawn
// with a unit box around their position.
struct View {
    TestWorld world;
    Ref<Camera> camera;
    // One mesh for all the things. Editing it in place would move every one of them, so a test
    // that edits takes the filter's own mesh or assigns another.
    std::shared_ptr<Mesh> cube = BoxMesh({1, 1, 1});

    // Sets only the far plane; the rest of the view stays as a new Camera has it.
    View() {
        camera = world.Create("Camera")->AddComponent<Camera>();
        camera->farClipPlane = 100;
    }
    // The position is set after the parent, in world space. Child at (0, 40, 12) under a holder at
    // (0, 40, 10) ends up 2 ahead of it and keeps that offset when the holder moves.
    Ref<SceneObject> Thing(const std::string& name, const Vector3& at,
                           const Ref<SceneObject>& parent = nullptr) {
        auto o = parent ? world.Create(name, parent) : world.Create(name);
        o->transform().SetPosition(at);
        o->AddComponent<MeshFilter>()->sharedMesh = cube;
        o->AddComponent<MeshRenderer>();
        return o;
    }
    std::vector<std::string> Seen() {
        std::vector<std::string> names;
        for (Renderer* r : camera->VisibleRenderers())
            names.push_back(r->sceneObject().name);
        return names;
    }
};

using Names = std::vector<std::string>;

}  // namespace

TEST(Visibility, ACameraSeesWhatIsInItsViewAndFollowsWhatChanges) {
    View view;
    auto ahead = view.Thing("Ahead", {0, 0, 10});
    auto behind = view.Thing("Behind", {0, 0, -10});
    auto left = view.Thing("Left", {-30, 0, 10});  // the view is 10.3 to each side at 10
    auto far = view.Thing("Far", {0, 0, 150});
    auto edge = view.Thing("Edge", {12, 0, 10});
    edge->transform().SetLocalScale({6, 1, 1});  // from 9 to 15: across the side of the view
    auto holder = view.world.Create("Holder");
    holder->transform().SetPosition({0, 40, 10});
    auto child = view.Thing("Child", {0, 40, 12}, holder);
    // At z = 20 the view reaches 20.5 to each side, so both of the pair start far outside.
    auto pairA = view.Thing("PairA", {-50, 0, 20});
    auto pairB = view.Thing("PairB", {-52, 0, 20});
    auto shared = BoxMesh({1, 1, 1});
    pairA->GetComponent<MeshFilter>()->sharedMesh = shared;
    pairB->GetComponent<MeshFilter>()->sharedMesh = shared;
    // The steps below build on this start, so a wrong one ends the test.
    ASSERT_EQ(view.Seen(), (Names{"Ahead", "Edge"}));

    struct Step {
        const char* what;
        std::function<void()> change;
        Names seen;
    };
    // Steps add up: each begins with what the ones before it left, so their order cannot be
    // changed without new expectations.
    const Step steps[] = {
        {"moved into the view",
         [&] {
             behind->transform().SetPosition({0, 0, 20});
         },
         {"Ahead", "Behind", "Edge"}},
        {"its parent moved into the view",
         [&] {
             holder->transform().SetPosition({0, 0, 10});
         },
         {"Ahead", "Behind", "Edge", "Child"}},
        {"its own mesh edited to lie in the view",
         [&] {
             // The filter's own copy is edited, so the cube the other things use stays put. The
             // object remains at x = -30 and its box moves by 30, which brings it to the middle.
             auto mesh = left->GetComponent<MeshFilter>()->mesh();
             std::vector<Vector3> v = mesh->vertices();
             for (Vector3& p : v)
                 p.x += 30;
             mesh->SetVertices(v);
             mesh->RecalculateBounds();
         },
         {"Ahead", "Behind", "Left", "Edge", "Child"}},
        {"a mesh two of them share edited in place",
         [&] {
             // Neither filter is touched. Both must notice that the mesh they hold has changed:
             // their boxes move from x = -50 and -52 to 0 and -2.
             std::vector<Vector3> v = shared->vertices();
             for (Vector3& p : v)
                 p.x += 50;
             shared->SetVertices(v);
             shared->RecalculateBounds();
         },
         {"Ahead", "Behind", "Left", "Edge", "Child", "PairA", "PairB"}},
        {"given a mesh that lies elsewhere",
         [&] {
             ahead->GetComponent<MeshFilter>()->sharedMesh = BoxMesh({1, 1, 1}, {0, 500, 0});
         },
         {"Behind", "Left", "Edge", "Child", "PairA", "PairB"}},
        {"a renderer turned off, an object turned off",
         [&] {
             // One is switched off by its component, the other by its parent: Child vanishes
             // because Holder is inactive.
             pairA->GetComponent<MeshRenderer>()->SetEnabled(false);
             holder->SetActive(false);
         },
         {"Behind", "Left", "Edge", "PairB"}},
        {"turned on again, in the order they came",
         [&] {
             // Child and PairA come back ahead of PairB, which stayed on throughout, so they
             // regain their old places rather than joining the end.
             holder->SetActive(true);
             pairA->GetComponent<MeshRenderer>()->SetEnabled(true);
         },
         {"Behind", "Left", "Edge", "Child", "PairA", "PairB"}},
        {"a layer the camera leaves out",
         [&] {
             // Bit 5 is cleared from the mask and all the others stay set.
             edge->layer = 5;
             view.camera->cullingMask = ~(1u << 5);
         },
         {"Behind", "Left", "Child", "PairA", "PairB"}},
        {"the camera turned round",
         [&] {
             // Now looking along -z from the origin, while all the boxes lie at positive z.
             view.camera->transform().SetEulerAngles({0, 180, 0});
         },
         {}},
        {"and moved back, far enough to see the far one",
         [&] {
             // From z = 60 the view covers roughly 60.3 to 160. Far at 150 falls inside and the
             // rest are behind the camera.
             view.camera->transform().SetEulerAngles({0, 0, 0});
             view.camera->transform().SetPosition({0, 0, 60});
         },
         {"Far"}},
    };
    for (const Step& s : steps) {
        s.change();
        EXPECT_EQ(view.Seen(), s.seen) << s.what;
    }
}

TEST(Visibility, CustomAndOrthographicProjectionsCullByTheirOwnView) {
    View view;
    view.Thing("Middle", {0, 0, 10});
    view.Thing("Aside", {8, 0, 10});
    view.Thing("Near", {0, 0, 2});
    // Aside reaches 8.5 at most, inside the 10.3 of the perspective view but well outside the 3.6
    // of the orthographic one.
    EXPECT_EQ(view.Seen(), (Names{"Middle", "Aside", "Near"}));
    view.camera->orthographic = true;  // 2 up and down, 3.6 to each side
    view.camera->orthographicSize = 2;
    EXPECT_EQ(view.Seen(), (Names{"Middle", "Near"}));
    view.camera->orthographic = false;
    // A near plane pushed out to z = 5, as a mirror's oblique projection does.
    view.camera->SetProjectionMatrix(view.camera->CalculateObliqueMatrix({0, 0, -1, -5}));
    // Near ends at z = 2.5, wholly in front of the plane at 5, while the other two begin at 9.5 or
    // later.
    EXPECT_EQ(view.Seen(), (Names{"Middle", "Aside"}));
    // The matrix that was set holds until this call; then the camera's own settings count again.
    view.camera->ResetProjectionMatrix();
    EXPECT_EQ(view.Seen(), (Names{"Middle", "Aside", "Near"}));
}

TEST(Visibility, LinesAreSeenWhereTheirPointsAre) {
    View view;
    auto laser = view.world.Create("Laser");
    auto line = laser->AddComponent<LineRenderer>();
    // At z = 10 the view reaches 5.8 up and down, so a line from y = 50 to 60 is far above it.
    line->SetPositions({{0, 50, 10}, {0, 60, 10}});
    EXPECT_EQ(view.Seen(), Names{});
    line->SetPosition(1, {0, -60, 10});  // through the view now; its transform never moved
    EXPECT_EQ(view.Seen(), Names{"Laser"});
}

TEST(Visibility, LightsAreListedWhileActiveInTheOrderTheyCame) {
    TestWorld world;
    auto sun = world.Create("Sun")->AddComponent<Light>();
    auto lamp = world.Create("Lamp");
    lamp->AddComponent<Light>();
    auto siren = world.Create("Siren")->AddComponent<Light>();
    auto names = [] {
        std::vector<std::string> out;
        for (auto& l : Light::allLights())
            out.push_back(l->sceneObject().name);
        return out;
    };
    EXPECT_EQ(names(), (Names{"Sun", "Lamp", "Siren"}));
    lamp->SetActive(false);
    siren->SetEnabled(false);
    EXPECT_EQ(names(), (Names{"Sun"}));
    // Switched on in the opposite order, yet Lamp is still listed before Siren.
    siren->SetEnabled(true);
    lamp->SetActive(true);
    EXPECT_EQ(names(), (Names{"Sun", "Lamp", "Siren"}));
    Destroy(Ref<SceneObject>(sun->sceneObject()));
    // The list is read after a frame has run, so this does not settle whether the light leaves it
    // at once.
    world.Frame();
    EXPECT_EQ(names(), (Names{"Lamp", "Siren"}));
}

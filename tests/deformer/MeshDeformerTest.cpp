// The deformer with threading off: what it takes from the mesh, how a collision becomes a
// dent, how a dent is spread over frames, and what it writes back.
#include "deformer/MeshDeformer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "deformer/ChunkPartition.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/testing/TestWorld.h"
#include "tests/deformer/DeformerTestSupport.h"
#include "tests/deformer/ReferencePartition.h"

using namespace deformer_test;
using engine::Ref;
using engine::SceneObject;
using engine::TestWorld;

namespace {

// An engine whose real-time clock runs while a dent works: `step` seconds every reading.
struct SlowWorld {
    // Shared with the engine, so a test can change the step or advance the time while the engine
    // goes on reading the same clock. It stands before the engine because members are built in
    // this order and the engine's constructor is given the clock.
    std::shared_ptr<TickingClock> clock;
    engine::Engine engine;
    explicit SlowWorld(double step) : clock(std::make_shared<TickingClock>(step)), engine(clock) {
        // Physics only: every other service would read the clock too.
        engine.AddService<engine::PhysicsWorld>();
    }
    // The tick's 1/60 s does not move the clock the dents are timed by: that one moves by its step
    // at each reading, or when a test advances it.
    void Frame() { engine.Tick(1.0 / 60); }
    // Frames until no dent runs (at most `limit`); the number it took.
    int FramesUntilIdle(Deformer& d, int limit = 2000) {
        // The limit turns a dent that never ends into a failed expectation later in the test
        // instead of an endless loop.
        int frames = 0;
        while (*d.deformationsRunning > 0 && frames < limit) {
            Frame();
            ++frames;
        }
        return frames;
    }
};

// Compares component by component, so a failure names the axis that is off. Tests use it where the
// result went through a rotation, a square root or a division, and compare exactly where a vertex
// must not have moved.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

using ChunkVector = std::vector<DeformChunk>;

}  // namespace

// ---- capture -----------------------------------------------------------------------------

TEST(MeshDeformerCapture, ItDentsItsOwnCopyOfTheMeshAndLeavesTheSharedOneAlone) {
    TestWorld world;
    auto mesh = GridMesh(5, 0.25f);
    // Two sub-meshes, as a body with two materials has them.
    const std::vector<int> indices = mesh->triangles();
    // Dividing by 6 before multiplying by 3 keeps the cut on a triangle boundary: a 5 by 5 grid
    // has 16 cells, 96 indices, and the cut falls at 48. A plain half would also have to be a
    // multiple of 3.
    const int half = static_cast<int>(indices.size()) / 6 * 3;
    mesh->SetIndices(indices, {{0, half}, {half, static_cast<int>(indices.size()) - half}});
    // A copy by value, not a reference: a deformer writing into the shared mesh would change a
    // reference along with it, and the comparison at the end could not tell.
    const std::vector<Vector3> undented = mesh->vertices();

    Body body(mesh, true);
    auto neighbour = world.Create("Neighbour")->AddComponent<engine::MeshFilter>();
    neighbour->sharedMesh = mesh;
    world.Frame();

    Deformer& d = *body.deformer;
    EXPECT_EQ(d.meshToDeform, body.filter);
    EXPECT_EQ(d.baseMesh, mesh);
    ASSERT_TRUE(d.deformingMesh);
    EXPECT_NE(d.deformingMesh, mesh);
    EXPECT_EQ(body.filter->sharedMesh, d.deformingMesh);  // the filter renders the copy
    EXPECT_EQ(d.currentVertices, undented);
    EXPECT_EQ(d.currentTriangles, indices);
    EXPECT_EQ(d.submeshes, mesh->subMeshes());
    EXPECT_EQ(d.meshColliderToUpdate, body.collider);
    EXPECT_FALSE(d.deformChunks->empty());  // partitioned at once without threads

    auto car = Hitter("Car");
    // At 30 units a second the displacement is the full 1 unit along the relative velocity, here
    // straight down, so the vertex lying exactly at the contact goes to y = -1.
    d.OnCollisionEnter(Hit(car, {0, -30, 0}, {{0, 0, 0}}));
    const engine::Mesh& dented = *d.deformingMesh;
    EXPECT_EQ(dented.vertices(), d.currentVertices);
    EXPECT_NEAR(dented.vertices()[12].y, -1, 1e-6f);  // the centre vertex
    // The bounds have to be recalculated with the vertices: the undented grid is flat at y = 0, so
    // a minimum of -1 can come from the dent alone.
    EXPECT_NEAR(dented.bounds().min().y, -1, 1e-6f);
    EXPECT_EQ(dented.normals().size(), undented.size());
    EXPECT_EQ(dented.tangents().size(), undented.size());
    EXPECT_EQ(dented.triangles(), indices);
    EXPECT_EQ(mesh->vertices(), undented);   // neither the shared mesh...
    EXPECT_EQ(neighbour->sharedMesh, mesh);  // ...nor its other users change
}

TEST(MeshDeformerCapture, SubMeshesKeepWhatTheyWereSetWithThroughADent) {
    TestWorld world;
    auto mesh = GridMesh(5, 0.25f);
    // The front rows' triangles; the back rows' counted from vertex 10; an outline of lines.
    std::vector<int> indices = mesh->triangles();
    // Half of 96 indices is 48, two of the four rows of cells. The first half uses vertices 0 to
    // 14 and the second 10 to 24, sharing the middle row; taking off 10 makes the second half
    // count 0 to 14, and its base vertex of 10 adds it back.
    const int half = static_cast<int>(indices.size()) / 2;
    for (int i = half; i < static_cast<int>(indices.size()); ++i)
        indices[i] -= 10;
    indices.insert(indices.end(), {0, 4, 4, 24});
    const int all = static_cast<int>(indices.size());
    using engine::MeshTopology;
    mesh->SetIndices(
        indices,
        {{0, half}, {half, half, MeshTopology::Triangles, 10}, {all - 4, 4, MeshTopology::Lines}});
    const std::vector<engine::SubMeshDescriptor> before = mesh->subMeshes();
    ASSERT_EQ(before[1].firstVertex, 10);
    ASSERT_EQ(before[1].vertexCount, 15);

    Body body(mesh, false);
    world.Frame();
    // The contact lies on a vertex of the back rows. With a reach of 1 even the farthest grid
    // corner, about 0.9 away, is within it, so the box of each of the three sub-meshes has to
    // change.
    body.deformer->OnCollisionEnter(Hit(Hitter("Car"), {0, -30, 0}, {{0, 0, 0.25f}}));
    const engine::Mesh& dented = *body.deformer->deformingMesh;
    // Guards the rest of the test: without a moved vertex, descriptors left as they were would
    // pass for descriptors kept through a dent.
    ASSERT_NE(dented.vertices(), mesh->vertices());
    ASSERT_EQ(dented.subMeshCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const engine::SubMeshDescriptor& d = dented.GetSubMesh(i);
        // Starts from the descriptor as it was and replaces the box alone, so the one comparison
        // below also holds topology, index range, base vertex and vertex range to their old
        // values.
        engine::SubMeshDescriptor expected = before[i];
        // The box follows the dented vertices of its range.
        Vector3 lo = dented.vertices()[d.firstVertex], hi = lo;
        for (int v = d.firstVertex; v < d.firstVertex + d.vertexCount; ++v) {
            lo = glm::min(lo, dented.vertices()[v]);
            hi = glm::max(hi, dented.vertices()[v]);
        }
        expected.bounds.SetMinMax(lo, hi);
        EXPECT_EQ(d, expected);
    }
    EXPECT_LT(dented.GetSubMesh(1).bounds.min().y, before[1].bounds.min().y);
    EXPECT_EQ(dented.triangles(), indices);
}

// A collider set beforehand is kept whatever the switch says. The switch decides just whether an
// empty field is filled with the collider of the deformer's own object.
TEST(MeshDeformerCapture, ItTakesItsObjectsColliderOnlyWhenCollisionsAreOnAndNoneIsSet) {
    struct Case {
        bool useCollisions;
        bool presetOther;
        const char* expected;  // which collider it ends up with
    };
    for (const Case c : {Case{true, false, "own"}, Case{false, false, "none"},
                         Case{true, true, "other"}, Case{false, true, "other"}}) {
        TestWorld world;
        Body body(GridMesh(3, 1), true);
        auto other = world.Create("Other")->AddComponent<engine::MeshCollider>();
        // Set before the first frame, because that is when the deformer looks at its settings and
        // captures mesh and collider.
        body.deformer->useCollisions = c.useCollisions;
        if (c.presetOther) body.deformer->meshColliderToUpdate = other;
        world.Frame();
        const auto& taken = body.deformer->meshColliderToUpdate;
        const std::string got = taken == body.collider ? "own" : taken == other ? "other" : "none";
        EXPECT_EQ(got, c.expected) << "useCollisions " << c.useCollisions;
    }
}

TEST(MeshDeformerCapture, CopiesOfABodyTemplateDentTheirOwnMeshesAndKeepTheSettings) {
    TestWorld world;
    auto mesh = GridMesh(5, 0.25f);
    auto bystander = world.Create("Bystander");
    auto tpl = engine::CreateTemplate("Car body");
    tpl->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
    auto templateDeformer = tpl->AddComponent<Deformer>();
    templateDeformer->useThreading = false;
    templateDeformer->maxVertsPerChunk = 20;
    // The bystander is not part of the template, so a copy must go on pointing to this very object
    // and not to a duplicate of it.
    templateDeformer->ignoreObjects = {bystander};
    auto first = engine::Instantiate(tpl)->GetComponent<Deformer>();
    auto second = engine::Instantiate(tpl)->GetComponent<Deformer>();
    world.Frame();

    EXPECT_EQ(second->maxVertsPerChunk, 20);
    ASSERT_EQ(second->ignoreObjects.size(), 1u);
    EXPECT_EQ(second->ignoreObjects[0], bystander);
    EXPECT_FALSE(second->useThreading);
    EXPECT_NE(first->deformingMesh, second->deformingMesh);

    // Dents one copy only. If the two shared a deforming mesh, or still wrote to the template's
    // mesh, the dent would show up in the second copy or in the source mesh.
    first->OnCollisionEnter(Hit(Hitter("Car"), {0, -30, 0}, {{0, 0, 0}}));
    EXPECT_NE(first->deformingMesh->vertices(), mesh->vertices());
    EXPECT_EQ(second->deformingMesh->vertices(), mesh->vertices());
    EXPECT_EQ(mesh->vertices(), GridMesh(5, 0.25f)->vertices());
}

// ---- impacts -----------------------------------------------------------------------------

TEST(MeshDeformerImpact, TheSpeedOfTheCollisionSetsTheDentWithTheDefaultSettings) {
    // The displacement is the speed divided by 30 and held to 1: 15 gives 0.5, and 60 would give 2
    // but gives 1. A speed of 3 is the least that dents, with 0.1; 2.9 leaves the body as it was.
    struct Case {
        float speed;
        float depth;  // 0: no dent
    };
    for (const Case c : {Case{2.9f, 0}, Case{3, 0.1f}, Case{15, 0.5f}, Case{60, 1}}) {
        SCOPED_TRACE(c.speed);
        TestWorld world;
        // The reach of a dent equals its depth. The case without a dent has no reach, so 0.1
        // stands in to put points near the contact that would show a wrongly made dent.
        const float reach = c.depth > 0 ? c.depth : 0.1f;
        // At the contact, at half the reach, at the reach, and two far corners.
        const std::vector<Vector3> points = {
            {0, 0, 0}, {reach / 2, 0, 0}, {0, 0, reach}, {-2, -2, -2}, {2, 2, 2}};
        Body body(PointMesh(points), false);
        world.Frame();
        auto car = Hitter("Car");
        body.deformer->OnCollisionEnter(Hit(car, {0, -c.speed, 0}, {{0, 0, 0}}));

        const auto& v = body.vertices();
        if (c.depth == 0) {
            EXPECT_EQ(v, points);
            // An impact that is too weak must not list its object either, or a harder one
            // following it would go unheard.
            EXPECT_TRUE(body.deformer->tempIgnoreObjects->empty());
            EXPECT_EQ(body.deformer->deformingMesh->vertices(), points);
            continue;
        }
        ExpectNear(v[0], {0, -c.depth, 0}, 1e-6f);              // the whole vector
        // The push falls off linearly with distance. For speed 15 the reach is 0.5 and this point
        // is 0.25 away, so it gets 0.5 * (1 - 0.25 / 0.5) = 0.25 downwards.
        ExpectNear(v[1], {reach / 2, -c.depth / 2, 0}, 1e-6f);  // half of it
        EXPECT_EQ(v[2], points[2]);                             // nothing at the reach
        EXPECT_EQ(v[3], points[3]);
        EXPECT_EQ(v[4], points[4]);
        EXPECT_EQ(body.deformer->deformingMesh->vertices(), v);
        // Read straight after the call without a frame between: here the dent starts, ends and
        // writes the mesh inside OnCollisionEnter. The tests with a slow clock cover dents that
        // take several frames.
        EXPECT_EQ(*body.deformer->deformationsRunning, 0);
    }
}

TEST(MeshDeformerImpact, TheDentIsWorkedInTheSpaceOfTheMesh) {
    // Scale, rotation and position all differ from the identity, so leaving out one of them puts
    // the dent in the wrong place or gives it the wrong size. Local (0, 0, 1) becomes (0, 0, 2) by
    // scale, (2, 0, 0) by rotation and (12, 0, 0) by position.
    TestWorld world;
    // Local points around (0, 0, 1): the contact, within reach, beyond it.
    const std::vector<Vector3> points = {{0, 0, 1}, {0, 0.125f, 1}, {0.3f, 0, 1}, {-3, -3, -3}};
    Body body(PointMesh(points), false);
    engine::Transform& t = body.object->transform();
    t.SetPosition({10, 0, 0});
    t.SetRotation(engine::Euler(0, 90, 0));  // local z is world x
    t.SetLocalScale({2, 2, 2});
    world.Frame();

    // World (12, 0, 0) is local (0, 0, 1); a world displacement of 0.5 along -x is 0.25 along
    // local -z, and so is the reach.
    body.deformer->OnCollisionEnter(Hit(Hitter("Car"), {-15, 0, 0}, {{12, 0, 0}}));
    const auto& v = body.vertices();
    ExpectNear(v[0], {0, 0, 0.75f});
    // This point is 0.125 from the contact, half the local reach of 0.25, and takes half of the
    // 0.25 push: 1 - 0.125 = 0.875.
    ExpectNear(v[1], {0, 0.125f, 0.875f});
    // At 0.3 from the contact this point tells the two spaces apart: it is outside the local reach
    // of 0.25 but would be inside a reach of 0.5 left in world units.
    EXPECT_EQ(v[2], points[2]);
    EXPECT_EQ(v[3], points[3]);
}

TEST(MeshDeformerImpact, CollisionsInvolvingAnIgnoredObjectNeverDent) {
    enum Ignore { kNothing, kEmptiedEntries, kTheOtherObject, kAContactsCollider, kARunningDent };
    for (const Ignore ignore :
         {kNothing, kEmptiedEntries, kTheOtherObject, kAContactsCollider, kARunningDent}) {
        SCOPED_TRACE(ignore);
        TestWorld world;
        Body body(GridMesh(5, 0.25f), false);
        world.Frame();
        // A car body with its bumper collider on a child object.
        auto car = world.Create("Car");
        car->transform().SetPosition({0, 50, 0});
        auto carBody = car->AddComponent<engine::Rigidbody>();
        carBody->useGravity = false;
        // The rigidbody sits on the car and the collider on its child, so the object that was hit
        // by and the object owning the contact's collider differ. An entry for either one has to
        // be enough to ignore the collision.
        auto bumper = world.Create("Bumper", car);
        auto bumperCollider = bumper->AddComponent<engine::BoxCollider>();

        engine::Collision hit;
        hit.relativeVelocity = {0, -15, 0};
        hit.collider = bumperCollider;
        hit.rigidbody = carBody;
        engine::ContactPoint contact;
        contact.otherCollider = bumperCollider;
        hit.contacts = {contact};

        Deformer& d = *body.deformer;
        if (ignore == kEmptiedEntries) {
            // Null entries stand for objects that are gone or dents that have ended. They must
            // match nothing, so this case has to dent just like the one with empty lists.
            d.ignoreObjects = {nullptr};
            d.tempIgnoreObjects = {nullptr};
        }
        if (ignore == kTheOtherObject) d.ignoreObjects = {car};
        if (ignore == kAContactsCollider) d.ignoreObjects = {bumper};
        // The running-dent list holds the car, the object with the rigidbody, and not the bumper
        // that touched.
        if (ignore == kARunningDent) d.tempIgnoreObjects = {car};
        const auto before = body.vertices();
        d.OnCollisionEnter(hit);
        const bool dented = ignore == kNothing || ignore == kEmptiedEntries;
        EXPECT_EQ(MovedCount(before, body.vertices()) > 0, dented);
    }
}

TEST(MeshDeformerImpact, ADentThatMovesNoVertexRewritesRepartitionsAndBakesNothing) {
    TestWorld world;
    Body body(GridMesh(3, 1), true);
    world.Frame();
    Deformer& d = *body.deformer;
    // The version, the partition and the assignment count are noted before the hit, because the
    // test is about work that must not happen: a rewrite, a new partition or a bake would change
    // one of them, even if the resulting data were equal.
    const uint64_t version = d.deformingMesh->version();
    const auto chunks = d.deformChunks;
    const uint64_t assignments = body.collider->sharedMesh.assignments();

    // In the middle of a cell: the nearest vertex is 0.7 away, the reach 0.5.
    d.OnCollisionEnter(Hit(Hitter("Car"), {0, -15, 0}, {{0.5f, 0, 0.5f}}));
    EXPECT_EQ(*d.deformationsRunning, 0);
    // An ended dent sets its entry to null and leaves the slot in the list; the next frame removes
    // it. Both stages are checked, here and after the frame.
    ASSERT_EQ(d.tempIgnoreObjects->size(), 1u);
    EXPECT_EQ((*d.tempIgnoreObjects)[0], nullptr);
    EXPECT_EQ(d.deformingMesh->version(), version);
    EXPECT_EQ(d.deformChunks, chunks);
    EXPECT_FALSE(*d.collisionMeshReady);
    world.Frame();
    EXPECT_EQ(body.collider->sharedMesh.assignments(), assignments);
    EXPECT_TRUE(d.tempIgnoreObjects->empty());
}

TEST(MeshDeformerImpact, WithoutThreadsTheBakeIsDoneAtOnceAndTheColliderGetsItOnTheNextFrame) {
    TestWorld world;
    Body body(GridMesh(21, 0.1f), true);
    world.Frame();
    Deformer& d = *body.deformer;
    const uint64_t assignments = body.collider->sharedMesh.assignments();
    // The ray runs down the y axis through the contact, so the height it returns is that of the
    // collider's surface in the physics world, which can lag behind the rendered mesh.
    auto surfaceAtCentre = [] { return engine::Physics::Raycast({0, 10, 0}, {0, -1, 0})->point.y; };
    EXPECT_NEAR(surfaceAtCentre(), 0, 1e-4f);

    d.OnCollisionEnter(Hit(Hitter("Car"), {0, -30, 0}, {{0, 0, 0}}));
    EXPECT_TRUE(*d.collisionMeshReady);
    EXPECT_EQ(body.collider->sharedMesh.assignments(), assignments);
    // The rendered mesh is already dented at this moment, while the collider still answers with
    // its old surface, because the finished bake is handed over in the next frame.
    EXPECT_NEAR(surfaceAtCentre(), 0, 1e-4f);
    // The bake belongs to this body's collider: a copy made now has none pending.
    auto copy = engine::Instantiate(body.object);
    EXPECT_FALSE(*copy->GetComponent<Deformer>()->collisionMeshReady);
    // The copy stands in the same place as the original. Destroying it before the frame leaves the
    // ray below to the original's collider alone.
    engine::Destroy(copy);

    world.Frame();
    // Exactly one assignment: the baked mesh is handed over once and the flag is cleared with it,
    // so later frames do not assign it again.
    EXPECT_EQ(body.collider->sharedMesh.assignments(), assignments + 1);
    EXPECT_EQ(body.collider->sharedMesh.value(), d.deformingMesh);
    EXPECT_TRUE(body.collider->shapeFromBake());
    EXPECT_FALSE(*d.collisionMeshReady);
    EXPECT_NEAR(surfaceAtCentre(), -1, 1e-3f);
}

TEST(MeshDeformerImpact, ABoxFallingOntoTheBodyDentsItDownwardsWhereItLands) {
    TestWorld world(0.02);
    Body body(GridMesh(41, 0.1f), true);  // a 4 x 4 floor
    world.Frame();
    auto crate = world.Create("Crate");
    crate->transform().SetPosition({0.3f, 2.5f, -0.2f});
    crate->AddComponent<engine::BoxCollider>();
    crate->AddComponent<engine::Rigidbody>();
    const std::vector<Vector3> flat = body.vertices();

    // Ends at the first moved vertex, with 150 frames as the bound in case the crate never dents
    // the floor; the assertion below then reports it.
    for (int i = 0; i < 150 && MovedCount(flat, body.vertices()) == 0; ++i)
        world.Frame();
    // A few more frames let the bake of the landing reach the collider, which the last expectation
    // of the test needs.
    world.Frames(5);

    // About 6.3 m/s on landing: dents of about 0.2 under the crate, straight down.
    const auto& v = body.vertices();
    ASSERT_GT(MovedCount(flat, v), 0);
    float deepest = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i] == flat[i]) continue;
        // The crate falls without sideways motion, so the push has next to no x or z part. The
        // small tolerance leaves room for what the physics solver adds.
        EXPECT_NEAR(v[i].x, flat[i].x, 2e-3f);
        EXPECT_NEAR(v[i].z, flat[i].z, 2e-3f);
        EXPECT_LT(v[i].y, 0);
        // Half the width of the crate plus a margin over the reach of about 0.2. Any vertex moved
        // farther out would mean a contact point in the wrong place.
        EXPECT_LE(std::abs(v[i].x - 0.3f), 0.5f + 0.25f);
        EXPECT_LE(std::abs(v[i].z + 0.2f), 0.5f + 0.25f);
        deepest = std::min(deepest, v[i].y);
    }
    // The crate's underside starts 2 units above the floor and lands at sqrt(2 * 9.81 * 2), about
    // 6.3 a second; divided by 30 this is a depth of about 0.21. The window from 0.1 to 0.3 allows
    // for time steps and for contacts lying between vertices.
    EXPECT_LT(deepest, -0.1f);
    EXPECT_GT(deepest, -0.3f);
    EXPECT_EQ(body.deformer->deformingMesh->vertices(), v);
    EXPECT_EQ(body.collider->sharedMesh.value(), body.deformer->deformingMesh);
}

TEST(MeshDeformerImpact, AfterEachOfManyRandomDentsTheShadingIsThatOfAWholeRecalculation) {
    TestWorld world;
    auto mesh = GridMesh(41, 0.05f);
    std::vector<engine::Vector2> uvs;
    // The texture coordinates are stretched and skewed against the grid, so the tangents do not
    // simply follow the x axis and an error in them can show.
    for (const Vector3& v : mesh->vertices())
        uvs.emplace_back(v.x * 0.7f + 0.1f * v.z, v.z * 0.9f);
    mesh->SetUVs(uvs);
    Body body(mesh, false);
    world.Frame();
    Deformer& d = *body.deformer;

    // The same data recalculated from nothing.
    auto whole = [](const engine::Mesh& m) {
        engine::Mesh fresh;
        fresh.SetVertices(m.vertices());
        fresh.SetUVs(m.uv());
        fresh.SetIndices(m.triangles(), m.subMeshes());
        fresh.RecalculateNormals();
        fresh.RecalculateBounds();
        fresh.RecalculateTangents();
        return fresh;
    };
    // Compares bytes and is stricter than ==, which takes 0 and -0 for equal. Even a different
    // order of adding up the face normals could show here in the last bits.
    auto sameBits = [](const auto& a, const auto& b) {
        return a.size() == b.size() &&
               std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0;
    };
    // A fixed seed makes each run produce the same dents, so the dent number in the trace is
    // enough to find a failing one again.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> across(-1, 1), speed(3, 12);
    for (int dent = 0; dent < 40; ++dent) {
        SCOPED_TRACE(dent);
        const Vector3 at(across(rng), 0, across(rng));
        // The sideways part is at most sqrt(2), about 1.41, and so below the 1.5 downwards: each
        // dent slants but still goes mainly down.
        const Vector3 direction = glm::normalize(Vector3(across(rng), -1.5f, across(rng)));
        d.OnCollisionEnter(Hit(Hitter("Car"), direction * speed(rng), {at}));
        world.Frame();
        const engine::Mesh recalculated = whole(*d.deformingMesh);
        ASSERT_TRUE(sameBits(d.deformingMesh->normals(), recalculated.normals()));
        ASSERT_TRUE(sameBits(d.deformingMesh->tangents(), recalculated.tangents()));
        ASSERT_EQ(d.deformingMesh->bounds(), recalculated.bounds());
    }
    // Makes sure that the loop compared a mesh that was really dented and not forty times an
    // untouched one.
    EXPECT_GT(MovedCount(mesh->vertices(), d.deformingMesh->vertices()), 100);
}

// ---- chunks ------------------------------------------------------------------------------

TEST(MeshDeformerChunks, OnlyChunksWhoseBoxesMeetTheCubeAroundTheContactAreWorked) {
    TestWorld world;
    const std::vector<Vector3> points = {{0, 0, 0}, {0.1f, 0, 0}, {0.2f, 0, 0}, {-0.1f, 0, 0}};
    Body body(PointMesh(points), false);
    world.Frame();

    // A displacement of 0.5 at the origin looks at boxes that reach within r of it.
    const float r = 0.5f * 2.1f * 0.5f;
    auto chunk = [](int vertex, const Vector3& centre, const Vector3& extents) {
        DeformChunk c;
        c.vertexIndexes = {vertex};
        c.chunkBounds.center = centre;
        c.chunkBounds.extents = extents;
        return c;
    };
    // The boxes are made up and do not fit the vertices they list. This shows that the box alone
    // decides: vertex 0 lies at the contact and stays, while vertices 1 and 3 move. A partition
    // must therefore never publish a box smaller than its vertices need.
    body.deformer->deformChunks = std::make_shared<const ChunkVector>(ChunkVector{
        chunk(0, {10, 10, 10}, {1, 1, 1}),           // far off, though its vertex is at the contact
        chunk(1, {2 * r, 0, 0}, {r, 1, 1}),          // its face touches the cube
        chunk(2, {2 * r + 0.01f, 0, 0}, {r, 1, 1}),  // just beyond
        chunk(3, {-2 * r, 0, 0}, {r, 1, 1}),         // touches from the other side
    });
    body.deformer->OnCollisionEnter(Hit(Hitter("Car"), {0, -15, 0}, {{0, 0, 0}}));
    const auto& v = body.vertices();
    EXPECT_EQ(v[0], points[0]);
    EXPECT_NE(v[1], points[1]);
    EXPECT_EQ(v[2], points[2]);
    EXPECT_NE(v[3], points[3]);
}

// Without chunking there is no box test, so the single chunk may keep an outdated box; with
// chunking the same box would hide the raised vertex from the second hit.
TEST(MeshDeformerChunks, WithoutChunkingTheOneChunkKeepsTheUndentedBoxAndIsAlwaysWorked) {
    TestWorld world;
    const std::vector<Vector3> points = {{-1, 0, 0}, {1, 0, 0}, {0, 0, 0}};
    Body body(PointMesh(points), false);
    body.deformer->useChunking = false;
    world.Frame();
    Deformer& d = *body.deformer;
    const engine::Bounds undented = d.baseMesh->bounds();
    ASSERT_EQ(d.deformChunks->size(), 1u);
    EXPECT_EQ((*d.deformChunks)[0].vertexIndexes, (std::vector<int>{0, 1, 2}));

    auto car = Hitter("Car");
    // The outer two vertices are exactly 1 from the contact, the full reach, and stay where they
    // are; the middle one gets the whole push.
    d.OnCollisionEnter(Hit(car, {0, 30, 0}, {{0, 0, 0}}));  // lifts the middle to y = 1
    ExpectNear(body.vertices()[2], {0, 1, 0});
    ASSERT_EQ(d.deformChunks->size(), 1u);
    EXPECT_EQ((*d.deformChunks)[0].chunkBounds, undented);

    // The cube around (0, 1.4, 0) misses the flat undented box; the chunk is worked anyway.
    world.Frame();
    d.OnCollisionEnter(Hit(car, {0, 15, 0}, {{0, 1.4f, 0}}));
    // The raised vertex is 0.4 from the contact and the reach is 0.5, so it gets 0.5 * (1 - 0.4 /
    // 0.5) = 0.1 and goes from 1 to 1.1. The cube spans y from 0.875 to 1.925, well clear of the
    // box at y = 0.
    ExpectNear(body.vertices()[2], {0, 1.1f, 0});
    EXPECT_EQ((*d.deformChunks)[0].chunkBounds, undented);
}

TEST(MeshDeformerChunks, TheChunkLimitIsTakenAsSetAndBelowOneAsOne) {
    struct Case {
        int maxVertsPerChunk;
        int limit;  // what the chunks are held to
    };
    // The same points serve every case, so the limit is the one thing that varies between them.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> coordinate(-1, 1);
    std::vector<Vector3> points(600);
    for (Vector3& p : points)
        p = {coordinate(rng), coordinate(rng) * 0.4f, coordinate(rng) * 0.8f};
    for (const Case c :
         {Case{5, 5}, Case{3, 3}, Case{1, 1}, Case{0, 1}, Case{-7, 1}, Case{20000, 20000}}) {
        SCOPED_TRACE(c.maxVertsPerChunk);
        TestWorld world;
        Body body(PointMesh(points), false);
        body.deformer->maxVertsPerChunk = c.maxVertsPerChunk;
        world.Frame();
        const Deformer& d = *body.deformer;
        const MeshDeformer::reference::Settings settings{
            true, c.limit, MeshDeformer::ChunkPartition::MinSplitSize(d.deformingMesh->bounds())};
        // Equality with the reference covers the order of chunks, their vertex order and their
        // boxes, and not merely that each chunk is small enough.
        EXPECT_EQ(*d.deformChunks, MeshDeformer::reference::ChunkSetUp(
                                       points, d.deformingMesh->bounds(), {}, settings));
        size_t largest = 0;
        for (const DeformChunk& chunk : *d.deformChunks)
            largest = std::max(largest, chunk.vertexIndexes.size());
        EXPECT_LE(largest, static_cast<size_t>(c.limit));
    }
}

TEST(MeshDeformerChunks, SplitChunkDividesAnOverFullChunkAsThePartitionDoes) {
    TestWorld world;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coordinate(-1, 1);
    std::vector<Vector3> points(1000);
    for (Vector3& p : points)
        p = {coordinate(rng), coordinate(rng) * 0.5f, coordinate(rng) * 0.3f};
    Body body(PointMesh(points), false);
    body.deformer->maxVertsPerChunk = 10000;  // octants only
    world.Frame();
    Deformer& d = *body.deformer;
    const ChunkVector octants = *d.deformChunks;
    ASSERT_EQ(octants.size(), 8u);

    d.maxVertsPerChunk = 100;
    const MeshDeformer::reference::Settings settings{
        true, 100, MeshDeformer::ChunkPartition::MinSplitSize(d.deformingMesh->bounds())};
    ChunkVector leaves;
    for (const DeformChunk& octant : octants) {
        // An octant within the limit would have nothing to divide and prove little. A thousand
        // points over eight octants make about 125 each, so this holds for the fixed seed.
        ASSERT_GT(octant.vertexIndexes.size(), 100u);
        const ChunkVector split = d.SplitChunk(octant);
        EXPECT_EQ(split, MeshDeformer::reference::SplitChunk(octant, points, settings));
        for (const DeformChunk& leaf : split)
            EXPECT_LE(leaf.vertexIndexes.size(), 100u);
        leaves.insert(leaves.end(), split.begin(), split.end());
    }
    // With threads off the new partition is published before the call returns. It has to equal the
    // octants split one at a time and joined in order, so SplitChunk and the full set-up cannot
    // drift apart.
    d.BeginChunkSetUp();
    EXPECT_EQ(*d.deformChunks, leaves);
}

TEST(MeshDeformerChunks, SplitChunkKeepsWholeWhatCannotBeDivided) {
    TestWorld world;
    // No dividing plane can part points that coincide, so the split must stop by itself and not go
    // on until the chunk is small enough. The two corner points are there to be split off.
    std::vector<Vector3> points(150, Vector3(0.5f, 0.5f, 0.5f));
    points.push_back({-1, -1, -1});
    points.push_back({1, 1, 1});
    Body body(PointMesh(points), false);
    world.Frame();
    DeformChunk all;
    for (int i = 0; i < 152; ++i)
        all.vertexIndexes.push_back(i);
    all.chunkBounds.extents = {1, 1, 1};
    const ChunkVector split = body.deformer->SplitChunk(all);
    size_t total = 0, largest = 0;
    for (const DeformChunk& c : split) {
        total += c.vertexIndexes.size();
        largest = std::max(largest, c.vertexIndexes.size());
    }
    // No vertex may be lost or listed twice: a lost one would never dent, and one listed twice
    // would be pushed twice.
    EXPECT_EQ(total, 152u);
    EXPECT_GE(largest, 150u);  // the 150 at one point stay together
}

// ---- the routine -------------------------------------------------------------------------

TEST(MeshDeformerRoutine, ADentWaitsAtTheVeryVertexThatFindsItsSliceUsedUp) {
    // The clock moves 1 ms at every look, and a dent looks before every vertex: eight
    // vertices fit the first 1/120 s, and the ninth look ends the slice. Later frames do the
    // vertex they paused on and eight more. The mesh shows the dent once it is done.
    SlowWorld w(0.001);
    std::vector<Vector3> points;
    for (int i = 0; i < 30; ++i)
        points.push_back({i * 0.001f, 0, 0});
    Body body(PointMesh(points), false);
    w.Frame();
    Deformer& d = *body.deformer;
    const uint64_t version = d.deformingMesh->version();
    d.OnCollisionEnter(Hit(Hitter("Car"), {0, -30, 0}, {{0, 0, 0}}));
    // The state is checked before each frame. A slice is 8.33 ms, so the looks at 1 to 8 ms pass
    // and the one at 9 ms waits. After that each frame does 1 + 8 vertices: 8, 17, 26, and the
    // third frame finishes the last four.
    for (const int moved : {8, 17, 26}) {
        EXPECT_EQ(MovedCount(points, body.vertices()), moved);
        EXPECT_EQ(*d.deformationsRunning, 1);
        EXPECT_EQ(d.deformingMesh->version(), version);
        w.Frame();
    }
    EXPECT_EQ(MovedCount(points, body.vertices()), 30);
    EXPECT_EQ(*d.deformationsRunning, 0);
    EXPECT_EQ(d.deformingMesh->vertices(), body.vertices());
}

TEST(MeshDeformerRoutine, BelowOneHundredTwentyFramesASecondItDoesOneVertexAFrame) {
    // A slice ends at the moment the dent waits: when more than 1/120 s passes before the
    // next frame, each frame does the vertex it paused on and waits at the next.
    SlowWorld w(0.003);  // the third look finds the first slice used up
    std::vector<Vector3> points;
    for (int i = 0; i < 6; ++i)
        points.push_back({i * 0.001f, 0, 0});
    Body body(PointMesh(points), false);
    w.Frame();
    Deformer& d = *body.deformer;
    const uint64_t version = d.deformingMesh->version();
    d.OnCollisionEnter(Hit(Hitter("Car"), {0, -30, 0}, {{0, 0, 0}}));
    w.clock->step = 0;  // from now on the clock only moves between frames, 60 a second
    for (int moved = 2; moved < 6; ++moved) {
        EXPECT_EQ(MovedCount(points, body.vertices()), moved);
        EXPECT_EQ(d.deformingMesh->version(), version);  // the dent shows when it is done
        // Moves the clock by 16.7 ms, twice the slice, so the time is already used up when the
        // dent resumes. It still does the vertex it paused on before it looks again, so it gets on
        // at any frame rate.
        w.clock->Advance(1.0 / 60);
        w.Frame();
    }
    EXPECT_EQ(MovedCount(points, body.vertices()), 6);
    EXPECT_EQ(*d.deformationsRunning, 0);
    EXPECT_NE(d.deformingMesh->version(), version);
}

TEST(MeshDeformerRoutine, EachContactIsADentAndItsObjectIsNotHeardUntilAllHaveEnded) {
    SlowWorld w(0.01);  // a vertex a frame
    Body body(GridMesh(11, 0.1f), false);
    w.Frame();
    Deformer& d = *body.deformer;
    auto car = Hitter("Car");
    auto truck = Hitter("Truck");
    // Takes the raw pointers out of the entries, so a whole list can be compared at once, with
    // null for an emptied entry.
    auto entries = [&] {
        std::vector<SceneObject*> out;
        for (const auto& e : *d.tempIgnoreObjects)
            out.push_back(e.get());
        return out;
    };

    // Three contacts start three dents, each with its own entry for the car. The repeated entries
    // are needed: when one dent ends and empties its own, the others still keep the car from being
    // heard.
    d.OnCollisionEnter(Hit(car, {0, -30, 0}, {{-0.3f, 0, 0}, {0, 0, 0}, {0.3f, 0, 0}}));
    EXPECT_EQ(*d.deformationsRunning, 3);
    EXPECT_EQ(entries(), (std::vector<SceneObject*>{car.get(), car.get(), car.get()}));

    d.OnCollisionEnter(Hit(car, {0, -30, 0}, {{0, 0, 0.3f}}));  // while they run: not heard
    EXPECT_EQ(*d.deformationsRunning, 3);
    // The truck has no entry, so it is heard while the car's dents run. The list blocks single
    // objects and not the body as a whole.
    d.OnCollisionEnter(Hit(truck, {0, -30, 0}, {{0, 0, -0.3f}}));
    EXPECT_EQ(*d.deformationsRunning, 4);
    EXPECT_EQ(entries().size(), 4u);

    const int frames = w.FramesUntilIdle(d);
    EXPECT_GT(frames, 10);
    // Idle is reached in the frame that ends the last dent, before the cleaning up, so the four
    // slots are still there with nothing in them.
    EXPECT_EQ(entries(), (std::vector<SceneObject*>(4, nullptr)));  // emptied, still there
    w.Frame();
    EXPECT_TRUE(d.tempIgnoreObjects->empty());
}

TEST(MeshDeformerRoutine, ADentKeepsTheChunksItChoseWhenANewPartitionComesIn) {
    SlowWorld w(0.003);
    Body body(GridMesh(21, 0.1f), false);
    body.deformer->maxVertsPerChunk = 10000;
    w.Frame();
    Deformer& d = *body.deformer;
    ASSERT_EQ(d.deformChunks->size(), 4u);  // flat: the four upper octants
    const std::vector<Vector3> flat = body.vertices();
    const Vector3 contact{0, 0, 0};  // all four chunks are in reach
    d.OnCollisionEnter(Hit(Hitter("Car"), {0, -15, 0}, {contact}));
    ASSERT_EQ(*d.deformationsRunning, 1);

    d.maxVertsPerChunk = 10;
    d.BeginChunkSetUp();  // published at once: many small chunks
    // Makes sure that the partition really changed under the running dent. With at most 10 of the
    // 441 vertices to a chunk there must be at least 45 chunks.
    ASSERT_GT(d.deformChunks->size(), 20u);
    w.FramesUntilIdle(d);

    for (size_t i = 0; i < flat.size(); ++i) {
        const float distance = glm::length(contact - flat[i]);
        // The expected height is worked out from the flat grid, so each vertex must be worked
        // exactly once: 0.25 from the contact gives -0.25, a vertex worked twice would lie deeper,
        // and one skipped in the change of partitions would stay at 0.
        const float expected = distance < 0.5f ? -0.5f * (1 - distance / 0.5f) : 0;
        EXPECT_NEAR(body.vertices()[i].y, expected, 1e-5f) << "vertex " << i;
    }
}

TEST(MeshDeformerRoutine, SwitchingTheBodyOffMidDentReleasesItsCountAndEntry) {
    SlowWorld w(0.01);
    Body body(GridMesh(11, 0.1f), false);
    w.Frame();
    Deformer& d = *body.deformer;
    auto car = Hitter("Car");
    d.OnCollisionEnter(Hit(car, {0, -30, 0}, {{0, 0, 0}}));
    ASSERT_EQ(*d.deformationsRunning, 1);

    body.object->SetActive(false);
    // Checked without a frame between: switching off ends the routine, and its release must happen
    // with that. Otherwise the count would stay at 1 and the car would be ignored for good.
    EXPECT_EQ(*d.deformationsRunning, 0);
    ASSERT_EQ(d.tempIgnoreObjects->size(), 1u);
    EXPECT_EQ((*d.tempIgnoreObjects)[0], nullptr);

    body.object->SetActive(true);
    w.Frame();
    EXPECT_TRUE(d.tempIgnoreObjects->empty());
    d.OnCollisionEnter(Hit(car, {0, -30, 0}, {{0, 0, 0}}));  // heard again
    EXPECT_EQ(*d.deformationsRunning, 1);

    // Destroyed mid-dent: the routine goes with it.
    engine::Destroy(body.object);
    w.Frame();
    EXPECT_FALSE(body.deformer);
    // One more frame after the object is gone: a routine left behind would now resume on a
    // destroyed deformer.
    w.Frame();
}

TEST(MeshDeformerRoutine, ACopyOfABodyMidDentCountsNoDentOfItsOwn) {
    SlowWorld w(0.01);
    Body body(GridMesh(11, 0.1f), false);
    w.Frame();
    auto car = Hitter("Car");
    body.deformer->OnCollisionEnter(Hit(car, {0, -30, 0}, {{0, 0, 0}}));
    ASSERT_EQ(*body.deformer->deformationsRunning, 1);

    auto copy = engine::Instantiate(body.object)->GetComponent<Deformer>();
    // The routine is not copied with the object, so nothing would ever lower a count copied as 1
    // or empty a copied entry. The copy has to start from zero.
    EXPECT_EQ(*copy->deformationsRunning, 0);
    w.Frame();
    EXPECT_TRUE(copy->tempIgnoreObjects->empty());  // the copy hears the car
    // The same frame leaves the original's entry in place, since its dent is still running.
    EXPECT_EQ(body.deformer->tempIgnoreObjects->size(), 1u);
}

// ---- remapping ---------------------------------------------------------------------------

TEST(MeshDeformerRemap, FloatsMapLinearlyWithoutClamping) {
    struct Case {
        float value, from1, to1, from2, to2, expected;
    };
    // The last case has both ranges off zero: (20 - 10) / (30 - 10) * (3 - 1) + 1 = 2. Values
    // outside the first range simply continue the line, so 20 on 0 to 10 gives 2 and -5 gives
    // -0.5.
    for (const Case c : {Case{5, 0, 10, 0, 1, 0.5f}, Case{20, 0, 10, 0, 1, 2},
                         Case{-5, 0, 10, 0, 1, -0.5f}, Case{20, 10, 30, 1, 3, 2}})
        EXPECT_FLOAT_EQ(Deformer::RemapFloat(c.value, c.from1, c.to1, c.from2, c.to2), c.expected);
}

TEST(MeshDeformerRemap, VectorsKeepTheirDirectionAndMapTheirLength) {
    struct Case {
        Vector3 value;
        float from1, to1, from2, to2;
        Vector3 expected;
    };
    // The length is remapped and put back on the unit direction: (3, 4, 0) has length 5, which
    // becomes 0.5 and gives (0.3, 0.4, 0). Length 60 gives 2 here, so the limit of 1 on dents is
    // not set by this function. A zero vector must give zero and not a division by its length.
    for (const Case c : {
             Case{{0, 0, 0}, 0, 30, 0, 1, {0, 0, 0}}, Case{{0, 15, 0}, 0, 30, 0, 1, {0, 0.5f, 0}},
             Case{{3, 4, 0}, 0, 10, 0, 1, {0.3f, 0.4f, 0}},
             Case{{0, -60, 0}, 0, 30, 0, 1, {0, -2, 0}},  // no clamping
             Case{{0, 20, 0}, 10, 30, 0, 1, {0, 0.5f, 0}},
             Case{{1e-6f, 0, 0}, 0, 30, 0, 1, {0, 0, 0}},  // too short to have a direction
         }) {
        const Vector3 got = Deformer::RemapVector3(c.value, c.from1, c.to1, c.from2, c.to2);
        ExpectNear(got, c.expected, 1e-6f);
    }
}

// ---- overlay -----------------------------------------------------------------------------

TEST(MeshDeformerOverlay, ItDrawsTheListedBoxesOrOneChunkThenTheListedPoints) {
    using Type = Deformer::GizmoType;
    using Kind = Deformer::GizmoShape::Kind;
    EXPECT_EQ(Deformer::GetGizmoColour(Type::Bounds),
              engine::Color(1, 0.92156863f, 0.015686275f, 0.5f));
    EXPECT_EQ(Deformer::GetGizmoColour(Type::Chunk), engine::Color(0, 1, 1, 0.5f));
    EXPECT_EQ(Deformer::GetGizmoColour(Type::None), engine::Color(1, 1, 1, 0.5f));

    TestWorld world;
    Body body(PointMesh({{0, 0, 0}, {1, 1, 1}, {-1, -1, -1}}), false);
    world.Frame();
    Deformer& d = *body.deformer;
    // With no particular chunk chosen the overlay follows the two lists, which start out empty.
    EXPECT_TRUE(d.GizmoOverlay().empty());  // nothing listed, nothing drawn

    d.gizmoCubes = {Deformer::GizmoCube({1, 2, 3}, {4, 5, 6}, Type::Bounds),
                    Deformer::GizmoCube({0, 0, 0}, {1, 1, 1}, Type::None)};
    d.gizmoSpheres = {{7, 8, 9}};
    auto shapes = d.GizmoOverlay();
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_EQ(shapes[0].kind, Kind::Box);
    EXPECT_EQ(shapes[0].centre, Vector3(1, 2, 3));
    EXPECT_EQ(shapes[0].size, Vector3(4, 5, 6));
    EXPECT_EQ(shapes[0].colour, Deformer::GetGizmoColour(Type::Bounds));
    EXPECT_EQ(shapes[1].colour, Deformer::GetGizmoColour(Type::None));
    EXPECT_EQ(shapes[2].kind, Kind::Sphere);
    EXPECT_EQ(shapes[2].centre, Vector3(7, 8, 9));
    EXPECT_FLOAT_EQ(shapes[2].radius, 0.01f);
    EXPECT_EQ(shapes[2].colour, Deformer::GetGizmoColour(Type::Chunk));

    // Choosing a chunk replaces the listed boxes by that chunk's box and a sphere at each of its
    // vertices; the listed points are still drawn after them, hence the extra one in the count.
    d.specificChunk = 0;
    const DeformChunk& chunk = (*d.deformChunks)[0];
    shapes = d.GizmoOverlay();
    ASSERT_EQ(shapes.size(), 1 + chunk.vertexIndexes.size() + 1);
    EXPECT_EQ(shapes[0].kind, Kind::Box);
    EXPECT_EQ(shapes[0].centre, chunk.chunkBounds.center);
    EXPECT_EQ(shapes[0].size, chunk.chunkBounds.size());
    EXPECT_EQ(shapes[0].colour, Deformer::GetGizmoColour(Type::Bounds));
    for (size_t i = 0; i < chunk.vertexIndexes.size(); ++i) {
        EXPECT_EQ(shapes[1 + i].kind, Kind::Sphere);
        // The spheres use the current vertices and not the base mesh, so they follow a dent.
        EXPECT_EQ(shapes[1 + i].centre, body.vertices()[chunk.vertexIndexes[i]]);
    }
    EXPECT_EQ(shapes.back().centre, Vector3(7, 8, 9));

    // No such chunk (past the end, or below -1): only the listed points.
    for (const int missing : {static_cast<int>(d.deformChunks->size()), -2}) {
        d.specificChunk = missing;
        shapes = d.GizmoOverlay();
        ASSERT_EQ(shapes.size(), 1u) << missing;
        EXPECT_EQ(shapes[0].centre, Vector3(7, 8, 9));
    }
}

// ---- deterministic runs ------------------------------------------------------------------

TEST(MeshDeformerDeterministic, AThreadedBodyPartitionsAndBakesAtOnceAndTheColliderFollowsNext) {
    TestWorld world;
    world.engine().SetDeterministic(true);
    Body body(GridMesh(21, 0.1f), true, /*threading=*/true);
    world.Frame();
    Deformer& d = *body.deformer;
    // The first partition is in by the end of the frame that started the body.
    EXPECT_EQ(d.chunkThread->running() + d.chunkThread->waiting(), 0);
    size_t covered = 0;
    for (const DeformChunk& chunk : *d.deformChunks)
        covered += chunk.vertexIndexes.size();
    EXPECT_EQ(covered, d.currentVertices.size());
    const auto before = d.deformChunks;

    d.OnCollisionEnter(Hit(Hitter("Car"), {0, -30, 0}, {{0, 0, 0}}));
    EXPECT_EQ(*d.deformationsRunning, 0);  // the whole dent, now
    EXPECT_NE(d.deformChunks, before);     // partitioned again from the dented positions
    EXPECT_EQ(d.chunkThread->running() + d.thread->running(), 0);
    EXPECT_TRUE(*d.collisionMeshReady);
    world.Frame();
    EXPECT_EQ(body.collider->sharedMesh.value(), d.deformingMesh);
    EXPECT_NEAR(engine::Physics::Raycast({0, 10, 0}, {0, -1, 0})->point.y, -1, 1e-3f);
}

TEST(MeshDeformerDeterministic, ADentEndsInTheFrameItStartsHoweverLongTheClockSaysItTakes) {
    SlowWorld w(0.001);  // sliced, eight vertices a frame (see above)
    w.engine.SetDeterministic(true);
    std::vector<Vector3> points;
    for (int i = 0; i < 30; ++i)
        points.push_back({i * 0.001f, 0, 0});
    Body body(PointMesh(points), false, /*threading=*/true);
    w.Frame();
    Deformer& d = *body.deformer;
    const uint64_t version = d.deformingMesh->version();
    d.OnCollisionEnter(Hit(Hitter("Car"), {0, -30, 0}, {{0, 0, 0}}));
    EXPECT_EQ(MovedCount(points, body.vertices()), 30);
    EXPECT_EQ(*d.deformationsRunning, 0);
    EXPECT_NE(d.deformingMesh->version(), version);
}

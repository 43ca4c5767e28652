// A gun level's frame with robots alive, walking at the car, turning to it and firing
// projectiles at it (headless: logic and physics), with 20 and with 200 robots: the cost per
// robot should stay flat (target: 200 at most 12 times 20). And one hit-scan shot of the
// car's gun into an arena of 200 robots against one bare ray cast along the same line.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/InTurns.h"
#include "gunmode/BulletEnemy.h"
#include "gunmode/Gun.h"
#include "gunmode/LookAtObj.h"
#include "gunmode/MoveObject.h"
#include "gunmode/PlayerCar.h"
#include "gunmode/Robot.h"
#include "gunmode/StaticVarGun.h"
#include "gunmode/WeaponEnemy.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Objects.h"
#include "platform/graphics/Animator.h"
#include "platform/graphics/TrailRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/testing/TestWorld.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

constexpr int kRobotLayer = 8;

// The arena: ground, the player's car at the origin (tagged "Player", with health enough
// for the whole run) and `robots` robots on rings 60 m and more away, each walking slowly
// at the car, its head turned to it and its launcher firing every second, out of step.
struct Arena {
    TestWorld world;
    Ref<SceneObject> car;

    explicit Arena(int robots) {
        auto ground = world.Create("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = Vector3{1000, 1, 1000};
        car = world.Create("Car");
        car->tag = "Player";
        car->AddComponent<BoxCollider>()->size = Vector3{2, 1, 4};
        car->transform().SetPosition({0, 0.5f, 0});
        auto health = car->AddComponent<PlayerCar>();
        health->hp = 1e9f;
        health->press = world.Create("Press", car);
        health->press->SetActive(false);
        StaticVarGun::hpText = world.Create("Hp")->AddComponent<Text>();
        StaticVarGun::textDamage = world.Create("Damage")->AddComponent<Text>();
        StaticVarGun::PlayerScript = health;
        StaticVarGun::player = car->transform();
        WeaponEnemy::target = car->transform();

        auto shot = CreateTemplate("Shot");
        shot->AddComponent<SphereCollider>()->isTrigger = true;
        auto shotBody = shot->AddComponent<Rigidbody>();
        shotBody->useGravity = false;
        auto bullet = shot->AddComponent<BulletEnemy>();
        bullet->rg = shotBody;
        bullet->speed = 30;
        bullet->OffLookAt = 0.5f;
        bullet->Explosion = CreateTemplate("Blast");

        auto robot = CreateTemplate("Robot");
        robot->tag = "Robot";
        robot->layer = kRobotLayer;
        robot->AddComponent<BoxCollider>()->size = Vector3{1, 2, 1};
        auto body = robot->AddComponent<Rigidbody>();
        body->freezeRotation = true;
        auto anim = robot->AddComponent<Animator>();
        anim->DeclareBool("idle");
        anim->DeclareBool("dead");
        auto walk = robot->AddComponent<MoveObject>();
        walk->rg = body;
        walk->anim = anim;
        walk->speed = 0.5f;
        walk->minDistance = 5;
        auto r = robot->AddComponent<Robot>();
        r->hp = 1 << 30;
        r->anim = anim;
        auto head = CreateTemplate("Head", &robot->transform());
        head->transform().SetLocalPosition({0, 1.5f, 0});
        head->AddComponent<LookAtObj>();
        auto weapon = head->AddComponent<WeaponEnemy>();
        weapon->bullet = shot;
        weapon->pointFire = head->transform();
        weapon->timePause = 1;

        for (int k = 0; k < robots; ++k) {
            const float angle = 6.2831853f * float(k) / float(std::min(robots, 100));
            const float radius = 60.0f + 4.0f * float(k / 100);
            auto copy = Instantiate(robot, {radius * std::cos(angle), 1, radius * std::sin(angle)},
                                    kIdentityRotation);
            // Out of step: each launcher has fired a different while ago.
            copy->GetComponentInChildren<WeaponEnemy>()->timeLastFire = float(k % 10) / 10.0f;
        }
        world.Advance(3);  // projectiles in the air, robots under way
    }
};

void BM_ArenaFrame(benchmark::State& state) {
    Arena arena(int(state.range(0)));
    for (auto _ : state)
        arena.world.Frame();
    state.counters["robots"] = double(state.range(0));
}
BENCHMARK(BM_ArenaFrame)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond)->Iterations(3000);

constexpr int kShots = 100;  // per side and round

void BM_GunShotAgainstBareRay(benchmark::State& state) {
    Arena arena(200);
    auto gunObject = arena.world.Create("Gun", arena.car);
    gunObject->transform().SetLocalPosition({0, 1, 0});
    // Aimed at the first robot, at (60, 1, 0).
    gunObject->transform().SetRotation(LookRotation(Vector3{1, 0, 0}));
    auto gun = gunObject->AddComponent<Gun>();
    gun->BulletSpawnPoint = gunObject->transform();
    auto trail = CreateTemplate("Tracer")->AddComponent<TrailRenderer>();
    trail->time = 0.05f;
    gun->BulletTrail = trail;
    gun->Mask = 1u << kRobotLayer;
    gun->ShootDelay = -1;          // every call fires
    gun->AddBulletSpread = false;  // every shot hits, as the bare ray does
    gun->audioSource = gunObject->AddComponent<AudioSource>();
    gun->soundShot = std::make_shared<AudioClip>("Shot", 0.1f);
    arena.world.Frame();
    const Vector3 origin = gunObject->transform().position();
    const Vector3 direction = gunObject->transform().forward();

    double shot = 0, ray = 0;
    long round = 0;
    for (auto _ : state) {
        bench::InTurns(
            round++,
            [&] {
                for (int i = 0; i < kShots; ++i)
                    gun->Shoot();
            },
            shot,
            [&] {
                for (int i = 0; i < kShots; ++i)
                    benchmark::DoNotOptimize(
                        Physics::Raycast(origin, direction, Physics::kInfinity, gun->Mask));
            },
            ray);
        state.PauseTiming();
        arena.world.Frames(4);  // the tracers reach their hits and go
        state.ResumeTiming();
    }
    const double shots = double(state.iterations()) * kShots;
    state.counters["shot_us"] = benchmark::Counter(shot * 1e6 / shots);
    state.counters["ray_us"] = benchmark::Counter(ray * 1e6 / shots);
    state.counters["shot_over_ray"] = shot / ray;
}
BENCHMARK(BM_GunShotAgainstBareRay)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

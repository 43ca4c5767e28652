#include "content/gunmode/Robots.h"

#include <memory>
#include <string>

#include "content/AssetCache.h"
#include "content/cars/MeshBuilder.h"
#include "content/gunmode/Blast.h"
#include "content/gunmode/GunLayers.h"
#include "content/props/SetPieces.h"
#include "gunmode/BulletEnemy.h"
#include "gunmode/LookAtObj.h"
#include "gunmode/MoveObject.h"
#include "gunmode/Robot.h"
#include "gunmode/RobotGait.h"
#include "gunmode/WeaponEnemy.h"
#include "gunmode/WeaponEnemyLaser.h"
#include "platform/core/Objects.h"
#include "platform/graphics/Animator.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace content {

namespace {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;
using Material = std::shared_ptr<engine::Material>;
using Mesh = std::shared_ptr<engine::Mesh>;

// A unit block with rounded edges (0), and a ball of unit size (1), about the origin.
const Mesh& Shape(int which) {
    static AssetCache<Mesh> shapes([](const int& k) {
        MeshBuilder b(1);
        if (k == 0)
            b.AddRoundedBox(0, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, 0.12f, 2);
        else
            b.AddRoundedBox(0, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, 0.5f, 4);
        return std::move(b).Build(k == 0 ? "Robot block" : "Robot ball");
    });
    return shapes[which];
}

// What tells one kind from another: its size, paint and fighting figures.
struct Figures {
    const char* name;
    float scale;
    Color armour, joints, eye;
    int hp;
    float speed, minDistance;
    float firePause;  // seconds between shots
    int damage;       // a hit's damage
    float shotSpeed, shotSize;
};

const Figures kFigures[] = {
    {"Walker robot",
     1.0f,
     {0.32f, 0.42f, 0.55f, 1},
     {0.15f, 0.15f, 0.17f, 1},
     {1, 0.75f, 0.2f, 1},
     100,
     3.0f,
     14,
     2.5f,
     6,
     14,
     0.35f},
    {"Laser robot",
     0.95f,
     {0.85f, 0.85f, 0.82f, 1},
     {0.55f, 0.08f, 0.08f, 1},
     {1, 0.1f, 0.1f, 1},
     80,
     3.5f,
     20,
     0.6f,
     2,
     0,
     0},
    {"Heavy robot",
     1.5f,
     {0.3f, 0.34f, 0.2f, 1},
     {0.12f, 0.12f, 0.1f, 1},
     {1, 0.45f, 0.1f, 1},
     350,
     1.6f,
     12,
     3.5f,
     15,
     11,
     0.7f},
};

// A block part: a pivot (turned by the gait) with the block shown at `offset` from it.
Ref<SceneObject> Part(const char* name, Transform& parent, const Vector3& pivot,
                      const Vector3& size, const Vector3& offset, const Material& paint) {
    auto joint = engine::CreateObject(name, parent);
    joint->transform().SetLocalPosition(pivot);
    auto shape = SetPieces::Show("Shape", &joint->transform(), Shape(0), paint);
    shape->transform().SetLocalPosition(offset);
    shape->transform().SetLocalScale(size);
    return joint;
}

// The robot's shot: a glowing ball that flies without gravity and bursts in what it meets.
Ref<SceneObject> Shot(const Figures& k, const Ref<SceneObject>& blast) {
    auto shot = engine::CreateTemplate(std::string(k.name) + " shot");
    auto ball = SetPieces::Show("Ball", &shot->transform(), Shape(1),
                                SetPieces::Paint("Shot", k.eye, 0.2f, k.eye));
    ball->transform().SetLocalScale(Vector3{k.shotSize});
    shot->AddComponent<engine::SphereCollider>()->radius = k.shotSize / 2;
    shot->GetComponent<engine::SphereCollider>()->isTrigger = true;
    auto body = shot->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->mass = 0.2f;
    auto bullet = shot->AddComponent<BulletEnemy>();
    bullet->rg = body;
    bullet->speed = k.shotSpeed;
    bullet->OffLookAt = 0.6f;
    bullet->damage = k.damage;
    bullet->Explosion = blast;
    return shot;
}

}  // namespace

Ref<SceneObject> Robots::Template(Robots::Kind kind, Ref<SceneObject> blast) {
    const Figures& k = kFigures[kind];
    if (!blast) blast = Blast::Template(Blast::Size::Large);
    const float s = k.scale;
    const Material armour = SetPieces::Paint(std::string(k.name) + " armour", k.armour, 0.45f);
    const Material joints = SetPieces::Paint(std::string(k.name) + " joints", k.joints, 0.3f);
    const Material eye = SetPieces::Paint(std::string(k.name) + " eye", k.eye, 0.6f, k.eye);

    auto root = engine::CreateTemplate(k.name);
    root->tag = "Robot";
    root->layer = GunLayers::kRobot;
    Transform& t = root->transform();

    // Legs hang from the hips at 0.9 (times the scale), the body stands on them, the head
    // and the arms hang from the body.
    const float hip = 0.9f * s, leg = 0.9f * s;
    auto legLeft = Part("Leg L", t, {-0.22f * s, hip, 0}, Vector3{0.22f, leg, 0.26f} * s,
                        {0, -leg / 2, 0}, joints);
    auto legRight = Part("Leg R", t, {0.22f * s, hip, 0}, Vector3{0.22f, leg, 0.26f} * s,
                         {0, -leg / 2, 0}, joints);
    const Vector3 torso = Vector3{0.8f, 0.75f, 0.5f} * s;
    auto body = Part("Body", t, {0, hip, 0}, torso, {0, torso.y / 2 + 0.05f * s, 0}, armour);
    Transform& b = body->transform();
    auto head = Part("Head", b, {0, torso.y + 0.12f * s, 0}, Vector3{0.42f, 0.34f, 0.38f} * s,
                     {0, 0.17f * s, 0}, armour);
    auto visor = SetPieces::Show("Visor", &head->transform(), Shape(0), eye);
    visor->transform().SetLocalPosition(Vector3{0, 0.2f, 0.19f} * s);
    visor->transform().SetLocalScale(Vector3{0.32f, 0.08f, 0.04f} * s);
    const float shoulder = torso.y - 0.08f * s, arm = 0.7f * s;
    auto armLeft = Part("Arm L", b, {-(torso.x / 2 + 0.1f * s), shoulder, 0},
                        Vector3{0.18f, arm, 0.2f} * s, {0, -arm / 2, 0}, joints);
    auto weaponArm = Part("Arm R", b, {torso.x / 2 + 0.1f * s, shoulder, 0},
                          Vector3{0.2f, arm, 0.22f} * s, {0, -arm / 2, 0}, joints);
    // The gun lies along the arm, its muzzle past the hand.
    auto gun = SetPieces::Show("Gun", &weaponArm->transform(), Shape(0), armour);
    gun->transform().SetLocalPosition({0, -arm - 0.1f * s, 0.05f * s});
    gun->transform().SetLocalScale(Vector3{0.16f, 0.45f, 0.16f} * s);
    auto muzzle = engine::CreateObject("Muzzle", weaponArm->transform());
    muzzle->transform().SetLocalPosition({0, -arm - 0.35f * s, 0.05f * s});

    auto box = root->AddComponent<engine::BoxCollider>();
    const float height = hip + torso.y + 0.5f * s;
    box->size = Vector3{torso.x + 0.5f * s, height, 0.6f * s};
    box->center = Vector3{0, height / 2 + 0.05f, 0};
    auto rg = root->AddComponent<engine::Rigidbody>();
    rg->mass = 150 * s * s * s;
    rg->useGravity = false;
    rg->freezeRotation = true;
    rg->constraints = engine::RigidbodyConstraints::FreezePositionY |
                      engine::RigidbodyConstraints::FreezeRotation;

    auto anim = root->AddComponent<engine::Animator>();
    anim->DeclareBool("idle");
    anim->DeclareBool("dead");
    auto robot = root->AddComponent<Robot>();
    robot->hp = k.hp;
    robot->timeDestoroy = 3;
    robot->anim = anim;
    auto walk = root->AddComponent<MoveObject>();
    walk->rg = rg;
    walk->speed = k.speed;
    walk->minDistance = k.minDistance;
    walk->anim = anim;
    auto look = head->AddComponent<LookAtObj>();

    auto gait = root->AddComponent<RobotGait>();
    gait->anim = anim;
    gait->body = b;
    gait->legLeft = legLeft->transform();
    gait->legRight = legRight->transform();
    gait->armLeft = armLeft->transform();
    gait->weaponArm = weaponArm->transform();
    gait->looseParts = {head->transform(),    armLeft->transform(), weaponArm->transform(), b,
                        legLeft->transform(), legRight->transform()};
    gait->rg = rg;
    gait->deathBlast = blast;
    gait->stepsPerSecond = 1.6f * k.speed / 3;
    gait->restHeight = 0.15f * s;
    gait->scatterSpeed = 3 / s;

    Ref<engine::Component> weapon;
    if (kind == kLaser) {
        auto beam = muzzle->AddComponent<engine::LineRenderer>();
        beam->SetPositionCount(2);
        beam->startWidth = beam->endWidth = 0.07f;
        beam->startColor = beam->endColor = k.eye;
        beam->sharedMaterials = {SetPieces::Paint("Laser beam", k.eye, 0, k.eye)};
        beam->SetEnabled(false);
        auto laser = muzzle->AddComponent<WeaponEnemyLaser>();
        laser->damage = float(k.damage);
        laser->fireRate = k.firePause;
        laser->gunRange = 45;
        laser->laserDuration = 0.08f;
        laser->BulletSpreadVariance = {0.03f, 0.03f, 0.03f};
        laser->Mask = GunLayers::kRobotShots;
        weapon = laser;
    } else {
        // Shots leave from a point ahead of the robot's own box at chest height, so they
        // never burst in the robot that fires them.
        auto firePoint = engine::CreateObject("Fire point", t);
        firePoint->transform().SetLocalPosition({0.3f * s, hip + 0.4f * s, 0.3f * s + 0.6f});
        auto launcher = root->AddComponent<WeaponEnemy>();
        launcher->bullet = Shot(k, blast);
        launcher->pointFire = firePoint->transform();
        launcher->timePause = k.firePause;
        weapon = launcher;
    }
    robot->scriptsOffDead = {walk, look, weapon, box};
    return root;
}

std::vector<Ref<SceneObject>> Robots::Templates() {
    const Ref<SceneObject> blast = Blast::Template(Blast::Size::Large);
    std::vector<Ref<SceneObject>> all;
    for (int k = 0; k < kKinds; ++k)
        all.push_back(Template(Kind(k), blast));
    return all;
}

}  // namespace content

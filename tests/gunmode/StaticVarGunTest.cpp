#include "gunmode/StaticVarGun.h"

#include <gtest/gtest.h>

#include "platform/testing/TestWorld.h"

namespace {

// A gun level leaves its counters, flags and references behind; the next run of the game
// (a new engine) must start its first gun level from a clean record.
TEST(StaticVarGun, ANewRunStartsFromACleanRecord) {
    engine::TestWorld world;
    auto label = world.Create("Label")->AddComponent<engine::Text>();
    auto panel = world.Create("Panel");
    auto source = world.Create("Sound")->AddComponent<engine::AudioSource>();
    StaticVarGun::audioSourceExplosionRocket = source;
    StaticVarGun::audioClipExplosionRocket = std::make_shared<engine::AudioClip>();
    StaticVarGun::textDamage = label;
    StaticVarGun::textKillRobot = label;
    StaticVarGun::RobotsArena = 4;
    StaticVarGun::selectLvl = 7;
    StaticVarGun::audioLaserSound = source;
    StaticVarGun::posSpawn = {{1, 2, 3}};
    StaticVarGun::player = &panel->transform();
    StaticVarGun::PanelWin = panel;
    StaticVarGun::PanelLose = panel;
    StaticVarGun::textCounterKill = label;
    StaticVarGun::hpText = label;
    StaticVarGun::lose = true;
    StaticVarGun::win = true;

    world.Restart();
    EXPECT_FALSE(StaticVarGun::audioSourceExplosionRocket);
    EXPECT_FALSE(StaticVarGun::audioClipExplosionRocket);
    EXPECT_FALSE(StaticVarGun::textDamage);
    EXPECT_FALSE(StaticVarGun::textKillRobot);
    EXPECT_EQ(StaticVarGun::lvl.raw(), nullptr);
    EXPECT_EQ(StaticVarGun::RobotsArena, 0);
    EXPECT_EQ(StaticVarGun::selectLvl, 0);
    EXPECT_EQ(StaticVarGun::PlayerScript.raw(), nullptr);
    EXPECT_FALSE(StaticVarGun::audioLaserSound);
    EXPECT_TRUE(StaticVarGun::posSpawn.empty());
    EXPECT_FALSE(StaticVarGun::player);
    EXPECT_FALSE(StaticVarGun::PanelWin);
    EXPECT_FALSE(StaticVarGun::PanelLose);
    EXPECT_FALSE(StaticVarGun::textCounterKill);
    EXPECT_FALSE(StaticVarGun::hpText);
    EXPECT_FALSE(StaticVarGun::lose);
    EXPECT_FALSE(StaticVarGun::win);
}

}  // namespace

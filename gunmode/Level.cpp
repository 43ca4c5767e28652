#include "gunmode/Level.h"

#include <algorithm>
#include <string>
#include <utility>

#include "gunmode/StaticVarGun.h"
#include "platform/core/Log.h"
#include "platform/core/Objects.h"
#include "platform/ui/Text.h"
#include "profile/SaveManager.h"

void Level::DescribeProbes(engine::ProbeList<Level>& probes) {
    probes.Field("deadRobot", &Level::deadRobot);
    probes.Field("lenRobot", &Level::lenRobot);
    probes.Field("RobotsArena", [](const Level&) { return StaticVarGun::RobotsArena; });
    probes.Field("wave", &Level::iLvl);
}

void Level::Start() {
    StaticVarGun::lvl = this;
    StaticVarGun::RobotsArena = 0;
    StaticVarGun::lose = false;
    StaticVarGun::win = false;

    lenRobot = PlayableEntries();
    len = static_cast<int>(StaticVarGun::posSpawn.size());
    if (len == 1)
        engine::Log(sceneObject().name + ": 1 spawn position; every robot spawns at it");
    else if (len == 0)
        engine::Log(sceneObject().name +
                    ": no spawn positions; every robot spawns at the level's place");
    distanceSpawn.assign(static_cast<size_t>(len), 0.0f);
    iLvl = -1;
    l = 0;
    StaticVarGun::textCounterKill->text = "0/" + std::to_string(lenRobot);
    newAddRobot();
}

int Level::PlayableEntries() const {
    const int robots = static_cast<int>(Robots.size());
    std::string fault;
    int k = 0;
    for (; k < static_cast<int>(lvl.size()); ++k) {
        const glm::ivec2 entry = lvl[static_cast<size_t>(k)];
        const int expected = k == 0 ? 0 : lvl[static_cast<size_t>(k - 1)].x;
        if (k == 0 && entry.x != 0)
            fault = "the first wave is numbered " + std::to_string(entry.x);
        else if (entry.x != expected && entry.x != expected + 1)
            fault = "wave " + std::to_string(entry.x) + " follows wave " + std::to_string(expected);
        else if (entry.y < 0 || entry.y >= robots)
            fault = "robot template " + std::to_string(entry.y) + " is not there";
        if (!fault.empty()) break;
    }
    if (!fault.empty())
        engine::Log(sceneObject().name + ": " + fault + "; the level ends after its first " +
                    std::to_string(k) + " of " + std::to_string(lvl.size()) + " robots");
    return k;
}

engine::Vector3 Level::SpawnPlace(int slot) const {
    if (len == 0) return transform().position();
    return StaticVarGun::posSpawn[static_cast<size_t>(len == 1 ? 0 : slot)];
}

void Level::newAddRobot() {
    if (deadRobot >= lenRobot && !StaticVarGun::lose) {
        StaticVarGun::win = true;
        Invoke("win", 3);
        return;
    }
    if (StaticVarGun::RobotsArena <= 0) {
        // The wave keeps away from the car: the spawn point nearest it goes to slot 0,
        // which no robot takes.
        auto& spawn = StaticVarGun::posSpawn;
        const engine::Vector3 car = StaticVarGun::player->position();
        for (int k = 0; k < len; ++k)
            distanceSpawn[static_cast<size_t>(k)] =
                glm::distance(spawn[static_cast<size_t>(k)], car);
        if (len > 0) {
            const auto nearest = std::min_element(distanceSpawn.begin(), distanceSpawn.end());
            std::swap(spawn[0], spawn[static_cast<size_t>(nearest - distanceSpawn.begin())]);
        }
        iPos = 1;
        ++iLvl;
        addRob = true;
        while (addRob && l < lenRobot && lvl[static_cast<size_t>(l)].x == iLvl) {
            const int y = lvl[static_cast<size_t>(l)].y;
            engine::Instantiate(Robots[static_cast<size_t>(y)], SpawnPlace(iPos),
                                engine::kIdentityRotation);
            ++l;
            ++StaticVarGun::RobotsArena;
            if (++iPos >= len) iPos = 1;
        }
    }
    addRob = false;
    engine::Log(std::to_string(StaticVarGun::RobotsArena));
}

const std::vector<int>& Level::Rewards() {
    static const std::vector<int> rewards = {
        1500,  3000,  3000,  3750,  4500,  7500,  8250,  8550,  8850,  9000,  9150,  9450,
        9750,  9900,  10200, 10350, 11250, 12000, 12300, 12750, 13500, 14550, 15600, 16650,
        17700, 18750, 19800, 20850, 21900, 22950, 24000, 25050, 26100, 27150, 28200, 29250,
        30300, 31350, 32400, 33450, 34500, 35550, 36600, 37650, 38700, 39750, 40800, 42000};
    return rewards;
}

void Level::UISetKill() {
    StaticVarGun::textCounterKill->text =
        std::to_string(deadRobot) + "/" + std::to_string(lenRobot);
}

void Level::win() {
    SaveManager& profile = *SaveManager::instance;
    profile.money += reward.at(static_cast<size_t>(StaticVarGun::selectLvl));
    profile.Save();
    // A car destroyed in the last seconds gets its lose panel instead: the reward is paid
    // all the same.
    if (!StaticVarGun::lose) StaticVarGun::PanelWin->SetActive(true);
}

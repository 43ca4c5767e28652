/*
 * Runs the same two NewProfile steps, in the same order, as a SaveManager whose file is missing.
 */
#include "profile/PlayerData_Storage.h"

#include "profile/NewProfile.h"
#include "profile/SaveManager.h"

PlayerData_Storage FirstStartPlayerData() {
    PlayerData_Storage r;
    NewProfile::Defaults(r, SaveManager::nCar);
    NewProfile::FirstStart(r, SaveManager::nCar);
    return r;
}

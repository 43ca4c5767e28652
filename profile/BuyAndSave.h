#pragma once
// How every shop of the game buys (the garage's cars, every tuning panel): the price goes
// through the purchase rule and, only when it is granted, the purchase is recorded in the
// profile and the profile is saved at once, so money and item reach the file together. A
// refused purchase changes nothing.
//
// Whatever can fail (a missing material, a slot outside a table, an unreadable input) is read
// before this is called, and `record` only assigns what was read: money is never taken for an
// item that is not stored. A shop updates its controls after the save, so a control missing
// from the scene cannot leave a paid purchase unsaved.
#include "profile/BAS_StaticVar.h"
#include "profile/SaveManager.h"

template <class Record>
bool BuyAndSave(int price, Record&& record) {
    if (!BAS_StaticVar::OrdeyBuy(price)) return false;
    SaveManager& profile = *SaveManager::instance;
    record(profile);
    profile.Save();
    return true;
}

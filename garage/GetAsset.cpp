/*
 * Requests one bundle at scene start, waits in a routine until the request finishes, and
 * instantiates its car only if delivery succeeded.
 */
#include "garage/GetAsset.h"

#include "garage/CarBundles.h"
#include "platform/core/Objects.h"

void GetAsset::Start() {
    StartRoutine(Fetch());
}

engine::Routine GetAsset::Fetch() {
    const CarBundles::Order order{bundleURL, 0, "Mustang", ""};
    const auto request = CarBundles::Request(order);
    co_await *request;
    // The car appears where its template stands.
    if (CarBundles::Delivered(order, *request)) engine::Instantiate(request->carTemplate);
}

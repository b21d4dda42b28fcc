// What the game says when it cannot keep its game: the keeper's failures (the store's problem,
// place and cause) in the player's words, one line each, for standard error (the browser's
// console).
#pragma once

#include <string>

#include "platform/store/game_store.h"

// The line for a failure the keeper reported.
std::string KeepingFailureMessage(const StoreFailure& failure);

// The line for a kept record the game refused to bring back for the reason `why`: set aside at
// setAside.place, or, when setAside names a problem, left where it was because it could not be.
std::string RefusedRecordMessage(const std::string& why, const StoreFailure& setAside);

// The same for the statistics: a failure of their store, and kept statistics the game refused.
std::string StatisticsFailureMessage(const StoreFailure& failure);
std::string RefusedStatisticsMessage(const std::string& why, const StoreFailure& setAside);

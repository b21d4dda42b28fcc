// The one store the game keeps its game in, set at start-up (or by a test) and read from any
// thread.
#include "platform/store/game_store.h"

#include <atomic>

namespace {
std::atomic<IGameStore*> g_store{nullptr};
std::atomic<IGameStore*> g_statisticsStore{nullptr};
}  // namespace

void SetGameStore(IGameStore* store) { g_store.store(store, std::memory_order_release); }

IGameStore* GetGameStore() { return g_store.load(std::memory_order_acquire); }

void SetStatisticsStore(IGameStore* store) {
  g_statisticsStore.store(store, std::memory_order_release);
}

IGameStore* GetStatisticsStore() { return g_statisticsStore.load(std::memory_order_acquire); }

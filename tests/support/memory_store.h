// A store that keeps the game in memory, for tests of the game's keeping: what was saved and set
// aside, a claim that can be refused, and a set-aside that can fail.
#pragma once

#include <mutex>
#include <string>

#include "platform/store/game_store.h"

class CMemoryGameStore : public IGameStore {
 public:
  bool Claim() override {
    std::lock_guard<std::mutex> lock(m_lock);
    m_failure = m_claimRefusal;
    return m_claimRefusal.problem == StoreProblem::None;
  }
  LoadResult Load(std::string* text, std::size_t most) override {
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_kept) return LoadResult::Nothing;
    *text = m_text.substr(0, most + 1);
    return LoadResult::Found;
  }
  bool Save(const std::string& text) override {
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_saveRefusal.problem != StoreProblem::None) {
      m_failure = m_saveRefusal;
      return false;
    }
    m_text = text;
    m_kept = true;
    ++m_saves;
    return true;
  }
  bool SetAside(std::string* place) override {
    std::lock_guard<std::mutex> lock(m_lock);
    *place = "memory.bad";
    if (m_setAsideRefusal.problem != StoreProblem::None) {
      m_failure = m_setAsideRefusal;
      return false;
    }
    m_aside = m_text;
    m_kept = false;
    m_text.clear();
    return true;
  }
  const StoreFailure& LastFailure() const override { return m_failure; }

  void Put(const std::string& text) { Save(text); }
  bool Kept(std::string* text) {
    std::lock_guard<std::mutex> lock(m_lock);
    *text = m_text;
    return m_kept;
  }
  std::string Aside() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_aside;
  }
  int Saves() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_saves;
  }
  void RefuseClaim(StoreProblem problem) { m_claimRefusal = StoreFailure{problem, "memory", ""}; }
  // Saves fail from now on, as on a full disk; RefuseSaves("") lets them work again.
  void RefuseSaves(const std::string& cause) {
    std::lock_guard<std::mutex> lock(m_lock);
    m_saveRefusal =
        cause.empty() ? StoreFailure() : StoreFailure{StoreProblem::CannotWrite, "memory", cause};
  }
  void RefuseSetAside(StoreProblem problem, const std::string& cause) {
    m_setAsideRefusal = StoreFailure{problem, "memory.bad", cause};
  }

 private:
  std::mutex m_lock;
  std::string m_text;
  std::string m_aside;
  bool m_kept = false;
  int m_saves = 0;
  StoreFailure m_claimRefusal;
  StoreFailure m_setAsideRefusal;
  StoreFailure m_saveRefusal;
  StoreFailure m_failure;
};

// Makes a store the game's for a test's scope; no store afterwards.
class ScopedGameStore {
 public:
  explicit ScopedGameStore(IGameStore* store) { SetGameStore(store); }
  ~ScopedGameStore() { SetGameStore(nullptr); }
  ScopedGameStore(const ScopedGameStore&) = delete;
  ScopedGameStore& operator=(const ScopedGameStore&) = delete;
};

// Makes a store the statistics' for a test's scope; none afterwards.
class ScopedStatisticsStore {
 public:
  explicit ScopedStatisticsStore(IGameStore* store) { SetStatisticsStore(store); }
  ~ScopedStatisticsStore() { SetStatisticsStore(nullptr); }
  ScopedStatisticsStore(const ScopedStatisticsStore&) = delete;
  ScopedStatisticsStore& operator=(const ScopedStatisticsStore&) = delete;
};

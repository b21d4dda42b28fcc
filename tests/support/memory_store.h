// A store that keeps the game in memory, for tests of the game's keeping: what was saved, set
// aside and forgotten, and a claim that can be refused.
#pragma once

#include <mutex>
#include <string>

#include "platform/store/game_store.h"

class CMemoryGameStore : public IGameStore {
 public:
  ClaimResult Claim() override { return m_claim; }
  bool Load(std::string* text) override {
    std::lock_guard<std::mutex> lock(m_lock);
    if (!m_kept) return false;
    *text = m_text;
    return true;
  }
  bool Save(const std::string& text) override {
    std::lock_guard<std::mutex> lock(m_lock);
    m_text = text;
    m_kept = true;
    ++m_saves;
    return true;
  }
  bool Forget() override {
    std::lock_guard<std::mutex> lock(m_lock);
    m_kept = false;
    m_text.clear();
    return true;
  }
  bool SetAside(const std::string& text) override {
    std::lock_guard<std::mutex> lock(m_lock);
    m_aside = text;
    return true;
  }
  const std::string& LastError() const override { return m_error; }
  std::string Where() const override { return "memory"; }

  void Put(const std::string& text) { Save(text); }
  bool Kept(std::string* text) { return Load(text); }
  std::string Aside() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_aside;
  }
  int Saves() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_saves;
  }
  void RefuseClaim(ClaimResult result) { m_claim = result; }

 private:
  std::mutex m_lock;
  std::string m_text;
  std::string m_aside;
  bool m_kept = false;
  int m_saves = 0;
  ClaimResult m_claim = ClaimResult::Claimed;
  std::string m_error;
};

// Makes a store the game's for a test's scope; no store afterwards.
class ScopedGameStore {
 public:
  explicit ScopedGameStore(IGameStore* store) { SetGameStore(store); }
  ~ScopedGameStore() { SetGameStore(nullptr); }
  ScopedGameStore(const ScopedGameStore&) = delete;
  ScopedGameStore& operator=(const ScopedGameStore&) = delete;
};

// The keeper: one lock over the newest record and the store's state, a writer thread that takes
// the newest record and writes it without the lock, and the caller's own calls into the store
// (claim, load, forget, set aside), made while the writer is idle.
#include "platform/store/game_keeper.h"

#include <cstdio>
#include <system_error>
#include <utility>

CGameKeeper::CGameKeeper(IGameStore* store, Report report)
    : m_store(store), m_report(std::move(report)) {}

CGameKeeper::~CGameKeeper() {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_stopping = true;
  }
  m_changed.notify_all();
  if (m_writer.joinable()) m_writer.join();
}

void CGameKeeper::Say(const std::string& line) {
  if (m_report) {
    m_report(line);
    return;
  }
  const std::string text = line + "\n";
  std::fwrite(text.data(), 1, text.size(), stderr);
}

bool CGameKeeper::Claim() {
  if (m_claimTried || m_store == nullptr) return Keeps();
  m_claimTried = true;
  switch (m_store->Claim()) {
    case ClaimResult::Claimed:
      break;
    case ClaimResult::HeldByAnother:
      Say("korvalo: another copy of the game is running and keeps its game; this copy plays but "
          "does not keep its game");
      return false;
    case ClaimResult::Unusable:
      Say("korvalo: games are not kept: " + m_store->LastError());
      return false;
  }
  m_claimed = true;
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_keeping = true;
  }
  try {
    m_writer = std::thread(&CGameKeeper::WriterLoop, this);
  } catch (const std::system_error& error) {
    {
      std::lock_guard<std::mutex> guard(m_lock);
      m_keeping = false;
    }
    Say(std::string("korvalo: games are not kept: no thread to write them (") + error.what() + ")");
    return false;
  }
  return true;
}

void CGameKeeper::TakeStore() {
  std::unique_lock<std::mutex> guard(m_lock);
  m_changed.wait(guard, [this] { return !m_storeBusy; });
  m_storeBusy = true;
}

void CGameKeeper::GiveBackStore() {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_storeBusy = false;
  }
  m_changed.notify_all();
}

bool CGameKeeper::Load(std::string* text) {
  text->clear();
  if (!m_claimed) return false;
  TakeStore();
  const bool found = m_store->Load(text);
  const std::string error = found ? std::string() : m_store->LastError();
  GiveBackStore();
  if (!error.empty()) Say("korvalo: the kept game cannot be read: " + error);
  return found;
}

void CGameKeeper::Keep(std::string text) {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_keeping) return;
    m_pending = std::move(text);
    m_pendingSet = true;
  }
  m_changed.notify_all();
}

void CGameKeeper::WriterLoop() {
  std::unique_lock<std::mutex> guard(m_lock);
  for (;;) {
    m_changed.wait(guard, [this] { return m_stopping || (m_pendingSet && !m_storeBusy); });
    if (!m_pendingSet || m_storeBusy) return;  // stopping, and everything is written
    std::string text = std::move(m_pending);
    m_pending.clear();
    m_pendingSet = false;
    m_storeBusy = true;
    guard.unlock();
    const bool saved = m_store->Save(text);
    const std::string error = saved ? std::string() : m_store->LastError();
    guard.lock();
    m_storeBusy = false;
    const bool say = !saved && !m_saidSaveFailure;
    m_saidSaveFailure = m_saidSaveFailure || !saved;
    guard.unlock();
    m_changed.notify_all();
    if (say) Say("korvalo: the game in progress cannot be kept: " + error);
    guard.lock();
  }
}

void CGameKeeper::Flush() {
  std::unique_lock<std::mutex> guard(m_lock);
  m_changed.wait(guard, [this] { return !m_pendingSet && !m_storeBusy; });
}

void CGameKeeper::Forget() {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_keeping = false;
    m_pendingSet = false;
    m_pending.clear();
  }
  if (!m_claimed) return;
  // A record the writer is writing now is on the disk before it is removed.
  TakeStore();
  const bool forgotten = m_store->Forget();
  const std::string error = forgotten ? std::string() : m_store->LastError();
  GiveBackStore();
  if (!forgotten) Say("korvalo: the ended game cannot be removed: " + error);
}

void CGameKeeper::SetAside(const std::string& text) {
  if (!m_claimed) return;
  TakeStore();
  const bool kept = m_store->SetAside(text);
  const std::string error = kept ? std::string() : m_store->LastError();
  GiveBackStore();
  if (!kept) Say("korvalo: the refused game cannot be set aside: " + error);
}

bool CGameKeeper::Keeps() const {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_keeping;
}

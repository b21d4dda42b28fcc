// The browser's store: the game in progress is kept in the site's own storage, which only the
// page's thread can reach, so every call is made on that thread and the caller waits for its
// answer. The page's side is site/keep.js; it asks the browser for the one lock before the
// program starts.
#pragma once

#include <cstddef>
#include <string>

#include "platform/store/game_store.h"

// What the page's korvalo_web_keep_* functions answer. The build gives keep.js these numbers
// under the same names (tools/web/build_site.mjs): each enumerator is written NAME = NUMBER.
// With a failure the page writes into the answer buffer the place it concerns (a key of the
// site's storage, or nothing), a line break, and the browser's words for the cause.
enum WebKeepAnswer : int {
  kWebKeepFailed = -1,          // any call: the page cannot keep games, or its call failed
  kWebKeepNothing = -2,         // load: no game is kept
  kWebKeepBlocked = -3,         // claim: the site's storage is blocked
  kWebKeepNoWebLocks = -4,      // claim: the browser has no Web Locks
  kWebKeepNoLock = -5,          // claim: the request for the lock failed
  kWebKeepCannotRead = -6,      // load
  kWebKeepCannotWrite = -7,     // save
  kWebKeepNotHolding = -8,      // save, set aside: the page has let go of the lock
  kWebKeepCannotSetAside = -9,  // set aside
  kWebKeepDone = 0,             // save, set aside (the buffer names where it was set aside)
  kWebKeepClaimed = 1,          // claim: this page holds the lock
  kWebKeepHeldByAnother = 2,    // claim: another page of the site holds it
  kWebKeepPending = 3,          // claim: the browser has not answered the page's request yet
};
// Otherwise load answers the kept record's length in bytes, of which it wrote as many as fit.

// What a store keeps: the game in progress (korvalo_web_keep_*), or the player's statistics
// (korvalo_web_keep_statistics_*, under the same lock: one page at a time counts games).
enum class WebKept { Game, Statistics };

class CWebGameStore : public IGameStore {
 public:
  explicit CWebGameStore(WebKept kept = WebKept::Game);
  // The program has ended: the page lets go of the lock, so that another page may keep its game.
  ~CWebGameStore() override;
  CWebGameStore(const CWebGameStore&) = delete;
  CWebGameStore& operator=(const CWebGameStore&) = delete;

  // The page's answer to its request for the lock (a Web Lock held as long as the page lives).
  // An answer still on its way is waited for, a few seconds at most.
  bool Claim() override;
  LoadResult Load(std::string* text, std::size_t most) override;
  bool Save(const std::string& text) override;
  // The page copies the whole kept text under the second key, then removes the first.
  bool SetAside(std::string* place) override;
  const StoreFailure& LastFailure() const override { return m_failure; }

 private:
  // Calls Module.korvalo_web_keep_CALL (or korvalo_web_keep_statistics_CALL) on the page's thread
  // with the text, and an answer buffer of `size` bytes for it to fill.
  int CallPage(const char* call, const std::string& text, std::size_t size = kWordsBytes);
  // True for kWebKeepDone (or the claim's and load's good answers); otherwise the failure the
  // answer and the page's words name.
  bool Fail(int answer);
  bool Succeed();

  static constexpr std::size_t kWordsBytes = 1024;  // a place and the browser's words for a cause
  const WebKept m_kept;
  std::string m_answer;  // what the page wrote: the kept record, a place, or why it failed
  StoreFailure m_failure;
};

// The browser's store: the game in progress is kept in the site's own storage, which only the
// page's thread can reach, so every call is made on that thread and the caller waits for its
// answer. The page's side is site/keep.js; it asks the browser for the one lock before the
// program starts.
#pragma once

#include <string>

#include "platform/store/game_store.h"

// What the page's korvalo_web_keep_* functions answer. The build gives keep.js these numbers
// under the same names (tools/web/build_site.mjs): each enumerator is written NAME = NUMBER.
enum WebKeepAnswer : int {
  kWebKeepFailed = -1,   // any call: the answer buffer holds why, as text ending in a zero byte
  kWebKeepNothing = -2,  // load: no game is kept
  kWebKeepDone = 0,      // save, forget, set aside
  kWebKeepClaimed = 1,   // claim: this page holds the lock
  kWebKeepHeldByAnother = 2,  // claim: another page of the site holds it
  kWebKeepPending = 3,        // claim: the browser has not answered the page's request yet
};
// Otherwise load answers the kept record's length in bytes, of which it wrote as many as fit.

class CWebGameStore : public IGameStore {
 public:
  CWebGameStore() = default;
  // The program has ended: the page lets go of the lock, so that another page may keep its game.
  ~CWebGameStore() override;
  CWebGameStore(const CWebGameStore&) = delete;
  CWebGameStore& operator=(const CWebGameStore&) = delete;

  // The page's answer to its request for the lock (a Web Lock held as long as the page lives).
  // An answer still on its way is waited for, a few seconds at most.
  ClaimResult Claim() override;
  bool Load(std::string* text) override;
  bool Save(const std::string& text) override;
  bool Forget() override;
  bool SetAside(const std::string& text) override;
  const std::string& LastError() const override { return m_error; }
  std::string Where() const override { return "the site's storage"; }

 private:
  // Calls Module[page] on the page's thread with the text, and the answer buffer for it to fill.
  int CallPage(const char* page, const std::string& text);
  bool Done(int answer);

  std::string m_answer;  // what the page wrote: the kept record or why it failed
  std::string m_error;
};

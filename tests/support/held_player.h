// A stand-in for the computer's move choice that can hold inside the search until the test lets
// it go, so that input arrives exactly while the computer thinks.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>

#include "ai/computer_player.h"

class HeldPlayer : public CPlayer {
 public:
  explicit HeldPlayer(CComputerPlayer& computer) : m_computer(computer) {}
  // Holds the computer's search, then lets the real player choose.
  int ChooseMove(const CBoard& board, int* column, int* row) override;

  // The next choice holds (only when `when`, asked on the searching thread, says so).
  void Arm(std::function<bool()> when = nullptr);
  // False when nothing held within the time.
  bool WaitUntilHeld(int timeoutMs);
  void Release();
  // Takes back an arming that no choice has used yet.
  void Disarm();

 private:
  CComputerPlayer& m_computer;
  std::mutex m_lock;
  std::condition_variable m_changed;
  std::function<bool()> m_when;
  bool m_armed = false;
  bool m_holding = false;
  bool m_released = false;
};

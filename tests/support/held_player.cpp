// The held move choice: a latch the searching thread waits at.
#include "support/held_player.h"

#include <chrono>

int HeldPlayer::ChooseMove(const CBoard& board, int* column, int* row) {
  {
    std::unique_lock<std::mutex> guard(m_lock);
    if (m_armed && (!m_when || m_when())) {
      m_armed = false;
      m_holding = true;
      m_released = false;
      m_changed.notify_all();
      // A test that never releases fails on its own; the search goes on after a while.
      m_changed.wait_for(guard, std::chrono::seconds(20), [&] { return m_released; });
      m_holding = false;
    }
  }
  return m_computer.GetMove(board, column, row);
}

void HeldPlayer::Arm(std::function<bool()> when) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_when = std::move(when);
  m_armed = true;
  m_released = false;
}

bool HeldPlayer::WaitUntilHeld(int timeoutMs) {
  std::unique_lock<std::mutex> guard(m_lock);
  return m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return m_holding; });
}

void HeldPlayer::Release() {
  {
    std::lock_guard<std::mutex> guard(m_lock);
    m_released = true;
  }
  m_changed.notify_all();
}

void HeldPlayer::Disarm() {
  std::lock_guard<std::mutex> guard(m_lock);
  m_armed = false;
}

// The desktop host's panel beside the screen: what the game sends (ShowPanel, any thread) is
// laid out, painted in the window's own pixels and shown on the window's thread; the mouse on it
// becomes the game's intents. The window grows to hold the panel and shrinks without it.
#include <SDL.h>

#include <cstdio>

#include "platform/core/translate.h"
#include "platform/host/sdl/font_finder.h"
#include "platform/host/sdl/panel_paint.h"
#include "platform/host/sdl/sdl_host.h"

namespace {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace

void CSdlHost::ShowPanel(const HostPanel& panel) {
  {
    std::lock_guard<std::mutex> guard(m_panelLock);
    if (m_panelSentAny && panel == m_panelSent) return;
    m_panelSent = panel;
    m_panelSentAny = true;
    m_panelSentChanged = true;
  }
  if (std::this_thread::get_id() == m_windowThread) {
    TakePanel();
  } else {
    Wake();
  }
}

bool CSdlHost::PanelWanted() const {
  // Until the player hides or shows it, the panel shows only where the desktop had room.
  if (!m_panelKnown) return m_panelRoom;
  return m_panel.visible && (m_panelRoom || m_panelChosen);
}

void CSdlHost::TakePanel() {
  {
    std::lock_guard<std::mutex> guard(m_panelLock);
    if (!m_panelSentChanged) return;
    m_panelSentChanged = false;
    if (m_panelKnown && m_panelSent.visible != m_panel.visible) m_panelChosen = true;
    m_panel = m_panelSent;
    m_panelKnown = true;
  }
  if (m_window == nullptr) return;
  if (PanelWanted() != m_panelShown) {
    FitWindowToPanel();
    return;
  }
  PaintPanel();
  Redraw();
}

void CSdlHost::FitWindowToPanel() {
  m_panelShown = PanelWanted();
  const Uint32 flags = SDL_GetWindowFlags(m_window);
  if ((flags & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) ==
      0) {
    // The screen keeps its scale: the window gains or loses the panel's width beside it.
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    const int scale = m_windowPlacement.scale;
    const int panel = kPanelWidth * scale;
    width = m_panelShown ? std::max(width, m_width * scale) + panel
                         : std::max(m_width * scale, width - panel);
    SDL_SetWindowSize(m_window, width, height);
  }
  UpdatePlacement();
  Redraw();
}

void CSdlHost::PaintPanel() {
  const int width = Width(m_panelOutputRect);
  const int height = Height(m_panelOutputRect);
  if (!m_panelShown || width <= 0 || height <= 0) return;
  const int unit = m_outputPlacement.scale;
  if (m_fontLanguageChanges != LanguageChanges()) {
    m_fontLanguageChanges = LanguageChanges();
    std::string why;
    if (!m_font.Load(FindPanelFonts(CurrentLanguage()), &why) && !m_fontMissingSaid) {
      m_fontMissingSaid = true;
      std::fprintf(stderr, "korvalo: the panel shows no text: %s.\n", why.c_str());
    }
  }
  m_font.SetPixelHeight(PanelTextPixels(unit));
  const HostPanel empty;
  const HostPanel& panel = m_panelKnown ? m_panel : empty;
  m_panelLayout = LayOutPanel(panel, m_font, width, height, unit, m_panelScroll);
  if (panel.chosen != m_panelChosenRow) {
    // A move newly chosen (by key, or by a click) is scrolled into sight.
    m_panelChosenRow = panel.chosen;
    const int scroll = ScrollToChosen(m_panelLayout, m_panelLayout.scroll);
    if (scroll != m_panelLayout.scroll) {
      m_panelLayout = LayOutPanel(panel, m_font, width, height, unit, scroll);
    }
  }
  m_panelScroll = m_panelLayout.scroll;
  if (m_panelImage.Width() != width || m_panelImage.Height() != height) {
    m_panelImage.Resize(width, height);
  }
  ::PaintPanel(panel, m_panelLayout, m_font, &m_panelImage);

  int textureWidth = 0;
  int textureHeight = 0;
  if (m_panelTexture != nullptr &&
      (SDL_QueryTexture(m_panelTexture, nullptr, nullptr, &textureWidth, &textureHeight) != 0 ||
       textureWidth != width || textureHeight != height)) {
    SDL_DestroyTexture(m_panelTexture);
    m_panelTexture = nullptr;
  }
  if (m_panelTexture == nullptr) {
    m_panelTexture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_XBGR8888,
                                       SDL_TEXTUREACCESS_STREAMING, width, height);
    if (m_panelTexture == nullptr) return;
    SDL_SetTextureBlendMode(m_panelTexture, SDL_BLENDMODE_NONE);
  }
  SDL_UpdateTexture(m_panelTexture, nullptr, m_panelImage.Pixels(),
                    width * static_cast<int>(sizeof(uint32_t)));
}

CSdlHost::PanelMouseAnswer CSdlHost::PanelMouse(const SDL_Event& e, HostEvent* event) {
  if (!m_panelShown || Width(m_panelWindowRect) <= 0) return PanelMouseAnswer::NotTheirs;
  int x = 0;
  int y = 0;
  if (e.type == SDL_MOUSEWHEEL) {
    SDL_GetMouseState(&x, &y);
  } else {
    x = e.button.x;
    y = e.button.y;
  }
  const RECT& w = m_panelWindowRect;
  const bool inside = x >= w.left && x < w.right && y >= w.top && y < w.bottom;
  // A press that began on the screen is the stylus's, wherever it is lifted.
  if (e.type == SDL_MOUSEBUTTONUP && m_stylusDown) return PanelMouseAnswer::NotTheirs;
  if (!inside) {
    if (e.type == SDL_MOUSEBUTTONUP) m_pressedIntent = HostIntent::None;
    return PanelMouseAnswer::NotTheirs;
  }
  // The window's coordinates to the panel's own pixels (the same, but on a high-density screen).
  const int px = (x - w.left) * Width(m_panelOutputRect) / Width(w);
  const int py = (y - w.top) * Height(m_panelOutputRect) / Height(w);
  if (e.type == SDL_MOUSEWHEEL) {
    const int lines = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
    m_panelScroll = m_panelLayout.scroll - lines * 3 * m_font.LineHeight();
    PaintPanel();
    Redraw();
    return PanelMouseAnswer::Taken;
  }
  if (e.button.button != SDL_BUTTON_LEFT) return PanelMouseAnswer::Taken;
  const PanelBox* box = HitPanel(m_panelLayout, px, py);
  if (e.type == SDL_MOUSEBUTTONDOWN) {
    m_pressedIntent = box != nullptr ? box->intent : HostIntent::None;
    m_pressedValue = box != nullptr ? box->value : 0;
    return PanelMouseAnswer::Taken;
  }
  const bool same =
      box != nullptr && box->intent == m_pressedIntent && box->value == m_pressedValue;
  m_pressedIntent = HostIntent::None;
  if (!same) return PanelMouseAnswer::Taken;
  event->kind = HostEvent::Intent;
  event->intent = box->intent;
  event->value = box->value;
  return PanelMouseAnswer::Intent;
}

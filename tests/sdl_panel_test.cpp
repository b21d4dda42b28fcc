// The desktop host's panel on SDL's display-less driver (a desktop of 1024 x 768, room for the
// screen at twice its size with the panel beside it): the mouse on the panel's controls asks
// the game's intents, on the screen it is the stylus as it was, and the window loses the
// panel's width when the game hides it.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/core/translate.h"
#include "platform/host/sdl/font_finder.h"
#include "platform/host/sdl/panel_layout.h"
#include "platform/host/sdl/panel_paint.h"
#include "platform/host/sdl/sdl_host.h"

namespace {

constexpr int kScale = 2;
constexpr int kPanelLeft = 240 * kScale;

HostPanel GamePanel() {
  HostPanel p;
  p.levelText = "Level 2";
  p.discsText = "Black 2, white 2.";
  p.undoLabel = "Undo";
  p.redoLabel = "Redo";
  p.hintLabel = "Hint";
  p.reviewLabel = "Review";
  p.helpLabel = "Help";
  p.canUndo = true;
  p.canHint = true;
  return p;
}

class SdlPanel : public ::testing::Test {
 protected:
  SdlPanel() : host("korvalo-test") {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::unsetenv("KORVALO_SCALE");
    const char* error = nullptr;
    open = host.Open("Korvalo", 240, 320, nullptr, 0, 0, &error);
    if (!open) ADD_FAILURE() << (error != nullptr ? error : "no reason");
  }

  // Where the host puts a control of this panel, in window pixels: the same layout from the
  // same fonts at the window's scale.
  POINT ControlAt(const HostPanel& panel, const std::string& text) {
    CPanelFont font;
    std::string why;
    font.Load(FindPanelFonts(CurrentLanguage()), &why);
    font.SetPixelHeight(PanelTextPixels(kScale));
    const PanelLayout layout =
        LayOutPanel(panel, font, kPanelWidth * kScale, 320 * kScale, kScale, 0);
    for (const PanelBox& box : layout.boxes) {
      if (box.text == text) {
        return POINT{kPanelLeft + box.rect.x + box.rect.width / 2,
                     box.rect.y + box.rect.height / 2};
      }
    }
    ADD_FAILURE() << "no control " << text;
    return POINT{0, 0};
  }

  void Mouse(Uint32 type, POINT at) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = at.x;
    e.button.y = at.y;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }

  // The next event the host gives that is not the window's own housekeeping; None when none
  // comes within two seconds.
  HostEvent Next() {
    HostEvent event;
    while (host.WaitEvent(&event, 2000)) {
      if (event.kind != HostEvent::Wake && event.kind != HostEvent::Resized &&
          event.kind != HostEvent::Exposed && event.kind != HostEvent::FocusGained &&
          event.kind != HostEvent::FocusLost) {
        return event;
      }
    }
    return HostEvent{};
  }

  CSdlHost host;
  bool open = false;
};

TEST_F(SdlPanel, AClickOnAControlAsksItsIntentAndOnTheScreenItIsTheStylus) {
  ASSERT_TRUE(open);
  const HostPanel panel = GamePanel();
  host.ShowPanel(panel);
  const POINT undo = ControlAt(panel, "Undo");
  Mouse(SDL_MOUSEBUTTONDOWN, undo);
  Mouse(SDL_MOUSEBUTTONUP, undo);
  HostEvent event = Next();
  EXPECT_EQ(event.kind, HostEvent::Intent);
  EXPECT_EQ(event.intent, HostIntent::Undo);

  // Pressed on Undo and let go on Hint: neither acts, and the next click on Hint does.
  const POINT hint = ControlAt(panel, "Hint");
  Mouse(SDL_MOUSEBUTTONDOWN, undo);
  Mouse(SDL_MOUSEBUTTONUP, hint);
  Mouse(SDL_MOUSEBUTTONDOWN, hint);
  Mouse(SDL_MOUSEBUTTONUP, hint);
  event = Next();
  EXPECT_EQ(event.kind, HostEvent::Intent);
  EXPECT_EQ(event.intent, HostIntent::Hint);

  // Redo cannot act now: a click on it asks nothing; the screen's stylus comes next.
  const POINT redo = ControlAt(panel, "Redo");
  Mouse(SDL_MOUSEBUTTONDOWN, redo);
  Mouse(SDL_MOUSEBUTTONUP, redo);
  Mouse(SDL_MOUSEBUTTONDOWN, POINT{101, 61});
  event = Next();
  EXPECT_EQ(event.kind, HostEvent::StylusDown);
  EXPECT_EQ(event.x, 50);
  EXPECT_EQ(event.y, 30);
  // A stylus pressed on the screen and lifted over the panel is lifted beside the screen, as
  // on a letterbox band: no control acts.
  Mouse(SDL_MOUSEBUTTONUP, undo);
  event = Next();
  EXPECT_EQ(event.kind, HostEvent::StylusUp);
  EXPECT_GE(event.x, 240);
}

TEST_F(SdlPanel, HiddenByTheGameThePanelGivesItsWidthBackAndItsPlaceIsBesideTheScreen) {
  ASSERT_TRUE(open);
  HostPanel panel = GamePanel();
  host.ShowPanel(panel);
  panel.visible = false;
  host.ShowPanel(panel);
  // The window is the screen's alone again, at the same scale: a click where the panel was
  // lies to the right of the screen, where it would lie centred in the wider window otherwise.
  Mouse(SDL_MOUSEBUTTONDOWN, POINT{600, 100});
  HostEvent event = Next();
  EXPECT_EQ(event.kind, HostEvent::StylusDown);
  EXPECT_EQ(event.x, 300);
  EXPECT_EQ(event.y, 50);
  Mouse(SDL_MOUSEBUTTONUP, POINT{600, 100});
  EXPECT_EQ(Next().kind, HostEvent::StylusUp);

  // Shown again: its controls answer where they were.
  panel.visible = true;
  host.ShowPanel(panel);
  const POINT undo = ControlAt(panel, "Undo");
  Mouse(SDL_MOUSEBUTTONDOWN, undo);
  Mouse(SDL_MOUSEBUTTONUP, undo);
  event = Next();
  EXPECT_EQ(event.kind, HostEvent::Intent);
  EXPECT_EQ(event.intent, HostIntent::Undo);
}

}  // namespace

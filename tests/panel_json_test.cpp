// What beside the screen shows, as the page receives it: one JSON object with every text as the
// game worded it.
#include "platform/host/panel_json.h"

#include <gtest/gtest.h>

// Fills a HostPanel by hand and looks for fragments of the string PanelJson makes of it, so a
// field left at its default is checked only where a fragment names it.
TEST(PanelJsonTest, TextsAreEscapedAndTheReviewAndStatisticsCrossWhole) {
  HostPanel panel;
  panel.levelText = "Level 3.";
  // A quote, a backslash and a newline may not stand raw in a JSON string, so each must come out
  // escaped, while the verdict's Ü passes unchanged.
  panel.hint = "C4 keeps a \"win\" by 2.\\\n";
  panel.review = HostReviewState::Ready;
  panel.verdict = {"You lost, 24 to 40.", "Über"};
  HostReviewRow row;
  row.number = 41;
  row.colour = -1;
  // Column times 8 plus row: G8 is column 6, row 7, so 55.
  row.square = 6 * 8 + 7;
  row.move = "G8";
  row.cost = 6;
  row.mark = HostMark::Blunder;
  row.exact = true;
  panel.moves.push_back(row);
  panel.graph = {{0, false}, {-6, true}};
  panel.turning = 41;
  HostStatisticsRow statistics;
  statistics.level = 2;
  statistics.won = 1;
  panel.statistics.push_back(statistics);

  const std::string json = PanelJson(panel);
  for (const char* part :
       {"{\"visible\":true,\"level\":2,", "\"levelText\":\"Level 3.\"",
        "\"hint\":\"C4 keeps a \\\"win\\\" by 2.\\\\\\u000a\"",
        "\"review\":{\"state\":\"ready\",\"progress\":0,",
        "\"verdict\":[\"You lost, 24 to 40.\",\"Über\"]",
        "\"moves\":[{\"number\":41,\"colour\":\"black\",\"square\":55,\"move\":\"G8\",\"cost\":6,"
        "\"mark\":\"blunder\",\"markText\":\"\",\"exact\":true,\"text\":\"\"}]",
        "\"graph\":[{\"margin\":0,\"exact\":false},{\"margin\":-6,\"exact\":true}],\"turning\":41,"
        "\"chosen\":-1}",
        "\"statistics\":[{\"level\":2,\"played\":0,\"won\":1,"}) {
    EXPECT_NE(json.find(part), std::string::npos) << part << "\n in " << json;
  }
  // The fragments say nothing of the end; this checks that the object is closed.
  EXPECT_EQ(json.back(), '}');
}

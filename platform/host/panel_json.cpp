// The panel as JSON: every text as the game worded it, escaped for JSON, nothing else changed.
#include "platform/host/panel_json.h"

#include <cstdio>

namespace {

// Builds the text in one pass, with a single flag for the commas instead of a stack of open
// brackets. That is enough because a bracket just closed was itself an element of the one around
// it, so the outer level can never still be at its first. Nesting is not checked: the caller pairs
// each Open with its Close and follows each Key with exactly one value.
class CJsonWriter {
 public:
  // The bracket is an element of what surrounds it, so it takes its comma before the flag is set
  // again for its own first member.
  void Open(char bracket) {
    Comma();
    m_out += bracket;
    m_first = true;
  }
  // Clearing the flag matters after an empty list, where Open left it set: without this the next
  // field would follow "[]" with no comma.
  void Close(char bracket) {
    m_out += bracket;
    m_first = false;
  }
  void Key(const char* key) {
    Comma();
    Text(key);
    m_out += ':';
    m_first = true;  // the value follows without a comma
  }
  void Value(const std::string& text) {
    Comma();
    Text(text);
  }
  void Value(int number) {
    Comma();
    m_out += std::to_string(number);
  }
  void Value(bool yes) {
    Comma();
    m_out += yes ? "true" : "false";
  }
  // The type of the value picks the Value overload: after an earlier member, Field("exact", true)
  // appends ,"exact":true with no quotes round the word.
  template <class T>
  void Field(const char* key, const T& value) {
    Key(key);
    Value(value);
  }
  // Without this overload a plain C string would reach Value(bool), since a pointer converts to
  // bool before it converts to std::string, and would come out as true.
  void Field(const char* key, const char* text) { Field(key, std::string(text)); }
  // The reference lives only as long as the writer.
  const std::string& Out() const { return m_out; }

 private:
  void Comma() {
    if (!m_first) m_out += ',';
    m_first = false;
  }
  // Quotes, backslashes and control characters escaped; every other byte (UTF-8 included) as
  // it is.
  void Text(const std::string& text) {
    m_out += '"';
    for (const char c : text) {
      // Where char is signed, the bytes of a UTF-8 sequence are negative and would pass the test
      // for control characters below.
      const unsigned char byte = static_cast<unsigned char>(c);
      if (c == '"' || c == '\\') {
        m_out += '\\';
        m_out += c;
      } else if (byte < 0x20) {
        // The backslash, the u, four hex digits and the terminator take 7 of the 8 bytes; a line
        // feed (10) ends in 000a.
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
        m_out += escaped;
      } else {
        m_out += c;
      }
    }
    m_out += '"';
  }

  std::string m_out;
  bool m_first = true;
};

// These words are part of the JSON format, so whoever reads it depends on their spelling. A state
// without a case goes out as "idle".
const char* StateName(HostReviewState state) {
  switch (state) {
    case HostReviewState::Working:
      return "working";
    case HostReviewState::Ready:
      return "ready";
    default:
      return "idle";
  }
}

// As with the states, a mark without a case still gets a word: "best".
const char* MarkName(HostMark mark) {
  switch (mark) {
    case HostMark::Inaccuracy:
      return "inaccuracy";
    case HostMark::Mistake:
      return "mistake";
    case HostMark::Blunder:
      return "blunder";
    default:
      return "best";
  }
}

}  // namespace

// The calls run in the order of the output. "hint", "sound" and "speech" occur both at the top and
// inside "labels", which is valid because they belong to different objects.
std::string PanelJson(const HostPanel& panel) {
  CJsonWriter json;
  json.Open('{');
  json.Field("visible", panel.visible);
  json.Field("level", panel.level);
  json.Field("black", panel.black);
  json.Field("white", panel.white);
  json.Field("levelText", panel.levelText);
  json.Field("discsText", panel.discsText);
  json.Field("sound", panel.sound);
  json.Field("speech", panel.speech);
  json.Field("highContrast", panel.highContrast);
  json.Field("canUndo", panel.canUndo);
  json.Field("canRedo", panel.canRedo);
  json.Field("canHint", panel.canHint);
  json.Field("canReview", panel.canReview);
  json.Key("labels");
  json.Open('{');
  json.Field("undo", panel.undoLabel);
  json.Field("redo", panel.redoLabel);
  json.Field("hint", panel.hintLabel);
  json.Field("review", panel.reviewLabel);
  json.Field("help", panel.helpLabel);
  json.Field("sound", panel.soundLabel);
  json.Field("speech", panel.speechLabel);
  json.Field("contrast", panel.contrastLabel);
  json.Field("panel", panel.panelLabel);
  json.Field("leave", panel.leaveLabel);
  json.Field("reset", panel.resetLabel);
  json.Field("yes", panel.yesLabel);
  json.Field("no", panel.noLabel);
  json.Field("reviewTitle", panel.reviewTitle);
  json.Field("statisticsTitle", panel.statisticsTitle);
  json.Close('}');
  json.Field("hint", panel.hint);
  json.Field("hintSquare", panel.hintSquare);
  json.Field("question", panel.question);
  json.Key("review");
  json.Open('{');
  json.Field("state", StateName(panel.review));
  json.Field("progress", panel.progress);
  json.Field("progressText", panel.progressText);
  json.Key("verdict");
  json.Open('[');
  // With no lines the loop adds nothing and the list goes out as [], so the key is always present.
  for (const std::string& line : panel.verdict) json.Value(line);
  json.Close(']');
  json.Key("moves");
  json.Open('[');
  for (const HostReviewRow& row : panel.moves) {
    json.Open('{');
    json.Field("number", row.number);
    // Only the sign counts: -1 gives "black", while zero and above give "white".
    json.Field("colour", row.colour < 0 ? "black" : "white");
    json.Field("square", row.square);
    json.Field("move", row.move);
    json.Field("cost", row.cost);
    json.Field("mark", MarkName(row.mark));
    json.Field("markText", row.markText);
    json.Field("exact", row.exact);
    json.Field("text", row.text);
    json.Close('}');
  }
  json.Close(']');
  json.Key("graph");
  json.Open('[');
  for (const HostGraphPoint& point : panel.graph) {
    json.Open('{');
    json.Field("margin", point.margin);
    json.Field("exact", point.exact);
    json.Close('}');
  }
  json.Close(']');
  json.Field("turning", panel.turning);
  json.Field("chosen", panel.chosen);
  json.Close('}');
  json.Key("statistics");
  json.Open('[');
  for (const HostStatisticsRow& row : panel.statistics) {
    json.Open('{');
    json.Field("level", row.level);
    json.Field("played", row.played);
    json.Field("won", row.won);
    json.Field("lost", row.lost);
    json.Field("tied", row.tied);
    json.Field("streak", row.streak);
    json.Field("bestStreak", row.bestStreak);
    json.Field("bestMargin", row.bestMargin);
    json.Field("helped", row.helped);
    json.Field("text", row.text);
    json.Close('}');
  }
  json.Close(']');
  json.Close('}');
  // Returned by value, so the text is copied out before the writer is destroyed.
  return json.Out();
}

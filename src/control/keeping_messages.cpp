// The keeper's failures in the player's words. Each text names its parts in braces ({place},
// {cause}, {why}); a translation keeps the braces' words and may move them.
#include "control/keeping_messages.h"

#include "platform/core/translate.h"

namespace {

// The line with its parts filled in, as the game writes it on standard error.
std::string Fill(const char* text, std::initializer_list<TextPart> parts) {
  // The prefix is joined on after the parts are filled in, so it stays outside the text a
  // translation can change.
  return "korvalo: " + FillParts(text, parts);
}

// Gives the translated text with its braces still unfilled; Fill puts the parts in afterwards. The
// switch has no default label, so a compiler can warn when a new StoreProblem value gets no text
// here.
const char* Words(StoreProblem problem) {
  switch (problem) {
    // Has no words of its own and falls out to the empty text below. KeepingFailureMessage answers
    // None before it calls this function.
    case StoreProblem::None:
      break;
    case StoreProblem::NoFolder:
      return Tr(
          "games are not kept: no folder to keep games in: neither XDG_STATE_HOME nor HOME "
          "is an absolute path");
    case StoreProblem::FolderUnusable:
      // Both braces are used here, while the next two texts use only {place}. A text may leave out
      // a part, but it can name no brace other than the two KeepingFailureMessage supplies.
      return Tr("games are not kept: cannot use {place} ({cause})");
    case StoreProblem::FolderNotOwned:
      return Tr("games are not kept: the folder {place} belongs to another user");
    case StoreProblem::FolderOpenToOthers:
      return Tr("games are not kept: others may write in the folder {place}");
    case StoreProblem::HeldByAnother:
      return Tr(
          "another copy of the game is running and keeps its game; this copy plays but does "
          "not keep its game");
    case StoreProblem::StorageBlocked:
      return Tr("games are not kept: the site's storage is blocked ({cause})");
    case StoreProblem::NoWebLocks:
      return Tr(
          "games are not kept: this browser cannot tell whether another page keeps its game "
          "(no Web Locks)");
    case StoreProblem::NoLock:
      return Tr("games are not kept: the browser gave no lock ({cause})");
    case StoreProblem::NoClaimAnswer:
      return Tr(
          "games are not kept: the browser did not say in time whether another page keeps "
          "its game");
    case StoreProblem::PageCannotKeep:
      return Tr("games are not kept: the page cannot keep games");
    case StoreProblem::NoWriter:
      return Tr("games are not kept: no thread to write them ({cause})");
    // This text and the next say "this run" and that the file is left as it is: the trouble is
    // with what already lies at {place}, not with the folder or the lock as in the cases above.
    case StoreProblem::NotAFile:
      return Tr("games are not kept this run: {place} is not a plain file, and is left as it is");
    case StoreProblem::CannotRead:
      return Tr(
          "games are not kept this run: the kept game {place} cannot be read ({cause}), and "
          "is left as it is");
    case StoreProblem::CannotWrite:
      // From here the wording changes from "games are not kept" to the game in progress, since
      // these two problems concern a game that is already being played.
      return Tr("the game in progress cannot be kept: cannot write {place} ({cause})");
    case StoreProblem::NoLongerHeld:
      return Tr("the game in progress cannot be kept: this page no longer keeps it");
    case StoreProblem::CannotSetAside:
      return Tr("the kept game cannot be set aside as {place} ({cause})");
  }
  // Reached for None, and for a value outside the enumeration, so that the function has a result
  // on every path.
  return "";
}

}  // namespace

std::string KeepingFailureMessage(const StoreFailure& failure) {
  // No problem gives an entirely empty string, without even the prefix, so a caller can test for
  // emptiness before it writes a line.
  if (failure.problem == StoreProblem::None) return std::string();
  // The same two parts are handed over whatever the problem is, which spares a second switch. With
  // place P and cause C, CannotWrite reads "korvalo: the game in progress cannot be kept: cannot
  // write P (C)".
  return Fill(Words(failure.problem), {{"{place}", failure.place}, {"{cause}", failure.cause}});
}

std::string RefusedRecordMessage(const std::string& why, const StoreFailure& setAside) {
  // None in setAside means that the record was moved successfully, not that there is nothing to
  // say: both branches produce a line. In this branch the place is where the record now lies.
  if (setAside.problem == StoreProblem::None) {
    return Fill(Tr("the kept game could not be brought back ({why}); it is set aside as {place}"),
                {{"{why}", why}, {"{place}", setAside.place}});
  }
  // Here the place is where the record was meant to go, and two reasons are told apart: {why} is
  // the game's reason for refusing the record, {cause} the store's reason for failing to move it.
  return Fill(Tr("the kept game could not be brought back ({why}) nor set aside as {place} "
                 "({cause}); it is left as it is, and games are not kept this run"),
              {{"{why}", why}, {"{place}", setAside.place}, {"{cause}", setAside.cause}});
}

// The statistics are claimed with the game, in the same folder or under the page's one lock: a
// claim that fails for them fails for the game too, and the game's line has said why.
std::string StatisticsFailureMessage(const StoreFailure& failure) {
  // The cases listed first return an empty string, which a caller must take as "nothing to add".
  // Moving a value out of this list makes the player read about the same trouble twice.
  switch (failure.problem) {
    case StoreProblem::None:
    case StoreProblem::NoFolder:
    case StoreProblem::FolderNotOwned:
    case StoreProblem::FolderOpenToOthers:
    case StoreProblem::HeldByAnother:
    case StoreProblem::StorageBlocked:
    case StoreProblem::NoWebLocks:
    case StoreProblem::NoLock:
    case StoreProblem::NoClaimAnswer:
    case StoreProblem::PageCannotKeep:
      return std::string();
    default:
      // One general text serves the remaining problems, such as CannotRead and CannotWrite. A
      // StoreProblem value added later also ends here unless it is put in the silent list.
      return Fill(Tr("the statistics are not kept: {place} ({cause})"),
                  {{"{place}", failure.place}, {"{cause}", failure.cause}});
  }
}

std::string RefusedStatisticsMessage(const std::string& why, const StoreFailure& setAside) {
  // Chooses as RefusedRecordMessage does: None means the statistics were moved to the place named,
  // anything else that they were not. The texts are separate because the consequence differs:
  // uncounted games rather than unkept ones.
  if (setAside.problem == StoreProblem::None) {
    return Fill(Tr("the kept statistics could not be read ({why}); they are set aside as {place}"),
                {{"{why}", why}, {"{place}", setAside.place}});
  }
  return Fill(Tr("the kept statistics could not be read ({why}) nor set aside as {place} "
                 "({cause}); they are left as they are, and no game is counted this run"),
              {{"{why}", why}, {"{place}", setAside.place}, {"{cause}", setAside.cause}});
}

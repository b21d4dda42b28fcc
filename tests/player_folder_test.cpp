// The careful store under every file of the player's folders: any name of the folder comes back
// as saved; a link is taken only where it stands for a plain file in a folder of the player's own
// (and then stays a link); two programs saving one file at once both succeed while a third never
// reads a part of it.
#include "platform/store/player_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_folder.h"

namespace {

TEST(PlayerFolder, EachNameIsAFileOfItsOwnSavedWholeAndReadBackBounded) {
  TempFolder temp;
  const std::string path = temp.Path() + "/config/korvalo";
  CPlayerFolder folder(path);
  std::string text;
  EXPECT_EQ(folder.Load("settings", &text, 100), LoadResult::Nothing) << "no folder yet";
  ASSERT_TRUE(folder.Save("settings", "sound off\n"));
  ASSERT_TRUE(folder.Save("statistics", "won 3\n"));
  EXPECT_EQ(folder.Load("settings", &text, 100), LoadResult::Found);
  EXPECT_EQ(text, "sound off\n");
  EXPECT_EQ(folder.Load("statistics", &text, 3), LoadResult::Found);
  EXPECT_EQ(text, "won ") << "at most one byte past the length asked";
  EXPECT_EQ(temp.Names("config/korvalo"), (std::vector<std::string>{"settings", "statistics"}))
      << "no new file is left behind";
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat((path + "/settings").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(PlayerFolder, XdgFoldersFollowTheRulesForEachKindOfFolder) {
  EXPECT_EQ(XdgFolder("/c/", "/h", ".config"), "/c/korvalo");
  EXPECT_EQ(XdgFolder("relative", "/h", ".config"), "/h/.config/korvalo");
  EXPECT_EQ(XdgFolder(nullptr, "/h/", ".local/state"), "/h/.local/state/korvalo");
  EXPECT_EQ(XdgFolder(nullptr, "h", ".config"), "");
}

// A name that is a link: read and replaced through only where the player made it, to a plain file
// in a folder of the player's own, as dotfile managers do; anything else is left as it is.
TEST(PlayerFolder, ALinkIsFollowedOnlyToAPlainFileOfThePlayersOwnAndStaysALink) {
  struct Case {
    const char* name;
    // Makes `link` a link of its kind; the target it names.
    std::function<std::string(const std::string& temp)> make;
    bool taken;
  };
  const Case cases[] = {
      {"a link to the player's file in a dotfiles folder",
       [](const std::string& t) {
         ::mkdir((t + "/dotfiles").c_str(), 0755);
         WriteWholeFile(t + "/dotfiles/settings", "speech on\n");
         return t + "/dotfiles/settings";
       },
       true},
      {"a link to /dev/zero", [](const std::string&) { return std::string("/dev/zero"); }, false},
      {"a link to a file of a folder others may write in",
       [](const std::string& t) {
         ::mkdir((t + "/open").c_str(), 0777);
         ::chmod((t + "/open").c_str(), 0777);
         WriteWholeFile(t + "/open/settings", "speech on\n");
         return t + "/open/settings";
       },
       false},
      {"a link to a FIFO of the player's",
       [](const std::string& t) {
         ::mkdir((t + "/dotfiles").c_str(), 0755);
         ::mkfifo((t + "/dotfiles/fifo").c_str(), 0600);
         return t + "/dotfiles/fifo";
       },
       false},
      {"a link to nothing", [](const std::string& t) { return t + "/missing"; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder temp;
    const std::string path = temp.Path() + "/korvalo";
    ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
    const std::string target = c.make(temp.Path());
    ASSERT_EQ(::symlink(target.c_str(), (path + "/settings").c_str()), 0);
    // Only a plain file is looked into: reading a FIFO would wait for a writer.
    struct stat status {};
    std::string before;
    const bool targetReadable = ::stat(target.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
                                ReadWholeFile(target, &before);

    CPlayerFolder folder(path);
    std::string text;
    const LoadResult loaded = folder.Load("settings", &text, 100, FileLinks::PlayersOwn);
    const bool saved = folder.Save("settings", "sound off\n", FileLinks::PlayersOwn);
    char link[256] = "";
    ASSERT_GT(::readlink((path + "/settings").c_str(), link, sizeof link - 1), 0)
        << "the link is still a link";
    EXPECT_EQ(std::string(link), target);
    std::string after;
    if (c.taken) {
      EXPECT_EQ(loaded, LoadResult::Found);
      EXPECT_EQ(text, "speech on\n");
      EXPECT_TRUE(saved) << folder.LastFailure().place;
      ASSERT_TRUE(ReadWholeFile(target, &after));
      EXPECT_EQ(after, "sound off\n") << "replaced where the link points";
    } else {
      EXPECT_EQ(loaded, LoadResult::Failed);
      EXPECT_FALSE(saved);
      EXPECT_NE(folder.LastFailure().problem, StoreProblem::None);
      if (targetReadable) {
        ASSERT_TRUE(ReadWholeFile(target, &after));
        EXPECT_EQ(after, before) << "what the link names is left as it is";
      }
    }
    // Without the player's links allowed, no link is ever taken.
    CPlayerFolder strict(path);
    EXPECT_EQ(strict.Load("settings", &text, 100), LoadResult::Failed);
    EXPECT_EQ(strict.LastFailure().problem, StoreProblem::NotAFile);
  }
}

// Two copies of the game saving one file again and again: every save succeeds, and a third that
// reads meanwhile finds one whole version or the other, never an empty or a mixed file.
TEST(PlayerFolder, TwoProgramsSavingAtOnceBothSucceedAndAReaderNeverMeetsAPart) {
  TempFolder temp;
  const std::string path = temp.Path() + "/korvalo";
  const std::string versions[] = {"sound on\nspeech off\nhigh-contrast off\n",
                                  "sound off\nspeech on\nhigh-contrast on\n"};
  std::atomic<int> failures{0};
  std::atomic<bool> done{false};
  std::vector<std::thread> savers;
  for (const std::string& version : versions) {
    savers.emplace_back([&path, &version, &failures] {
      CPlayerFolder folder(path);
      for (int i = 0; i < 300; ++i) {
        if (!folder.Save("settings", version)) ++failures;
      }
    });
  }
  int partial = 0;
  std::thread reader([&] {
    while (!done.load()) {
      CPlayerFolder folder(path);
      std::string text;
      if (folder.Load("settings", &text, 200) == LoadResult::Found && text != versions[0] &&
          text != versions[1]) {
        ++partial;
      }
    }
  });
  for (std::thread& saver : savers) saver.join();
  done = true;
  reader.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(partial, 0);
  EXPECT_EQ(temp.Names("korvalo"), std::vector<std::string>{"settings"});
}

// In a folder that no lock guards, only the new files of the name that have been idle long enough
// are swept; while a copy saves again and again, sweeping as often takes none of its files.
TEST(PlayerFolder, OnlyIdleNewFilesOfTheNameAreSweptAndNoSaveInProgressLosesOne) {
  TempFolder temp;
  const std::string path = temp.Path() + "/korvalo";
  CPlayerFolder folder(path);
  ASSERT_TRUE(folder.Save("settings", "sound on\n"));
  ASSERT_TRUE(WriteWholeFile(path + "/.new-settings.77.0", "sound o"));
  ASSERT_TRUE(WriteWholeFile(path + "/.new-game.77.0", "half"));
  ASSERT_EQ(::mkdir((path + "/.new-settings.folder").c_str(), 0700), 0);
  const long long now = static_cast<long long>(std::time(nullptr));
  folder.RemoveIdleLeftovers("settings", now, 3600);
  EXPECT_EQ(temp.Names("korvalo"), (std::vector<std::string>{".new-game.77.0", ".new-settings.77.0",
                                                             ".new-settings.folder", "settings"}))
      << "nothing idle yet";
  folder.RemoveIdleLeftovers("settings", now + 3601, 3600);
  EXPECT_EQ(temp.Names("korvalo"),
            (std::vector<std::string>{".new-game.77.0", ".new-settings.folder", "settings"}))
      << "the idle new file of the name alone, and no folder";

  std::atomic<int> failures{0};
  std::atomic<bool> done{false};
  std::thread saver([&] {
    CPlayerFolder copy(path);
    for (int i = 0; i < 300; ++i) {
      if (!copy.Save("settings", i % 2 ? "sound on\n" : "sound off\n")) ++failures;
    }
    done = true;
  });
  CPlayerFolder sweeper(path);
  std::string text;
  while (!done.load()) {
    sweeper.Load("settings", &text, 100);  // opens the folder
    sweeper.RemoveIdleLeftovers("settings", static_cast<long long>(std::time(nullptr)), 3600);
  }
  saver.join();
  EXPECT_EQ(failures.load(), 0);
}

}  // namespace

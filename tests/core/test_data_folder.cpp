/*
 * Checks which folder the verb data are read from and what is said when none has them.
 * UserDataFolder and InstalledDataFolder each work out one fallback, DataFolderFallbacks puts the
 * two in order, DataFolderSearch sets the starting folder before the fallbacks and drops repeats,
 * and FindDataFolder picks the first folder with an entry named verbs.txt. The FindDataFolder
 * tests need real entries on disk, which Make lays out in a temporary folder; the others work on
 * paths as text.
 */
#include "data_folder.h"
#include "fixture.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;
using namespace quil;

namespace {

// The working directory (the fixture's "start") and two fallbacks, "user" and
// "installed", each with or without a verbs.txt of some kind.
enum class Entry { None, File, Folder, DanglingLink };

// The folder is made even for Entry::None, so that case is a folder without a catalogue, not a
// missing folder.
void Make(const TempDataDir& dir, const std::string& folder, Entry entry) {
    fs::create_directories(dir.Path() / folder);
    const fs::path catalogue = dir.Path() / folder / "verbs.txt";
    switch (entry) {
    case Entry::None:
        break;
    case Entry::File:
        dir.Write(folder + "/verbs.txt", "amar           T to love\n");
        break;
    case Entry::Folder:
        fs::create_directory(catalogue);
        break;
    case Entry::DanglingLink:
        // The target is not created, so the link leads nowhere. A check that follows links, such
        // as fs::exists, would take it for absent, yet its row expects "start": the search has to
        // see the link itself.
        fs::create_symlink(dir.Path() / "nowhere", catalogue);
        break;
    }
}

} // namespace

// Presence decides, not use: a start folder whose verbs.txt is itself a folder is taken although
// both fallbacks hold a file.
TEST(FindDataFolder, TakesTheFirstFolderThatHasAnEntryNamedVerbsTxt) {
    struct Case {
        const char* name;
        Entry start, user, installed;
        const char* found;
    };
    const Case cases[] = {
        {"start folder holds the data", Entry::File, Entry::File, Entry::File, "start"},
        {"the learner's copy comes next", Entry::None, Entry::File, Entry::File, "user"},
        {"then the installed data", Entry::None, Entry::None, Entry::File, "installed"},
        {"none: the start folder, the reader says File not found", Entry::None, Entry::None,
         Entry::None, "start"},
        // There but unusable: the reader says why instead of other data being read.
        {"a folder named verbs.txt in the start folder", Entry::Folder, Entry::File, Entry::File,
         "start"},
#ifndef _WIN32
        {"a dangling link in the start folder", Entry::DanglingLink, Entry::File, Entry::File,
         "start"},
#endif
        {"a folder named verbs.txt in the learner's copy", Entry::None, Entry::Folder, Entry::File,
         "user"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDataDir dir;
        Make(dir, "start", c.start);
        Make(dir, "user", c.user);
        Make(dir, "installed", c.installed);
        fs::create_directories(dir.Path() / "start");
        const fs::path before = fs::current_path();
        const TDataFolder found =
            FindDataFolder(dir.Path() / "start", {dir.Path() / "user", dir.Path() / "installed"});
        EXPECT_EQ(found.Folder, dir.Path() / c.found);
        // All three folders are listed even when the first one matched. The extra brackets keep
        // the macro from splitting its arguments at the commas inside the braces.
        EXPECT_EQ(found.Searched, (std::vector<fs::path>{dir.Path() / "start", dir.Path() / "user",
                                                         dir.Path() / "installed"}));
        EXPECT_EQ(fs::current_path(), before) << "the working directory stays";
    }
}

#ifndef _WIN32
// Mode 0 keeps the file from being opened, not from being seen in its folder, so the search must
// stop at "user".
TEST(FindDataFolder, AnUnreadableCatalogueIsStillThere) {
    TempDataDir dir;
    Make(dir, "user", Entry::File);
    Make(dir, "installed", Entry::File);
    chmod((dir.Path() / "user" / "verbs.txt").c_str(), 0);
    fs::create_directories(dir.Path() / "start");
    EXPECT_EQ(FindDataFolder(dir.Path() / "start", {dir.Path() / "user", dir.Path() / "installed"})
                  .Folder,
              dir.Path() / "user");
}
#endif

// An empty path joined with verbs.txt would name a file in the working directory, so an unnamed
// fallback has to be skipped.
TEST(FindDataFolder, PassesOverAMissingOrUnnamedFallback) {
    TempDataDir dir;
    Make(dir, "installed", Entry::File);
    fs::create_directories(dir.Path() / "start");
    EXPECT_EQ(FindDataFolder(dir.Path() / "start",
                             {fs::path(), dir.Path() / "absent", dir.Path() / "installed"})
                  .Folder,
              dir.Path() / "installed");
}

// The XDG value counts only when it is an absolute path; unset, empty or relative, it gives way to
// .local/share under the home folder. With no home either, the result is an empty path.
TEST(UserDataFolder, FollowsTheXdgRules) {
    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    const Case cases[] = {
        {"/data/home", "/home/ana", "/data/home/quillora"},
        {nullptr, "/home/ana", "/home/ana/.local/share/quillora"},
        {"", "/home/ana", "/home/ana/.local/share/quillora"},
        {"relative/share", "/home/ana", "/home/ana/.local/share/quillora"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        EXPECT_EQ(UserDataFolder(c.xdg, c.home), c.expected);
    }
}

TEST(DataFolderFallbacks, TheLearnersCopyThenTheInstalledData) {
    EXPECT_EQ(DataFolderFallbacks("/data/home", "/home/ana", "/opt/q/bin", "../share/quillora"),
              (std::vector<fs::path>{"/data/home/quillora", "/opt/q/share/quillora"}));
}

// The ".." is resolved in the result, with or without a slash after bin. An empty program folder
// gives an empty path, not a relative one that would hang on the working directory.
TEST(InstalledDataFolder, LiesBesideTheBinFolder) {
    EXPECT_EQ(InstalledDataFolder("/opt/q/bin", "../share/quillora"), "/opt/q/share/quillora");
    EXPECT_EQ(InstalledDataFolder("/usr/bin/", "../share/quillora"), "/usr/share/quillora");
    EXPECT_EQ(InstalledDataFolder("", "../share/quillora"), "");
}

// Paths are tidied before they are compared: "/usr/share/quillora/" loses its last slash and
// "/usr/bin/../share/quillora" comes to the same path, so one entry is left.
TEST(DataFolderSearch, TheWorkingDirectoryThenTheFallbacksOnceEach) {
    EXPECT_EQ(DataFolderSearch("/home/ana/start", {"/home/ana/.local/share/quillora",
                                                  "/usr/share/quillora"}),
              (std::vector<fs::path>{"/home/ana/start", "/home/ana/.local/share/quillora",
                                     "/usr/share/quillora"}));
    // A fallback that is unnamed, or the same folder again, is not searched twice.
    EXPECT_EQ(DataFolderSearch("/usr/share/quillora/",
                               {fs::path(), "/usr/bin/../share/quillora", "/opt/q"}),
              (std::vector<fs::path>{"/usr/share/quillora", "/opt/q"}));
}

// Each folder stands on its own line, with no line break after the last; with no folders the text
// ends after its first line.
TEST(MissingCatalogueText, KeepsItsTextAndNamesFileAndFolders) {
    EXPECT_EQ(MissingCatalogueText({"/home/ana/start", "/home/ana/.local/share/quillora",
                                    "/usr/share/quillora"}),
              "File not found\n\n"
              "Quillora looked for verbs.txt in these folders, in this order:\n"
              "/home/ana/start\n"
              "/home/ana/.local/share/quillora\n"
              "/usr/share/quillora");
    EXPECT_EQ(MissingCatalogueText({"/tmp/año"}),
              "File not found\n\nQuillora looked for verbs.txt in these folders, in this "
              "order:\n/tmp/año");
    EXPECT_EQ(MissingCatalogueText({}), "File not found");
}

// Hostile files in place of data files: every reader must refuse them at once and say
// which file is wrong and why. A blocking open of a FIFO or a read of /dev/zero would
// hang or exhaust this test instead of failing it.
#include "conj_file.h"
#include "data_file.h"
#include "datacheck.h"
#include "fixture.h"
#include "verbs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>

using namespace quil;

namespace {

struct THostile {
    std::string Kind;
    FileStatus Status;
    std::string Reason;
};

const THostile Hostile[] = {
    {"fifo", FileStatus::Refused, "Not a regular file (a named pipe)"},
    {"directory", FileStatus::Refused, "Is a directory"},
    {"zero", FileStatus::Refused, "Not a regular file (a device)"},
    {"oversized", FileStatus::Refused, "File too large (more than 16 MiB)"},
    {"unreadable", FileStatus::Failed, "Permission denied"},
    {"missing", FileStatus::Missing, "No such file or directory"},
};

const std::string Missing = "No such file or directory";

std::string Report(const std::vector<TDataIssue>& issues) {
    std::string all;
    for (const TDataIssue& i : issues) {
        all += FormatIssue(i) + "\n";
    }
    return all;
}

// Each check runs in the data folder and returns whether the reader behaved; it says
// what it saw when not, since it may run in a child process.
bool Fails(const std::string& what) {
    std::cerr << what << "\n";
    return false;
}

bool GuardedReaderRefuses(const std::string& reason) {
    std::string bytes = "left over";
    TFileRead read = ReadDataFile("f", bytes);
    if (read.Ok() || read.Reason != reason || !bytes.empty()) {
        return Fails("ReadDataFile: '" + read.Reason + "'");
    }
    return FileMessage("f", read) == "f: " + reason || Fails(FileMessage("f", read));
}

bool CatalogueNamesTheReason(const std::string& reason) {
    TVerbs verbs;
    int count = -1;
    try {
        ReadVerbs(".", verbs, count);
    } catch (const InOutError& e) {
        // The document keeps "File not found" for a missing catalogue alone.
        std::string expect = reason == Missing ? "File not found" : "verbs.txt: " + reason;
        if (e.what() != expect || e.Missing != (reason == Missing) || e.Reason != reason ||
            count != 0) {
            return Fails(std::string("ReadVerbs: '") + e.what() + "'");
        }
        return true;
    }
    return Fails("ReadVerbs did not fail");
}

bool ConjFileReadsAsEmpty(const std::string& reason) {
    const ConjReader conj = LoadConjFile(".", "amar");
    if (!conj || conj->Loaded() || conj->Read().Reason != reason ||
        conj->ReadString("infinitive", "P00", "default") != "default") {
        return Fails("LoadConjFile: '" + (conj ? conj->Read().Reason : "") + "'");
    }
    return true;
}

bool CheckReportsTheConjFileAndGoesOn(const std::string& reason) {
    std::string report = Report(CheckData("."));
    std::string expect = reason == Missing
                             ? "verbs.txt:1: no conjugation file verbs/amar.ini for 'amar'\n"
                             : "verbs/amar.ini: " + reason + ": read as empty\n";
    // Going on: the verbs of the refused file, and the files after it, are checked.
    for (const std::string& part :
         {expect, std::string("verbs.txt:1: 'amar' gives no form: it is never asked\n"),
          std::string("verbs/pensar.ini: section [gerund] missing\n"),
          std::string("help.txt: File not found\n")}) {
        if (report.find(part) == std::string::npos) {
            return Fails("CheckData lacks '" + part + "':\n" + report);
        }
    }
    return true;
}

bool CheckReportsTheCatalogue(const std::string& reason) {
    std::string report = Report(CheckData("."));
    std::string expect = reason == Missing ? "File not found" : reason;
    return report == "verbs.txt: " + expect + "\n" || Fails("CheckData: " + report);
}

bool CheckReportsTheHelpFile(const std::string& reason) {
    std::string report = Report(CheckData("."));
    std::string expect = reason == Missing
                             ? "conj.txt: File not found\n"
                             : "conj.txt: " + reason + ": the help window cannot show it\n";
    return report.find(expect) != std::string::npos || Fails("CheckData: " + report);
}

struct TReader {
    const char* Name;
    const char* File; // the file made hostile
    bool (*Check)(const std::string& reason);
};

const TReader Readers[] = {
    {"guarded reader", "f", GuardedReaderRefuses},
    {"catalogue", "verbs.txt", CatalogueNamesTheReason},
    {"conjugation file", "verbs/amar.ini", ConjFileReadsAsEmpty},
    {"data check, conjugation file", "verbs/amar.ini", CheckReportsTheConjFileAndGoesOn},
    {"data check, catalogue", "verbs.txt", CheckReportsTheCatalogue},
    {"data check, help file", "conj.txt", CheckReportsTheHelpFile},
};

} // namespace

TEST(HostileFiles, EveryReaderRefusesThemAtOnceAndNamesTheReason) {
    for (const TReader& reader : Readers) {
        for (const THostile& h : Hostile) {
            TempDataDir dir;
            dir.Write("verbs.txt", "amar           T to love\npensar         I to think\n");
            dir.Write("verbs/amar.ini", RegularConjText("am"));
            dir.Write("verbs/pensar.ini", "[infinitive]\nP00=p-ens--ar\n");
            dir.MakeHostile(reader.File, h.Kind);
            // Root reads past permissions, so that case runs as an unprivileged user.
            int held = h.Kind == "unreadable" ? RunUnprivileged(reader.Check, h.Reason)
                                              : (reader.Check(h.Reason) ? 1 : 0);
            if (held < 0) {
                std::cout << "[ NOTE ] " << reader.Name << " / " << h.Kind
                          << ": privileges cannot be dropped here; case not run\n";
                continue;
            }
            EXPECT_EQ(held, 1) << reader.Name << " / " << h.Kind;
        }
    }
}

TEST(GuardedReader, StatusOfEachKind) {
    for (const THostile& h : Hostile) {
        if (h.Kind == "unreadable") {
            continue; // above, as an unprivileged user
        }
        TempDataDir dir;
        dir.MakeHostile("f", h.Kind);
        std::string bytes;
        EXPECT_EQ(ReadDataFile("f", bytes).Status, h.Status) << h.Kind;
    }
}

TEST(GuardedReader, ReadsEveryByteUpToTheBound) {
    TempDataDir dir;
    const std::string bytes("a\0b\r\n\xFF", 6);
    dir.Write("f", bytes);
    std::string got;
    EXPECT_TRUE(ReadDataFile("f", got).Ok());
    EXPECT_EQ(got, bytes);
    dir.Write("empty", "");
    EXPECT_TRUE(ReadDataFile("empty", got).Ok());
    EXPECT_EQ(got, "");
    // Exactly at the bound is still a data file; one byte more is refused.
    std::filesystem::resize_file(dir.Path() / "f", MaxDataFileSize);
    EXPECT_TRUE(ReadDataFile("f", got).Ok());
    EXPECT_EQ(got.size(), MaxDataFileSize);
    EXPECT_EQ(ReadDataFile("f", got, 4).Status, FileStatus::Refused);
    EXPECT_TRUE(got.empty());
}

TEST(GuardedReader, FollowsLinksToRegularFiles) {
    TempDataDir dir;
    dir.Write("real.ini", "[a]\nb=c\n");
    std::filesystem::create_symlink("real.ini", dir.Path() / "link.ini");
    std::string got;
    EXPECT_TRUE(ReadDataFile("link.ini", got).Ok());
    EXPECT_EQ(got, "[a]\nb=c\n");
    std::filesystem::create_symlink("nowhere", dir.Path() / "dangling");
    EXPECT_EQ(ReadDataFile("dangling", got).Status, FileStatus::Missing);
}

// File and folder names are UTF-8 text, on Windows too, where a plain string would be
// read in the ANSI code page and "verbs/soñar.ini" would not be found.
TEST(Utf8Paths, NamesWithAccentsAreFoundAsWritten) {
    EXPECT_TRUE(PathFromUtf8("verbs/soñar.ini").u8string() == u8"verbs/soñar.ini");
    EXPECT_EQ(PathToUtf8(PathFromUtf8("año/soñar")), "año/soñar");

    TempDataDir dir;
    dir.Write("verbs/soñar.ini", "[infinitive]\nP00=soñ--ar\n");
    EXPECT_EQ(IniFile::FromFile(PathToUtf8(ConjFilePath(dir.Path(), "soñar")))
                  .ReadString("infinitive", "P00", ""),
              "soñ--ar");
    EXPECT_EQ(LoadConjFile(dir.Path(), "soñar")->ReadString("infinitive", "P00", ""), "soñ--ar");

    dir.Write("año/verbs.txt", "amar           T to love\n");
    std::vector<std::string> messages;
    CheckData("año", [&](const TDataIssue& issue) { messages.push_back(FormatIssue(issue)); });
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.front(), "verbs.txt: File not found"); // the catalogue was read
}

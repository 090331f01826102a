/*
 * Checks how a verb leads to the conjugation file of its model and how that file is opened and
 * kept. The tests write small files into a temporary folder and tell by the P00 value which of
 * them was read. They also pin down that missing files and names leading out of the verbs folder
 * give a reader that answers with the caller's default.
 */
#include "conj_file.h"
#include "fixture.h"

#include <gtest/gtest.h>

using namespace quil;

namespace {

// The number of verbs is handed back separately because GetModelVerb takes it beside the
// catalogue.
TVerbs Catalogue(std::initializer_list<TVerb> list, int& count) {
    TVerbs verbs;
    count = 0;
    for (const TVerb& v : list) {
        verbs[count++] = v;
    }
    return verbs;
}

class OpenConjFileTest : public ::testing::Test {
protected:
    // Each test gets a new folder and a new holder. The holder is declared second and so is
    // destroyed first, before the folder is removed.
    TempDataDir dir;
    TOpenConjFile open;
};

} // namespace

// Class 'R' leads to amar, while the capitals 'T', 'S' and 'I' make a verb its own model. A small
// 's' chooses by the ending: buscar goes to explicar, pagar to obligar, lanzar to comenzar and
// actuar to continuar. An ending without a model, or another class, gives EmptyVerb.
TEST(GetModelVerb, ByClassAndEnding) {
    int n = 0;
    TVerbs verbs = Catalogue({{"amar", "to love", 'T'},
                              {"explicar", "to explain", 'S'},
                              {"estar", "to be", 'I'},
                              {"obligar", "to oblige", 'S'}},
                             n);
    struct Case {
        TVerb verb;
        TVerb model;
    };
    const Case cases[] = {
        {{"hablar", "", 'R'}, {"amar", "to love", 'T'}},
        {{"amar", "", 'T'}, {"amar", "to love", 'T'}},
        {{"buscar", "", 's'}, {"explicar", "to explain", 'S'}},
        {{"pagar", "", 's'}, {"obligar", "to oblige", 'S'}},
        // Models missing from the catalogue keep their name, with class "?".
        {{"lanzar", "", 's'}, {"comenzar", "", '?'}},
        {{"actuar", "", 's'}, {"continuar", "", '?'}},
        {{"explicar", "", 'S'}, {"explicar", "to explain", 'S'}},
        {{"estar", "", 'I'}, {"estar", "to be", 'I'}},
        {{"pensar", "", 'I'}, {"pensar", "", '?'}},
        // No model.
        {{"hablar", "", 's'}, EmptyVerb},
        {{"ar", "", 's'}, EmptyVerb},
        {{"hablar", "", 'r'}, EmptyVerb},
        {{"amar", "", 't'}, EmptyVerb},
        {{"estar", "", 'i'}, EmptyVerb},
        {{"estar", "", '?'}, EmptyVerb},
        {{"estar", "", '\0'}, EmptyVerb},
    };
    for (const Case& c : cases) {
        // The verbs asked about carry no translation, so a text such as "to love" in the result
        // must come from the catalogue.
        EXPECT_EQ(GetModelVerb(verbs, n, c.verb), c.model)
            << c.verb.Infinitive << " " << c.verb.VerbClass;
    }
}

TEST(ConjFilePath, UnderTheFoldersVerbs) {
    EXPECT_EQ(ConjFilePath("/data", "estar"), std::filesystem::path("/data/verbs/estar.ini"));
    // An empty name is not refused here; it simply gives a file with nothing before the extension.
    EXPECT_EQ(ConjFilePath("/data", ""), std::filesystem::path("/data/verbs/.ini"));
    EXPECT_EQ(ConjFilePath("/data", "soñar").filename(), std::filesystem::path("soñar.ini"));
}

TEST_F(OpenConjFileTest, ReadsTheModelsFileOnce) {
    dir.Write("verbs/estar.ini", "[infinitive]\nP00=est--ar\n");
    open.Open(dir.Path(), {"estar", "", 'I'});
    EXPECT_EQ(open.Path, ConjFilePath(dir.Path(), "estar"));
    EXPECT_EQ(open.File->ReadString("infinitive", "P00", ""), "est--ar");

    // The same model again keeps the loaded content, even when the file changed.
    dir.Write("verbs/estar.ini", "[infinitive]\nP00=changed\n");
    // Kept to compare with the reader after the second Open, which must be the same one.
    ConjReader before = open.File;
    open.Open(dir.Path(), {"estar", "", 'I'});
    EXPECT_EQ(open.File, before);
    EXPECT_EQ(open.File->ReadString("infinitive", "P00", ""), "est--ar");

    // Another model in between makes the next open read the file anew.
    dir.Write("verbs/amar.ini", "[infinitive]\nP00=am--ar\n");
    // Only the file opened last is remembered, so amar displaces estar and the next open of estar
    // finds the changed text.
    open.Open(dir.Path(), {"amar", "", 'T'});
    EXPECT_EQ(open.File->ReadString("infinitive", "P00", ""), "am--ar");
    open.Open(dir.Path(), {"estar", "", 'I'});
    EXPECT_EQ(open.File->ReadString("infinitive", "P00", ""), "changed");
}

// The folder given, wherever the working directory is; the same model in another folder
// is another file.
TEST_F(OpenConjFileTest, ReadsFromTheFolderGivenNotTheWorkingDirectory) {
    dir.Write("verbs/estar.ini", "[infinitive]\nP00=here\n");
    dir.Write("other/verbs/estar.ini", "[infinitive]\nP00=there\n");
    open.Open(dir.Path() / "other", {"estar", "", 'I'});
    EXPECT_EQ(open.File->ReadString("infinitive", "P00", ""), "there");
    // Only the folder differs from the open before, so a holder that compared names alone would
    // still answer "there".
    open.Open(dir.Path(), {"estar", "", 'I'});
    EXPECT_EQ(open.File->ReadString("infinitive", "P00", ""), "here");
    // LoadConjFile takes its own folder and does not depend on the file that the holder has open.
    EXPECT_EQ(LoadConjFile(dir.Path() / "other", "estar")->ReadString("infinitive", "P00", ""),
              "there");
}

TEST_F(OpenConjFileTest, AHolderKeepsItsFileAfterAnotherIsOpened) {
    dir.Write("verbs/estar.ini", "[infinitive]\nP00=est--ar\n");
    dir.Write("verbs/amar.ini", "[infinitive]\nP00=am--ar\n");
    open.Open(dir.Path(), {"estar", "", 'I'});
    // This copy must stay readable when the holder moves on to amar, so a table on show would not
    // change under its user.
    ConjReader table = open.File;
    open.Open(dir.Path(), {"amar", "", 'T'});
    EXPECT_EQ(table->ReadString("infinitive", "P00", ""), "est--ar");
    EXPECT_EQ(open.File->ReadString("infinitive", "P00", ""), "am--ar");
}

TEST_F(OpenConjFileTest, MissingFileReadsEmptyWithoutError) {
    open.Open(dir.Path(), {"pensar", "", 'I'});
    // ASSERT ends the test here if there is no reader, as the lines below would dereference it.
    ASSERT_TRUE(open.File);
    EXPECT_EQ(open.Path, ConjFilePath(dir.Path(), "pensar"));
    // The file does not exist, so the default "x" comes back.
    EXPECT_EQ(open.File->ReadString("indicative_present", "P11", "x"), "x");
}

TEST_F(OpenConjFileTest, NamesThatWouldLeaveTheVerbsFolderReadAsMissing) {
    // Both files really exist, so a name that got through would read "outside" or "below" and not
    // the default.
    dir.Write("secret.ini", "[infinitive]\nP00=outside\n");
    dir.Write("verbs/sub/x.ini", "[infinitive]\nP00=below\n");
    // The length of 8 keeps the null character and the x after it in the name; without it the
    // string would end at "secret".
    const std::string names[] = {
        "../secret", "..\\secret", "sub/x", "..", std::string("secret\0x", 8), "/etc/passwd"};
    for (const std::string& name : names) {
        open.Open(dir.Path(), {name, "", 'I'});
        ASSERT_TRUE(open.File) << name;
        EXPECT_EQ(open.File->ReadString("infinitive", "P00", "empty"), "empty") << name;
        EXPECT_FALSE(IsSafeModelName(name)) << name;
    }
    EXPECT_TRUE(IsSafeModelName("soñar"));
    // Two dots within a name are accepted, since "a..b" is still a single file name; ".." alone is
    // refused above.
    EXPECT_TRUE(IsSafeModelName("a..b"));
}

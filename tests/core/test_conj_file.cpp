#include "conj_file.h"
#include "fixture.h"

#include <gtest/gtest.h>

using namespace quil;

namespace {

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
    void SetUp() override {
        ConjFile.reset();
        ConjFileName.clear();
    }
    TempDataDir dir;
};

} // namespace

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
        EXPECT_EQ(GetModelVerb(verbs, n, c.verb), c.model)
            << c.verb.Infinitive << " " << c.verb.VerbClass;
    }
}

TEST(ConjFilePath, UnderVerbsWithPlatformSeparators) {
#ifdef _WIN32
    EXPECT_EQ(ConjFilePath("estar"), ".\\verbs\\estar.ini");
#else
    EXPECT_EQ(ConjFilePath("estar"), "./verbs/estar.ini");
    EXPECT_EQ(ConjFilePath(""), "./verbs/.ini");
#endif
}

TEST_F(OpenConjFileTest, ReadsTheModelsFileOnce) {
    dir.Write("verbs/estar.ini", "[infinitive]\nP00=est--ar\n");
    OpenConjFile({"estar", "", 'I'});
    EXPECT_EQ(ConjFileName, ConjFilePath("estar"));
    EXPECT_EQ(ConjFile->ReadString("infinitive", "P00", ""), "est--ar");

    // The same model again keeps the loaded content, even when the file changed.
    dir.Write("verbs/estar.ini", "[infinitive]\nP00=changed\n");
    ConjReader before = ConjFile;
    OpenConjFile({"estar", "", 'I'});
    EXPECT_EQ(ConjFile, before);
    EXPECT_EQ(ConjFile->ReadString("infinitive", "P00", ""), "est--ar");

    // Another model in between makes the next open read the file anew.
    dir.Write("verbs/amar.ini", "[infinitive]\nP00=am--ar\n");
    OpenConjFile({"amar", "", 'T'});
    EXPECT_EQ(ConjFile->ReadString("infinitive", "P00", ""), "am--ar");
    OpenConjFile({"estar", "", 'I'});
    EXPECT_EQ(ConjFile->ReadString("infinitive", "P00", ""), "changed");
}

TEST_F(OpenConjFileTest, AHolderKeepsItsFileAfterAnotherIsOpened) {
    dir.Write("verbs/estar.ini", "[infinitive]\nP00=est--ar\n");
    dir.Write("verbs/amar.ini", "[infinitive]\nP00=am--ar\n");
    OpenConjFile({"estar", "", 'I'});
    ConjReader table = ConjFile;
    OpenConjFile({"amar", "", 'T'});
    EXPECT_EQ(table->ReadString("infinitive", "P00", ""), "est--ar");
    EXPECT_EQ(ConjFile->ReadString("infinitive", "P00", ""), "am--ar");
}

TEST_F(OpenConjFileTest, MissingFileReadsEmptyWithoutError) {
    OpenConjFile({"pensar", "", 'I'});
    ASSERT_TRUE(ConjFile);
    EXPECT_EQ(ConjFileName, ConjFilePath("pensar"));
    EXPECT_EQ(ConjFile->ReadString("indicative_present", "P11", "x"), "x");
}

TEST_F(OpenConjFileTest, NamesThatWouldLeaveTheVerbsFolderReadAsMissing) {
    dir.Write("secret.ini", "[infinitive]\nP00=outside\n");
    dir.Write("verbs/sub/x.ini", "[infinitive]\nP00=below\n");
    const std::string names[] = {
        "../secret", "..\\secret", "sub/x", "..", std::string("secret\0x", 8), "/etc/passwd"};
    for (const std::string& name : names) {
        OpenConjFile({name, "", 'I'});
        ASSERT_TRUE(ConjFile) << name;
        EXPECT_EQ(ConjFile->ReadString("infinitive", "P00", "empty"), "empty") << name;
        EXPECT_FALSE(IsSafeModelName(name)) << name;
    }
    EXPECT_TRUE(IsSafeModelName("soñar"));
    EXPECT_TRUE(IsSafeModelName("a..b"));
}

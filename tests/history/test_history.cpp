// The history as it is used: nothing on disk before it is turned on, one transaction per
// answer with the log row and the item's state, states that follow from the log, the
// summary, the CSV and the check of the file.
#include "history_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <set>
#include <sstream>

using namespace quil;
namespace fs = std::filesystem;

namespace {

// A null value takes TZ away again: unsetenv on POSIX, an empty value on Windows, where _putenv_s
// removes the variable. The tzset call makes the C library read the variable anew; without it
// local times could still follow the zone read before.
void SetTz(const char* value) {
#ifdef _WIN32
    _putenv_s("TZ", value ? value : "");
    _tzset();
#else
    if (value) {
        ::setenv("TZ", value, 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
#endif
}

// Local time as UTC, so that days and the times of the CSV do not depend on the machine.
class HistoryTest : public ::testing::Test {
protected:
    // The value is copied into a string, as the pointer from getenv may no longer hold once TZ is
    // set. An unset TZ is kept as nullopt, apart from a set but empty one.
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        savedTz = tz ? std::optional<std::string>(tz) : std::nullopt;
        SetTz("UTC");
    }
    // GoogleTest runs this after a failed ASSERT too, so a test that stops early does not leave
    // UTC to the tests after it.
    void TearDown() override { SetTz(savedTz ? savedTz->c_str() : nullptr); }
    // GoogleTest makes a new fixture object for each test, so each one starts with a folder of its
    // own. It is removed after the test body has ended, when the histories opened there are
    // already closed.
    TempFolder folder;
    std::optional<std::string> savedTz;
};

// The expected states, worked out without the database: each answer updates the state of its verb
// and slot, and a form met for the first time starts from a default TItemState. The answers must
// come in the order they were stored, as each review builds on the state before it.
TItemStates Replay(const std::vector<TAnswerRecord>& answers) {
    TItemStates states;
    for (const TAnswerRecord& a : answers) {
        TItemState& st = states[{a.Verb, a.Slot}];
        st = ReviewItem(st, GradeOf(a.Outcome), a.Time);
    }
    return states;
}

} // namespace

// The first argument is the data folder, the second the home folder. A relative data folder is
// passed over as if it were not set, and with neither folder the path is empty, which is what
// HistoryOff below hands to the history.
TEST(HistoryFile, UnderTheLearnersDataFolder) {
    EXPECT_EQ(HistoryFile("/x/data", "/home/ana"), fs::path("/x/data/quillora/history.sqlite3"));
    EXPECT_EQ(HistoryFile(nullptr, "/home/ana"),
              fs::path("/home/ana/.local/share/quillora/history.sqlite3"));
    EXPECT_EQ(HistoryFile("relative", "/home/ana"),
              fs::path("/home/ana/.local/share/quillora/history.sqlite3"));
    EXPECT_EQ(HistoryFile(nullptr, nullptr), fs::path());
}

TEST_F(HistoryTest, NothingIsMadeBeforeItIsTurnedOn) {
    THistory history(folder.HistoryFile());
    EXPECT_FALSE(history.On());
    EXPECT_FALSE(history.Store(Answer(0)));
    EXPECT_TRUE(history.States().empty());
    EXPECT_EQ(history.Summary(TestStart).Answers, 0);
    EXPECT_EQ(history.OpenToRead(), THistoryRead::Missing);
    std::ostringstream csv;
    history.WriteCsv(csv);
    // The parent folder is checked, not just the file: neither the refused Store nor any of the
    // reads above may leave even an empty folder behind.
    EXPECT_FALSE(fs::exists(folder.HistoryFile().parent_path()));

    ASSERT_TRUE(history.TurnOn(TestStart));
    EXPECT_TRUE(history.TakeNotices().empty());
    // The file, and while it is open its log and the log's index.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"history.sqlite3", "history.sqlite3-shm",
                                                        "history.sqlite3-wal"}));
    // A second connection beside the open history; write-ahead logging lets it read meanwhile. The
    // three values are stored in the file itself, so they are not settings of this connection.
    RawFile raw(folder.HistoryFile());
    EXPECT_EQ(raw.One("PRAGMA application_id"), std::to_string(HistoryApplicationId));
    EXPECT_EQ(raw.One("PRAGMA user_version"), std::to_string(HistorySchemaVersion));
    EXPECT_EQ(raw.One("PRAGMA journal_mode"), "wal");
}

TEST(HistoryOff, WithoutAFolderItSaysSo) {
    THistory history({});
    EXPECT_FALSE(history.TurnOn(TestStart));
    const std::vector<std::string> notices = history.TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("neither XDG_DATA_HOME nor HOME"), std::string::npos);
}

TEST_F(HistoryTest, EachAnswerIsLoggedWithTheNewStateOfItsForm) {
    std::vector<TAnswerRecord> answers;
    {
        THistory history(folder.HistoryFile());
        ASSERT_TRUE(history.TurnOn(TestStart));
        for (int i = 0; i < 60; ++i) {
            answers.push_back(Answer(i));
            ASSERT_TRUE(history.Store(answers.back()));
        }
        // Two comparisons that catch different mistakes: the stored states against a replay in
        // memory, then the states computed from the logged rows against the stored ones.
        EXPECT_EQ(history.States(), Replay(answers));
        EXPECT_EQ(history.RebuiltStates(), history.States());
        EXPECT_TRUE(history.Check().Ok) << history.Check().Report;
    }
    RawFile raw(folder.HistoryFile());
    EXPECT_EQ(raw.One("SELECT count(*) FROM answers"), "60");
    // Row ids start at 1, so answers[2] is the row with id 3. It is a wrong answer with a finding,
    // so that the last two columns hold text as well.
    const TAnswerRecord& a = answers[2];
    EXPECT_EQ(
        raw.Column("SELECT time || '|' || exercise || '|' || verb || '|' || slot || '|' || "
                   "expected || '|' || typed || '|' || verdict || '|' || grade || '|' || "
                   "finding || '|' || finding_text FROM answers WHERE id = 3"),
        std::vector<std::string>{std::to_string(a.Time) + "|1|" + a.Verb + "|" + a.Slot +
                                 "|expected 2|typed 2|wrong|1|accents|only the accent differs"});
    // The outcome and its grade side by side, each outcome with its grade.
    EXPECT_EQ(raw.Column("SELECT DISTINCT verdict || ' ' || grade FROM answers ORDER BY 1"),
              (std::vector<std::string>{"accepted 2", "exact 3", "skipped 1", "wrong 1"}));
    // The log is append-only.
    EXPECT_FALSE(raw.Exec("UPDATE answers SET typed = 'x' WHERE id = 1"));
    EXPECT_FALSE(raw.Exec("DELETE FROM answers WHERE id = 1"));
    // Counted again, so that the refused DELETE is also seen to have removed nothing.
    EXPECT_EQ(raw.One("SELECT count(*) FROM answers"), "60");
}

TEST_F(HistoryTest, StatesRebuiltFromTheLogEqualTheStoredOnes) {
    std::vector<TAnswerRecord> answers;
    for (int i = 0; i < 300; ++i) {
        // 211 is prime, so i * 7 % 211 takes each number from 0 to 210 once, in a scattered order
        // (0, 7, 14, ... 203, 210, then 6), and starts over at i = 211. The forms thus come back
        // at uneven distances.
        answers.push_back(Answer(i * 7 % 211));
        // The time set by Answer would jump back and forth with its number. Here it only grows, so
        // the order of storing is also the order in time; the last answer falls 448.5 hours after
        // the first.
        answers.back().Time = TestStart + static_cast<TMillis>(i) * 5'400'000; // 90 minutes
    }
    THistory history(folder.HistoryFile());
    ASSERT_TRUE(history.TurnOn(TestStart));
    // The first 100 answers go in together and the other 200 one by one, so both ways of storing
    // must lead to the same states.
    ASSERT_TRUE(history.StoreAll({answers.begin(), answers.begin() + 100}));
    for (std::size_t i = 100; i < answers.size(); ++i) {
        ASSERT_TRUE(history.Store(answers[i]));
    }
    const TItemStates stored = history.States();
    EXPECT_EQ(stored.size(), 20u);
    EXPECT_EQ(history.RebuiltStates(), stored);
    EXPECT_EQ(stored, Replay(answers));

    // A cache gone wrong is found by the check and rebuilt from the log.
    {
        RawFile raw(folder.HistoryFile());
        // Two kinds of wrong cache: states with a changed value here, and states missing
        // altogether in the next line. The log is not touched, so everything needed for the repair
        // is still there.
        ASSERT_TRUE(raw.Exec("UPDATE items SET stability = stability * 2 WHERE verb = 'dar'"));
        ASSERT_TRUE(raw.Exec("DELETE FROM items WHERE verb = 'hablar'"));
    }
    const THistoryCheck check = history.Check();
    EXPECT_FALSE(check.Ok);
    EXPECT_EQ(check.Report, "the stored memory of 10 forms does not follow from the answers");
    ASSERT_TRUE(history.RebuildStates());
    // Compared with the copy taken before the tampering, not with a new computation from the log.
    EXPECT_EQ(history.States(), stored);
    EXPECT_TRUE(history.Check().Ok);
}

TEST_F(HistoryTest, EachRunIsAnExerciseOfItsOwn) {
    for (int run = 0; run < 3; ++run) {
        THistory history(folder.HistoryFile());
        ASSERT_TRUE(history.TurnOn(TestStart));
        // A run that stores nothing leaves no exercise.
        if (run == 1) {
            // Leaving here closes a history that was turned on but stored nothing. The last run
            // must then get exercise 2, not 3.
            continue;
        }
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(history.Store(Answer(run * 10 + i)));
        }
    }
    RawFile raw(folder.HistoryFile());
    EXPECT_EQ(raw.Column("SELECT exercise || ':' || count(*) FROM answers GROUP BY exercise"),
              (std::vector<std::string>{"1:3", "2:3"}));
    // Counted in the table of exercises itself, as one without answers would not show in the
    // grouping above.
    EXPECT_EQ(raw.One("SELECT count(*) FROM exercises"), "2");
}

TEST_F(HistoryTest, TheSummary) {
    THistory history(folder.HistoryFile());
    ASSERT_TRUE(history.TurnOn(TestStart));
    // 24 answers an hour apart from 10:00 (UTC here), on March 5 and 6; the last four
    // answer the forms of the first four again.
    for (int i = 0; i < 24; ++i) {
        ASSERT_TRUE(history.Store(Answer(i)));
    }
    const TMillis now = TestStart + 2 * MillisPerDay;
    const THistorySummary sum = history.Summary(now);
    EXPECT_EQ(sum.Answers, 24);
    // Answer 13 falls at 23:00 on March 5 and answer 14 at 00:00 on March 6, which gives two local
    // days under UTC.
    EXPECT_EQ(sum.Days, 2);
    EXPECT_EQ(sum.FormsSeen, 20);
    const TItemStates states = history.States();
    int due = 0;
    for (const auto& [key, st] : states) {
        // A form due exactly at `now` counts as due.
        due += st.Due <= now;
    }
    EXPECT_EQ(sum.DueNow, due);
    // Some forms must be due and some not; otherwise a summary that counted all or none of them
    // could pass the comparison above.
    EXPECT_GT(due, 0);
    EXPECT_LT(due, 20);
    // The list stops at ten, though 20 forms were seen.
    ASSERT_EQ(sum.Weakest.size(), 10u);
    for (std::size_t i = 0; i < sum.Weakest.size(); ++i) {
        const THistorySummary::TWeak& w = sum.Weakest[i];
        EXPECT_DOUBLE_EQ(w.Retrievability, ItemRetrievability(states.at(w.Item), now));
        if (i > 0) {
            // The weakest come first; equal values may stand side by side.
            EXPECT_LE(sum.Weakest[i - 1].Retrievability, w.Retrievability);
        }
    }
    // Since March 6, 00:00: answers 14 to 23, of ten forms.
    const TMillis march6 = TestStart + 14 * 3'600'000;
    // The start is inclusive: answer 14 falls exactly on it and is counted, so 14 to 23 make ten.
    const THistorySummary later = history.Summary(now, march6);
    EXPECT_EQ(later.Answers, 10);
    EXPECT_EQ(later.Days, 1);
    EXPECT_EQ(later.FormsSeen, 10);
    // The start limits the answers, days and forms counted, but not what is due: that still covers
    // every form seen.
    EXPECT_EQ(later.DueNow, sum.DueNow);
    EXPECT_EQ(history.Summary(now, now).Answers, 0);
}

TEST_F(HistoryTest, TheLogAsCsv) {
    THistory history(folder.HistoryFile());
    ASSERT_TRUE(history.TurnOn(TestStart));
    // Quotes and a comma in the typed text force quoting in the CSV: the field is wrapped in
    // quotes and each quote inside is doubled, while plain fields stay bare.
    TAnswerRecord a = Answer(2, "ellos \"hablaron\", ayer");
    ASSERT_TRUE(history.Store(a));
    ASSERT_TRUE(history.Store(Answer(3)));
    std::ostringstream all, since;
    history.WriteCsv(all);
    EXPECT_EQ(all.str(),
              "time,exercise,verb,slot,expected,typed,verdict,grade,finding,explanation\r\n"
              "2026-03-05T12:00:00+00:00,1,pensar,indicative_present/P11,expected 2,"
              "\"ellos \"\"hablaron\"\", ayer\",wrong,1,accents,only the accent differs\r\n"
              "2026-03-05T13:00:00+00:00,1,dar,indicative_present/P11,expected 3,typed 3,"
              "accepted,2,,\r\n");
    // The limit is the very time of the second answer, whose row must still be written.
    history.WriteCsv(since, Answer(3).Time);
    EXPECT_EQ(since.str().find("pensar"), std::string::npos);
    EXPECT_NE(since.str().find("dar"), std::string::npos);
}

TEST_F(HistoryTest, ReadingMakesNothingAndMovesNothing) {
    EXPECT_EQ(THistory(folder.HistoryFile()).OpenToRead(), THistoryRead::Missing);
    EXPECT_FALSE(fs::exists(folder.HistoryFile().parent_path()));
    {
        THistory history(folder.HistoryFile());
        ASSERT_TRUE(history.TurnOn(TestStart));
        ASSERT_TRUE(history.Store(Answer(0)));
    }
    THistory reader(folder.HistoryFile());
    ASSERT_EQ(reader.OpenToRead(), THistoryRead::Ok);
    EXPECT_EQ(reader.States().size(), 1u);
    // Closed before the file is overwritten, so that no connection holds it; the same object then
    // opens the path again.
    reader.Close();

    WriteBytes(folder.HistoryFile(), "not a database at all, only text that goes on and on");
    EXPECT_EQ(reader.OpenToRead(), THistoryRead::Damaged);
    EXPECT_EQ(reader.Why(), "file is not a database");
    // Turning the history on would move such a file aside and start a new one. Opening it to read
    // leaves it under its own name, with no log or index beside it.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"history.sqlite3"});
}

// The log as the progress window reads it: every answer in order, its outcome as stored,
// and an outcome of a later build by its grade.
TEST_F(HistoryTest, TheLogForTheProgressWindow) {
    THistory history(folder.HistoryFile());
    EXPECT_TRUE(history.Log().empty()) << "off";
    ASSERT_TRUE(history.TurnOn(TestStart));
    std::vector<TAnswerRecord> answers;
    for (int n = 0; n < 8; ++n) {
        answers.push_back(Answer(n));
    }
    // Set by hand, as Answer does not give this outcome here; it must come back from the file as
    // it went in.
    answers[7].Outcome = TOutcome::LookedUp;
    ASSERT_TRUE(history.StoreAll(answers));
    RawFile raw(folder.HistoryFile());
    // This trigger refuses changes to logged answers, so it has to go before the next statement
    // can plant a verdict this build does not know.
    ASSERT_TRUE(raw.Exec("DROP TRIGGER answers_stay_as_given"));
    ASSERT_TRUE(raw.Exec("UPDATE answers SET verdict = 'guessed', grade = 2 WHERE id = 1"));
    const TAnswerLog log = history.Log();
    ASSERT_EQ(log.size(), 8u);
    EXPECT_EQ(history.AnswerCount(), 8);
    const std::vector<TAnswerLog::TAnswer>& rows = log.Answers();
    for (std::size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(rows[i].Time, answers[i].Time);
        EXPECT_EQ(log.FormOf(rows[i]), (TItemKey{answers[i].Verb, answers[i].Slot}));
        // Row 0 is left out because its verdict was changed above. It is checked on its own below,
        // where grade 2 makes it Accepted.
        if (i > 0) {
            EXPECT_EQ(rows[i].Outcome, answers[i].Outcome) << i;
        }
    }
    // Each form once: the answers of the same form share it.
    std::set<TItemKey> forms;
    for (const TAnswerRecord& a : answers) {
        forms.insert({a.Verb, a.Slot});
    }
    EXPECT_EQ(log.Forms().size(), forms.size());
    EXPECT_EQ(rows[0].Outcome, TOutcome::Accepted) << "an unknown outcome of grade Hard";
    EXPECT_EQ(rows[7].Outcome, TOutcome::LookedUp);
}

// Forgetting deletes the history with its log files and the earlier ones kept aside, but
// not a file of another program that was kept aside.
TEST_F(HistoryTest, ForgettingDeletesEveryFileOfTheHistory) {
    const fs::path file = folder.HistoryFile();
    {
        THistory first(file);
        ASSERT_TRUE(first.TurnOn(TestStart));
        ASSERT_TRUE(first.Store(Answer(0)));
    }
    // A damaged file, then another program's, both kept aside in turn.
    WriteBytes(file, std::string(4096, 'x'));
    THistory second(file);
    ASSERT_TRUE(second.TurnOn(TestStart));
    // Closed first, so that the raw connection is the only one when it changes the file.
    second.Close();
    {
        RawFile other(file);
        // With a foreign application_id the new history now passes for another program's file, and
        // the next TurnOn keeps it aside as history-other-.
        ASSERT_TRUE(other.Exec("PRAGMA application_id = 7"));
    }
    THistory history(file);
    // One second later than the turn-on before, as the names of kept files carry the time to the
    // second.
    ASSERT_TRUE(history.TurnOn(TestStart + 1000));
    ASSERT_TRUE(history.Store(Answer(1)));
    const std::vector<fs::path> files = HistoryFiles(file);
    std::vector<std::string> names;
    for (const fs::path& f : files) {
        names.push_back(f.filename().string());
        EXPECT_EQ(f.parent_path(), file.parent_path());
    }
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "history.sqlite3");
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [](const std::string& n) {
        return n.starts_with("history-damaged-");
    }));
    EXPECT_FALSE(std::any_of(names.begin(), names.end(),
                             [](const std::string& n) { return n.starts_with("history-other-"); }));

    // Called while the history is on and its log files exist, so it has to let go of the file as
    // well as delete it.
    ASSERT_TRUE(history.Forget()) << history.Why();
    EXPECT_FALSE(history.On());
    EXPECT_TRUE(HistoryFiles(file).empty());
    const std::vector<std::string> left = folder.Names();
    // Without this the loop below would pass on an empty folder, even if the other program's file
    // had been deleted too.
    ASSERT_FALSE(left.empty());
    for (const std::string& name : left) {
        EXPECT_TRUE(name.starts_with("history-other-")) << name;
    }
    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(HistoryFiles(folder.Path() / "none" / "history.sqlite3").empty());
}

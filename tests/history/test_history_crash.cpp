// Programs killed at any moment and programs writing at once: a writer in a child process
// stores answers in a loop and reports each one stored; it is killed with SIGKILL at a
// random moment. Every answer it reported is there afterwards, at most the one being
// written is lost, the file passes quick_check, and the stored states follow from the log.
#include "history_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <set>
#include <thread>

#ifndef _WIN32
#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace quil;
namespace fs = std::filesystem;

#ifndef _WIN32
namespace {

std::string Tag(int writer, int round, int n) {
    return "w" + std::to_string(writer) + "r" + std::to_string(round) + "n" + std::to_string(n);
}

// The child: stores answers until it is killed (or `count` are stored), writing the number
// of each one to `fd` once it is stored. Any failure or notice ends it with a code.
[[noreturn]] void Writer(const fs::path& file, int writer, int round, int fd, int count) {
    THistory history(file);
    if (!history.TurnOn(TestStart)) {
        ::_exit(3);
    }
    // A notice would mean a file kept aside or the history off.
    if (!history.TakeNotices().empty()) {
        ::_exit(4);
    }
    for (int n = 0; n < count; ++n) {
        if (!history.Store(Answer(n + writer * 7, Tag(writer, round, n)))) {
            ::_exit(5);
        }
        const std::string line = std::to_string(n) + "\n";
        if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            ::_exit(6);
        }
    }
    ::_exit(0);
}

struct TChild {
    pid_t Pid = -1;
    int Fd = -1;
};

TChild StartWriter(const fs::path& file, int writer, int round, int count = 1 << 30) {
    int fds[2];
    if (::pipe(fds) != 0) {
        return {};
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        Writer(file, writer, round, fds[1], count);
    }
    ::close(fds[1]);
    return {pid, fds[0]};
}

// Waits for the child (killing it first when asked) and gives the numbers it reported and
// how it ended.
std::set<int> Finish(const TChild& child, bool kill, int& status) {
    if (kill) {
        ::kill(child.Pid, SIGKILL);
    }
    ::waitpid(child.Pid, &status, 0);
    std::string text;
    char buf[4096];
    ssize_t n = 0;
    while ((n = ::read(child.Fd, buf, sizeof buf)) > 0) {
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(child.Fd);
    std::set<int> reported;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            break;
        }
        reported.insert(std::stoi(text.substr(at, end - at)));
        at = end + 1;
    }
    return reported;
}

// What the file holds of one writer's round against what it reported: everything reported
// is there, and at most one more, the next.
void ExpectKept(const fs::path& file, int writer, int round, const std::set<int>& reported) {
    std::set<int> stored;
    if (fs::exists(file)) {
        RawFile raw(file);
        // Killed before the first answer, the file may not have its tables yet.
        if (raw.One("SELECT count(*) FROM sqlite_schema WHERE name = 'answers'") == "1") {
            const std::string prefix =
                "w" + std::to_string(writer) + "r" + std::to_string(round) + "n";
            for (const std::string& typed :
                 raw.Column("SELECT typed FROM answers WHERE typed LIKE '" + prefix + "%'")) {
                ASSERT_NE(typed.rfind("error", 0), 0u) << typed;
                stored.insert(std::stoi(typed.substr(prefix.size())));
            }
        }
    }
    for (int n : reported) {
        EXPECT_TRUE(stored.count(n)) << "reported as stored and lost: " << Tag(writer, round, n);
    }
    const int next = reported.empty() ? 0 : *reported.rbegin() + 1;
    for (int n : stored) {
        EXPECT_TRUE(reported.count(n) || n == next) << "stored, never written: " << n;
    }
}

// The file as a whole: sound, nothing kept aside, the states those of the log.
void ExpectSound(const TempFolder& folder) {
    const fs::path file = folder.HistoryFile();
    for (const std::string& name : folder.Names()) {
        // A journal is left by a kill while the file turns to write-ahead logging; the next
        // opening rolls it back.
        EXPECT_TRUE(name == "history.sqlite3" || name == "history.sqlite3-wal" ||
                    name == "history.sqlite3-shm" || name == "history.sqlite3-journal")
            << "kept aside or left over: " << name;
    }
    if (!fs::exists(file)) {
        return; // killed before the file was made
    }
    {
        RawFile raw(file);
        EXPECT_EQ(raw.Column("PRAGMA quick_check"), std::vector<std::string>{"ok"});
    }
    THistory history(file);
    const THistoryRead read = history.OpenToRead();
    if (read == THistoryRead::Missing) {
        return; // killed before the first answer
    }
    ASSERT_EQ(read, THistoryRead::Ok) << history.Why();
    EXPECT_EQ(history.RebuiltStates(), history.States());
}

int RandomDelayUs(std::mt19937& rng, int round) {
    // One round in four is killed within the first millisecond: while opening or creating.
    const int most = round % 4 == 0 ? 1000 : 25000;
    return std::uniform_int_distribution<int>(0, most)(rng);
}

} // namespace

TEST(HistoryCrash, AWriterKilledAtAnyMomentLosesAtMostTheAnswerBeingWritten) {
    TempFolder folder;
    const fs::path file = folder.HistoryFile();
    std::mt19937 rng(20);
    int killedWhileWriting = 0;
    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE(round);
        if (round % 30 == 0) {
            // A new file now and then, so that kills also fall on its making.
            fs::remove_all(file.parent_path());
        }
        const TChild child = StartWriter(file, 0, round);
        ASSERT_GT(child.Pid, 0);
        if (round % 4 != 0) {
            // On a loaded machine the writer may not have stored its first answer within the
            // delay: wait for it (without reading), so that these kills fall while writing.
            pollfd ready{child.Fd, POLLIN, 0};
            ::poll(&ready, 1, 10'000);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(RandomDelayUs(rng, round)));
        int status = 0;
        const std::set<int> reported = Finish(child, true, status);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself: " << status;
        killedWhileWriting += reported.empty() ? 0 : 1;
        ExpectKept(file, 0, round, reported);
        ExpectSound(folder);
        if (HasFailure()) {
            break;
        }
    }
    // Most rounds are killed after some answers were stored.
    EXPECT_GT(killedWhileWriting, 50);
}

TEST(HistoryCrash, TwoWritersAtOnceBothSucceed) {
    TempFolder folder;
    const fs::path file = folder.HistoryFile();
    const TChild a = StartWriter(file, 0, 0, 100);
    const TChild b = StartWriter(file, 1, 0, 100);
    int statusA = 0, statusB = 0;
    const std::set<int> ra = Finish(a, false, statusA);
    const std::set<int> rb = Finish(b, false, statusB);
    // Exit code 0: every Store succeeded, with no notice.
    EXPECT_TRUE(WIFEXITED(statusA) && WEXITSTATUS(statusA) == 0) << statusA;
    EXPECT_TRUE(WIFEXITED(statusB) && WEXITSTATUS(statusB) == 0) << statusB;
    EXPECT_EQ(ra.size(), 100u);
    EXPECT_EQ(rb.size(), 100u);
    ExpectKept(file, 0, 0, ra);
    ExpectKept(file, 1, 0, rb);
    ExpectSound(folder);
    RawFile raw(file);
    EXPECT_EQ(raw.One("SELECT count(*) FROM answers"), "200");
    EXPECT_EQ(raw.One("SELECT count(*) FROM exercises"), "2");
}

TEST(HistoryCrash, TwoWritersKilledAtRandomMomentsLoseNothingReported) {
    TempFolder folder;
    const fs::path file = folder.HistoryFile();
    std::mt19937 rng(21);
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        if (round % 25 == 0) {
            fs::remove_all(file.parent_path());
        }
        const TChild a = StartWriter(file, 0, round);
        const TChild b = StartWriter(file, 1, round);
        ASSERT_GT(a.Pid, 0);
        ASSERT_GT(b.Pid, 0);
        const int first = RandomDelayUs(rng, round);
        const int second = RandomDelayUs(rng, round + 1);
        std::this_thread::sleep_for(std::chrono::microseconds(std::min(first, second)));
        int statusA = 0, statusB = 0;
        const std::set<int> ra = Finish(first <= second ? a : b, true, statusA);
        std::this_thread::sleep_for(std::chrono::microseconds(std::abs(first - second)));
        const std::set<int> rb = Finish(first <= second ? b : a, true, statusB);
        ASSERT_TRUE(WIFSIGNALED(statusA) && WIFSIGNALED(statusB)) << statusA << " " << statusB;
        ExpectKept(file, first <= second ? 0 : 1, round, ra);
        ExpectKept(file, first <= second ? 1 : 0, round, rb);
        ExpectSound(folder);
        if (HasFailure()) {
            break;
        }
    }
}
#endif

// The stored states, the log, the states rebuilt from it, and the check of the file.
#include "history.h"

#include "history_parts.h"
#include "sqlite_db.h"

#include <algorithm>
#include <cmath>

namespace quil {

namespace {

// The reals may differ by 1e-9, scaled by `b` once it exceeds 1: at 250 the allowance is 2.5e-7,
// at 0.3 it is 1e-9. This absorbs rounding in the last digits, while times and counts must match
// exactly.
bool SameState(const TItemState& a, const TItemState& b) {
    auto close = [](double x, double y) {
        return std::abs(x - y) <= 1e-9 * std::max(1.0, std::abs(y));
    };
    return close(a.Stability, b.Stability) && close(a.Difficulty, b.Difficulty) &&
           a.LastReview == b.LastReview && a.Due == b.Due && a.Reviews == b.Reviews &&
           a.Lapses == b.Lapses;
}

} // namespace

// The caller's SELECT must list the six columns in this order, since they are read by position:
// States passes 2, after verb and slot, and WriteOne passes 0.
TItemState StateOf(const TStatement& s, int first) {
    TItemState st;
    st.Stability = s.Real(first);
    st.Difficulty = s.Real(first + 1);
    st.LastReview = s.Int(first + 2);
    st.Due = s.Int(first + 3);
    st.Reviews = static_cast<int>(s.Int(first + 4));
    st.Lapses = static_cast<int>(s.Int(first + 5));
    return st;
}

// The primary key (verb, slot) makes REPLACE drop the old row, so a first answer and a later one
// take the same path. No transaction is opened here; Write and RebuildStates call it inside
// theirs.
void InsertState(TSqliteDb& db, const TItemKey& key, const TItemState& st) {
    TStatement put(db, "INSERT OR REPLACE INTO items(verb, slot, stability, difficulty, "
                       "last_review, due, reviews, lapses) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    put.Bind(1, key.Verb).Bind(2, key.Slot).Bind(3, st.Stability).Bind(4, st.Difficulty);
    put.Bind(5, st.LastReview).Bind(6, st.Due);
    put.Bind(7, static_cast<std::int64_t>(st.Reviews))
        .Bind(8, static_cast<std::int64_t>(st.Lapses));
    put.Run();
}

TItemStates THistory::States() {
    TItemStates states;
    if (!db_) {
        return states;
    }
    TStatement s(*db_, "SELECT verb, slot, stability, difficulty, last_review, due, reviews, "
                       "lapses FROM items");
    while (s.Step()) {
        states.emplace(TItemKey{s.Text(0), s.Text(1)}, StateOf(s, 2));
    }
    return states;
}

TAnswerLog THistory::Log() {
    TAnswerLog log;
    if (!db_) {
        return log;
    }
    log.Reserve(static_cast<std::size_t>(AnswerCount()));
    TStatement s(*db_, "SELECT time, verb, slot, verdict, grade FROM answers ORDER BY id");
    while (s.Step()) {
        // An outcome this build does not know is read by its grade.
        TOutcome outcome = TOutcome::Wrong;
        if (const std::optional<TOutcome> o = OutcomeFromName(s.TextView(3))) {
            outcome = *o;
        } else {
            const auto grade = static_cast<TGrade>(s.Int(4));
            // Good and Easy read as Exact, Hard as Accepted, and any other number as Wrong.
            outcome = grade == TGrade::Good || grade == TGrade::Easy ? TOutcome::Exact
                      : grade == TGrade::Hard                        ? TOutcome::Accepted
                                                                     : TOutcome::Wrong;
        }
        log.Add(s.Int(0), s.TextView(1), s.TextView(2), outcome);
    }
    return log;
}

std::int64_t THistory::AnswerCount() {
    return db_ ? db_->Int("SELECT count(*) FROM answers") : 0;
}

// SQLite gives this number a meaning only within one connection, so a value taken before the file
// was reopened cannot be compared with one taken after.
std::int64_t THistory::DataVersion() {
    return db_ ? db_->Int("PRAGMA data_version") : 0;
}

// Replays by id, not by time, because each review builds on the state left by the one stored
// before it; another order could give other states.
TItemStates THistory::RebuiltStates() {
    TItemStates states;
    if (!db_) {
        return states;
    }
    TStatement s(*db_, "SELECT verb, slot, time, verdict, grade FROM answers ORDER BY id");
    while (s.Step()) {
        // An outcome this build does not know keeps the grade it was given.
        const std::optional<TOutcome> outcome = OutcomeFromName(s.Text(3));
        const TGrade grade = outcome ? GradeOf(*outcome) : static_cast<TGrade>(s.Int(4));
        // A form's first answer creates a default state here, the same starting point WriteOne
        // uses when it finds no row.
        TItemState& st = states[TItemKey{s.Text(0), s.Text(1)}];
        st = ReviewItem(st, grade, s.Int(2), options_.Params);
    }
    return states;
}

bool THistory::RebuildStates() {
    if (!db_) {
        return false;
    }
    try {
        // The write lock is taken before the log is read. Otherwise another program could store an
        // answer between the replay and the DELETE, and its effect on the state would be lost.
        db_->Exec("BEGIN IMMEDIATE");
        const TItemStates states = RebuiltStates();
        // The triggers guard only the answers, so the items may be deleted. Until COMMIT a failure
        // rolls back to the old states.
        db_->Exec("DELETE FROM items");
        for (const auto& [key, st] : states) {
            InsertState(*db_, key, st);
        }
        db_->Exec("COMMIT");
        return true;
    } catch (const TSqliteError& e) {
        Rollback(*db_);
        TurnOff(e, "written");
        return false;
    }
}

// The pages are checked first and the states only if they pass, since comparing rows read from a
// damaged file would tell nothing.
THistoryCheck THistory::Check() {
    THistoryCheck check;
    if (!db_) {
        check.Report = "the history is not open";
        return check;
    }
    try {
        std::vector<std::string> problems;
        TStatement quick(*db_, "PRAGMA quick_check");
        while (quick.Step()) {
            problems.push_back(quick.Text(0));
        }
        // quick_check returns the single row "ok" for a sound file, otherwise a row per problem,
        // of which the report shows at most ten.
        if (problems != std::vector<std::string>{"ok"}) {
            check.Report = "the file is damaged:";
            for (std::size_t i = 0; i < problems.size() && i < 10; ++i) {
                check.Report += "\n  " + problems[i];
            }
            return check;
        }
        const TItemStates stored = States();
        const TItemStates rebuilt = RebuiltStates();
        int differ = 0;
        // Two passes catch differences on both sides. With A, B and C stored, and A, a different B
        // and D rebuilt, this loop counts B and D, and the next counts C, which no answer
        // supports: three in all.
        for (const auto& [key, st] : rebuilt) {
            auto it = stored.find(key);
            differ += it == stored.end() || !SameState(it->second, st) ? 1 : 0;
        }
        for (const auto& [key, st] : stored) {
            differ += rebuilt.count(key) == 0 ? 1 : 0;
        }
        if (differ > 0) {
            check.Report = "the stored memory of " + std::to_string(differ) + " form" +
                           (differ == 1 ? "" : "s") + " does not follow from the answers";
            return check;
        }
    } catch (const TSqliteError& e) {
        check.Report = std::string("the file is damaged: ") + e.what();
        return check;
    }
    check.Ok = true;
    check.Report = "ok";
    return check;
}

} // namespace quil

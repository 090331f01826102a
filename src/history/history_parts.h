// What the history's sources share: a time in seconds, a rollback, a form's state as a row.
#pragma once

#include "history.h"

#include <cstdint>
#include <ctime>

namespace quil {

class TStatement;

// Seconds since the epoch, rounded down.
inline std::time_t Seconds(TMillis t) {
    return static_cast<std::time_t>(t >= 0 ? t / 1000 : -((-t + 999) / 1000));
}

// Ends the transaction open on `db`, if one is: after a failure inside it.
void Rollback(TSqliteDb& db);

// An item's state from the six columns of a row starting at `first`: stability,
// difficulty, last_review, due, reviews, lapses.
TItemState StateOf(const TStatement& s, int first);
// Stores an item's state in place of the one it had.
void InsertState(TSqliteDb& db, const TItemKey& key, const TItemState& st);

} // namespace quil

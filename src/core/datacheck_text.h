// What the data checks share: the one sink each check reports through, and the
// wording of the messages that more than one check gives.
#pragma once

#include "datacheck.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace quil {

// The sink of one check: passes each issue on and counts them.
class TIssueOut {
public:
    explicit TIssueOut(const IssueSink& Sink) : Sink_(Sink) {}
    TIssueOut(const TIssueOut&) = delete;
    TIssueOut& operator=(const TIssueOut&) = delete;

    void operator()(const TDataIssue& Issue) {
        ++Count_;
        Sink_(Issue);
    }
    // For a check that takes an IssueSink: its issues are counted here too.
    IssueSink AsSink() { return std::ref(*this); }
    std::size_t Count() const { return Count_; }

private:
    const IssueSink& Sink_;
    std::size_t Count_ = 0;
};

// A stored value in quotes for a message, cut short when it is huge: a runaway value
// must not turn each of its messages into megabytes.
std::string Quoted(std::string_view value);

// "120 characters; at most 99".
std::string LineTooLong(std::string_view line);

// "U+0009".
std::string CodePoint(unsigned value);

// A line that is not UTF-8 or holds a NUL byte, which the program reads as absent: reports
// it with the consequence and returns true.
bool ReportBadText(const std::string& file, int line, std::string_view text,
                   std::string_view consequence, TIssueOut& out);

} // namespace quil

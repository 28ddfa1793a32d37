#pragma once

#include "ReelSource.h"

#include <deque>
#include <initializer_list>
#include <stdexcept>

namespace zvonkopad {

// Reels that give the spins a test lines up, in order; a spin that the test did
// not expect fails loudly instead of drawing something arbitrary.
class ScriptedReels : public ReelSource
{
public:
    ScriptedReels() = default;
    ScriptedReels(std::initializer_list<ReelSymbols> spins) : spins_(spins) {}

    void push(const ReelSymbols &spin) { spins_.push_back(spin); }

    [[nodiscard]] ReelSymbols drawSpin() override
    {
        if (spins_.empty()) {
            throw std::logic_error("a spin was drawn that the test did not script");
        }
        const ReelSymbols next = spins_.front();
        spins_.pop_front();
        ++draws_;
        return next;
    }

    [[nodiscard]] int draws() const { return draws_; }

private:
    std::deque<ReelSymbols> spins_;
    int draws_ = 0;
};

} // namespace zvonkopad

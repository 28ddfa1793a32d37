#pragma once

#include "ReelSource.h"

#include <deque>
#include <stdexcept>

namespace zvonkopad::test {

// Plays back the spins a test queued, and fails loudly when it runs dry.
class ScriptedReels : public ReelSource
{
public:
    void queue(ReelSymbols spin) { spins_.push_back(spin); }
    [[nodiscard]] ReelSymbols drawSpin() override
    {
        if (spins_.empty()) {
            throw std::logic_error("ScriptedReels: no spin queued");
        }
        const ReelSymbols spin = spins_.front();
        spins_.pop_front();
        return spin;
    }

private:
    std::deque<ReelSymbols> spins_;
};

} // namespace zvonkopad::test

#pragma once

#include "SoundTheme.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace zvonkopad {

// Stands in for the sound library: logs each event asked for and plays only
// the events it is told it has.
class FakeSoundTheme : public SoundTheme
{
public:
    explicit FakeSoundTheme(std::set<std::string> playable) : playable(std::move(playable)) {}

    [[nodiscard]] bool play(const char *eventId) override
    {
        asked.emplace_back(eventId);
        return playable.count(eventId) != 0;
    }

    std::vector<std::string> asked;

private:
    std::set<std::string> playable;
};

} // namespace zvonkopad

#pragma once

#include "SoundTheme.h"

#include <memory>
#include <string>

struct ca_context;

namespace zvonkopad {

// The sound theme through libcanberra, which plays through the desktop's
// sound server and honours its event-sound settings.
class CanberraSoundTheme : public SoundTheme
{
public:
    // The name and id label the game's sounds at the sound server (its
    // volume slider).
    CanberraSoundTheme(std::string applicationName, std::string applicationId);
    ~CanberraSoundTheme() override;
    CanberraSoundTheme(const CanberraSoundTheme &) = delete;
    CanberraSoundTheme &operator=(const CanberraSoundTheme &) = delete;

    [[nodiscard]] bool play(const char *eventId) override;

private:
    // Creates the context on the first sound only, so a game that never
    // beeps never talks to the sound server.
    [[nodiscard]] bool ensureContext();

    struct Library;

    std::string applicationName_;
    std::string applicationId_;
    std::unique_ptr<Library> library_;
    ca_context *context_ = nullptr;
    bool contextFailed_ = false;
};

} // namespace zvonkopad

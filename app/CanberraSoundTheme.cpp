#include "CanberraSoundTheme.h"

#include <canberra.h>

#include <utility>

namespace zvonkopad {

CanberraSoundTheme::CanberraSoundTheme(std::string applicationName, std::string applicationId)
    : applicationName_(std::move(applicationName)), applicationId_(std::move(applicationId))
{
}

CanberraSoundTheme::~CanberraSoundTheme()
{
    if (context_ != nullptr) {
        ca_context_destroy(context_);
    }
}

bool CanberraSoundTheme::ensureContext()
{
    if (context_ != nullptr) {
        return true;
    }
    if (contextFailed_) {
        return false;
    }
    if (ca_context_create(&context_) != CA_SUCCESS) {
        context_ = nullptr;
        contextFailed_ = true;
        return false;
    }
    // Only labels for the sound server; a refusal changes nothing.
    ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, applicationName_.c_str(),
                            CA_PROP_APPLICATION_ID, applicationId_.c_str(), nullptr);
    return true;
}

bool CanberraSoundTheme::play(const char *eventId)
{
    if (!ensureContext()) {
        return false;
    }
    // Asynchronous: the sound server plays it while the handler goes on.
    return ca_context_play(context_, 0, CA_PROP_EVENT_ID, eventId, CA_PROP_EVENT_DESCRIPTION,
                           "Звуковой сигнал", CA_PROP_CANBERRA_CACHE_CONTROL, "permanent",
                           nullptr) == CA_SUCCESS;
}

} // namespace zvonkopad

#include "CanberraSoundTheme.h"

#include <canberra.h>
#include <dlfcn.h>

#include <utility>

namespace zvonkopad {

// libcanberra and the codecs it pulls in are opened on the first sound only:
// on X11 the beep never needs them, and linking them would cost every start.
struct CanberraSoundTheme::Library
{
    void *handle = nullptr;
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_destroy) destroy = nullptr;
    decltype(&ca_context_change_props) changeProps = nullptr;
    decltype(&ca_context_play) play = nullptr;

    bool open()
    {
        handle = dlopen("libcanberra.so.0", RTLD_LAZY | RTLD_LOCAL);
        if (handle == nullptr) {
            return false;
        }
        create = reinterpret_cast<decltype(create)>(dlsym(handle, "ca_context_create"));
        destroy = reinterpret_cast<decltype(destroy)>(dlsym(handle, "ca_context_destroy"));
        changeProps =
            reinterpret_cast<decltype(changeProps)>(dlsym(handle, "ca_context_change_props"));
        play = reinterpret_cast<decltype(play)>(dlsym(handle, "ca_context_play"));
        return create && destroy && changeProps && play;
    }
    // Never closed: the sound backends libcanberra loads keep process-wide
    // state (ALSA's configuration, for one) that an unload would strand.
};

CanberraSoundTheme::CanberraSoundTheme(std::string applicationName, std::string applicationId)
    : applicationName_(std::move(applicationName)), applicationId_(std::move(applicationId))
{
}

CanberraSoundTheme::~CanberraSoundTheme()
{
    if (context_ != nullptr) {
        library_->destroy(context_);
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
    library_ = std::make_unique<Library>();
    if (!library_->open() || library_->create(&context_) != CA_SUCCESS) {
        context_ = nullptr;
        contextFailed_ = true;
        return false;
    }
    // Only labels for the sound server; a refusal changes nothing.
    library_->changeProps(context_, CA_PROP_APPLICATION_NAME, applicationName_.c_str(),
                          CA_PROP_APPLICATION_ID, applicationId_.c_str(), nullptr);
    return true;
}

bool CanberraSoundTheme::play(const char *eventId)
{
    if (!ensureContext()) {
        return false;
    }
    // Asynchronous: the sound server plays it while the handler goes on.
    return library_->play(context_, 0, CA_PROP_EVENT_ID, eventId, CA_PROP_EVENT_DESCRIPTION,
                          "Звуковой сигнал", CA_PROP_CANBERRA_CACHE_CONTROL, "permanent",
                          nullptr) == CA_SUCCESS;
}

} // namespace zvonkopad

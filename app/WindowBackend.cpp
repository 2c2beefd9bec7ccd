#include "app/App.h"
#include "engine/platform/Backend.h"

namespace app {

std::unique_ptr<engine::Backend> makeWindowBackend(const Options&, std::string& error) {
    error = "this build has no window back end yet";
    return nullptr;
}

} // namespace app

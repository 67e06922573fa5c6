#pragma once

#include <string>
#include <string_view>

namespace Engine::Platform
{

// Whether `address` is a web address the game may hand to the system: it starts with http:// or
// https:// (either case), names a host and holds no spaces or control characters. Everything else
// (file:, javascript:, custom schemes, a bare path) is refused.
bool IsWebAddress(std::string_view address);

// The address as a log line may show it: control characters become '?', so a crafted address
// cannot forge log lines of its own.
std::string PrintableAddress(std::string_view address);

// Opens a web address with the system's handler (SDL_OpenURL: no shell, no command line is
// built). Refuses anything IsWebAddress refuses, with a warning; false when refused or when the
// system could not open it (an error line says why).
bool OpenUrl(std::string_view address);

} // namespace Engine::Platform

#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Quillmark
{

// Exit statuses of the executable.
constexpr int EXIT_OK = 0;
constexpr int EXIT_PROBLEMS = 1;  // `check` found problems
constexpr int EXIT_BAD_INPUT = 2; // bad arguments, unknown scene, bad content

// The whole program behind `quillmark`: parses the arguments, then plays (headless for now) or
// checks the content. Messages meant for the user go to out and err; the engine log keeps going to
// the console. Returns the exit status.
int RunApplication(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

// Registers every component, data asset and record type content may name. Modules add their
// registration calls here as they arrive.
void RegisterGameTypes();

} // namespace Quillmark

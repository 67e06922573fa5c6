#pragma once

#include <nlohmann/json.hpp>

namespace Engine
{

// Content files and records are read into the order-keeping document, so fields are visited, and
// problems reported, in the order the file lists them.
using Json = nlohmann::ordered_json;

} // namespace Engine

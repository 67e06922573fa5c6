#pragma once

#include <ostream>

namespace Engine
{
class AnalyticsOutbox;
}

namespace Quillmark
{

// What `quillmark analytics` prints: every event waiting in the outbox as a table (oldest first),
// then how many events of each name wait.
void PrintAnalyticsOutbox(const Engine::AnalyticsOutbox& outbox, std::ostream& out);

} // namespace Quillmark

/*
 * Prints an outbox's events as an aligned table, then their total and a tally for each event name.
 * Every row, the heading included, is built in memory first, because a column's width is known
 * only after all its cells have been measured.
 */
#include "app/AnalyticsReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsOutbox.h"

namespace Quillmark
{

void PrintAnalyticsOutbox(const Engine::AnalyticsOutbox& outbox, std::ostream& out)
{
    const std::vector<Engine::OutboxEvent> events = outbox.Oldest(0);
    using Row = std::array<std::string, 5>;
    std::vector<Row> rows = {{"id", "time (ms since 1970)", "event", "session", "parameters"}};
    for (const Engine::OutboxEvent& event : events)
    {
        rows.push_back({std::to_string(event.id), std::to_string(event.loggedAtMs), event.name,
                        event.sessionId, event.parameters});
    }
    std::array<size_t, 5> widths{};
    for (const Row& row : rows)
    {
        for (size_t column = 0; column < row.size(); ++column)
            widths[column] = std::max(widths[column], row[column].size());
    }
    for (const Row& row : rows)
    {
        std::string line;
        for (size_t column = 0; column < row.size(); ++column)
        {
            // The last column is left unpadded, so it adds no trailing fill. The inner {} takes
            // the width argument: "id" in a column 4 wide becomes "id", two fill spaces and the
            // two-space gap.
            line +=
                column + 1 < row.size() ? fmt::format("{:<{}}  ", row[column], widths[column]) : row[column];
        }
        out << line << '\n';
    }
    out << '\n' << events.size() << (events.size() == 1 ? " event" : " events") << " waiting\n";
    for (const Engine::AnalyticsOutbox::EventCount& count : outbox.CountByName())
        out << fmt::format("  {:<32} {}\n", count.name, count.count);
}

} // namespace Quillmark

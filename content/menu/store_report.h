#pragma once

namespace engine {
class RunReport;
}

namespace content {

/// The headless report's "equipped": the primary, secondary and character carried, each with the skin it
/// wears (null for an empty slot).
void addEquippedReport(engine::RunReport& report);

}  // namespace content

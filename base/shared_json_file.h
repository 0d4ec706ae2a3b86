#pragma once

#include <filesystem>
#include <json/value.h>
#include <memory>

namespace morva {

// The document of a JSON file that many readers need and that seldom changes, such as the shipped
// default data every device page reads: parsed once and shared while the file stays the same file
// (no other was renamed over it) with the same size and modification time, parsed anew when any of
// these changes. Null when readjsonFile would give null. Safe to call from any thread.
std::shared_ptr<const Json::Value> readSharedJsonFile(const std::filesystem::path& path);

} // namespace morva

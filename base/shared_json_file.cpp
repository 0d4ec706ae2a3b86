#include "base/shared_json_file.h"

#include "base/json_file.h"

#include <map>
#include <mutex>
#include <optional>
#include <system_error>

namespace morva {
namespace {

struct FileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type modified;
    bool operator==(const FileStamp&) const = default;
};

struct SharedDocument {
    FileStamp stamp;
    std::shared_ptr<const Json::Value> document;
};

std::optional<FileStamp> stampOf(const std::filesystem::path& path) {
    std::error_code error;
    FileStamp stamp{std::filesystem::file_size(path, error), {}};
    if (error) {
        return std::nullopt;
    }
    stamp.modified = std::filesystem::last_write_time(path, error);
    if (error) {
        return std::nullopt;
    }
    return stamp;
}

} // namespace

std::shared_ptr<const Json::Value> readSharedJsonFile(const std::filesystem::path& path) {
    static std::mutex mutex;
    static std::map<std::filesystem::path, SharedDocument> documents;

    const std::optional<FileStamp> stamp = stampOf(path);
    if (!stamp) {
        // Missing or no regular file: nothing worth keeping.
        return std::make_shared<const Json::Value>(readjsonFile(path));
    }
    const std::scoped_lock lock(mutex);
    SharedDocument& shared = documents[path];
    if (shared.document == nullptr || !(shared.stamp == *stamp)) {
        shared = {*stamp, std::make_shared<const Json::Value>(readjsonFile(path))};
    }
    return shared.document;
}

} // namespace morva

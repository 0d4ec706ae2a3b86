#include "base/shared_json_file.h"

#include "base/json_file.h"

#include <map>
#include <mutex>
#include <optional>
#include <sys/stat.h>

namespace morva {
namespace {

// What tells one version of a file from the next: renaming another file over it (as every writer
// of ours does) mostly brings another inode, and the size and modification time catch the rest.
// Two versions of one size written within one tick of the file system's clock can look alike,
// which is why this is only for files that seldom change.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    bool operator==(const FileStamp& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

struct SharedDocument {
    FileStamp stamp;
    std::shared_ptr<const Json::Value> document;
};

std::optional<FileStamp> stampOf(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return FileStamp{status.st_dev, status.st_ino, status.st_size, status.st_mtim};
}

} // namespace

std::shared_ptr<const Json::Value> readSharedJsonFile(const std::filesystem::path& path) {
    static std::mutex mutex;
    static std::map<std::filesystem::path, SharedDocument> documents;

    const std::optional<FileStamp> stamp = stampOf(path);
    if (!stamp) {
        // Missing or no regular file: no document, and nothing worth keeping.
        return std::make_shared<const Json::Value>();
    }
    const std::scoped_lock lock(mutex);
    SharedDocument& shared = documents[path];
    if (shared.document == nullptr || !(shared.stamp == *stamp)) {
        shared = {*stamp, std::make_shared<const Json::Value>(readjsonFile(path))};
    }
    return shared.document;
}

} // namespace morva

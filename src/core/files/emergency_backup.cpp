#include "core/files/emergency_backup.h"

#include <stdexcept>

namespace brevino {
namespace {

EmergencyBackup write_backup(const OpenDocument& document) {
    EmergencyBackup backup{.path = document.backup_path, .failure = nullptr};
    try {
        if (!document.write) {
            throw std::logic_error("a document without a writer");
        }
        if (const std::filesystem::path folder = document.backup_path.parent_path();
            !folder.empty()) {
            std::filesystem::create_directories(folder);
        }
        document.write(document.backup_path);
    } catch (...) {
        // Whatever went wrong with one document, the next one still gets
        // its chance; the report says which were not saved.
        backup.failure = std::current_exception();
    }
    return backup;
}

}  // namespace

std::vector<EmergencyBackup> write_emergency_backups(std::span<const OpenDocument> documents) {
    std::vector<EmergencyBackup> report;
    for (const OpenDocument& document : documents) {
        if (document.modified) {
            report.push_back(write_backup(document));
        }
    }
    return report;
}

}  // namespace brevino

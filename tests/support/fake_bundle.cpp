/*
 * Supplies images to tests in two ways: from a map in memory, or through a real zip archive
 * written with libzip.
 */
#include "support/fake_bundle.h"

#include <zip.h>

#include <algorithm>
#include <stdexcept>

namespace pw {

std::optional<Image> FakeBundle::LoadImage(const std::string& assetName) const {
    // Counted before the outcome is known, so missing and broken assets count too.
    ++_loads;
    // Checked first, so a name that is both added and broken throws.
    if (std::find(_broken.begin(), _broken.end(), assetName) != _broken.end())
        throw std::runtime_error("damaged asset " + assetName);
    auto found = _images.find(assetName);
    if (found == _images.end()) return std::nullopt;
    return found->second;
}

void WriteZipBundle(const std::string& path,
                    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& entries) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (archive == nullptr) throw std::runtime_error("cannot create zip " + path);
    for (const auto& [name, bytes] : entries) {
        // libzip reads the buffer when the archive is closed, so keep it alive.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (source == nullptr ||
            zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
            // The archive takes over the source only when the add succeeds; until then it must be
            // freed here.
            if (source != nullptr) zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("cannot add " + name + " to zip " + path);
        }
    }
    if (zip_close(archive) != 0) {
        // Copied before the discard, which frees the archive that owns the text.
        std::string error = zip_strerror(archive);
        zip_discard(archive);
        throw std::runtime_error("cannot write zip " + path + ": " + error);
    }
}

}  // namespace pw

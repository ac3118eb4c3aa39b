#pragma once

#include <string>
#include <string_view>

namespace pw {

// A fresh, empty folder under the system's temporary folder, removed with
// everything in it when the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return _path; }
    // Path of a file or folder inside it (nothing is created).
    std::string File(std::string_view name) const;
    // Writes a file inside it (folders created as needed) and returns its path.
    std::string Write(std::string_view name, std::string_view content) const;

private:
    std::string _path;
};

}  // namespace pw

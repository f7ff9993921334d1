/*
 * Makes a uniquely named folder under the system's temporary directory and deletes it on
 * destruction. Copying is disabled, so two objects can't both delete one folder.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace TestSupport {

// A fresh folder for one test, removed with everything in it when the test ends.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "spellway-test-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X's in place, so pattern holds the real path
        // afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("could not make a temporary folder");
        _path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        // The error_code form reports failure without throwing from the destructor.
        std::filesystem::remove_all(_path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

} // namespace TestSupport

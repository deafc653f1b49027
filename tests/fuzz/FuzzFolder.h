// A scratch folder for a fuzz target, in memory (/dev/shm) where the system has it, so the file writes every
// input makes cost no disk; removed when the process ends normally.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace NorixFuzz {

class FuzzFolder {
public:
    explicit FuzzFolder(const char* name) {
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / (std::string(name) + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        path_ = pattern;
    }
    ~FuzzFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Puts `content` in the file `name` as it is, without the engine's helpers (which flush to the disk).
    std::string Write(const std::string& name, std::string_view content) const {
        const std::filesystem::path file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        std::FILE* out = std::fopen(file.c_str(), "wb");
        if (!out)
            std::abort();
        std::fwrite(content.data(), 1, content.size(), out);
        std::fclose(out);
        return file.string();
    }

private:
    std::filesystem::path path_;
};

// Stops the run as a finding: the input broke a promise of the code under test.
[[noreturn]] inline void Broken(const char* promise) {
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

}  // namespace NorixFuzz

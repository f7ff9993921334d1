/*
 * Joins a file's path and its fault into one line for both the exception's message and Line().
 */
#include "Content/ContentError.h"

#include <algorithm>
#include <utility>

namespace Content {

namespace {
std::string OneLine(const std::filesystem::path& file, const std::string& what) {
    std::string line = file.string() + ": " + what;
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}
} // namespace

// The base is built first, so it reads both arguments before they are moved.
ContentError::ContentError(std::filesystem::path file, std::string what)
    : Engine::JsonError(OneLine(file, what)), File(std::move(file)), What(std::move(what)) {}

std::string ContentError::Line() const { return OneLine(File, What); }

} // namespace Content

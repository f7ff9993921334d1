#pragma once
#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace TestSupport {

// A name for one case of a parameterised suite, made from a readable description of it: the
// case's number (so that two cases that read alike stay apart) and the letters and digits of the
// description, every run of anything else as one '_'. Test names allow nothing more.
//
//     INSTANTIATE_TEST_SUITE_P(Texts, SmartTextTest, ::testing::Values(...),
//                              [](const auto& info) { return TestSupport::CaseName(info.index, info.param.Text); });
inline std::string CaseName(std::size_t index, std::string_view description) {
    constexpr std::size_t MAX_LENGTH = 48;
    std::string name = std::to_string(index) + '_';
    for (char c : description) {
        if (name.size() >= MAX_LENGTH) break;
        const bool plain = static_cast<unsigned char>(c) < 0x80 && std::isalnum(static_cast<unsigned char>(c));
        if (plain) name += c;
        else if (name.back() != '_') name += '_';
    }
    if (name.back() == '_') name.pop_back();
    return name;
}

} // namespace TestSupport

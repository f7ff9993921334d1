/*
 * Checks which links IsAllowedLink accepts, through a table of addresses and expected answers, and
 * that OpenLink returns false and logs a warning for one it refuses.
 */
#include "engine/Platform/OpenLink.h"

#include "engine/Core/Log.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(OpenLinkTest, OnlyPlainHttpsAndMailtoLinksAreAllowed) {
    // The entry with an embedded null gives its length as 21, the 20 characters of the address
    // plus the null. Without it the view would end before the null and test an ordinary link.
    const std::pair<std::string_view, bool> CASES[] = {
        {"https://example.com/page?a=1", true},
        {"HTTPS://example.com", true},
        {"mailto:help@example.com?subject=Help%20Request&body=Hello", true},
        {"http://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"mailto:", false},
        {"", false},
        {"example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {std::string_view("https://example.com/\0x", 21), false},
        {" https://example.com", false},
    };
    for (const auto& [url, allowed] : CASES) EXPECT_EQ(IsAllowedLink(url), allowed) << url;
}

TEST(OpenLinkTest, RefusedLinkIsWarnedAndNotOpened) {
    ScopedLogCapture log;
    EXPECT_FALSE(OpenLink("file:///etc/passwd"));
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "Refused to open a link"));
}

// The link settings file: the shipped one gives addresses the safe opener
// takes; a bad one is refused with a message naming the file and the key.
#include <gtest/gtest.h>

#include "core/LinkSettings.h"
#include "platform/services/Device.h"

TEST(LinkSettingsTest, ShippedSettingsAreAddressesTheOpenerTakes) {
    std::string error;
    auto links = LinkSettings::Load(std::string(RB_TEST_DATA) + "/../assets", &error);
    ASSERT_TRUE(links) << error;
    EXPECT_FALSE(links->storePackage.empty());
    for (const std::string& url : {LinkSettings::StorePage(links->storePackage), links->policyLink, links->privacyPolicy})
        EXPECT_TRUE(rb::Device::IsUrlAllowed(url)) << url;
}

TEST(LinkSettingsTest, BadFilesAreRefusedWithWhereAndWhat) {
    const std::pair<const char*, const char*> cases[] = {
        {"{\"policyLink\": 4}", "[config/links.json] /policyLink: expected a string, got 4"},
        {"{\"web\": \"https://a.b/\"}", "[config/links.json] /web: unknown setting"},
        {"[1]", "[config/links.json] expected an object"},
        {"{\"storePackage\": ", "[config/links.json] not valid JSON: line 1, column 18, at /storePackage: "},
        // Read as every asset is: a depth limit, and a key given once.
        {nullptr, "[config/links.json] not valid JSON: at /0/0/0/"},
        {"{\"policyLink\": \"https://a.b/\",\n \"policyLink\": \"https://c.d/\"}",
         "[config/links.json] not valid JSON: line 2, column 2, at /policyLink: duplicate key \"policyLink\" (first at "
         "line 1, again at line 2)"},
    };
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    for (auto [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(LinkSettings::Parse(text ? text : deep, &error)) << (text ? text : "deep");
        EXPECT_EQ(error.substr(0, std::string(message).size()), message) << error;
    }
    std::string error;
    EXPECT_FALSE(LinkSettings::Load("/nonexistent", &error));
    EXPECT_EQ(error, "[config/links.json] missing in /nonexistent");
}

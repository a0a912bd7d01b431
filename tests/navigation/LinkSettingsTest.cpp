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
        {"{\"storePackage\": ", "[config/links.json] not valid JSON"},
    };
    for (auto [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(LinkSettings::Parse(text, &error)) << text;
        EXPECT_EQ(error, message);
    }
    std::string error;
    EXPECT_FALSE(LinkSettings::Load("/nonexistent", &error));
    EXPECT_EQ(error, "[config/links.json] missing in /nonexistent");
}
